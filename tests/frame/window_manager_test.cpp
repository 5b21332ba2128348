// The table's windows under a window manager (openbox on an X server of its own, started by
// support/on_xvfb.sh --wm), as on a player's desktop: a window drawn as one picture gets no frame
// of the window manager's, a window the table owns stays above the table when the player clicks
// the table and goes to the task bar and back with it, and a topmost window stays above. What the
// window manager did is read from the properties it keeps on the windows (xprop); the pointer comes
// from xdotool.
#include <gtest/gtest.h>

#include <QApplication>
#include <QRegion>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "connection/other_exit_form.h"
#include "connection/startup.h"
#include "core/globals.h"
#include "frame/button_bar.h"
#include "frame/chat_windows.h"
#include "frame/dialog_windows.h"
#include "frame/emoticons.h"
#include "frame/frame_events.h"
#include "frame/phrase_window.h"
#include "frame/player_card.h"
#include "frame/report_dialog.h"
#include "frame/sound_settings.h"
#include "frame/speak_boxes.h"
#include "platform/clock.h"
#include "play/exchange_notice.h"
#include "results/result_windows.h"
#include "results/results_fixture.h"
#include "rewards/bag_window.h"
#include "rewards/exchange_window.h"
#include "rewards/reward_display.h"
#include "support/laid_table.h"
#include "support/x_server.h"

// A place as gtest writes it in a failure.
inline void PrintTo(const QPoint& p, std::ostream* os) { *os << p.x() << "," << p.y(); }

namespace {

using xtest::ActiveWindow;
using xtest::PumpReal;
using xtest::RunEventLoop;
using xtest::Shell;
using xtest::WidgetOf;

// The numbers after the "=" or "#" of an xprop line (decimal or 0x hex), in order.
std::vector<unsigned long> Numbers(const std::string& line) {
  std::vector<unsigned long> out;
  const size_t at = line.find_first_of("=#");
  if (at == std::string::npos) return out;
  std::istringstream in(line.substr(at + 1));
  std::string word;
  while (std::getline(in, word, ',')) {
    try {
      out.push_back(std::stoul(word, nullptr, 0));
    } catch (const std::exception&) {
    }
  }
  return out;
}

std::string Prop(unsigned long id, const char* name) {
  return Shell("xprop -id " + std::to_string(id) + " " + name + " 2>/dev/null");
}

// Left, right, top and bottom of the frame the window manager put around the window; empty while
// it has not framed it yet.
std::vector<unsigned long> FrameExtents(unsigned long id) { return Numbers(Prop(id, "_NET_FRAME_EXTENTS")); }

// "Normal", "Iconic" or "" (withdrawn, or not yet managed).
std::string WmState(unsigned long id) {
  const std::string s = Prop(id, "WM_STATE");
  for (const char* state : {"Normal", "Iconic"})
    if (s.find(std::string("window state: ") + state) != std::string::npos) return state;
  return {};
}

bool KeptAbove(unsigned long id) { return Prop(id, "_NET_WM_STATE").find("_NET_WM_STATE_ABOVE") != std::string::npos; }

// The managed windows from the bottom of the stack to its top.
std::vector<unsigned long> Stacking() { return Numbers(Shell("xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null")); }

// The window's width on the X server.
int XWidth(unsigned long id) {
  const std::string g = Shell("xdotool getwindowgeometry --shell " + std::to_string(id) + " 2>/dev/null");
  const size_t at = g.find("WIDTH=");
  return at == std::string::npos ? -1 : std::atoi(g.c_str() + at + 6);
}

// The window's outer corner on the X server.
QPoint XPlace(unsigned long id) {
  const std::string g = Shell("xdotool getwindowgeometry --shell " + std::to_string(id) + " 2>/dev/null");
  const size_t x = g.find("X="), y = g.find("Y=");
  if (x == std::string::npos || y == std::string::npos) return {-1, -1};
  return {std::atoi(g.c_str() + x + 2), std::atoi(g.c_str() + y + 2)};
}

// The X window of a shown window, once the window manager has taken it in (0 when it never does).
unsigned long Managed(const platform::Form& f) {
  QWidget* w = nullptr;
  PumpReal([&] { return (w = WidgetOf(f)) != nullptr; }, 3000);
  if (!w) return 0;
  // The native window's, which Qt makes anew when the window's kind changes (topmost).
  const unsigned long id = w->windowHandle()->winId();
  return PumpReal([&] { return WmState(id) == "Normal" && !FrameExtents(id).empty(); }, 5000) ? id : 0;
}

// Whether `id` stands above `below` in the window manager's stack.
bool StandsAbove(unsigned long id, unsigned long below) {
  const auto s = Stacking();
  const auto a = std::find(s.begin(), s.end(), id), b = std::find(s.begin(), s.end(), below);
  return a != s.end() && b != s.end() && a > b;
}

class WindowManager : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    InstallFrameEvents();
    ApplyScreenFit();
    // The pointer off the table, where no hover of it closes what a case opened.
    ASSERT_EQ(std::system("xdotool mousemove 1275 1019"), 0);
    MainForm().form.Show();
    table = Managed(MainForm().form);
    ASSERT_NE(table, 0u) << "the window manager never took the table window in";
  }
  unsigned long table = 0;
};

