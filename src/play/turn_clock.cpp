#include "play/turn_clock.h"

#include "core/globals.h"
#include "core/tiles.h"
#include "media/res_pic.h"
#include "media/sound.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "play/claim_display.h"
#include "play/claim_senders.h"
#include "play/decision.h"
#include "play/exchange_pick.h"
#include "play/pool.h"
#include "results/result_windows.h"
#include "table/main_form.h"
#include "table/table_hooks.h"
#include "table/table_services.h"
#include "wire/commands.h"
#include "wire/send_queue.h"

namespace {

constexpr int kGreen = 0xFF00;
constexpr int kRed = 0xFF;
constexpr int kHintSound = 6;
constexpr int kF1 = 112;
constexpr int kTicksPerSecond = 20;
constexpr int16_t kDiscardMarker = 0x4000;

// Whether a second is due for a running clock; the turn and the ready clock share the mark.
bool SecondDue(int16_t clockOn) {
  if (!g_seated_flg || !clockOn) return false;
  const int64_t now = platform::MonotonicMs();
  if (now - g_clock_mark_ms < 1000 && now >= g_clock_mark_ms) return false;
  g_clock_mark_ms = now;
  return true;
}

void ShowSeconds(int color) {
  auto& n = MainForm().Number;
  n.SetCaption(std::to_string(g_secs_left));
  n.SetForeColor(platform::Color(color));
}

void HideClock() {
  auto& w = MainForm();
  w.Time_Img.SetVisible(false);
  w.Number.SetVisible(false);
}

void CountTimeout() {
  if (g_autoplay_flg) return;
  ++g_timeout_num;
  if (g_timeout_limit <= 0 || g_timeout_num < g_timeout_limit) return;
  if (auto& hook = TableHooks().propKeyDown) hook(kF1);
  if (auto& hook = TableHooks().tableKeyDown) hook(kF1, 0);
}

void HideClaimButtons() {
  for (int i = 0; i <= 4; ++i) GreyClaimButton(i);
}

void Timeout() {
  auto& w = MainForm();
  g_action_state = 3;
  CountTimeout();
  HideClock();
  for (int i = 0; i <= 1; ++i) {
    w.Img_huan[i].SetVisible(false);
    w.Img_huan[i].SetEnabled(false);
  }
  w.ImgShuffle.SetVisible(false);
  w.LblShuffle.SetVisible(false);
  g_secs_left = g_turn_secs;
  g_turn_clock_on = kFalse;
  if (g_exch_selecting) {
    AutoExchangePick();
  } else if (g_auto_hu_due == 1) {
    SendHuOperation();
    g_auto_hu_due = 0;
    HideClaimButtons();
  } else {
    AutoPlayOnTimeout();
  }
}

// The automatic ready of the ready clock: the board and the hand history put away, the table made
// ready for the next hand if the player has not done it, then the ready frame. It stands in for
// the continue button, so nothing of the last hand's boards stays over the next hand, and it
// presses that button down: the own ready is sent, and a later click sends no second one. (A
// table the others' readiness got ready has left the button up.)
void AutoReady() {
  auto& w = MainForm();
  HideHandBoards();
  g_btn_down[2] = kTrue;
  if (!g_table_cleared) {
    media::LoadResPic(g_annu_pics[6], "GIF", w.AnNiu[2]);
    ClearTable();
    BuildWalls();
    ResetRoundData();
    g_table_cleared = kTrue;
  }
  if (g_skip_prize_once) g_skip_prize_once = kFalse;
  else if (auto& hook = TableHooks().refreshChipInput) hook(true);

  MsgInfo ready;
  ready.cmd = CMD_HAND_END;
  ready.seat = custom[0].seat;
  ready.Value = {0, 0, 0, 1};
  SendCommand(ready);

  // The server seats everyone anew: the old seats are gone until its seat list arrives.
  if (g_seat_change_flg && g_reseat_flg) {
    for (auto& c : custom) c.seat = 0;
    TableHook(TableHooks().startSeatChange);
  }
  w.cmdImpeach.SetVisible(false);
  w.cmdImpeach.SetEnabled(false);
  g_ready_clock_on = kFalse;
}

}  // namespace

void TurnClockStep() {
  if (++g_turn_ticks >= kTicksPerSecond) g_turn_ticks = 0;
  if (!SecondDue(g_turn_clock_on)) return;
  g_turn_ticks = 0;
  if (g_secs_left > 0) {
    --g_secs_left;
    if (g_secs_left > 5) {
      ShowSeconds(kGreen);
    } else {
      if (g_sound_flg) {
        PlayWave(g_sound_files[kHintSound], 0);
        SetWaveVolume(3000);
      }
      ShowSeconds(kRed);
    }
    return;
  }
  if (!g_own_clock) {
    HideClock();
    g_secs_left = g_turn_secs;
    g_turn_clock_on = kFalse;
    return;
  }
  // An answer is being handled (or the clock already timed out): the clock waits at 0.
  if (g_action_state >= 2) return;
  Timeout();
}

void ReadyClockStep() {
  if (!SecondDue(g_ready_clock_on)) return;
  if (g_secs_left > 0) {
    --g_secs_left;
    ShowSeconds(g_secs_left <= 5 ? kRed : kGreen);
    return;
  }
  HideClock();
  AutoReady();
}

void AutoPlayOnTimeout() {
  auto& w = MainForm();
  HideClaimButtons();
  for (int i = 0; i <= 4; ++i) {
    w.Gang[i].SetEnabled(false);
    w.Gang[i].SetVisible(false);
  }
  for (int i = 0; i <= 5; ++i) {
    w.Chi[i].SetEnabled(false);
    w.Chi[i].SetVisible(false);
  }
  SendPass();
  if (!OnOwnDiscardTurn()) return;

  auto& c = custom[0];
  const int last = c.firstConcealed + c.concealedCount - 1;
  if (!pool::InHand(last) || !IsTileImage(c.tiles[size_t(last)].image)) {
    platform::LogWarning("mj.play", "timeout discard: slot " + std::to_string(last) + " holds no tile");
    return;
  }
  g_can_discard = kFalse;
  g_tile_w[0] = ScaleRound(36 * g_scale_x);
  g_tile_h[0] = ScaleRound(50 * g_scale_y);
  const int code = c.tiles[size_t(last)].code;
  MsgInfo d;
  d.cmd = CMD_DISCARD;
  d.seat = c.seat;
  d.Value = {0, 0, 0, int16_t((code & 0xFFF) | kDiscardMarker)};
  SendCommand(d);

  g_last_image = c.tiles[size_t(last)].image;
  g_own_discard_shown = 1;
  g_locked_tile = int16_t(code);
  g_discard_rel = 0;
  ShowTileImage(g_last_image, SeatFace(0, code));
  // Sized first, then exactly centred on the table surface.
  auto& pic = w.MJ_Image[g_last_image];
  pic.SetHeight(g_tile_h[0]);
  pic.SetWidth(g_tile_w[0]);
  pic.SetTop((w.Pic1.Height() - pic.Height()) / 2);
  pic.SetLeft((w.Pic1.Width() - pic.Width()) / 2);
  pic.ZOrder(1);
  --c.concealedCount;
}
