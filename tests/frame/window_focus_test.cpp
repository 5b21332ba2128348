// The table's windows under a window manager (openbox on an X server of its own, started by
// support/on_xvfb.sh --wm), as on a player's desktop: a bubble that shows never takes the keys
// from the table, and a bubble that is not meant to be seen is not mapped, so the window manager
// never pulls it back onto the screen. Keys come from xdotool; which window has them, and which
// windows are mapped where, is asked of the X server.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "connection/startup.h"
#include "frame/button_bar.h"
#include "frame/chat_fixture.h"
#include "frame/emoticons.h"
#include "frame/phrase_window.h"
#include "frame/quit_dialog.h"
#include "frame/speak_boxes.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "results/hu_results.h"
#include "results/result_windows.h"
#include "support/x_server.h"

namespace {

using chattest::ChatFrame;
using xtest::ActiveWindow;
using xtest::PumpReal;
using xtest::RunEventLoop;
using xtest::Shell;

// Bubbles are looked for mapped or not.
QWidget* WidgetOf(const platform::Form& f) { return xtest::WidgetOf(f, false); }

// What the X server says of a window: whether it is mapped (viewable) and where it stands.
struct XWindow {
  bool mapped = false;
  int x = 0, y = 0, width = 0, height = 0;
};
XWindow AskX(WId id) {
  const std::string info = Shell("xwininfo -id " + std::to_string(id) + " 2>/dev/null");
  auto number = [&](const char* label) {
    const size_t at = info.find(label);
    return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + std::string(label).size());
  };
  XWindow w;
  w.mapped = info.find("Map State: IsViewable") != std::string::npos;
  w.x = number("Absolute upper-left X:");
  w.y = number("Absolute upper-left Y:");
  w.width = number("Width:");
  w.height = number("Height:");
  return w;
}

// The player clicks the middle of a control, where the X server has its window.
void ClickOn(platform::Control& c) {
  double x = c.Left() + c.Width() / 2, y = c.Top() + c.Height() / 2;
  for (const platform::Control* p = c.Parent(); p && p->Parent(); p = p->Parent()) {
    x += p->Left();
    y += p->Top();
  }
  const XWindow at = AskX(WidgetOf(*platform::FormOf(&c))->winId());
  const std::string click =
      "xdotool mousemove --sync " + std::to_string(at.x + int(x)) + " " + std::to_string(at.y + int(y)) + " click 1";
  EXPECT_EQ(std::system(click.c_str()), 0);
}

std::vector<QWidget*> BubbleWindows() {
  std::vector<QWidget*> out;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->windowTitle() == "speakbox") out.push_back(w);
  return out;
}

// A seated table in a hand, its window shown at the screen's corner, the speech and score bubbles
// as start-up installs them.
class WindowFocus : public chattest::ChatTable {
 protected:
  void SetUp() override {
    ChatTable::SetUp();
    ASSERT_EQ(platform::ScreenWidth(), 1280);
    WriteChatIni("[Phrase1]\r\nnum=2\r\n1=一路顺风\r\n2=快点吧\r\n[Phrase2]\r\nnum=1\r\n1=你好\r\n");
    InstallSpeakBoxHooks();
    g_table_started = kTrue;
    g_sound_flg = kFalse;
    ApplyScreenFit();
    auto& m = MainForm();
    m.form.Show();
    table = WidgetOf(m.form);
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(PumpReal([&] { return table->windowHandle()->isExposed(); }, 5000)) << "the table never showed";
  }
  void TearDown() override {
    UnloadSpeakBoxes();
    ChatTable::TearDown();
  }

  // The player clicks the table: the window manager gives it the keys, and the chat box has them
  // inside it (keys it does not use, Esc among them, reach the table surface).
  void FocusTable() {
    const std::string id = std::to_string(table->winId());
    ASSERT_EQ(std::system(("xdotool windowactivate --sync " + id + " >/dev/null 2>&1").c_str()), 0);
    ASSERT_TRUE(PumpReal([&] { return QApplication::activeWindow() == table; }, 5000))
        << "the table never got the keys";
    MainForm().Chat.SetFocus();
  }

  // The bubble of the slot shows: it has faded in a step and the X server has it mapped; the
  // window manager has had its time to act on the new window.
  static void BubbleShows(int slot) {
    SpeakBoxWindow* b = FindSpeakBox(slot);
    ASSERT_NE(b, nullptr);
    platform::vclock::Advance(200);
    QWidget* w = WidgetOf(b->form);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(PumpReal([&] { return AskX(w->winId()).mapped; }, 5000)) << "bubble " << slot << " never mapped";
  }

  // The window manager names the table active, and the program has the keys there.
  bool TableHasTheKeys() const {
    return PumpReal([&] { return ActiveWindow() == table->winId() && QApplication::activeWindow() == table; }, 5000);
  }

