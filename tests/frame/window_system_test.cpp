// The table window on a real X server without a window manager, as the main job runs (started by
// support/on_xvfb.sh): moved by another program, as a window manager or the user through one
// moves it, the settlement board comes up inside it where it now stands, and a drag by its title
// strip moves it by the pointer's way from there. The moves and the pointer come from xdotool;
// where the windows stand is asked of the X server.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include "connection/startup.h"
#include "frame/frame_events.h"
#include "platform/services.h"
#include "results/hand_settlement.h"
#include "results/results_fixture.h"
#include "support/x_server.h"

namespace {

using xtest::PumpReal;
using xtest::WidgetOf;

struct XRect {
  int x = -1, y = -1, width = -1, height = -1;
};

// Where the X server has the window.
XRect XGeometry(const QWidget* w) {
  const std::string cmd = "xdotool getwindowgeometry --shell " + std::to_string(w->winId());
  std::map<std::string, int> v;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char line[128];
    while (std::fgets(line, sizeof line, p)) {
      char name[32];
      int n = 0;
      if (std::sscanf(line, "%31[A-Z]=%d", name, &n) == 2) v[name] = n;
    }
    pclose(p);
  }
  return {v.count("X") ? v["X"] : -1, v.count("Y") ? v["Y"] : -1, v.count("WIDTH") ? v["WIDTH"] : -1,
          v.count("HEIGHT") ? v["HEIGHT"] : -1};
}

class WindowSystem : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    InstallFrameEvents();
    ApplyScreenFit();
    MainForm().form.Show();
  }
};

TEST_F(WindowSystem, TheTableMovedFromOutsidePlacesItsBoardAndIsDraggedFromWhereItStands) {
  ASSERT_EQ(platform::ScreenWidth(), 1280);
  ASSERT_EQ(platform::ScreenHeight(), 1024);
  auto& m = MainForm();
  platform::Form& table = m.form;
  QWidget* tw = WidgetOf(table);
  ASSERT_NE(tw, nullptr);
  ASSERT_TRUE(PumpReal([&] { return tw->windowHandle()->isExposed(); }, 5000)) << "the table window never showed";
  EXPECT_EQ(table.Left(), 0);  // untouched: where start-up put it
  EXPECT_EQ(table.Top(), 0);

  ASSERT_EQ(std::system(("xdotool windowmove --sync " + std::to_string(tw->winId()) + " 200 150").c_str()), 0);
  ASSERT_TRUE(PumpReal([&] { return tw->pos() == QPoint(200, 150); }, 5000)) << "the move never arrived";
  EXPECT_EQ(table.Left(), 200);
  EXPECT_EQ(table.Top(), 150);

  // The settlement board, as a hand's end places it over the table surface.
  ShowHandSettlement();
  platform::Form& board = score().form;
  board.Show();
  QWidget* bw = WidgetOf(board);
  ASSERT_NE(bw, nullptr);
  ASSERT_TRUE(PumpReal([&] { return bw->windowHandle()->isExposed(); }, 5000)) << "the board never showed";
  const XRect b = XGeometry(bw);
  const XRect t = XGeometry(tw);
  EXPECT_EQ(t.x, 200);
  EXPECT_EQ(t.y, 150);
  EXPECT_GE(b.x, t.x);
  EXPECT_GE(b.y, t.y);
  EXPECT_LE(b.x + b.width, t.x + t.width);
  EXPECT_LE(b.y + b.height, t.y + t.height);
  // Centred over the surface, as on a table that never moved.
  EXPECT_EQ(b.x - t.x, int(std::lround(m.Pic1.Left() + (m.Pic1.Width() - board.Width()) / 2)));
  board.Hide();

  // A drag by the title strip: the pointer goes down on it, moves by (+30, +20), comes up.
  const int x = t.x + int(m.LbMove.Left() + m.LbMove.Width()) - 40, y = t.y + int(m.LbMove.Height() / 2);
  const std::string drag = "xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) +
                           " sleep 0.1 mousedown 1 sleep 0.1 mousemove " + std::to_string(x + 30) + " " +
                           std::to_string(y + 20) + " sleep 0.1 mouseup 1";
  std::atomic<int> dragged = -1;
  std::thread pointer([&] { dragged = std::system(drag.c_str()); });
  // The drag's own loop runs inside this pump while the pointer moves.
  PumpReal([&] { return dragged != -1; }, 5000);
  pointer.join();
  ASSERT_EQ(dragged, 0);
  PumpReal([&] { return XGeometry(tw).x == 230; }, 2000);
  const XRect after = XGeometry(tw);
  EXPECT_EQ(after.x, 230);
  EXPECT_EQ(after.y, 170);
  EXPECT_EQ(table.Left(), 230);
  EXPECT_EQ(table.Top(), 170);
}

}  // namespace
