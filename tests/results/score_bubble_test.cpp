// The score bubble's picture: which pattern picture a name gets, the canvas sizes and where the
// sign and the digits stand, and what is shown.
#include "results/score_bubble.h"
#include "results_fixture.h"

namespace {

using ScoreBubble = ResultsTest;

// The canvas part at (x, y) shows picture n drawn on white.
bool ShowsAt(const platform::Picture& canvas, int n, double x, double y, int w, int h) {
  // Renders the expected look: picture n drawn at the origin of a white w by h surface, so its
  // transparent parts compare as white.
  const platform::Picture expected = platform::RenderPicture(w, h, [&](platform::Surface& s) {
    s.FillRect(0, 0, w, h, platform::RGB(255, 255, 255));
    s.DrawPicture(media::GetResPic(n, "GIF"), 0, 0);
  });
  // Copies the w by h part of the canvas that starts at (x, y) to the origin of a fresh surface,
  // so the two pictures can be compared pixel by pixel; one differing pixel fails the check.
  const platform::Picture part =
      platform::RenderPicture(w, h, [&](platform::Surface& s) { s.DrawPicture(canvas, 0, 0, w, h, x, y, w, h); });
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px)
      if (part.Pixel(px, py) != expected.Pixel(px, py)) return false;
  return true;
}

TEST(ScoreBubblePicture, PatternPictureByTheFirstWordFound) {
  // Each name is paired with the picture getHupaiPic must return; "清一色碰碰胡" gives 932, so 碰碰胡 wins
  // over 清一色 when both appear, and the empty name falls to 936.
  const std::pair<const char*, int> cases[] = {
      {"清碰门清", 935}, {"碰碰胡", 932}, {"清一色", 933}, {"平胡", 931},
      {"门清", 934},     {"杠开将", 936}, {"", 936},       {"清一色碰碰胡", 932},
  };
  for (const auto& [name, pic] : cases) EXPECT_EQ(getHupaiPic(name), pic) << name;
}

TEST_F(ScoreBubble, CanvasSizesAndPlaces) {
  struct Case {
    double amount;
    int width, height;
    double patternX;  // -1: no pattern picture
    double signX, rowY;
    const char* digits;
  };
  // Worked cases: 200 gives an 84 x 66 canvas with the sign at x 4 on row y 40. -600 gives 76 x 26
  // with no pattern picture. 0.5 is a gain written as the digit "0", and -12.5 is written as "12".
  const Case cases[] = {
      {200, 84, 66, 0, 4, 40, "200"}, {1500, 95, 66, 5.5, 0, 40, "1500"}, {12800, 114, 66, 15, 0, 40, "12800"},
      {0.5, 84, 66, 0, 23, 40, "0"},  {-600, 76, 26, -1, 0, 0, "600"},    {-12.5, 57, 26, -1, 0, 0, "12"},
  };
  for (const auto& c : cases) {
    shown.clear();
    ShowScoreBubble(1, c.amount, "平胡");
    const platform::Picture& p = PicShowNum();
    ASSERT_EQ(p.Width(), c.width) << c.amount;
    ASSERT_EQ(p.Height(), c.height) << c.amount;
    // Gains use sign picture 480 and digits 460-469; other amounts use 483 and 470-479.
    const bool gain = c.amount > 0;
    if (c.patternX == 0) {
      EXPECT_TRUE(ShowsAt(p, 931, 0, 0, 84, 40)) << c.amount;
    }
    EXPECT_TRUE(ShowsAt(p, gain ? 480 : 483, c.signX, c.rowY, 19, 26)) << c.amount;
    // The digits follow the sign at steps of 19: for 1500 the sign stands at 0 and the digits at
    // 19, 38, 57 and 76.
    double x = c.signX + 19;
    for (const char* d = c.digits; *d; ++d, x += 19)
      EXPECT_TRUE(ShowsAt(p, (gain ? 460 : 470) + (*d - '0'), x, c.rowY, 19, 26)) << c.amount << " digit " << *d;
    ASSERT_EQ(shown.size(), 1u);
    // Seat 1 is shown in slot 5.
    EXPECT_EQ(shown[0].slot, 5);
  }
}

TEST_F(ScoreBubble, AmountZeroDoesNothing) {
  // The first call leaves a picture, so the call with 0 can be checked to leave it unchanged and
  // to call neither hook.
  ShowScoreBubble(2, 100, "平胡");
  const platform::Picture before = PicShowNum();
  shown.clear();
  resets.clear();
  ShowScoreBubble(2, 0, "平胡");
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(resets.empty());
  EXPECT_TRUE(PicShowNum().SameAs(before));
}

}  // namespace
