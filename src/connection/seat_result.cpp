#include <limits>

#include "connection/command_handlers.h"
#include "connection/lobby_link.h"
#include "connection/net_controls.h"
#include "core/globals.h"
#include "core/seat_bits.h"
#include "results/hand_settlement.h"
#include "results/result_windows.h"
#include "rewards/rewards_services.h"
#include "rewards/stake_shop.h"
#include "table/main_form.h"
#include "wire/frame_writer.h"

namespace {
// A subtotal to be negated: the one value whose negation does not fit stays the largest one.
int64_t Negated(int64_t v) {
  return v == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max() : -v;
}

// The group of four is in: the shop's pending order goes out, the stake button comes back, and a
// hand in which nothing moved is closed here.
void GroupComplete() {
  if (G_MatchType >= 2 && NetControlsExist()) Net().TimerKeepAlive.SetEnabled(true);
  SendCigaretteOrder();
  RestoreChipButton();
  for (const auto& c : custom)
    if (c.handCoins != 0) return;
  if (g_hu_event_no != 0) return;

  g_hand_settled = kTrue;
  ShowBoardSeats();
  if (g_prop_state > 0) {
    g_prop_gold = {};
    g_prop_items = {};
    g_bao_data = {};
    PropDll_InitShowEnd();
    return;
  }
  CloseQuietHand();
}

// Hide-and-autoplay is over once the hand's results come: the table window back in front.
void EndAutoplay() {
  if (!g_autoplay_flg) return;
  auto& w = MainForm();
  w.form.SetWindowState(0);
  RestoreLobbyWindow();
  w.form.Show();
}
}  // namespace

// CMD_SEAT_RESULT (9): one seat's result of the hand; four frames, one per seat.
// 6 seat bit; 11 (low byte of Value(1)) 0 = negate the coin change; 16-23 coin change, 64-bit
// little-endian two's complement; 24 1 = the seat's result was capped; 25 0 = negate the
// subtotal; 26-33 subtotal, 64-bit little-endian two's complement; 44-59 the seat's level text,
// two bytes a character; 216-235 the settlement note, GBK, up to the first zero byte.
void MsgDecode_SeatResult(MsgInfo& info) {
  FrameReader f(msg);
  const int seatIndex = FrameReader::SeatIndexOf(info.seat, frame::kSeat);
  const bool negateCoins = f.u8(11) == 0;
  const int64_t coins = f.i64le(16);
  const bool capped = f.u8(24) == 1;
  const bool negateSubtotal = f.u8(25) == 0;
  const int64_t subtotal = f.i64le(26);
  const std::string level = f.gbk2(44, 16);
  const std::string note = f.gbk(216, 20);

  const size_t r = size_t((BitToIndex(custom[0].seat) + 4 - seatIndex) & 3);
  info.seat = uint8_t(r);
  if (g_seat_msg_count == 0) g_hand_settled = kFalse;  // a new hand's results
  g_seat_flag[r] = capped ? 1 : 0;
  g_settle_note = note;
  Detail[r].profText1 = level;
  auto& w = MainForm();
  w.Level[int(r)].SetCaption(level);
  g_hand_unscored = kFalse;
  g_start_buy_flg = kFalse;
  g_btn_down[2] = kFalse;
  score().State[int(r)].Clear();
  custom[r].handCoins = negateCoins ? -double(coins) : double(coins);
  g_seat_amount[r] = negateSubtotal ? Negated(subtotal) : subtotal;

  if (++g_seat_msg_count == 4) {
    g_seat_msg_count = 0;
    GroupComplete();
  }
  EndAutoplay();
}