  // Esc, typed as the player types it, reaches the table surface: the quit dialog opens.
  static bool EscOpensTheQuitDialog() {
    if (std::system("xdotool key Escape") != 0) return false;
    const bool opened = PumpReal([] { return frmExitLoaded() && frmExit().form.Visible(); }, 5000);
    if (frmExitLoaded()) frmExit().form.Hide();
    return opened;
  }

  // The win of relative seat 2 off the own seat's discard: four lines, the fourth announces it.
  static void Win() {
    for (int seat = 0; seat < 4; ++seat) {
      HuResultLine l;
      l.seat = seat;
      const int units = seat == 2 ? 4 : seat == 0 ? -4 : 0;
      l.itemPairs[0] = 2;  // item 2, the seat's units: 1 a gain, 0 a loss
      l.itemPairs[1] = units > 0 ? 1 : 0;
      l.unitsMagnitude = uint16_t(std::abs(units));
      l.base = 100;
      TakeHuResult(l);
    }
  }

  QWidget* table = nullptr;
};

// With the table focused, each of these shows a bubble of its own seat or another's; the keys
// stay with the table all the while.
TEST_F(WindowFocus, TheKeysStayWithTheTableWhileBubblesShow) {
  struct Case {
    const char* what;
    std::function<void()> act;
    int slot;  // the bubble it shows
  } cases[] = {
      {"a quick phrase of the own seat, double-clicked in the phrase window",
       [] {
         imgword2_Click();
         huifu().List1.SetListIndex(0);
         PhraseList_DblClick(1);
         Deliver(ChatFrame(BitOf(0), 1, 1, "阿丽说道： 一路顺风", "alice"));
       },
       0},
      {"a quick phrase of the left seat", [] { Deliver(ChatFrame(BitOf(1), 1, 2, "小波说道： 快点吧", "bob")); }, 1},
      {"an emoticon picked in the picker",
       [] {
         imgword1_Click();
         ucAni_DBQ_Click(0);
         Deliver(ChatFrame(BitOf(0), 3, 1, "", "alice"));
       },
       -1},
      {"a win of the opposite seat off the own discard", [] { Win(); }, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FocusTable();
    c.act();
    if (c.slot >= 0) BubbleShows(c.slot);
    else EXPECT_GT(MainForm().ucAni_BBQS[0].FrameCount(), 0);  // the emoticon plays on the table
    PumpReal([] { return false; }, 400);
    EXPECT_TRUE(TableHasTheKeys());
    EXPECT_TRUE(EscOpensTheQuitDialog());
    platform::vclock::Advance(6000);  // every bubble faded and parked
  }
}

// A window the player uses takes the keys as it opens; a bubble that shows while it is open leaves
// them there, and when the window closes by its own button they go back to the table.
TEST_F(WindowFocus, AWindowThePlayerClosesGivesTheKeysBackToTheTable) {
  struct Case {
    const char* what;
    std::function<platform::Form&()> open;
    std::function<platform::Control&()> close;
  } cases[] = {
      {"the quit dialog, from the bar",
       []() -> platform::Form& {
         AnNiu_Click(8);
         return frmExit().form;
       },
       []() -> platform::Control& { return frmExit().pbCancel; }},
      {"the chat history, from the bar",
       []() -> platform::Form& {
         AnNiu_Click(1);
         return Talk().form;
       },
       []() -> platform::Control& { return Talk().Label1; }},
      {"the rules, from the bar",
       []() -> platform::Form& {
         AnNiu_Click(7);
         return frmrule().form;
       },
       []() -> platform::Control& { return frmrule().Image_close; }},
      {"the settlement board, as a hand's end shows it",
       []() -> platform::Form& {
         ShowScoreOverTable();
         return score().form;
       },
       []() -> platform::Control& { return score().Image1[1]; }},
  };
  // Bubbles have shown and been parked, as in any hand.
  Win();
  platform::vclock::Advance(6000);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FocusTable();
    const QPointer<QWidget> w = WidgetOf(c.open());
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(PumpReal([&] { return QApplication::activeWindow() == w; }, 5000)) << "it never took the keys";
    Deliver(ChatFrame(BitOf(1), 1, 2, "小波说道： 快点吧", "bob"));
    BubbleShows(1);
    PumpReal([] { return false; }, 400);
    EXPECT_EQ(QApplication::activeWindow(), w) << "the bubble took the keys";
    ClickOn(c.close());
    EXPECT_TRUE(PumpReal([&] { return !w || !w->isVisible(); }, 5000)) << "it never closed";
    EXPECT_TRUE(TableHasTheKeys()) << "the keys went elsewhere";
    EXPECT_TRUE(EscOpensTheQuitDialog());
    platform::vclock::Advance(6000);
  }
}