struct Shown {
  const char* what;
  std::function<void()> open;
  std::function<platform::Form&()> window;
  bool topmost;
  bool cut = false;  // its picture's corners are transparent: the window is cut to it there
};

// Each window as the player opens it, one after another: the table window itself, the dialogs and
// boards that draw their own frame and title strip, the notices and popups drawn as one picture.
// None has a frame of the window manager's; those made topmost are kept above; those whose picture
// has rounded corners show the table around them.
TEST_F(WindowManager, WindowsDrawnAsOnePictureHaveNoFrameAndTopmostOnesStayAbove) {
  ASSERT_EQ(platform::ScreenWidth(), 1280);
  Detail[1].username = "东风";
  const std::vector<Shown> cases = {
      {"table", [] {}, []() -> platform::Form& { return MainForm().form; }, false},
      {"rules", [] { AnNiu_Click(7); }, []() -> platform::Form& { return frmrule().form; }, false},
      {"sound settings", [] { AnNiu_Click(3); }, []() -> platform::Form& { return VosSet().form; }, false},
      {"bag", Bank_Click, []() -> platform::Form& { return FrmGoods().form; }, true, true},
      {"jade exchange", ImgJadeExch_MouseUp, []() -> platform::Form& { return exchangeFrm().form; }, true, true},
      {"exchange notice", ShowExchangeNotice, []() -> platform::Form& { return xuanhuan().form; }, true},
      {"player card", [] { Tou_MouseMove(1); }, []() -> platform::Form& { return Information().form; }, false},
      {"report", cmdImpeach_Click, []() -> platform::Form& { return Frmimpeach().form; }, true},
      {"quit dialog", [] { AnNiu_Click(8); }, []() -> platform::Form& { return frmExit().form; }, true},
      {"settlement board", [] { AnNiu_Click(5); }, []() -> platform::Form& { return score().form; }, false, true},
      {"hand history", [] { AnNiu_Click(6); }, []() -> platform::Form& { return Hero().form; }, false, true},
      {"chat history", [] { AnNiu_Click(1); }, []() -> platform::Form& { return Talk().form; }, true},
      {"quick phrases", imgword2_Click, []() -> platform::Form& { return huifu().form; }, true},
      {"emoticons", imgword1_Click, []() -> platform::Form& { return frmBiaoqing().form; }, true},
  };
  for (const Shown& c : cases) {
    SCOPED_TRACE(c.what);
    c.open();
    platform::Form& f = c.window();
    ASSERT_TRUE(f.Visible());
    const unsigned long id = Managed(f);
    ASSERT_NE(id, 0u) << "never shown under the window manager";
    EXPECT_EQ(FrameExtents(id), (std::vector<unsigned long>{0, 0, 0, 0}));
    EXPECT_EQ(KeptAbove(id), c.topmost);
    const QRegion shape = WidgetOf(f)->mask();
    const QPoint middle(int(f.Width() / 2), int(f.Height() / 2));
    EXPECT_EQ(!shape.isEmpty() && !shape.contains(QPoint(0, 0)) && shape.contains(middle), c.cut);
    if (&f != &MainForm().form) f.Hide();
  }
}

