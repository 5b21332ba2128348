#include "connection/hand_end.h"

#include "connection/command_handlers.h"
#include "connection/lobby_link.h"
#include "connection/net_controls.h"
#include "core/globals.h"
#include "core/seat_bits.h"
#include "frame/dialog_windows.h"
#include "frame/web_box.h"
#include "platform/clock.h"
#include "results/hand_settlement.h"
#include "results/result_windows.h"
#include "results/settlement_detail.h"
#include "rewards/rewards_services.h"
#include "table/hand_start.h"
#include "table/main_form.h"
#include "table/xiayu_form.h"
#include "wire/frame_writer.h"

namespace {
constexpr int16_t kSettle = 0, kPlayersLeft = 1, kSeatsChanged = 2;

// Every hand end, whatever its case: the start countdown and the quit dialog's warning go.
void CommonStart() {
  auto& w = MainForm();
  for (int i = 0; i < 3; ++i)
    if (w.Picture_ani.Exists(i)) w.Picture_ani[i].SetVisible(false);
  w.Timer_ani.SetEnabled(false);
  w.Timer_ani.Tag = "0";
  g_start_anim = kFalse;
  auto& q = frmExit();
  q.Label1.SetVisible(true);
  q.Label3.SetCaption("");
  q.Label3.SetVisible(false);
}

// The seat-change notice laid out beside the table; started at once when the server says so.
void SeatChangeDisplay(bool startNow) {
  auto& w = MainForm();
  const double X = g_scale_x, Y = g_scale_y;
  w.Time_Img.Move(w.Imgwealth.Left(), w.Imgwealth.Top() + 200 * Y);
  w.Number.Move(w.Time_Img.Left() + 48 * X, w.Time_Img.Top() + 5 * Y);
  w.ImgShuffle.Move(136 * X, 520 * Y);
  w.LblShuffle.Move(w.ImgShuffle.Left(), w.ImgShuffle.Top() + 6 * Y);
  g_seat_change_flg = kTrue;
  w.WebBrowser2.Move(w.ImgShuffle.Left(), w.ImgShuffle.Top() + w.ImgShuffle.Height(), w.ImgShuffle.Width(),
                     2 * w.ImgShuffle.Height());
  if (!startNow) return;
  w.ImgShuffle.SetVisible(true);
  w.ImgShuffle.ZOrder(0);
  w.LblShuffle.SetVisible(true);
  w.LblShuffle.ZOrder(0);
  w.TimerShuffle.SetInterval(300);
  w.TimerShuffle.SetEnabled(true);
  w.LblShuffle.SetCaption(g_seat_change_texts[0]);
  g_seat_change_wait = kTrue;
  g_seat_change_step = 0;
  ShowSeatChangeWebBox();
}

void ShowWealth(uint32_t mult) {
  auto& w = MainForm();
  if (g_wealth_mult == 0) {
    w.Imgwealth.SetVisible(false);
    w.lbwealth.SetVisible(false);
    return;
  }
  g_wealth_mult = mult;
  w.lbwealth.SetCaption(std::to_string(mult));
  w.Imgwealth.SetVisible(true);
  w.lbwealth.SetVisible(true);
}

// 11 (Value(1)) 0 = a full circuit of hands is done, 1 = the seats will be drawn anew; 13
// (Value(2)) 1 = the seat change starts now; 16-19 the new wealth multiplier, 32-bit
// little-endian, read only while one is active.
void Settlement(uint8_t circuit, uint8_t seatChangeNow, uint32_t wealth) {
  if (circuit == 0) g_round_done = kTrue;
  SettleOrHandOver();
  if (g_ready_restart_flg) {
    g_ready_restart_flg = kFalse;
    g_in_game_flg = kFalse;
    g_start_buy_flg = kFalse;
    if (!g_watch_flg) {
      if (circuit == 1) g_reseat_flg = kTrue;
      SeatChangeDisplay(seatChangeNow == 1);
    }
  }
  if (seatChangeNow == 1) return;
  ShowWealth(wealth);
}

// 6 seat bit of the new banker; 268-271 the reconnect key, kept as its four bytes.
void SeatsChanged(uint8_t bankerBit, const ReconnectKey& key) {
  auto& w = MainForm();
  w.Zhuang.SetCaption(BankerWind(bankerBit));
  for (auto& c : custom)
    if (c.seat == bankerBit) {
      c.banker = kTrue;
      break;
    }
  if (w.form.WindowState() != 0 && !g_autoplay_flg) {
    w.form.SetWindowState(0);
    MinimizeLobbyWindow();
    w.form.Show();
  }
  g_reconnect_key = key;
  w.ImgShuffle.SetVisible(false);
  w.LblShuffle.SetVisible(false);
  w.WebBrowser2.SetVisible(false);
  g_ready_restart_flg = kTrue;
  g_start_buy_flg = kTrue;
}
}  // namespace

void EmptyBoard() {
  if (XiaYuLoaded()) XiaYu().form.Hide();
  auto& b = score();
  for (int k = 0; k < 8; ++k) b.State[k].Clear();
}

void SettleOrHandOver() {
  // One closing per hand: a second hand end, or one after the close of a hand in which nothing
  // moved, settles nothing again (and arms no hold that nothing would release).
  if (g_hand_settled) return;
  g_hand_settled = kTrue;
  if (!g_hold_quit) {
    g_prop_hold1 = g_prop_hold2 = kTrue;
    g_prop_hold_buf1.fill(0);
    g_prop_hold_buf2.fill(0);
    g_hold_quit = kTrue;
  }
  EmptyBoard();
  if (g_prop_state > 0) {
    g_prop_settle = kTrue;
    g_prop_settle_since = platform::MonotonicMs();
    g_prop_hand_state = 1;
    g_prop_gold = {};
    g_prop_items = {};
    g_bao_data = {};
    PropDll_InitShowEnd();
    return;
  }
  CallBuildSettlementDetail();
  ShowHandSettlement();
}

// CMD_HAND_END (16): the hand is over, or the table ends for some players.
// 6 seat bits (by case: the new banker, the players who stay, the players with enough coins);
// 11 (Value(1)) and 13 (Value(2)) by case; 15 (Value(3)) the case: 0 settle, 1 players left,
// 2 seats changed, any other players lack coins; 16-19 wealth multiplier (case 0), 32-bit
// little-endian, unsigned; 268-271 reconnect key (case 2).
void MsgDecode_HandEnd(MsgInfo& info) {
  FrameReader f(msg);
  const int16_t which = info.Value[3];
  const uint8_t seats = info.seat;  // already its low four bits
  const uint8_t byte11 = f.u8(11);
  const uint8_t byte13 = f.u8(13);
  const uint32_t wealth = f.u32le(16);
  ReconnectKey key{};
  for (size_t i = 0; i < key.size(); ++i) key[i] = f.u8(frame::kReconnectKey + i);

  if (NetControlsExist()) Net().TimerKeepAlive.SetEnabled(false);
  CommonStart();
  switch (which) {
    case kSettle: Settlement(byte11, byte13, wealth); break;
    case kPlayersLeft: PlayersLeft(seats); break;
    case kSeatsChanged: SeatsChanged(seats, key); break;
    default: CoinShortage(seats, byte11); break;
  }
}
