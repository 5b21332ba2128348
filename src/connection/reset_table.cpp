/*
 * ResetTable returns the table window to its empty, unconnected state. It stops the master tick
 * and the keep-alive, closes the socket and waits until it no longer reports connected, empties
 * the seat panels, the loaded result windows, speech and chat, and resets the hand counters. It
 * also deletes two files in the user folder, unloads the exit dialogs and speak boxes, leaves the
 * props component when it is active, and hides the match panels. The helpers in the anonymous
 * namespace each clear one of these areas.
 */
#include "connection/master_tick.h"
#include "connection/net_controls.h"
#include "connection/other_exit_form.h"
#include "connection/seat_panels.h"
#include "connection/table_close.h"
#include "core/globals.h"
#include "frame/dialog_windows.h"
#include "frame/speak_boxes.h"
#include "match/match_services.h"
#include "media/res_pic.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "results/result_windows.h"
#include "rewards/rewards_services.h"
#include "table/main_form.h"

namespace {
// Positions 0-3 lose their panel, name, seat bit and profile; with no badge left to blink, the
// badge animation flag is switched off too.
void EmptySeatPanels() {
  for (int i = 0; i < 4; ++i) {
    ClearSeatPanel(i);
    custom[size_t(i)].name.clear();
    custom[size_t(i)].seat = 0;
    ForgetProfile(Detail[size_t(i)]);
  }
  g_badge_anim_on = kFalse;
}

// The result windows are emptied only when loaded: one that is not loaded is empty already.
void EmptyResultWindows() {
  auto& w = MainForm();
  for (int i = 0; i < 4; ++i) {
    if (HeroLoaded()) {
      auto& h = Hero();
      h.Tou[i].SetPicture(platform::Picture());
      h.ID[i].SetCaption("");
      h.sunScore[i].SetCaption("");
      h.Num.Clear();
      h.Grade[i].Clear();
      h.form.Hide();
    }
    if (scoreLoaded()) {
      auto& s = score();
      s.Tou[i].SetPicture(platform::Picture());
      s.ID[i].SetCaption("");
      s.State[i].Clear();
      // The score window keeps eight State entries, so clearing i and i + 4 on each pass empties
      // entries 0-7 over the four passes.
      s.State[i + 4].Clear();
      s.form.Hide();
    }
    w.OK[i].SetVisible(false);
  }
}

// The client's own files are in the user's folder; the program folder is never written.
void DeleteIfPresent(const std::string& name) {
  const std::string path = platform::UserDataFile(name);
  if (platform::FileExists(path)) platform::DeleteFile(path);
}

void ResetMatchPanels() {
  auto& w = MainForm();
  w.ImgShowMatch.SetVisible(false);
  w.ImgShowMatch.SetEnabled(false);
  w.ImgShowSort.SetVisible(false);
  w.ImgShowSort.SetEnabled(false);
  w.Pic_matchDetail.SetVisible(false);
  w.Pic_sortDetail.SetVisible(false);
  w.ImgOpenMatchBtn.SetVisible(false);
  w.ImgOpenMatchBtn.SetEnabled(false);
  initPrizeChipUI();
  w.lbl_matchtime.SetCaption("");
  w.lbl_matchtime.SetVisible(false);
  initJadeUI();
}
}  // namespace

void ResetTable() {
  auto& w = MainForm();
  g_in_game_flg = kFalse;
  g_hold_quit = kFalse;
  g_btn_down[2] = kTrue;

  ClearTickState();
  StopMasterTick();
  Net().TimerKeepAlive.SetEnabled(false);
  w.Sysmsg[0].Clear();
  w.Sysmsg[1].Clear();

  auto& sock = Net().Winsock1;
  // The close is followed by a loop that runs window events until the socket leaves the connected
  // state, so the panels are emptied only after the connection is gone.
  sock.Close();
  g_reconnecting = kFalse;
  while (sock.State() == platform::TcpSocket::kConnected) platform::DoEvents();

  EmptySeatPanels();
  EmptyResultWindows();

  for (int i = 0; i < 3; ++i)
    if (w.Speak.Exists(i)) w.Speak[i].SetVisible(false);
  w.Words.SetVisible(false);
  if (TalkLoaded()) Talk().Text1.Clear();

  g_unseated_count = 0;
  g_table_cleared = kFalse;
  g_hand_no = 0;
  media::LoadResPic(g_annu_pics[4], "GIF", w.AnNiu[2]);
  g_timeout_num = 0;
  g_ready_start_look = kTrue;

  DeleteIfPresent("info.kv");
  w.form.SetWindowState(1);
  UnloadFrmOtherExit();
  UnloadFrmExit();
  DeleteIfPresent("tmp");

  if (frmruleLoaded()) frmrule().form.Hide();
  UnloadSpeakBoxes();
  if (g_prop_state > 0) {
    // ExitPropDll takes its code by reference; the value it leaves there is not read here.
    int16_t code = 0;
    ExitPropDll(code);
  }
  // A reset table settles no hand the props component still held.
  g_prop_settle = kFalse;

  w.Chat.SetText("");
  w.lbwealth.SetCaption("0");
  w.lbwealth.SetVisible(false);
  w.Imgwealth.SetVisible(false);
  // Value-initialisation sets the multiplier of every seat to 0.
  g_seat_wealth_mult = {};

  ResetMatchPanels();
}
