// The sprite-sheet animator on the real sheets of the picture resources: which cell a frame
// draws, where, with the sheet's alpha, and how the timer steps the frames.
#include "media/controls/apng.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "control_fixture.h"
#include "media/res_pic.h"
#include "platform/clock.h"

using namespace ctltest;

namespace {

// Mismatching pixels between `shown` at (dx, dy) and the cell of `sheet` at (sx, sy).
int CellDiff(const platform::Picture& shown, int dx, int dy, const platform::Picture& sheet, int sx, int sy, int w,
             int h) {
  int n = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) n += shown.Pixel(dx + x, dy + y) != sheet.Pixel(sx + x, sy + y);
  return n;
}

}  // namespace

// The prize digits: a 38 x 530 sheet as one column of 10 cells of 38 x 53.
TEST(SpriteSheet, FrameDrawsItsCellWithTheSheetsAlpha) {
  ShownForm f;
  APNG a(&f.form);
  a.Move(20, 10, 50, 70);
  a.LoadAnimation(801, 6, 4, 1, 10);
  EXPECT_EQ(a.CellWidth(), 38);
  EXPECT_EQ(a.CellHeight(), 53);
  const platform::Picture sheet = media::GetResPic(801, "GIF");
  ASSERT_EQ(sheet.Width(), 38);

  a.Pause(12);  // frame 2: row 2
  platform::Picture p = a.Shown();
  EXPECT_EQ(a.Frame(), 2);
  EXPECT_EQ(CellDiff(p, 6, 4, sheet, 0, 2 * 53, 38, 53), 0);
  EXPECT_EQ(Showing(p.Crop(0, 0, 50, 4)), 0) << "nothing above the cell";
  EXPECT_EQ(Showing(p.Crop(0, 0, 6, 70)), 0) << "nothing left of it";

  // On the table: transparent parts of the cell show the form, with no box around the digit.
  const platform::Picture shot = f.form.Snapshot();
  int blended = 0;
  for (int y = 0; y < 53; ++y)
    for (int x = 0; x < 38; ++x) {
      const uint32_t c = sheet.Pixel(x, 2 * 53 + y), seen = shot.Pixel(26 + x, 14 + y);
      if ((c >> 24) == 0) {
        EXPECT_EQ(seen, kFormArgb) << x << "," << y;
      } else if ((c >> 24) == 255) {
        EXPECT_EQ(seen, c) << x << "," << y;
      }
      blended += (c >> 24) > 0 && (c >> 24) < 255;
    }
  EXPECT_GT(blended, 0) << "the sheet has soft edges to blend";
}

TEST(SpriteSheet, CounterIsReducedWhenDrawnAndNeverOverflows) {
  ShownForm f;
  APNG a(&f.form);
  a.Move(0, 0, 350, 350);
  a.LoadAnimation(803, 0, 0, 4, 4);
  const platform::Picture sheet = media::GetResPic(803, "GIF");
  a.Pause(17);
  EXPECT_EQ(CellDiff(a.Shown(), 0, 0, sheet, 350, 0, 350, 350), 0);
  EXPECT_EQ(a.Frame(), 1);

  APNG d(&f.form);
  d.Move(0, 0, 38, 53);
  d.LoadAnimation(801, 0, 0, 1, 10);
  const platform::Picture digits = media::GetResPic(801, "GIF");
  d.Start(INT32_MAX, 100);  // frame 2147483647 mod 10 = 7, then one step on
  platform::vclock::Advance(100);
  EXPECT_EQ(CellDiff(d.Shown(), 0, 0, digits, 0, 8 * 53, 38, 53), 0);
  EXPECT_EQ(d.Frame(), 8);
}

TEST(SpriteSheet, JadeSheetStepsThroughSixteenCells) {
  ShownForm f;
  APNG a(&f.form);
  a.Move(0, 0, 350, 350);
  a.LoadAnimation(803, 0, 0, 4, 4);
  const platform::Picture sheet = media::GetResPic(803, "GIF");
  a.Start(0, 100);
  for (int step = 1; step <= 16; ++step) {
    platform::vclock::Advance(100);
    const int frame = step % 16;
    EXPECT_EQ(CellDiff(a.Shown(), 0, 0, sheet, 350 * (frame % 4), 350 * (frame / 4), 350, 350), 0) << step;
  }
  EXPECT_EQ(a.Frame(), 0) << "1.6 s: round to the first cell";
}

// Start and Pause keep what a negative frame or a period of 0 leaves out.
TEST(SpriteSheet, StartAndPause) {
  ShownForm f;
  APNG a(&f.form);
  a.Move(0, 0, 38, 53);
  a.LoadAnimation(801, 0, 0, 1, 10);

  a.Start(3, 0);  // no period yet: shown, not running
  EXPECT_FALSE(a.Running());
  platform::vclock::Advance(1000);
  EXPECT_EQ(a.Frame(), 3);

  a.Start(-1, 200);
  platform::vclock::Advance(400);
  EXPECT_EQ(a.Frame(), 5);
  a.Pause();  // stops on the frame shown
  platform::vclock::Advance(1000);
  EXPECT_EQ(a.Frame(), 5);
  a.Start(-1, 0);  // same frame, same 200 ms
  platform::vclock::Advance(199);
  EXPECT_EQ(a.Frame(), 5);
  platform::vclock::Advance(1);
  EXPECT_EQ(a.Frame(), 6);
  a.Pause(-1);
  a.Pause(9);
  EXPECT_FALSE(a.Running());
  EXPECT_EQ(a.Frame(), 9);

  // A new sheet keeps the counter and leaves the timer as it was.
  a.Start(-1, 100);
  a.LoadAnimation(804, 0, 0, 1, 10);
  EXPECT_TRUE(a.Running());
  EXPECT_EQ(a.Frame(), 9);
  EXPECT_EQ(CellDiff(a.Shown(), 0, 0, media::GetResPic(804, "GIF"), 0, 9 * 29, 22, 29), 0);
}

