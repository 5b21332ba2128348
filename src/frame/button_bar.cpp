/*
 * Handles the table window's button bar. AnNiu_Click sends each index 0-8 to its own helper, and
 * after buttons 3, 5 and 6 it also sets the props bank state while g_prop_state is at least 1. The
 * helpers send the typed chat line, show or hide the chat, score, history and quit windows, and
 * send the continue request, which clears and rebuilds the table once until g_table_cleared drops
 * again. NormalEntry maps each button to a pair of pictures in g_annu_pics (normal, then hover);
 * AnNiuNormalLook and AnNiu_MouseMove load them, and InstallButtonBarEvents wires up the click and
 * move events.
 */
#include "frame/button_bar.h"

#include <cmath>
#include <exception>
#include <string>

#include "core/globals.h"
#include "frame/chat_windows.h"
#include "frame/dialog_windows.h"
#include "frame/frame_hooks.h"
#include "frame/quit_dialog.h"
#include "frame/rules_window.h"
#include "frame/seat_change.h"
#include "frame/sound_settings.h"
#include "frame/table_keys.h"
#include "media/res_pic.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/text.h"
#include "results/result_windows.h"
#include "table/main_form.h"
#include "table/table_services.h"
#include "wire/commands.h"
#include "wire/send_queue.h"

