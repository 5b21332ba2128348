/*
 * Handles the keys of the table window's controls. Each F1 handler runs HideAndAutoplay with its
 * own F1Plan, a table of which windows it unloads, hides or re-enables and of when the props
 * component hears F1. Other keys go to the props component, to the Alt-then-C latch shared with
 * the chat history window, or to Esc, which closes an open panel or toggles the quit dialog. Calls
 * into the props component and the focus change run through Step, so a thrown exception is logged
 * and the handler carries on. The turn time that F1 zeroes is restored by the window's resize
 * handler.
 */
#include "frame/table_keys.h"

#include <exception>
#include <string>

#include "core/globals.h"
#include "frame/chat_windows.h"
#include "frame/dialog_windows.h"
#include "frame/frame_hooks.h"
#include "frame/quit_dialog.h"
#include "frame/table_dialogs.h"
#include "frame/talk_window.h"
#include "platform/log.h"
#include "results/result_windows.h"
#include "table/main_form.h"

namespace {
// Virtual key codes: F1 is 112 through F6 at 117, and Esc is 27.
constexpr int kF1 = 112, kF6 = 117, kEsc = 27;

// Runs one step; a step that fails (a call into the props component, a focus the window cannot
// take) is logged and skipped, and the handler goes on.
template <class F>
void Step(const char* what, F f) {
  try {
    f();
  } catch (const std::exception& e) {
    platform::LogWarning("mj.frame", std::string(what) + " failed: " + e.what());
  }
}

// The key is passed only while g_prop_state is above 0 and the hook is set; the hook takes the key
// by reference.
void PropKey(int& keyCode) {
  if (g_prop_state > 0 && FrameHooks().propSetKeyDown) FrameHooks().propSetKeyDown(keyCode);
}
// Passes a fresh F1, so the handler's own key variable is never handed to the props component from
// here.
void PropF1() {
  int key = kF1;
  PropKey(key);
}

template <class W>
void HideIfLoaded(bool loaded, W& (*window)()) {
  if (loaded) window().form.Hide();
}

// What each handler's F1 does to the windows around the table; every handler hides the chat
// history and the quick-phrase window, minimises both windows and sets the flag.
struct F1Plan {
  bool unloadInformation;  // else hidden
  bool hideVosSet, unloadExit, reenableTable, hideResults, hideRule, hideImpeach, hidePicker;
  bool zeroTurn;
  enum { kNoProp, kAfterWindows, kAfterTurn } propAt;
};
// Field order: unloadInformation, hideVosSet, unloadExit, reenableTable, hideResults, hideRule,
// hideImpeach, hidePicker, zeroTurn, propAt. Pic1 also hides the impeach window; Pic2 hides
// Information instead of unloading it, re-enables the table and calls the props component after
// zeroing the turn.
constexpr F1Plan kPic1F1{true, true, true, false, true, true, true, false, true, F1Plan::kAfterWindows};
constexpr F1Plan kPic2F1{false, true, true, true, true, true, false, false, true, F1Plan::kAfterTurn};
constexpr F1Plan kSysmsgF1{true, true, true, false, true, true, false, true, true, F1Plan::kAfterWindows};
// The chat box and the window pass the pressed key to the props component themselves, first.
constexpr F1Plan kChatF1{true, true, true, false, true, false, false, true, true, F1Plan::kNoProp};
// Besides the common steps, the window's own handler only unloads Information, and it leaves the
// turn time as it is.
constexpr F1Plan kFormF1{true, false, false, false, false, false, false, false, false, F1Plan::kNoProp};

void HideAndAutoplay(const F1Plan& p) {
  // Set first: the resize handler reads this flag when the table comes back and gives the turn its
  // 8 seconds again.
  g_autoplay_flg = kTrue;
  if (InformationLoaded()) {
    if (p.unloadInformation) UnloadInformation();
    else Information().form.Hide();
  }
  HideIfLoaded(TalkLoaded(), Talk);
  if (p.hideVosSet) HideIfLoaded(VosSetLoaded(), VosSet);
  if (p.unloadExit) UnloadFrmExit();
  if (p.reenableTable) MainForm().form.SetEnabled(true);
  if (p.hideResults) {
    HideIfLoaded(HeroLoaded(), Hero);
    HideIfLoaded(scoreLoaded(), score);
  }
  HideIfLoaded(huifuLoaded(), huifu);
  if (p.hideRule) HideIfLoaded(frmruleLoaded(), frmrule);
  if (p.hideImpeach) HideIfLoaded(FrmimpeachLoaded(), Frmimpeach);
  if (p.hidePicker) HideIfLoaded(frmBiaoqingLoaded(), frmBiaoqing);
  if (p.propAt == F1Plan::kAfterWindows) Step("props SetKeyDown", PropF1);
  // With kAfterTurn, the turn is zeroed and the props component is told before the window is
  // minimised. Every other plan minimises first and then zeroes the turn if zeroTurn is set.
  if (p.propAt == F1Plan::kAfterTurn) {
    g_turn_secs = 0;
    g_f1_turn_zeroed = kTrue;
    Step("props SetKeyDown", PropF1);
    MainForm().form.SetWindowState(1);
  } else {
    MainForm().form.SetWindowState(1);
    if (p.zeroTurn) {
      g_turn_secs = 0;
      g_f1_turn_zeroed = kTrue;
    }
  }
  FrameHook(FrameHooks().minimizeLobbyWindow);
}

// Alt then C (in either order, nothing else between) opens the chat history by the table.
void AltC(int keyCode) {
  // Every key reaches the latch, so any key other than Alt or C between them, F1 included, starts
  // the pair over.
  if (!AltCLatch(keyCode)) return;
  auto& t = Talk();
  auto& m = MainForm();
  t.form.Show(m.form);
  t.form.SetTopMost(true);
  const double ml = m.form.Left(), mt = m.form.Top();
  // Below a scale of 1 the offsets are fractions of the whole window; otherwise they are fractions
  // of Pic1. Example at scale 1: with the window at (100, 50) and Pic1 at (0, 0) measuring 800 x
  // 600, the history goes to (340, 452.6).
  if (g_scale_y < 1.0)
    t.form.Move(ml + m.Pic1.Left() + 0.22 * m.form.Width(), mt + m.Pic1.Top() + 0.611 * m.form.Height());
  else t.form.Move(ml + m.Pic1.Left() + 0.3 * m.Pic1.Width(), mt + m.Pic1.Top() + 0.671 * m.Pic1.Height());
}

platform::Control* Panel(RewardPanel which) {
  return FrameHooks().rewardPanel ? FrameHooks().rewardPanel(which) : nullptr;
}
// Returns true only when it actually hid something, so a missing or hidden panel lets the caller
// go on.
bool HideIfVisible(platform::Control* c) {
  if (!c || !c->Visible()) return false;
  c->SetVisible(false);
  return true;
}

void BankState() {
  if (g_prop_state > 0 && FrameHooks().propSetBankState) FrameHooks().propSetBankState(2);
}

// Esc on the table first sends the bank state to the props component, then always hides the detail
// panels and the buy panel. A visible chip-info panel, or else a visible prize-sort panel, is then
// hidden and the press ends there; since || stops at the first true result, only one of the two is
// hidden per press.
void EscOnTable() {
  auto& m = MainForm();
  Step("props setbankstate", BankState);
  HideIfVisible(&m.Pic_matchDetail);
  HideIfVisible(&m.Pic_sortDetail);
  HideIfVisible(Panel(RewardPanel::Buy));
  if (HideIfVisible(Panel(RewardPanel::ChipInfo)) || HideIfVisible(Panel(RewardPanel::PrizeSort))) return;
  // With no panel closed, Esc toggles the quit dialog: a visible one is hidden; otherwise it is
  // centred over the whole window and shown, owned by it.
  if (frmExitLoaded() && frmExit().form.Visible()) {
    frmExit().form.Hide();
    return;
  }
  auto& d = frmExit().form;
  d.Move((m.form.Width() - d.Width()) / 2 + m.form.Left(), (m.form.Height() - d.Height()) / 2 + m.form.Top());
  SetQuitWarning(QuitOpener::TableEsc);
  d.Show(m.form);
}

void EscOnBackground() {
  auto& m = MainForm();
  // On the background the three panels are checked before anything else, and a press that hides
  // one of them does not reach the props component.
  if (HideIfVisible(Panel(RewardPanel::Buy)) || HideIfVisible(Panel(RewardPanel::ChipInfo)) ||
      HideIfVisible(Panel(RewardPanel::PrizeSort)))
    return;
  Step("props setbankstate", BankState);
  if (frmExitLoaded() && frmExit().form.Visible()) {
    frmExit().form.Hide();
    return;
  }
  auto& d = frmExit().form;
  // The dialog is centred over Pic1 rather than over the window, and it is brought to the front
  // after it is shown.
  d.Move(m.form.Left() + m.Pic1.Left() + (m.Pic1.Width() - d.Width()) / 2,
         m.form.Top() + m.Pic1.Top() + (m.Pic1.Height() - d.Height()) / 2);
  SetQuitWarning(QuitOpener::BackgroundEsc);
  d.Show(m.form);
  d.ZOrder(0);
}
}  // namespace