// At a hand's end every bubble has faded out and been parked off the screen, where nothing of it
// is to be seen: the X server has none of them mapped with any part off the screen (a window
// manager would pull a mapped one back onto the screen's edge). While they show, they are mapped
// where they show.
TEST_F(WindowFocus, NoBubbleIsLeftOnTheScreenAtTheHandsEnd) {
  Deliver(ChatFrame(BitOf(1), 1, 1, "小波说道： 一路顺风", "bob"));
  Deliver(ChatFrame(BitOf(2), 1, 2, "卡萝说道： 快点吧", "carol"));
  // A phrase whose name is another seat's: that seat's window is made and parked, never shown.
  Deliver(ChatFrame(BitOf(1), 2, 1, "小波说道： 你好", "dave"));
  ASSERT_NE(FindSpeakBox(3), nullptr);
  Win();
  platform::vclock::Advance(1500);
  std::map<int, QWidget*> showing;
  for (int slot : {1, 2, 4, 6}) {
    SpeakBoxWindow* b = FindSpeakBox(slot);
    ASSERT_NE(b, nullptr) << slot;
    showing[slot] = WidgetOf(b->form);
    ASSERT_NE(showing[slot], nullptr) << slot;
  }
  for (auto [slot, w] : showing) {
    SCOPED_TRACE(slot);
    EXPECT_TRUE(PumpReal([w = w] { return AskX(w->winId()).mapped; }, 5000));
    const XWindow x = AskX(w->winId());
    const SpeakBoxWindow& b = *FindSpeakBox(slot);
    EXPECT_EQ(x.x, std::lround(b.form.Left()));
    EXPECT_EQ(x.y, std::lround(b.form.Top()));
  }

  platform::vclock::Advance(6000);
  PumpReal([] { return false; }, 500);
  const std::vector<QWidget*> bubbles = BubbleWindows();
  EXPECT_GE(bubbles.size(), 5u);
  for (QWidget* w : bubbles) {
    if (!w->internalWinId()) continue;  // never had a window of the X server's
    const XWindow x = AskX(w->internalWinId());
    if (!x.mapped) continue;
    EXPECT_TRUE(x.x >= 0 && x.y >= 0 && x.x + x.width <= 1280 && x.y + x.height <= 1024)
        << "a bubble window mapped at " << x.x << "," << x.y << " " << x.width << "x" << x.height;
  }
}

// The table moved from outside, as a player moves it through the window manager: every time a
// bubble shows, again and again in a hand, its window maps at the place computed from the table
// for its slot and stays there, a score bubble sliding its short way down or up from it. (A
// window manager maps a window shown again afresh, and what it reports meanwhile is not a move of
// the bubble's.)
TEST_F(WindowFocus, ABubbleShownAgainShowsAtItsSlotEveryTime) {
  const std::string id = std::to_string(table->winId());
  ASSERT_EQ(std::system(("xdotool windowmove --sync " + id + " 200 150").c_str()), 0);
  ASSERT_TRUE(PumpReal([] { return MainForm().form.Left() == 200 && MainForm().form.Top() == 150; }, 5000));
  const XWindow t = AskX(table->winId());
  ASSERT_EQ(t.x, 200);
  struct Slot {
    int slot;
    int slide;   // how far its window moves while it shows: down (+) or up (-)
    XWindow at;  // where it shows, computed from the table as it shows
    QWidget* w = nullptr;
  };
  std::vector<Slot> bubbles = {{1, 0, {}}, {4, 60, {}}, {6, -60, {}}};
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE("showing " + std::to_string(round + 1));
    Deliver(ChatFrame(BitOf(1), 1, 2, "小波说道： 快点吧", "bob"));
    Win();
    for (Slot& s : bubbles) {
      const SpeakBoxWindow* b = FindSpeakBox(s.slot);
      ASSERT_NE(b, nullptr);
      s.at = {true, int(std::lround(b->form.Left())), int(std::lround(b->form.Top())), 0, 0};
      if (s.slot == 4) {
        EXPECT_EQ(s.at.x, t.x + (t.width - int(b->form.Width())) / 2);
      }
    }
    for (int ms = 0; ms < 6000; ms += 500) {
      platform::vclock::Advance(ms == 0 ? 16 : 500);
      // The event loop answers the window system at once while it maps the windows, as in the
      // program.
      if (ms == 0) RunEventLoop(300);
      for (Slot& s : bubbles) {
        s.w = WidgetOf(FindSpeakBox(s.slot)->form);
        ASSERT_NE(s.w, nullptr);
        if (ms == 0) {
          EXPECT_TRUE(PumpReal([&] { return AskX(s.w->winId()).mapped; }, 5000)) << s.slot;
        }
      }
      PumpReal([] { return false; }, 30);
      for (const Slot& s : bubbles) {
        const XWindow x = AskX(s.w->winId());
        if (!x.mapped) continue;
        const int low = std::min(s.at.y, s.at.y + s.slide) - 2, high = std::max(s.at.y, s.at.y + s.slide) + 2;
        EXPECT_TRUE(x.x == s.at.x && x.y >= low && x.y <= high)
            << "bubble " << s.slot << " mapped at " << x.x << "," << x.y << ", " << ms << " ms after it showed at "
            << s.at.x << "," << s.at.y;
      }
    }
  }
}

}  // namespace