namespace {
void Warn(const std::string& what, const std::exception& e) {
  platform::LogWarning("mj.frame", what + " failed: " + e.what());
}

// Does nothing while the hook is unset. A std::exception thrown by the hook is logged and
// swallowed, so a failing props component does not stop the button's own action.
void BankState() {
  if (!FrameHooks().propSetBankState) return;
  try {
    FrameHooks().propSetBankState(2);
  } catch (const std::exception& e) {
    Warn("props setbankstate", e);
  }
}

// Trims only ' ' characters; an empty or all-space string gives "". Example: "  ab " gives b = 2
// and a last index of 3, so substr(2, 2) returns "ab".
std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Counts in UTF-8 characters, not bytes; an n at or past the length gives "".
std::string DropChars(const std::string& text, size_t n) {
  const auto chars = platform::Utf8Chars(text);
  std::string out;
  for (size_t i = n; i < chars.size(); ++i) out += chars[i];
  return out;
}

// Button 0: the typed line, public with "说道： " (the Enter key writes "说道: "), or private
// after an avatar click. No send gate.
void SendTypedLine() {
  // Not logged in: nothing is sent and the chat box keeps its text.
  if (!g_seated_flg) return;
  auto& chat = MainForm().Chat;
  MsgInfo info{};
  info.cmd = CMD_CHAT;
  info.seat = custom[0].seat;
  g_chat_text = chat.Text();
  // An empty line, or one that is only the private prefix once outer spaces are trimmed, sends
  // nothing. The copy is cleared but the box is left as typed.
  if (g_chat_text.empty() || Trim(g_chat_text) == g_chat_prefix) {
    g_chat_text.clear();
    return;
  }
  // Private line: Value[1] carries g_chat_target. The sent text is the own name, then the prefix
  // without its first character, then the typed text minus as many leading characters as the
  // prefix has.
  if (!g_chat_prefix.empty() && g_chat_text.find(g_chat_prefix) != std::string::npos) {
    const size_t prefixChars = platform::Utf8Chars(g_chat_prefix).size();
    info.Value[1] = g_chat_target;
    g_chat_text = Detail[0].username + DropChars(g_chat_prefix, 1) + DropChars(g_chat_text, prefixChars);
  } else {
    g_chat_text = Detail[0].username + "说道： " + g_chat_text;
  }
  // Clearing the prefix means the next line goes out public unless another avatar click sets a new
  // one.
  g_chat_prefix.clear();
  chat.SetText("");
  SendCommand(info);
}

void ToggleTalk() {
  auto& t = Talk();
  if (t.form.Visible()) {
    t.form.Hide();
    return;
  }
  auto& m = MainForm();
  t.form.Show(m.form);
  t.form.SetTopMost(true);
  const double ml = m.form.Left(), mt = m.form.Top();
  // On a small screen the offsets are fractions of the window's size; otherwise they are fractions
  // of Pic1's size. Either way they are added to the window's corner plus Pic1's position.
  if (g_scale_y < 1.0)
    t.form.Move(ml + m.Pic1.Left() + m.form.Width() * 0.27, mt + m.Pic1.Top() + m.form.Height() * 0.611);
  else t.form.Move(ml + m.Pic1.Left() + m.Pic1.Width() * 0.3, mt + m.Pic1.Top() + m.Pic1.Height() * 0.671);
}

// The server closed the table for this client: the ready button leads back to the lobby.
void BackToLobby() {
  // Dropping the flag makes the next Ready clear and rebuild the table again.
  g_table_cleared = kFalse;
  FrameHook(FrameHooks().resetTable);
  ResetHandData();
  BuildWalls();
  // With no lobby-lookup hook, or no lobby window found, the program ends. Otherwise the table
  // window goes to window state 1 and the lobby is restored.
  if (!FrameHooks().findLobbyWindow || !FrameHooks().findLobbyWindow()) {
    platform::EndProgram();
    return;
  }
  MainForm().form.SetWindowState(1);
  FrameHook(FrameHooks().restoreLobbyWindow);
}

void Ready() {
  auto& m = MainForm();
  HideHandBoards();
  if (g_table_closed) {
    BackToLobby();
    return;
  }
  // A repeated click while the button is down sends no second continue request.
  if (g_btn_down[2]) return;  // already down: no second continue request
  g_ready_start_look = kFalse;
  media::LoadResPic(g_annu_pics[6], "GIF", m.AnNiu[2]);
  m.OK[0].SetVisible(true);
  m.OK[0].ZOrder(0);
  g_ready_flg = kTrue;
  g_ready_clock_on = kFalse;
  m.Time_Img.SetVisible(false);
  m.Number.SetVisible(false);
  g_btn_down[2] = kTrue;
  // The table is cleared, the walls rebuilt and the round data reset only once, until
  // g_table_cleared is set false again.
  if (!g_table_cleared) {
    ClearTable();
    BuildWalls();
    ResetRoundData();
    g_table_cleared = kTrue;
  }
  // g_skip_prize_once suppresses the chip-input refresh for a single click.
  if (g_skip_prize_once) {
    g_skip_prize_once = kFalse;
  } else if (FrameHooks().refreshChipInput) {
    FrameHooks().refreshChipInput(true);
  }
  FrameHook(FrameHooks().skipRewardShow);
  // The continue request is CMD_HAND_END from the own seat bit, with Value[3] = 1.
  MsgInfo info{};
  info.cmd = CMD_HAND_END;
  info.seat = custom[0].seat;
  info.Value[3] = 1;
  SendCommand(info);
  // The seat-change display starts only when a seat change is pending and the reseat flag is set.
  if (g_seat_change_flg && g_reseat_flg) StartSeatChangeDisplay();
  m.cmdImpeach.SetVisible(false);
  m.cmdImpeach.SetEnabled(false);
}

void Hide() {
  MainForm().form.SetWindowState(1);
  HideHandBoards();
  if (TalkLoaded()) Talk().form.Hide();
  HideSoundSettings();
  if (huifuLoaded()) huifu().form.Hide();
  HideRules();
  if (frmBiaoqingLoaded()) frmBiaoqing().form.Hide();
  int key = 112;
  Form_KeyDown(key, 0);
}

void ToggleScoreBoard() {
  auto& s = score();
  if (s.form.Visible()) {
    s.form.Hide();
    return;
  }
  // Window state 0 is set before showing, so a board left in another state opens normally.
  s.form.SetWindowState(0);
  // The last finished hand: during a hand the one before it. Hand 0 loads nothing.
  const int16_t n = int16_t(g_hand_unscored ? g_hand_no - 1 : g_hand_no);
  if (n > 0 && FrameHooks().loadScoreRecord) FrameHooks().loadScoreRecord(n);
  CentreOnTableWindow(s.form);
  s.form.ZOrder(0);
  s.form.Show(MainForm().form);
}

void ToggleHandHistory() {
  auto& h = Hero();
  if (h.form.Visible()) {
    h.form.Hide();
    return;
  }
  h.form.SetWindowState(0);
  CentreOnTableWindow(h.form);
  h.form.ZOrder(0);
  // Opening the hand history hides the score board, so the two are not shown together.
  if (scoreLoaded()) score().form.Hide();
  h.form.Show(MainForm().form);
}

void ToggleQuit() {
  if (g_prop_state > 0) BankState();
  auto& d = frmExit();
  if (d.form.Visible()) {
    d.form.Hide();
  } else {
    SetQuitWarning(QuitOpener::Bar);
    d.form.Show(MainForm().form);
  }
  // Both branches hide the sound settings and huifu and place the dialog topmost again.
  HideSoundSettings();
  if (huifuLoaded()) huifu().form.Hide();
  d.form.SetTopMost(true);
  auto& m = MainForm();
  // Placed in whole pixels, centred on the table surface's size from the window's corner.
  d.form.Move(std::round((m.Pic1.Width() - d.form.Width()) / 2 + m.form.Left()),
              std::round((m.Pic1.Height() - d.form.Height()) / 2 + m.form.Top()));
}
}  // namespace

