#include "media/controls/ipic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control_fixture.h"

using namespace ctltest;

namespace {
// Whether any pixel of the rectangle is (nearly) white.
bool HasWhite(const platform::Picture& p, int x0, int y0, int x1, int y1) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      uint32_t c = p.Pixel(x, y);
      if ((c >> 24) == 0xFF && (c & 0xFF) > 0xE0 && ((c >> 8) & 0xFF) > 0xE0 && ((c >> 16) & 0xFF) > 0xE0) return true;
    }
  return false;
}
}  // namespace

TEST(CaptionedPicture, FontSizeIsHeldToEightToTwelve) {
  ShownForm f;
  iPic p(&f.form);
  const int16_t cases[][2] = {{20, 12}, {13, 12}, {12, 12}, {10, 10}, {9, 9}, {8, 8}, {5, 8}, {-3, 8}};
  for (auto& c : cases) {
    p.FontSize(c[0]);
    EXPECT_EQ(p.FontSize(), c[1]) << "set " << c[0];
  }
}

TEST(CaptionedPicture, RedIsCutOutAndThePictureGivesTheSize) {
  ShownForm f;
  iPic p(&f.form);
  p.Move(30, 40, 5, 5);
  int picMoves = 0, formMoves = 0;
  p.OnMouseMove = [&](int, int, double, double) { ++picMoves; };
  f.form.OnMouseMove = [&](int, int, double, double) { ++formMoves; };
  p.BackPic(Halves(60, 30, kRed, kBlue));
  EXPECT_EQ(p.Left(), 30);
  EXPECT_EQ(p.Width(), 60);
  EXPECT_EQ(p.Height(), 30);

  platform::Picture shot = f.form.Snapshot();
  EXPECT_EQ(shot.Pixel(31, 41), kFormArgb);  // red half
  EXPECT_EQ(shot.Pixel(59, 69), kFormArgb);
  EXPECT_EQ(shot.Pixel(60, 40), kBlue);
  EXPECT_EQ(shot.Pixel(89, 69), kBlue);

  f.Mouse(QEvent::MouseMove, 40, 50);  // over the red half: the form hears it
  f.Mouse(QEvent::MouseMove, 70, 50);
  EXPECT_EQ(picMoves, 1);
  EXPECT_EQ(formMoves, 1);

  // An empty picture is stored as none and leaves size and drawing; the next Refresh shows nothing.
  p.BackPic(platform::Picture());
  EXPECT_TRUE(p.BackPic().IsNull());
  EXPECT_EQ(p.Width(), 60);
  EXPECT_EQ(f.form.Snapshot().Pixel(70, 50), kBlue);
  p.Refresh();
  EXPECT_EQ(f.form.Snapshot().Pixel(70, 50), kFormArgb);
}

TEST(CaptionedPicture, CaptionIsWhiteBoldAtTheBottomRightAndPartOfTheShape) {
  ShownForm f;
  iPic p(&f.form);
  p.Move(30, 40, 20, 20);
  // A caption on a control without a picture is not drawn.
  p.text("3");
  EXPECT_FALSE(HasWhite(p.Shown(), 0, 0, 19, 19));
  EXPECT_FALSE(HasWhite(f.form.Snapshot(), 30, 40, 49, 59));

  // Blue picture whose bottom-right quarter is red (cut out): the caption there still shows.
  std::vector<uint32_t> px(80 * 40, kBlue);
  for (int y = 20; y < 40; ++y)
    for (int x = 40; x < 80; ++x) px[size_t(y) * 80 + x] = kRed;
  p.BackPic(platform::Picture::FromArgb(80, 40, px));
  p.text("");
  p.FontSize(12);
  platform::Picture shot = f.form.Snapshot();
  EXPECT_FALSE(HasWhite(shot, 30, 40, 109, 79));
  EXPECT_EQ(shot.Pixel(105, 75), kFormArgb);

  p.text("3");
  EXPECT_EQ(p.text(), "3");
  shot = f.form.Snapshot();
  EXPECT_TRUE(HasWhite(shot, 90, 60, 109, 79));  // near the bottom-right corner
  EXPECT_FALSE(HasWhite(shot, 30, 40, 89, 59));  // nowhere else
  EXPECT_EQ(shot.Pixel(75, 65), kFormArgb);      // the rest of the red is still cut out
  EXPECT_EQ(shot.Pixel(35, 45), kBlue);

  // The same picture set again draws it without the caption; a redraw brings the caption back,
  // and a redraw at another place draws the same.
  p.BackPic(p.BackPic());
  EXPECT_FALSE(HasWhite(f.form.Snapshot(), 90, 60, 109, 79));
  p.Refresh();
  EXPECT_TRUE(HasWhite(f.form.Snapshot(), 90, 60, 109, 79));
  p.Move(40, 40);
  p.Refresh();
  EXPECT_TRUE(HasWhite(f.form.Snapshot(), 100, 60, 119, 79));
  EXPECT_EQ(f.form.Snapshot().Pixel(45, 45), kBlue);
}

TEST(CaptionedPicture, RaisesOnlyMouseMoveAndOnlyWhileEnabled) {
  ShownForm f;
  iPic p(&f.form);
  p.Move(30, 40, 0, 0);
  p.BackPic(Solid(20, 20, kBlue));
  std::vector<std::string> seen;
  p.OnMouseMove = [&](int b, int, double x, double y) {
    seen.push_back("move" + std::to_string(b) + "@" + std::to_string(int(x)) + "," + std::to_string(int(y)));
    throw std::runtime_error("host failed");  // passed over
  };
  p.OnMouseDown = [&](int, int, double, double) { seen.push_back("down"); };
  p.OnMouseUp = [&](int, int, double, double) { seen.push_back("up"); };
  p.OnClick = [&] { seen.push_back("click"); };
  p.OnDblClick = [&] { seen.push_back("dbl"); };
  f.Mouse(QEvent::MouseMove, 35, 47);
  f.Mouse(QEvent::MouseButtonPress, 35, 47);
  f.Mouse(QEvent::MouseButtonRelease, 35, 47);
  f.Mouse(QEvent::MouseButtonDblClick, 35, 47);
  EXPECT_EQ(seen, std::vector<std::string>{"move0@5,7"});
  p.SetEnabled(false);
  f.Mouse(QEvent::MouseMove, 35, 47);
  EXPECT_EQ(seen.size(), 1u);
}