// The windows shown over the table: the rules window, the hand history and the settlement board
// from the button bar, the bag, the jade exchange, the chat history, the quit dialog, the sound
// settings, the player card, a speech bubble and the table-closed notice. A click on a tile of the
// own hand raises the table and gives it the focus, and they stay above it: with the table framed,
// and with the table filling the screen (as on a small screen), which a window manager lifts over
// every window kept on top while it has the focus. Minimised, the table takes them to the task bar
// with it, and brings them back when it is restored.
TEST_F(WindowManager, WindowsOverTheTableStayAboveTheClickedTableAndFollowItsMinimising) {
  InstallSpeakBoxHooks();
  AnNiu_Click(7);
  AnNiu_Click(6);
  AnNiu_Click(5);  // leaves the hand history open
  Bank_Click();
  ImgJadeExch_MouseUp();
  AnNiu_Click(1);
  AnNiu_Click(8);  // hides the sound settings: they open after it
  AnNiu_Click(3);
  Detail[1].username = "东风";
  Tou_MouseMove(1);
  NewSpeakBox(2);
  SpeakBoxWindow& bubble = *FindSpeakBox(2);
  bubble.showMe(2, "快点吧", 210, 8, 4, 2000);
  bubble.form.SetVisible(true);
  platform::vclock::Advance(200);  // faded in a step; it holds there while the clock stands
  frmOtherExit().Label1.SetCaption("玩家东风退出了游戏！游戏结束！");
  ShowOtherExit();
  struct Over {
    const char* what;
    platform::Form& form;
    bool clickedThrough = false;  // the pointer passes through it to the table
    unsigned long id = 0;
  };
  std::vector<Over> over = {{"rules", frmrule().form},
                            {"hand history", Hero().form},
                            {"settlement board", score().form},
                            {"bag", FrmGoods().form},
                            {"jade exchange", exchangeFrm().form},
                            {"chat history", Talk().form},
                            {"quit dialog", frmExit().form},
                            {"sound settings", VosSet().form},
                            {"player card", Information().form},
                            {"table-closed notice", frmOtherExit().form},
                            {"speech bubble", bubble.form, true}};
  for (Over& o : over) {
    SCOPED_TRACE(o.what);
    ASSERT_TRUE(o.form.Visible());
    o.id = Managed(o.form);
    ASSERT_NE(o.id, 0u);
  }

  // A tile of the own hand, where none of the windows covers it.
  BuildWalls();
  platform::Image& tile = laidtable::Pic(14);
  tile.SetPicture(laidtable::Gif(201 + 12));
  tile.Move(custom[0].handX, custom[0].handY);
  tile.SetVisible(true);
  tile.ZOrder(0);
  MainFormWindow& m = MainForm();
  const int x = int(std::lround(m.form.Left() + m.Pic1.Left() + tile.Left() + tile.Width() / 2));
  const int y = int(std::lround(m.form.Top() + m.Pic1.Top() + tile.Top() + tile.Height() / 2));
  for (const Over& o : over) {
    if (o.clickedThrough) continue;
    const bool covered = x >= o.form.Left() && x < o.form.Left() + o.form.Width() && y >= o.form.Top() &&
                         y < o.form.Top() + o.form.Height();
    ASSERT_FALSE(covered) << "the tile at " << x << "," << y << " lies under the " << o.what;
  }
  const std::string click = "xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1";

  for (const bool fill : {false, true}) {
    SCOPED_TRACE(fill ? "table filling the screen" : "table framed");
    if (fill) {
      m.form.Move(0, 0, platform::ScreenWidth(), platform::ScreenHeight());
      ASSERT_TRUE(PumpReal([&] { return XWidth(table) == platform::ScreenWidth(); }, 5000));
      // The focus elsewhere first, so that the click gives it to the table again.
      ASSERT_EQ(std::system(("xdotool windowfocus " + std::to_string(over[0].id)).c_str()), 0);
      ASSERT_TRUE(PumpReal([&] { return ActiveWindow() != table; }, 5000));
    }
    ASSERT_EQ(std::system(click.c_str()), 0);
    // The window manager raises the table as it gives it the focus.
    ASSERT_TRUE(PumpReal([&] { return ActiveWindow() == table; }, 5000)) << "the click never reached the table";
    PumpReal([] { return false; }, 200);
    for (const Over& o : over) EXPECT_TRUE(StandsAbove(o.id, table)) << o.what << " went behind the table";
  }

  // Minimised, the table hides its bubbles itself (the last of the list), and a restore leaves them
  // hidden.
  over.pop_back();
  m.form.SetWindowState(1);
  const auto allIn = [&](const std::string& state) {
    return std::all_of(over.begin(), over.end(), [&](const Over& o) { return WmState(o.id) == state; });
  };
  EXPECT_TRUE(PumpReal([&] { return WmState(table) == "Iconic" && allIn("Iconic"); }, 3000))
      << "windows over the table stayed on the screen";
  m.form.SetWindowState(0);
  EXPECT_TRUE(PumpReal([&] { return WmState(table) == "Normal" && allIn("Normal"); }, 3000))
      << "windows over the table did not come back with it";
  for (const Over& o : over) {
    EXPECT_TRUE(o.form.Visible()) << o.what;
    EXPECT_TRUE(StandsAbove(o.id, table)) << o.what << " came back behind the table";
  }
}