void AnNiu_Click(int index) {
  switch (index) {
    case 0: SendTypedLine(); break;
    case 1: ToggleTalk(); break;
    case 2: Ready(); break;
    case 3: ToggleSoundSettings(); break;
    case 4: Hide(); break;
    case 5: ToggleScoreBoard(); break;
    case 6: ToggleHandHistory(); break;
    case 7: ToggleRules(); break;
    case 8: ToggleQuit(); break;
    default: return;
  }
  // Index 8 sets the bank state itself, before its dialog toggles. An unknown index returns early
  // and reaches neither call.
  if ((index == 3 || index == 5 || index == 6) && g_prop_state >= 1) BankState();
}

namespace {
// Entries of g_annu_pics: normal look of button i (hover is the next entry).
int NormalEntry(int i) {
  // Button 2 uses entry 4 (start look) before the first hand while g_ready_start_look is set, and
  // entry 6 (continue look) otherwise. The others map as 0→0, 1→2, then 2i+2: for example button 5
  // → 12, with its hover picture at 13.
  if (i == 2) return g_hand_no < 1 && g_ready_start_look ? 4 : 6;
  return i < 2 ? 2 * i : 2 * i + 2;
}
}  // namespace

void AnNiuNormalLook(int index) {
  auto& m = MainForm();
  // Out-of-range indexes and buttons that are not built are ignored.
  if (index < 0 || index > 8 || !m.AnNiu.Exists(index)) return;
  media::LoadResPic(g_annu_pics[size_t(NormalEntry(index))], "GIF", m.AnNiu[index]);
}

void AnNiu_MouseMove(int index) {
  auto& m = MainForm();
  // g_btn_hover makes the hover picture load once per hover rather than on every move event.
  if (index < 0 || index > 8 || !m.AnNiu.Exists(index) || g_btn_hover[size_t(index)]) return;
  g_btn_hover[size_t(index)] = kTrue;
  media::LoadResPic(g_annu_pics[size_t(NormalEntry(index) + 1)], "GIF", m.AnNiu[index]);
}

void InstallButtonBarEvents() {
  auto& m = MainForm();
  m.AnNiu.OnClick = AnNiu_Click;
  m.AnNiu.OnMouseMove = [](int i, int, int, double, double) { AnNiu_MouseMove(i); };
}
