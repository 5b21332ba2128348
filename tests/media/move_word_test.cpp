// The scrolling message strip on the virtual clock: queue order with and without priority, the
// ring's limit, the tick total, and where and how the text is drawn.
#include "media/controls/move_word.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "control_fixture.h"
#include "platform/clock.h"

using namespace ctltest;

namespace {

constexpr platform::Color kBgrBlue = 0xFF0000, kBgrGreen = 0x00FF00, kBgrRed = 0x0000FF;
constexpr uint32_t kGreen = 0xFF00FF00;

// A strip on a shown form, recording the ids it reports as ended.
struct Strip {
  explicit Strip(double w = 120, double h = 25) : strip(&f.form) {
    f.form.Move(0, 0, w + 40, h + 40);
    strip.Move(10, 20, w, h);
    strip.OnEndShow = [this](double id) { ended.push_back(id); };
  }
  // Runs the timer until `n` messages have ended (or a limit of ticks passed).
  void RunUntilEnded(size_t n, int tickMs = 100) {
    for (int i = 0; i < 100000 && ended.size() < n; ++i) platform::vclock::Advance(tickMs);
  }
  ShownForm f;
  moveWord strip;
  std::vector<double> ended;
};

struct Line {
  const char* text;
  uint8_t priority;
  double id;  // what Add returns
};

// Bounding box of the pixels of exactly one colour, or (kAnyInk) of every pixel that shows.
struct Box {
  int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
  bool Empty() const { return right < 0; }
};
constexpr uint32_t kAnyInk = 0;
Box BoxOf(const platform::Picture& p, uint32_t argb) {
  Box b;
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x)
      if (argb == kAnyInk ? (p.Pixel(x, y) >> 24) != 0 : p.Pixel(x, y) == argb) {
        b.left = std::min(b.left, x), b.right = std::max(b.right, x);
        b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
      }
  return b;
}

// Pixels with any red in them: the key colour must never leak into what the strip shows.
int Reddish(const platform::Picture& p) {
  int n = 0;
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x) n += ((p.Pixel(x, y) >> 16) & 0xFF) != 0;
  return n;
}

}  // namespace