// The table-closed notice is the table's own while the table is on the screen. Put up again while
// the table is minimised (the reconnection gives up and the lobby comes back), it stands on the
// screen alone instead of going down with the table.
TEST_F(WindowManager, TheNoticePutUpWhileTheTableIsMinimisedStandsAlone) {
  frmOtherExit().Label1.SetCaption("玩家东风退出了游戏！游戏结束！");
  ShowOtherExit();
  unsigned long notice = Managed(frmOtherExit().form);
  ASSERT_NE(notice, 0u);
  EXPECT_EQ(Numbers(Prop(notice, "WM_TRANSIENT_FOR")), std::vector<unsigned long>{table});
  frmOtherExit().form.Hide();

  // Once the window manager has given the table the focus that its first showing asked for: that
  // would bring a table minimised before it back.
  ASSERT_TRUE(PumpReal([&] { return ActiveWindow() == table; }, 5000));
  PumpReal([] { return false; }, 300);
  MainForm().form.SetWindowState(1);
  ASSERT_TRUE(PumpReal([&] { return WmState(table) == "Iconic"; }, 3000));
  frmOtherExit().Label1.SetCaption("网络已断开,请退出大厅重新登陆游戏");
  ShowOtherExit();
  notice = Managed(frmOtherExit().form);
  ASSERT_NE(notice, 0u) << "the notice never came up";
  EXPECT_TRUE(Numbers(Prop(notice, "WM_TRANSIENT_FOR")).empty());
  PumpReal([] { return false; }, 300);
  EXPECT_EQ(WmState(notice), "Normal");
  EXPECT_EQ(WmState(table), "Iconic");
}

// The table moved from outside between showings, as a player moves it through the window manager:
// each window that comes up over it at a place computed from the table shows there, every time it
// comes up (a window manager maps a window shown again afresh, and what it reports meanwhile is
// not a move of the window's).
TEST_F(WindowManager, WindowsShownAgainShowWhereTheTablePutsThem) {
  Detail[1].username = "东风";
  frmOtherExit().Label1.SetCaption("玩家东风退出了游戏！游戏结束！");
  struct Again {
    const char* what;
    std::function<void()> open;
    std::function<platform::Form&()> window;
  };
  const std::vector<Again> cases = {
      {"settlement board", [] { AnNiu_Click(5); }, []() -> platform::Form& { return score().form; }},
      {"sound settings", [] { AnNiu_Click(3); }, []() -> platform::Form& { return VosSet().form; }},
      {"player card", [] { Tou_MouseMove(1); }, []() -> platform::Form& { return Information().form; }},
      {"chat history", [] { AnNiu_Click(1); }, []() -> platform::Form& { return Talk().form; }},
      {"quick phrases", imgword2_Click, []() -> platform::Form& { return huifu().form; }},
      {"emoticons", imgword1_Click, []() -> platform::Form& { return frmBiaoqing().form; }},
      {"table-closed notice", ShowOtherExit, []() -> platform::Form& { return frmOtherExit().form; }},
  };
  for (const QPoint tableAt : {QPoint(200, 150), QPoint(60, 40), QPoint(0, 0)}) {
    const std::string move = "xdotool windowmove --sync " + std::to_string(table) + " " + std::to_string(tableAt.x()) +
                             " " + std::to_string(tableAt.y());
    ASSERT_EQ(std::system(move.c_str()), 0);
    ASSERT_TRUE(
        PumpReal([&] { return MainForm().form.Left() == tableAt.x() && MainForm().form.Top() == tableAt.y(); }, 5000));
    for (const Again& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", the table at " + std::to_string(tableAt.x()) + "," +
                   std::to_string(tableAt.y()));
      c.open();
      platform::Form& f = c.window();
      ASSERT_TRUE(f.Visible());
      const QPoint computed(int(std::lround(f.Left())), int(std::lround(f.Top())));
      // The event loop answers the window system at once while it maps the window, as in the
      // program.
      RunEventLoop(300);
      const unsigned long id = Managed(f);
      ASSERT_NE(id, 0u);
      EXPECT_EQ(XPlace(id), computed);
      EXPECT_EQ(QPoint(int(std::lround(f.Left())), int(std::lround(f.Top()))), computed);
      f.Hide();
    }
    PumpReal([] { return false; }, 100);
  }
}