TEST(SpriteSheet, BadLoadsChangeNothing) {
  struct Case {
    const char* name;
    int number, columns, rows;
  };
  const Case cases[] = {
      {"0 columns", 803, 0, 4},
      {"0 rows", 803, 4, 0},
      {"negative columns", 803, -1, 4},
      {"no such picture", 800, 4, 4},
      {"a number of no family", -5, 4, 4},
  };
  ShownForm f;
  APNG a(&f.form);
  a.Move(0, 0, 38, 53);
  a.LoadAnimation(801, 0, 0, 1, 10);
  a.Pause(4);
  const platform::Picture before = a.Shown();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    a.LoadAnimation(c.number, 5, 5, c.columns, c.rows);
    EXPECT_EQ(a.CellWidth(), 38);
    EXPECT_EQ(a.CellHeight(), 53);
    EXPECT_EQ(CellDiff(a.Shown(), 0, 0, before, 0, 0, 38, 53), 0);
  }
}

// A running animation that is not on screen (hidden itself, or its window hidden) runs no timer,
// yet whenever it is read or shown it stands on the frame of a twin that ran on screen all along:
// through shows and hides mid-period, a pause while hidden, and a start while hidden.
TEST(SpriteSheet, AHiddenAnimationRunsNoTimerAndShowsTheFrameItWouldHaveShown) {
  ShownForm f;
  APNG twin(&f.form), a(&f.form);
  for (APNG* x : {&twin, &a}) {
    x->Move(0, 0, 350, 350);
    x->LoadAnimation(803, 0, 0, 4, 4);
  }
  const auto timersOn = [] {
    int n = 0;
    for (const std::string& t : platform::TimerStates()) n += t.find(" on,") != std::string::npos;
    return n;
  };
  const int others = timersOn();
  const auto same = [&](const char* when) {
    EXPECT_EQ(a.Frame() % 16, twin.Frame() % 16) << when;
    EXPECT_EQ(a.Running(), twin.Running()) << when;
  };

  a.SetVisible(false);
  a.Start(0, 100);
  twin.Start(0, 100);
  EXPECT_EQ(timersOn(), others + 1) << "only the shown one's timer runs";
  platform::vclock::Advance(1234);
  same("read while hidden");
  EXPECT_EQ(a.Frame() % 16, 12);
  a.SetVisible(true);
  EXPECT_EQ(timersOn(), others + 2);
  for (int ms : {65, 1, 99, 1}) {
    platform::vclock::Advance(ms);
    same("shown mid-period");
  }

  f.form.Hide();
  EXPECT_EQ(timersOn(), others) << "a hidden window runs neither";
  platform::vclock::Advance(555);
  f.form.Show();
  same("window shown again");
  platform::vclock::Advance(45);
  same("first step after the window showed");

  a.SetVisible(false);
  platform::vclock::Advance(250);
  a.Pause();
  twin.Pause();
  same("paused while hidden");
  platform::vclock::Advance(530);
  a.Start(-1, 0);
  twin.Start(-1, 0);
  platform::vclock::Advance(730);
  same("started while hidden");
  a.SetVisible(true);
  platform::vclock::Advance(70);
  same("shown after the start");
  EXPECT_EQ(CellDiff(a.Shown(), 0, 0, twin.Shown(), 0, 0, 350, 350), 0);
}

// Nothing to draw: no sheet, or a grid finer than the sheet (cells of 0 pixels).
TEST(SpriteSheet, EmptyCellsDrawNothing) {
  ShownForm f;
  APNG a(&f.form);
  a.Move(0, 0, 40, 40);
  a.Start(3, 50);
  platform::vclock::Advance(200);
  EXPECT_EQ(Showing(a.Shown()), 0);
  a.LoadAnimation(804, 0, 0, 30, 1);  // 22 pixels in 30 columns
  EXPECT_EQ(a.CellWidth(), 0);
  platform::vclock::Advance(200);
  EXPECT_EQ(Showing(a.Shown()), 0);
}

// The control takes the mouse over its whole rectangle, even where it shows nothing, and tells
// no one.
TEST(SpriteSheet, TakesTheMouseAndRaisesNothing) {
  ShownForm f;
  APNG a(&f.form);
  a.Move(20, 20, 60, 60);
  a.LoadAnimation(801, 0, 0, 1, 10);
  int events = 0;
  a.OnMouseDown = a.OnMouseUp = [&](int, int, double, double) { ++events; };
  a.OnClick = [&] { ++events; };
  f.form.OnMouseDown = [&](int, int, double, double) { ++events; };
  f.Mouse(QEvent::MouseButtonPress, 75, 75);  // outside the 38 x 53 cell, inside the control
  f.Mouse(QEvent::MouseButtonRelease, 75, 75);
  EXPECT_EQ(events, 0);
  f.Mouse(QEvent::MouseButtonPress, 90, 90);
  EXPECT_EQ(events, 1);
}
