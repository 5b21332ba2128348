// The table's keys: F1 through each of the five handlers, F1-F6 to the props component, the
// Alt-then-C latch, and Esc on the table surface and on the background picture.
#include <algorithm>

#include "frame/chat_windows.h"
#include "frame/dialog_windows.h"
#include "frame/frame_fixture.h"
#include "frame/table_dialogs.h"
#include "frame/table_keys.h"
#include "results/result_windows.h"

namespace {

using frametest::FrameTable;

// The windows around the table, in a fixed order, each reported as U (unloaded), H (hidden) or
// S (still shown).
struct Popup {
  bool (*loaded)();
  platform::Form& (*form)();
};
const Popup kPopups[] = {
    {InformationLoaded, []() -> platform::Form& { return Information().form; }},
    {TalkLoaded, []() -> platform::Form& { return Talk().form; }},
    {VosSetLoaded, []() -> platform::Form& { return VosSet().form; }},
    {frmExitLoaded, []() -> platform::Form& { return frmExit().form; }},
    {HeroLoaded, []() -> platform::Form& { return Hero().form; }},
    {scoreLoaded, []() -> platform::Form& { return score().form; }},
    {huifuLoaded, []() -> platform::Form& { return huifu().form; }},
    {frmruleLoaded, []() -> platform::Form& { return frmrule().form; }},
    {FrmimpeachLoaded, []() -> platform::Form& { return Frmimpeach().form; }},
    {frmBiaoqingLoaded, []() -> platform::Form& { return frmBiaoqing().form; }},
};
void ShowAllPopups() {
  for (const Popup& p : kPopups) p.form().Show();
}
std::string PopupStates() {
  std::string s;
  for (const Popup& p : kPopups) s += !p.loaded() ? 'U' : p.form().Visible() ? 'S' : 'H';
  return s;
}

class TableKeys : public FrameTable {};

TEST_F(TableKeys, F1ThroughEachHandler) {
  struct Case {
    const char* handler;
    std::function<void(int&)> press;
    const char* popups;  // Information Talk VosSet frmExit Hero score huifu frmrule Frmimpeach frmBiaoqing
    int16_t turn;
    std::vector<std::string> calls;
  } cases[] = {
      {"table", [](int& k) { Pic1_KeyDown(k, 0); }, "UHHUHHHHHS", 0, {"SetKeyDown 112", "minimise lobby"}},
      {"background", [](int& k) { Pic2_KeyDown(k, 0); }, "HHHUHHHHSS", 0, {"SetKeyDown 112", "minimise lobby"}},
      {"ticker", [](int& k) { Sysmsg_KeyDown(1, k, 0); }, "UHHUHHHHSH", 0, {"SetKeyDown 112", "minimise lobby"}},
      {"chat box", [](int& k) { Chat_KeyDown(k, 0); }, "UHHUHHHSSH", 0, {"SetKeyDown 112", "minimise lobby"}},
      {"window", [](int& k) { Form_KeyDown(k, 0); }, "UHSSSSHSSS", 12, {"SetKeyDown 112", "minimise lobby"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.handler);
    MainForm().form.SetWindowState(0);
    ShowAllPopups();
    calls.clear();
    g_prop_state = 1;
    g_turn_secs = 12;
    g_autoplay_flg = kFalse;
    int key = 112;
    c.press(key);
    EXPECT_EQ(PopupStates(), c.popups);
    EXPECT_EQ(g_turn_secs, c.turn);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(g_autoplay_flg, kTrue);
    EXPECT_EQ(MainForm().form.WindowState(), 1);
  }
}

TEST_F(TableKeys, PropsComponentOffGetsNoKeyAndAFailingCallIsSkipped) {
  int key = 112;
  Pic1_KeyDown(key, 0);
  EXPECT_EQ(calls, std::vector<std::string>{"minimise lobby"});
  // A call into the component that fails is logged; the rest of the handler still runs.
  for (auto press : {+[](int& k) { Pic1_KeyDown(k, 0); }, +[](int& k) { Sysmsg_KeyDown(0, k, 0); },
                     +[](int& k) { Chat_KeyDown(k, 0); }}) {
    MainForm().form.SetWindowState(0);
    calls.clear();
    g_prop_state = 1;
    propFails = true;
    key = 112;
    press(key);
    EXPECT_EQ(calls, (std::vector<std::string>{"SetKeyDown 112", "minimise lobby"}));
    EXPECT_EQ(MainForm().form.WindowState(), 1);
  }
}

// F2-F6 reach the component from the chat box always, from the window only while the chat box
// has no focus; the table surface passes none of them.
TEST_F(TableKeys, F2ToF6GoToTheComponent) {
  g_prop_state = 1;
  for (int k = 113; k <= 117; ++k) {
    int key = k;
    Chat_KeyDown(key, 0);
    key = k;
    Form_KeyDown(key, 0);
    key = k;
    Pic1_KeyDown(key, 0);
  }
  g_chat_focus = kTrue;
  int key = 115;
  Form_KeyDown(key, 0);
  std::vector<std::string> want;
  for (int k = 113; k <= 117; ++k) {
    want.push_back("SetKeyDown " + std::to_string(k));
    want.push_back("SetKeyDown " + std::to_string(k));
  }
  EXPECT_EQ(calls, want);
  EXPECT_EQ(g_autoplay_flg, kFalse);
}

TEST_F(TableKeys, AltThenCOpensTheHistoryInEitherOrder) {
  struct Case {
    const char* what;
    std::vector<int> keys;
    bool opens;
  } cases[] = {
      {"Alt, C", {18, 67}, true},
      {"C, Alt", {67, 18}, true},
      {"held Alt", {18, 18, 18, 67}, true},
      {"Alt, F5, C", {18, 116, 67}, false},
      {"Alt, Esc, C", {18, 27, 67}, true},  // Esc does not pass the latch
      {"C alone", {67}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    UnloadTalk();
    g_altc_latch = {};
    for (int k : c.keys) {
      int key = k;
      Pic1_KeyDown(key, 0);
      if (frmExitLoaded()) UnloadFrmExit();
    }
    EXPECT_EQ(TalkLoaded() && Talk().form.Visible(), c.opens);
  }
  auto& m = MainForm();
  EXPECT_DOUBLE_EQ(Talk().form.Left(), m.form.Left() + m.Pic1.Left() + 0.3 * m.Pic1.Width());
  EXPECT_DOUBLE_EQ(Talk().form.Top(), m.form.Top() + m.Pic1.Top() + 0.671 * m.Pic1.Height());
}

TEST_F(TableKeys, AltThenCOnTheSmallLayout) {
  laidtable::LayOut(800.0 / 1024.0);
  InstallFrameEvents();
  for (int k : {18, 67}) {
    int key = k;
    Pic2_KeyDown(key, 0);
  }
  auto& m = MainForm();
  ASSERT_TRUE(Talk().form.Visible());
  EXPECT_DOUBLE_EQ(Talk().form.Left(), m.form.Left() + m.Pic1.Left() + 0.22 * m.form.Width());
  EXPECT_DOUBLE_EQ(Talk().form.Top(), m.form.Top() + m.Pic1.Top() + 0.611 * m.form.Height());
}

// Esc closes panels in the handler's own order before it toggles the quit dialog.
TEST_F(TableKeys, EscClosesPanelsOrTogglesTheQuitDialog) {
  struct Case {
    const char* what;
    bool background;
    const char* open;       // panels open before: m match list, c chip info, b shop, p prize records
    const char* openAfter;  // panels still open after
    bool dialog;            // the quit dialog shows afterwards
  } cases[] = {
      {"table: chip info and match list", false, "mc", "", false},
      {"table: shop only", false, "b", "", true},
      {"table: prize records and shop", false, "bp", "", false},
      {"table: nothing", false, "", "", true},
      {"background: match list only", true, "m", "m", true},
      {"background: shop and chip info", true, "bc", "c", false},
  };
  auto& m = MainForm();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    UnloadFrmExit();
    const std::string open = c.open;
    m.Pic_matchDetail.SetVisible(open.find('m') != std::string::npos);
    chipInfo->SetVisible(open.find('c') != std::string::npos);
    buy->SetVisible(open.find('b') != std::string::npos);
    prizeSort->SetVisible(open.find('p') != std::string::npos);
    int key = 27;
    if (c.background) Pic2_KeyDown(key, 0);
    else Pic1_KeyDown(key, 0);
    std::string after;
    if (m.Pic_matchDetail.Visible()) after += 'm';
    if (buy->Visible()) after += 'b';
    if (chipInfo->Visible()) after += 'c';
    if (prizeSort->Visible()) after += 'p';
    EXPECT_EQ(after, c.openAfter);
    EXPECT_EQ(frmExitLoaded() && frmExit().form.Visible(), c.dialog);
  }
  // Twice on the table with nothing open: shown, then hidden.
  UnloadFrmExit();
  for (auto* p : {buy.get(), chipInfo.get(), prizeSort.get()}) p->SetVisible(false);
  int key = 27;
  Pic1_KeyDown(key, 0);
  key = 27;
  Pic1_KeyDown(key, 0);
  EXPECT_FALSE(frmExit().form.Visible());
}

TEST_F(TableKeys, EscWarningLines) {
  struct Case {
    const char* what;
    bool background;
    int16_t inGame, watch, startAnim, roundDone, handNo;
    bool question, warning;
    const char* text;  // Label2's caption when shown
    bool starting;
  } cases[] = {
      {"during a hand", false, kTrue, kFalse, kFalse, kFalse, 3, true, true, "游戏正在进行，逃跑会扣分！", false},
      // A spectator gets no in-game warning; the table's Esc still warns of the open circuit.
      {"spectating a hand", false, kTrue, kTrue, kFalse, kFalse, 3, true, true, "您未打完一圈，逃跑会扣分！", false},
      {"spectating, circuit done", false, kTrue, kTrue, kFalse, kTrue, 3, true, false, "", false},
      {"between hands, circuit open", false, kFalse, kFalse, kFalse, kFalse, 3, true, true,
       "您未打完一圈，逃跑会扣分！", false},
      {"between hands, circuit done", false, kFalse, kFalse, kFalse, kTrue, 3, true, false, "", false},
      {"before the first hand", false, kFalse, kFalse, kFalse, kFalse, -2, true, false, "", false},
      {"background, circuit open", true, kFalse, kFalse, kFalse, kFalse, 3, true, false, "", false},
      {"hand about to start", false, kFalse, kFalse, kTrue, kFalse, 3, false, false, "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    UnloadFrmExit();
    g_in_game_flg = c.inGame;
    g_watch_flg = c.watch;
    g_start_anim = c.startAnim;
    g_round_done = c.roundDone;
    g_hand_no = c.handNo;
    int key = 27;
    if (c.background) Pic2_KeyDown(key, 0);
    else Pic1_KeyDown(key, 0);
    auto& d = frmExit();
    ASSERT_TRUE(d.form.Visible());
    EXPECT_EQ(d.Label1.Visible(), c.question);
    EXPECT_EQ(d.Label2.Visible(), c.warning);
    if (c.warning) {
      EXPECT_EQ(d.Label2.Caption(), c.text);
    }
    EXPECT_EQ(d.Label3.Visible(), c.starting);
    // A hand count below zero is taken as no hand played; any other stays as it was.
    EXPECT_EQ(g_hand_no, std::max<int16_t>(c.handNo, 0));
  }
}

}  // namespace