// Another program's window in front of the table, with the keys: the settlement board that comes
// up by itself at a hand's end (two seconds after the settlement, or at the end of the bonus roll)
// stays under it, above its own table, and the other window keeps the keys.
TEST_F(WindowManager, TheBoardComingUpAtAHandsEndStaysUnderAnotherProgramsWindow) {
  const std::string pid = Shell("xmessage -geometry 640x480+120+90 'another program' > /dev/null 2>&1 & echo $!");
  ASSERT_FALSE(pid.empty());
  const auto stop = [&pid] { std::system(("kill " + pid + " 2>/dev/null").c_str()); };
  unsigned long other = 0;
  PumpReal(
      [&] {
        other = std::strtoul(Shell("xdotool search --onlyvisible --class Xmessage 2>/dev/null").c_str(), nullptr, 10);
        return other != 0 && WmState(other) == "Normal";
      },
      5000);
  if (other == 0) stop();
  ASSERT_NE(other, 0u) << "the other program's window never came up";
  ASSERT_EQ(std::system(("xdotool windowactivate --sync " + std::to_string(other) + " 2>/dev/null").c_str()), 0);
  ASSERT_TRUE(PumpReal([&] { return ActiveWindow() == other && StandsAbove(other, table); }, 5000));

  struct Way {
    const char* what;
    std::function<void()> step;
  };
  const std::vector<Way> ways = {
      {"two seconds after the settlement",
       [] {
         g_score_pending = kTrue;
         g_score_time = platform::MonotonicMs() - 2500;
         ScoreFormWaitStep();
       }},
      {"at the end of the bonus roll",
       [] {
         g_score_pending = kTrue;
         g_bonus_pending = kTrue;
         g_bonus_roll = kTrue;
         g_bonus_phase = 11;
         g_bonus_time = platform::MonotonicMs() - 6000;
         RollBonusDigits();
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    way.step();
    ASSERT_TRUE(score().form.Visible());
    EXPECT_EQ(g_score_pending, kFalse);
    const unsigned long board = Managed(score().form);
    ASSERT_NE(board, 0u);
    PumpReal([] { return false; }, 300);
    EXPECT_TRUE(StandsAbove(other, board)) << "the board came up over the other program's window";
    EXPECT_TRUE(StandsAbove(board, table)) << "the board went behind its table";
    EXPECT_EQ(ActiveWindow(), other) << "the board took the keys from the other program";
    score().form.Hide();
    PumpReal([&] { return WmState(board).empty(); }, 3000);
  }
  stop();
}

// The bag opens over the middle of the table, wherever the window manager has moved the table.
TEST_F(WindowManager, TheBagOpensOverTheTableWhereverItStands) {
  for (const QPoint tableAt : {QPoint(200, 150), QPoint(0, 0)}) {
    SCOPED_TRACE("the table at " + std::to_string(tableAt.x()) + "," + std::to_string(tableAt.y()));
    const std::string move = "xdotool windowmove --sync " + std::to_string(table) + " " + std::to_string(tableAt.x()) +
                             " " + std::to_string(tableAt.y());
    ASSERT_EQ(std::system(move.c_str()), 0);
    ASSERT_TRUE(
        PumpReal([&] { return MainForm().form.Left() == tableAt.x() && MainForm().form.Top() == tableAt.y(); }, 5000));
    Bank_Click();
    platform::Form& bag = FrmGoods().form;
    ASSERT_TRUE(bag.Visible());
    RunEventLoop(300);
    const unsigned long id = Managed(bag);
    ASSERT_NE(id, 0u);
    const platform::Form& t = MainForm().form;
    const QPoint middle(int(std::lround(t.Left() + (t.Width() - bag.Width()) / 2)),
                        int(std::lround(t.Top() + (t.Height() - bag.Height()) / 2)));
    EXPECT_EQ(XPlace(id), middle);
    Bank_Click();  // closes it
    EXPECT_FALSE(bag.Visible());
    PumpReal([] { return false; }, 100);
  }
}

}  // namespace
