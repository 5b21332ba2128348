// The hand end's leave cases: players left the table, and players lack coins.
#include <string>

#include "connection/hand_end.h"
#include "connection/master_tick.h"
#include "connection/net_controls.h"
#include "connection/other_exit_form.h"
#include "connection/seat_panels.h"
#include "connection/startup.h"
#include "connection/table_close.h"
#include "core/globals.h"
#include "core/seat_bits.h"
#include "media/small_routines.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "results/result_windows.h"
#include "rewards/rewards_services.h"
#include "table/main_form.h"

namespace {
constexpr uint8_t kAllSeats = 15;

// Turns a seat bit into a position counted from the local seat, which is 0: with the local index
// at 2 and the bit's index at 1, (2 + 4 - 1) & 3 gives 1, and adding 4 keeps the difference from
// going negative before the mask.
int RelativeOf(uint8_t bit) { return (BitToIndex(custom[0].seat) + 4 - BitToIndex(bit)) & 3; }

void ExitPropsNow() {
  // Nothing to exit while the props component is not running, that is, at a state of zero or
  // below.
  if (g_prop_state <= 0) return;
  int16_t code = 0;
  ExitPropDll(code);
}

// A settlement still waiting for the props component closes it; otherwise it is closed now.
void ExitPropsAfterSettlement() {
  // SettleOrHandOver sets a hand state of 1 when it hands the settlement to the props component,
  // so here the exit is only flagged for later.
  if (g_prop_hand_state == 1) g_prop_exit_later = kTrue;
  else ExitPropsNow();
}

void HideReport() {
  auto& w = MainForm();
  w.cmdImpeach.SetVisible(false);
  w.cmdImpeach.SetEnabled(false);
  g_report_open = g_reported = kFalse;
}

// A seat emptied because its player left for lack of coins.
void EmptySeat(int i) {
  auto& w = MainForm();
  // Clearing the table-cleared mark makes the next admission clear and rebuild the table.
  g_table_cleared = kFalse;
  --g_unseated_count;
  w.OK[i].SetVisible(false);
  ClearSeatPanel(i);
  w.Sysmsg[0].Clear();
  custom[size_t(i)].name.clear();
  ForgetProfile(Detail[size_t(i)]);
  if (g_prop_state > 0) PropDll_ClearUser(int16_t(i));
  // With a wealth multiplier active, this seat's multiplier is zeroed and the label shows
  // GetMinPositive's result, in a smaller font from 100 up and one point smaller again when the
  // horizontal scale is not exactly 1.0.
  if (g_wealth_mult != 0) {
    g_seat_wealth_mult[size_t(i)] = 0;
    const int32_t shown = GetMinPositive();
    const bool full = g_scale_x == 1.0;
    w.lbwealth.SetFontSize(shown >= 100 ? (full ? 12 : 11) : (full ? 16 : 15));
    w.lbwealth.SetCaption(std::to_string(shown));
    w.Imgwealth.SetVisible(true);
    w.lbwealth.SetVisible(true);
  } else {
    w.Imgwealth.SetVisible(false);
    w.lbwealth.SetVisible(false);
  }
}

// The local player lacks coins: the notice, and the table is given up.
void OwnShortage(const std::string& others, bool changeRoom) {
  frmOtherExit().Label1.SetCaption(
      (others.empty() ? std::string() : "玩家" + others) +
      (changeRoom ? "您的金币不够，请更换房间或充值后继续游戏！" : "您的金币不够，请领取低保或充值后继续游戏！"));
  ShowOtherExit();
  ExitPropsAfterSettlement();
  // The connection flags go first, so that the connection watch starts no reconnection.
  g_login_pending = g_bCanRecon = g_logged_in = kFalse;
  StopMasterTick();
  Net().Winsock1.Close();
  g_ready_clock_on = kFalse;
  // Only seats 1 to 3 are emptied; seat 0, the local player's, stays as it is.
  for (int i = 1; i < 4; ++i) EmptySeat(i);
  Net().TimerKeepAlive.SetEnabled(false);
  LeaveTable();
}
}  // namespace

void PlayersLeft(uint8_t seatsStaying) {
  if ((seatsStaying & kAllSeats) == kAllSeats) return;
  // Bits missing from the staying set are the leavers: staying 11 (bits 1, 2 and 8) gives 15 - 11
  // = 4.
  const uint8_t leavers = uint8_t(kAllSeats - (seatsStaying & kAllSeats));
  // This branch runs only when the local seat bit is the sole leaver; when others leave along with
  // it, the names path below runs instead.
  if (leavers == custom[0].seat) {
    // The local player has left: the program ends.
    ExitPropsNow();
    Net().Winsock1.Close();
    Form_Unload();
    return;
  }
  g_table_cleared = kFalse;
  std::string names;
  for (uint8_t bit = 1; bit <= 8; bit = uint8_t(bit << 1)) {
    if (!(leavers & bit)) continue;
    names += (names.empty() ? "" : "、") + Detail[size_t(RelativeOf(bit))].username;
    --g_unseated_count;
  }
  const std::string who = "玩家" + names;
  const auto now = platform::LocalNow();
  MainForm().Sysmsg[0].AddItem(who + "退出了游戏！ " + std::to_string(now.hour) + ":" + std::to_string(now.minute) +
                               ":" + std::to_string(now.second));
  frmOtherExit().Label1.SetCaption(who + "退出了游戏！游戏结束！");
  ExitPropsAfterSettlement();
  HideReport();
  LeaveTable();
  ShowTableClosed();
  // A spectator's watching ends in the dispatcher, once this handling is done.
  if (!g_watch_flg) g_start_buy_flg = kFalse;
}

void CoinShortage(uint8_t seatsWithCoins, uint8_t changeRoom) {
  auto& w = MainForm();
  // The board is emptied here only for an unsettled hand; for a settled one, SettleOrHandOver
  // returns at once and leaves it alone.
  if (!g_hand_settled) EmptyBoard();
  g_start_buy_flg = kFalse;
  w.LblShuffle.SetVisible(false);
  w.ImgShuffle.SetVisible(false);
  g_seat_change_flg = g_seat_change_wait = kFalse;
  SettleOrHandOver();
  w.WebBrowser2.SetVisible(false);
  g_in_game_flg = kFalse;

  const uint8_t shortMask = uint8_t(kAllSeats - (seatsWithCoins & kAllSeats));
  const uint8_t own = custom[0].seat;
  std::string others;
  for (uint8_t bit = 1; bit <= 8; bit = uint8_t(bit << 1)) {
    if (!(shortMask & bit) || bit == own) continue;
    others += (others.empty() ? "" : "，") + Detail[size_t(RelativeOf(bit))].username;
  }
  // A local seat bit of 0 never counts as short, even though the mask would then match nothing.
  const bool ownShort = own != 0 && (shortMask & own) != 0;
  std::string line = "玩家" + others;
  if (ownShort) line += (others.empty() ? "" : "，") + custom[0].name;
  w.Sysmsg[0].Clear();
  w.Sysmsg[0].AddItem(line + "金币不够，退出游戏！");
  if (w.form.WindowState() != 1) {
    g_score_pending = kTrue;
    g_score_time = platform::MonotonicMs();
  }
  // The local seat's bit in changeRoom picks the change-room notice over the basic-allowance one.
  if (ownShort) OwnShortage(others, (changeRoom & own) != 0);

  g_ready_clock_on = g_in_game_flg = g_table_cleared = kFalse;
  HideReport();
}