// F1 does not return here, so the key then reaches the Alt-then-C latch and clears it.
void Pic1_KeyDown(int& keyCode, int) {
  if (keyCode == kF1) HideAndAutoplay(kPic1F1);
  if (keyCode == kEsc) {
    EscOnTable();
    return;
  }
  AltC(keyCode);
}

void Pic2_KeyDown(int& keyCode, int) {
  if (keyCode == kF1) HideAndAutoplay(kPic2F1);
  if (keyCode == kEsc) {
    EscOnBackground();
    return;
  }
  AltC(keyCode);
  // Every non-Esc key on the background ends with the focus in the chat box, F1 included.
  Step("focus to the chat box", [] { MainForm().Chat.SetFocus(); });
}

void Sysmsg_KeyDown(int, int& keyCode, int) {
  if (keyCode == kF1) HideAndAutoplay(kSysmsgF1);
}

void Chat_KeyDown(int& keyCode, int) {
  // F1-F6 go to the props component before F1's plan runs, because that plan has no props step of
  // its own.
  if (keyCode >= kF1 && keyCode <= kF6) Step("props SetKeyDown", [&] { PropKey(keyCode); });
  if (keyCode == kF1) HideAndAutoplay(kChatF1);
}

void Form_KeyDown(int& keyCode, int) {
  // F1 always goes to the props component; F2-F6 go only while the chat box does not have the
  // focus, since Chat_KeyDown passes those keys itself.
  if (keyCode == kF1 || (keyCode > kF1 && keyCode <= kF6 && !g_chat_focus))
    Step("props SetKeyDown", [&] { PropKey(keyCode); });
  if (keyCode == kF1) HideAndAutoplay(kFormF1);
}

void InstallTableKeyEvents() {
  auto& w = MainForm();
  w.Pic1.OnKeyDown = Pic1_KeyDown;
  w.Pic2.OnKeyDown = Pic2_KeyDown;
  // Sysmsg is a control array that may have gaps; each existing element gets a handler that
  // carries its own index.
  for (int i = 0; i <= w.Sysmsg.UBound(); ++i)
    if (w.Sysmsg.Exists(i)) w.Sysmsg[i].OnKeyDown = [i](int& key, int shift) { Sysmsg_KeyDown(i, key, shift); };
  w.Chat.OnKeyDown = Chat_KeyDown;
  w.form.OnKeyDown = Form_KeyDown;
}