TEST(MessageStrip, QueueOrder) {
  struct Case {
    const char* name;
    std::vector<Line> queued;     // before the first tick
    std::vector<Line> showing;    // once the first message is on display
    std::vector<Line> switching;  // on the tick after the first message ended
    std::vector<double> order;    // ids as they end
  };
  const Case cases[] = {
      {"three in the order added", {{"甲", 0, 1}, {"乙", 0, 2}, {"丙", 0, 3}}, {}, {}, {1, 2, 3}},
      {"priority while another scrolls", {{"甲", 0, 1}, {"乙", 0, 2}}, {{"急", 1, 3}}, {}, {1, 3, 2}},
      {"priority while nothing is on display", {{"甲", 0, 1}, {"乙", 0, 2}, {"急", 1, 3}}, {}, {}, {3, 1, 2}},
      {"two priority messages: the later first",
       {{"甲", 0, 1}, {"乙", 0, 2}},
       {{"急一", 1, 3}, {"急二", 1, 4}},
       {},
       {1, 4, 3, 2}},
      {"added on the switching tick, at once",
       {{"甲", 0, 1}, {"乙", 0, 2}},
       {},
       {{"丙", 0, 3}, {"急", 1, 4}},
       {1, 4, 2, 3}},
      {"blank texts queue nothing and use no id",
       {{"   ", 0, 0}, {"", 1, 0}, {"  甲 ", 0, 1}},
       {{" ", 1, 0}},
       {{"乙", 0, 2}},
       {1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Strip s;
    auto add = [&](const std::vector<Line>& lines) {
      for (const auto& l : lines) EXPECT_EQ(s.strip.Add(l.text, kBgrBlue, kBgrGreen, l.priority), l.id) << l.text;
    };
    add(c.queued);
    platform::vclock::Advance(100);
    add(c.showing);
    s.RunUntilEnded(1);
    add(c.switching);
    s.RunUntilEnded(c.order.size());
    platform::vclock::Advance(5000);
    EXPECT_EQ(s.ended, c.order);
    EXPECT_EQ(s.strip.Queued(), 0);
  }
}

// 200 slots hold at most 199 messages; one more is refused rather than emptying the ring.
TEST(MessageStrip, FullRingRefusesAndLosesNothing) {
  Strip s(30);
  s.strip.speed(10);
  for (int i = 1; i <= 199; ++i) ASSERT_EQ(s.strip.Add("m" + std::to_string(i)), i);
  EXPECT_EQ(s.strip.Add("one too many"), 0);
  EXPECT_EQ(s.strip.Add("urgent", kBgrBlue, kBgrBlue, 1), 0);
  EXPECT_EQ(s.strip.Queued(), 199);

  s.RunUntilEnded(1, 10);
  EXPECT_EQ(s.strip.Add("m200"), 200);  // the slot freed by the first message
  s.RunUntilEnded(200, 10);
  ASSERT_EQ(s.ended.size(), 200u);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(s.ended[i], i + 1);
}

TEST(MessageStrip, FontSizeIsHeldToEightToTwentyFour) {
  Strip s;
  EXPECT_EQ(s.strip.FontSize(), 16);
  const int16_t cases[][2] = {{30, 24}, {25, 24}, {24, 24}, {12, 12}, {9, 9}, {8, 8}, {4, 8}, {-100, 8}};
  for (auto& c : cases) {
    s.strip.FontSize(c[0]);
    EXPECT_EQ(s.strip.FontSize(), c[1]) << "set " << c[0];
  }
}

// Inner width 400, text 200 pixels wide with its two blanks: (200 + 400) \ 6 + 1 = 101 ticks
// total; the text is drawn at counts 0 to 101 and EndShow comes on the tick after.
TEST(MessageStrip, TickTotalAndEndShow) {
  Strip s(400, 40);
  s.strip.FontSize(24);
  platform::Font f;
  f.name = "宋体";
  f.size = 24;
  double tw = 0, th = 0;
  platform::MeasureText("  比赛开始了a", f, tw, th);
  ASSERT_EQ(std::lround(tw), 200) << "the fonts of this machine changed; pick another text";

  ASSERT_EQ(s.strip.Add("比赛开始了a"), 1);
  platform::vclock::Advance(100 * 2);  // counts 0 and 1 drawn
  EXPECT_GT(Showing(s.strip.Shown()), 0);
  platform::vclock::Advance(100 * 100);  // counts 2 to 101
  EXPECT_TRUE(s.ended.empty());
  EXPECT_EQ(Showing(s.strip.Shown()), 0) << "the last frame has the text past the left edge";
  platform::vclock::Advance(100);
  EXPECT_EQ(s.ended, std::vector<double>{1});
}

// A server line of the longest length scrolls through to its end.
TEST(MessageStrip, LongestServerLineScrollsOut) {
  Strip s(200);
  s.strip.speed(10);
  std::string text;
  for (int i = 0; i < 120; ++i) text += "赛";  // 240 GBK bytes
  s.strip.FontSize(24);
  ASSERT_EQ(s.strip.Add(text), 1);
  // 120 glyphs of 32 pixels and the strip: about 680 ticks.
  platform::vclock::Advance(10 * 600);
  EXPECT_TRUE(s.ended.empty());
  EXPECT_GT(Showing(s.strip.Shown()), 0);
  s.RunUntilEnded(1, 10);
  EXPECT_EQ(s.ended, std::vector<double>{1});
}

// The text stands at x = inner width - 6 x count (drawn one pixel up and left), the shadow at x;
// checked on the pixels of two frames against the same text drawn at a known place.
TEST(MessageStrip, TextAndShadowPositions) {
  Strip s(300, 45);
  s.strip.FontSize(24);
  s.strip.FontBold(true);
  platform::Font f;
  f.name = "宋体";
  f.size = 24;
  double tw = 0, th = 0;
  platform::MeasureText("比赛", f, tw, th);
  const platform::Picture ref = platform::RenderPicture(
      300, 45, [&](platform::Surface& sf) { sf.DrawText("比赛", 0, 0, 300, th, kBgrBlue, f, 0); });
  const Box r = BoxOf(ref, 0xFF0000FF), rInk = BoxOf(ref, kAnyInk);
  ASSERT_FALSE(r.Empty());

  ASSERT_EQ(s.strip.Add("比赛", kBgrBlue, kBgrGreen), 1);
  platform::vclock::Advance(100);  // count 0
  platform::vclock::Advance(100 * 10);
  for (int count : {20, 30}) {
    SCOPED_TRACE(count);
    platform::vclock::Advance(100 * 10);
    const platform::Picture p = s.strip.Shown();
    const Box text = BoxOf(p, 0xFF0000FF), ink = BoxOf(p, kAnyInk);
    const int x = 300 - 6 * count, y = 2;
    EXPECT_EQ(text.left, r.left + x - 1);
    EXPECT_EQ(text.top, r.top + y - 1);
    EXPECT_EQ(text.right, r.right + x - 1);
    EXPECT_EQ(text.bottom, r.bottom + y - 1);
    // Text at (x - 1, y - 1) over the shadow at (x, y): together they reach one pixel further
    // right and down than the text alone.
    EXPECT_EQ(ink.left, rInk.left + x - 1);
    EXPECT_EQ(ink.top, rInk.top + y - 1);
    EXPECT_EQ(ink.right, rInk.right + x);
    EXPECT_EQ(ink.bottom, rInk.bottom + y);
    EXPECT_FALSE(BoxOf(p, kGreen).Empty());
    EXPECT_EQ(Reddish(p), 0);
  }

  // On the form: opaque pixels of the strip show as drawn, the rest is the form.
  const platform::Picture p = s.strip.Shown(), shot = s.f.form.Snapshot();
  int shown = 0;
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x) {
      const uint32_t a = p.Pixel(x, y) >> 24, seen = shot.Pixel(10 + x, 20 + y);
      if (a == 255) {
        EXPECT_EQ(seen, p.Pixel(x, y)) << x << "," << y;
        ++shown;
      } else if (a == 0) {
        EXPECT_EQ(seen, kFormArgb) << x << "," << y;
      }
    }
  EXPECT_GT(shown, 20);
}

// Pure red is the key colour: text or shadow drawn in it cuts a hole and never shows, not even
// as a fringe; a background picture shows except where it is pure red.
TEST(MessageStrip, PureRedIsTransparent) {
  struct Case {
    const char* name;
    platform::Color text, shadow;
    bool shadowOn, expectText, expectShadow;
  };
  const Case cases[] = {
      {"red text", kBgrRed, kBgrGreen, false, false, false},
      {"red text over a shadow", kBgrRed, kBgrGreen, true, false, true},
      {"red shadow", kBgrBlue, kBgrRed, true, true, false},
      {"colour with a high byte", 0x7FFF0000, kBgrGreen, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Strip s(200, 40);
    s.strip.FontSize(24);
    s.strip.FontBold(c.shadowOn);
    s.strip.Add("比赛", c.text, c.shadow);
    platform::vclock::Advance(100 * 20);
    const platform::Picture p = s.strip.Shown();
    EXPECT_EQ(Reddish(p), 0);
    EXPECT_EQ(!BoxOf(p, 0xFF0000FF).Empty(), c.expectText);
    EXPECT_EQ(!BoxOf(p, kGreen).Empty(), c.expectShadow);
  }

  Strip s(10, 10);
  s.strip.BackPic(Halves(60, 30, kRed, kBlue));
  EXPECT_EQ(s.strip.Width(), 60);
  EXPECT_EQ(s.strip.Height(), 30);
  s.strip.Add("甲", kBgrGreen);
  platform::vclock::Advance(100);
  platform::Picture p = s.strip.Shown();
  EXPECT_EQ(p.Pixel(5, 25), 0u);
  EXPECT_EQ(p.Pixel(55, 25), kBlue);
  // No picture: no background.
  s.strip.BackPic(platform::Picture());
  platform::vclock::Advance(500);
  p = s.strip.Shown();
  EXPECT_TRUE(BoxOf(p, kBlue).Empty());
  EXPECT_FALSE(BoxOf(p, kGreen).Empty());
  EXPECT_EQ(s.strip.Width(), 60);
}
