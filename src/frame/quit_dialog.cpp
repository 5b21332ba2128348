/*
 * Builds the quit confirmation, picks its warning lines for the opener and the table state, and on
 * confirm leaves the table. SetQuitWarning fills the labels before the dialog shows. Confirming
 * runs the frame hooks in a fixed order: props notified, login state cleared, table left and
 * reset, hand data and walls rebuilt, dialog unloaded. It then ends the program when no lobby
 * window is found, else minimises the table and restores the lobby. The file-level quitting flag
 * keeps a second confirm click from running this again while its waits let events in.
 */
#include "frame/quit_dialog.h"

#include <exception>
#include <functional>
#include <string>

#include "core/globals.h"
#include "frame/dialog_windows.h"
#include "frame/frame_hooks.h"
#include "media/res_pic.h"
#include "media/small_routines.h"
#include "platform/log.h"
#include "platform/services.h"
#include "table/main_form.h"
#include "table/table_services.h"

namespace {
constexpr const char* kInGame = "游戏正在进行，逃跑会扣分！";
constexpr const char* kRoundOpen = "您未打完一圈，逃跑会扣分！";
constexpr const char* kStarting = "游戏马上开始，请不要退出，退出会被托管扣分！";

// The confirmed quit runs once: its waits let events run, and a second click on confirm must
// not leave a second time.
bool quitting = false;

// Runs a props-component call only while g_prop_state is positive and the call is set; an
// exception is logged under the given label and swallowed, so the quit goes on.
void Props(const char* what, const std::function<void()>& call) {
  if (g_prop_state <= 0 || !call) return;
  try {
    call();
  } catch (const std::exception& e) {
    platform::LogWarning("mj.frame", std::string("props ") + what + " failed: " + e.what());
  }
}

// Hides each of the three animation pictures that exists, stops their timer with Tag "0" and
// clears g_start_anim.
void StopStartAnimation() {
  auto& m = MainForm();
  for (int i = 0; i < 3; ++i)
    if (m.Picture_ani.Exists(i)) m.Picture_ani[i].SetVisible(false);
  m.Timer_ani.SetEnabled(false);
  m.Timer_ani.Tag = "0";
  g_start_anim = kFalse;
}
}  // namespace

ExitWindow::ExitWindow() {
  form.SetCaption("退出");
  form.SetBorderStyle(0);
  form.SetPicture(media::GetWindowPic("frmexit.gif"));
  form.SetWidth(320);
  form.SetHeight(182);
  for (platform::Label* l : {&Label1, &Label2, &Label3}) {
    l->SetBackStyle(0);
    l->SetAlignment(2);
    l->SetWordWrap(true);
  }
  Label1.Move(20, 50, 280, 24);
  Label1.SetCaption("您真的要退出吗？");
  Label1.SetFontSize(12);
  Label1.SetForeColor(platform::RGB(255, 240, 200));
  Label1.SetVisible(true);
  Label2.Move(20, 84, 280, 22);
  Label2.SetCaption(kInGame);
  Label2.SetForeColor(platform::RGB(255, 90, 70));
  Label3.Move(20, 50, 280, 44);
  Label3.SetCaption(kStarting);
  Label3.SetForeColor(platform::RGB(255, 90, 70));
  Label3.SetVisible(false);
  pbCloseMe.Move(70, 128, 65, 30);
  pbCancel.Move(185, 128, 65, 30);
  for (platform::Image* b : {&pbCloseMe, &pbCancel}) {
    b->SetStretch(true);
    b->SetMousePointer(platform::kPointerHand);
    b->SetVisible(true);
  }
  media::LoadResPic(g_dialog_pics[0], "GIF", pbCloseMe);
  media::LoadResPic(g_dialog_pics[2], "GIF", pbCancel);
  // The in-game warning shows only for a player in a hand; an onlooker (g_watch_flg) never gets
  // it.
  Label2.SetVisible(g_in_game_flg && !g_watch_flg);
  if (g_seat_change_wait) form.SetPicture(platform::Picture());
  pbCloseMe.OnClick = pbCloseMe_Click;
  pbCancel.OnClick = pbCancel_Click;
  // A left-button press on the borderless body starts the platform's move loop, so the dialog
  // drags.
  form.OnMouseDown = [this](int button, int, double, double) {
    if (button == 1) form.RunMoveLoop();
  };
}

void SetQuitWarning(QuitOpener opener) {
  auto& d = frmExit();
  if (g_start_anim) {
    // No hand is being played yet: the in-game warning the dialog may still carry from the last
    // hand would contradict the start warning that takes the question's place.
    d.Label1.SetVisible(false);
    d.Label2.SetVisible(false);
    d.Label3.SetCaption(kStarting);
    d.Label3.SetVisible(true);
  } else if (!g_in_game_flg || g_watch_flg) {
    d.Label2.SetVisible(false);
    if (opener == QuitOpener::Bar) return;
    // A negative hand number folds to 0, so the test below sees only a hand already played: -1
    // becomes 0 and gives no warning.
    if (g_hand_no < 1) g_hand_no = 0;
    // Between hands of an unfinished circuit the table's Esc warns of the penalty; the
    // background's Esc never does.
    if (opener == QuitOpener::TableEsc && !g_round_done && g_hand_no != 0) {
      d.Label2.SetCaption(kRoundOpen);
      d.Label2.SetVisible(true);
    }
  } else {
    d.Label2.SetCaption(kInGame);
    d.Label2.SetVisible(true);
  }
}

void pbCancel_Click() { UnloadFrmExit(); }

void pbCloseMe_Click() {
  if (quitting) return;
  quitting = true;
  auto& h = FrameHooks();
  FrameHook(h.hideJadeExchange);
  g_quit_flg = kTrue;
  // During the quarter-second wait after the props update events run, which is why the quitting
  // guard exists.
  if (g_prop_state > 0) {
    if (h.propUpdataMyProp) Props("UpdataMyProp", [&] { h.propUpdataMyProp(false); });
    WaitSeconds(0.25f);
  }
  // Login state and watch ticks are cleared only while the socket reports a connection.
  if (h.socketConnected && h.socketConnected()) {
    g_logged_in = kFalse;
    g_watch_ticks = 0;
  }
  g_table_started = kFalse;
  Props("ExitPropDll", h.exitPropDll);
  FrameHook(h.stopMasterTick);
  g_table_cleared = kFalse;
  FrameHook(h.leaveTable);
  FrameHook(h.resetTable);
  ResetHandData();
  BuildWalls();
  // Checked first, so that hiding the warning does not load the dialog anew.
  if (frmExitLoaded()) frmExit().Label2.SetVisible(false);
  FrameHook(h.unloadReconnectWindow);
  UnloadFrmExit();
  // With no lobby finder, or no lobby window, the program ends; quitting is cleared first.
  if (!h.findLobbyWindow || !h.findLobbyWindow()) {
    quitting = false;
    platform::EndProgram();
    return;
  }
  // Otherwise the table window is minimised (state 1) for the lobby's next table.
  MainForm().form.SetWindowState(1);
  FrameHook(h.restoreLobbyWindow);
  if (g_start_anim) StopStartAnimation();
  quitting = false;
}
