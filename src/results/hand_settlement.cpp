/*
 * Writes a settled hand onto the score board and the Hero board, updates each seat's balance,
 * points and win or loss counters, archives the board, then asks for the next hand and starts the
 * 15-second ready clock. ShowHandSettlement calls the line builders in a fixed order: doubling
 * subtotals, balances ending in a separator, winner notes with padding, final scores with props,
 * then names and portraits. Balances must run before WinnerLines, which pads from the separator
 * counts it returns. FinalLines uses up the props data (gold, items, bao data are cleared), so
 * props are added only once. CloseQuietHand ends a hand with no settlement, keeping only columns
 * 0-3.
 */
#include "results/hand_settlement.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/globals.h"
#include "media/res_pic.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "results/board_names.h"
#include "results/hand_archive.h"
#include "results/number_text.h"
#include "results/result_windows.h"
#include "results/results_hooks.h"
#include "results/settlement_detail.h"
#include "table/main_form.h"
#include "table/report_fee.h"
#include "table/table_hooks.h"

namespace {
constexpr int kItemCoinUnit = 13;  // item 14: low byte 1 = amounts in "金币"
constexpr platform::Color kRed = 255, kGreen = 0xFF00;
const char* const kSeparator = "============================";

bool Minimised() { return MainForm().form.WindowState() == 1; }

// Seat s's item 13 decides the unit: low byte 1 gives "金币", any other value "金条".
std::string Unit(size_t s) { return (g_hu_items[s][kItemCoinUnit] & 0xFF) == 1 ? "金币" : "金条"; }

// Lets pending window events run until at least ms milliseconds have passed.
void DelayMs(int ms) {
  const int64_t until = platform::MonotonicMs() + ms;
  while (platform::MonotonicMs() < until) platform::DoEvents();
}

// Saturates, so a win or loss counter stays at INT32_MAX instead of wrapping negative.
int32_t Plus1(int32_t v) { return v < INT32_MAX ? v + 1 : v; }

// A props part ends in its colour: its last 8 characters as a number, decimal or hexadecimal
// after "&H". Nothing when they hold no number.
std::optional<int64_t> PartColour(const std::vector<std::string>& chars) {
  std::string tail;
  // A part shorter than 8 characters is read whole. Example: "道具A00000255" gives the tail
  // "00000255", which reads as 255.
  for (size_t i = chars.size() > 8 ? chars.size() - 8 : 0; i < chars.size(); ++i) tail += chars[i];
  size_t i = tail.find_first_not_of(' ');
  if (i == std::string::npos) return std::nullopt;
  int base = 10;
  if (tail.compare(i, 2, "&H") == 0 || tail.compare(i, 2, "&h") == 0) {
    base = 16;
    i += 2;
  }
  char* end = nullptr;
  const char* start = tail.c_str() + i;
  const long long v = std::strtoll(start, &end, base);
  // strtoll would skip blanks and take a sign itself; here a blank or sign after the leading
  // blanks or "&H" counts as no colour, as do no digits at all.
  if (end == start || *start == '-' || *start == '+' || *start == ' ') return std::nullopt;
  return v;
}

// The props lines of a seat, between two blank lines; the last part with a colour in range
// colours the whole column.
void PropsLines(platform::ListBox& column, const std::string& items) {
  column.AddItem("");
  size_t from = 0;
  while (true) {
    const size_t bar = items.find('|', from);
    const std::string part = items.substr(from, bar == std::string::npos ? std::string::npos : bar - from);
    std::vector<std::string> chars = platform::Utf8Chars(part);
    std::string shown = part;
    if (const auto colour = PartColour(chars)) {
      // Each part with an in-range colour sets the column colour again, so the last one wins. An
      // out-of-range number sets nothing but is still cut from the text.
      if (*colour >= 0 && *colour <= 0xFFFFFF) column.SetForeColor(platform::Color(*colour));
      // The last 8 characters are dropped from the shown text; a part of exactly 8 shows as an
      // empty row, and a shorter one is shown whole, digits included.
      if (chars.size() > 7) {
        shown.clear();
        for (size_t i = 0; i + 8 < chars.size(); ++i) shown += chars[i];
      }
    }
    column.AddItem(shown);
    if (bar == std::string::npos) break;
    from = bar + 1;
  }
  column.AddItem("");
}

void DoublingLines(ScoreWindow& b) {
  auto& w = MainForm();
  for (int i = 0; i < 4; ++i) {
    if (g_dice_mult != 0 || g_wealth_mult != 0)
      b.State[i].AddItem("小计:" + NumberText(g_seat_amount[size_t(i)]) + "金币");
    if (g_dice_mult != 0) b.State[i].AddItem("骰子加倍 ×" + w.lblDifen.Caption());
    if (g_wealth_mult != 0) b.State[i].AddItem("财富加倍 ×" + g_wealth_text);
  }
}

// Balances, counters and totals; the separator rows of the columns, counted.
void Balances(ScoreWindow& b, std::array<int, 4>& counts, int& maxCount) {
  maxCount = -1;
  for (size_t i = 0; i < 4; ++i) {
    auto& d = Detail[i];
    const double coins = custom[i].handCoins;
    // The balance never goes below 0. A seat counts as a winner on a positive extra, or on a zero
    // extra with positive hand coins.
    d.ucoin = std::max(0.0, d.ucoin + coins);
    const bool won = g_seat_extra[i] > 0 || (g_seat_extra[i] == 0 && coins > 0);
    if (won) d.stat3 = Plus1(d.stat3);
    else d.stat4 = Plus1(d.stat4);
    d.points += coins;
    // Negative points are set to 1, not 0.
    if (d.points < 0) d.points = 1;
    auto& column = b.State[int(i)];
    column.AddItem(kSeparator);
    // The row count just after the separator, so counts[i] - 1 is the separator's index.
    counts[i] = column.ListCount();
    maxCount = std::max(maxCount, counts[i]);
    column.AddItem("总分:" + NumberText(double(g_hu_base) * g_seat_extra[i]) + Unit(i));
    column.AddItem(g_seat_flag[i] == 1 ? "灵活封顶" : "");
  }
}

// The winners' note and red names; then blank rows before each separator, so that every
// separator stands on the same row (the longest column gets one blank row before it).
void WinnerLines(ScoreWindow& b, const std::array<int, 4>& counts, int maxCount) {
  for (size_t i = 0; i < 4; ++i) {
    auto& column = b.State[int(i)];
    if (g_seat_extra[i] > 0) {
      column.AddItem(g_settle_note);
      column.AddItem("");
      b.ID[int(i)].SetForeColor(kRed);
    } else {
      column.AddItem(" ");
      column.AddItem("");
    }
    // Blank rows go in just before the separator. Example: counts 5 and 7, maxCount 7: the first
    // column gets 3 blanks and the second 1, putting both separators at index 7.
    for (int k = 0; k < maxCount - counts[i] + 1; ++k) column.AddItem("", counts[i] - 1);
  }
}

void FinalLines(ScoreWindow& b) {
  auto& w = MainForm();
  auto& h = Hero();
  for (size_t i = 0; i < 4; ++i) {
    auto& column = b.State[int(i)];
    auto& c = custom[i];
    auto& d = Detail[i];
    const std::string unit = Unit(i);
    // This first final line shows the coins before props gold is added; the line in column i + 4
    // shows them after.
    column.AddItem("最终分：" + NumberText(c.handCoins) + unit);
    column.SetForeColor(0);
    if (!g_prop_items[i].empty()) {
      PropsLines(column, g_prop_items[i]);
      d.ucoin += g_prop_gold[i];
      c.handCoins += g_prop_gold[i];
      g_prop_gold[i] = 0;
      g_prop_items[i].clear();
      g_bao_data = {};
    }
    w.Cash[int(i)].SetCaption(NumberText(d.ucoin) + unit);
    b.State[int(i) + 4].AddItem(" ");
    b.State[int(i) + 4].AddItem("最终分：" + NumberText(c.handCoins) + unit);
    h.Grade[int(i)].AddItem(AlignRight(NumberText(c.handCoins), 9) + unit);
    g_seat_totals[i] += c.handCoins;
    h.sunScore[int(i)].SetCaption(NumberText(g_seat_totals[i]) + unit);
  }
}

// The fee of a filed report, unless the server's charge notice took it this hand already.
void ReportFee() {
  // A negative result means no fee was charged this hand, so no balance is redrawn.
  const int r = SettleReportFee();
  if (r >= 0)
    MainForm().Cash[r].SetCaption(NumberText(Detail[size_t(r)].ucoin) + (g_coin_unit_flg == 1 ? "金币" : "金条"));
}

void SystemLine(int i, const std::string& text) {
  auto& list = MainForm().Sysmsg[i];
  list.Clear();
  list.AddItem(text);
}
}  // namespace

void ShowBoardSeats() {
  auto& b = score();
  for (int i = 0; i < 4; ++i) {
    const auto& seat = g_board_seat[size_t(i)];
    char* end = nullptr;
    const long pic = std::strtol(seat.picIndex.c_str(), &end, 10);
    // Only an index 0-19 names a portrait; anything else shows no new picture.
    if (end != seat.picIndex.c_str() && *end == '\0' && pic >= 0 && pic <= 19)
      media::LoadResPic(g_avatar_pics[size_t(pic)], "GIF", b.Tou[i]);
    ShowBoardName(b.ID[i], seat.name);
  }
}

void ContinuePrompt() {
  SystemLine(0, "请点击【继续】按钮继续游戏！");
  // The continue button is up and the table not cleared, so the automatic ready clears and
  // rebuilds the table itself.
  g_btn_down[2] = kFalse;
  g_table_cleared = kFalse;
  SystemLine(1, "游戏将在15秒内开始");
}

void StartReadyClock() {
  // A watcher gets no ready clock.
  if (g_watch_flg) return;
  auto& w = MainForm();
  g_ready_clock_on = kTrue;
  // 15 seconds, matching the prompt text; ReadyClockStep counts it down.
  g_secs_left = 15;
  w.Number.SetCaption("15");
  w.Number.SetForeColor(kGreen);
  w.Number.SetVisible(true);
  w.Time_Img.SetVisible(true);
  w.Time_Img.ZOrder(0);
  w.Number.ZOrder(0);
}

void ShowHandSettlement() {
  auto& b = score();  // loads the board when it is not loaded
  auto& h = Hero();
  // Only seat 0's item sets the unit used later for the report fee caption.
  g_coin_unit_flg = Unit(0) == "金币" ? 1 : 0;
  h.Num.AddItem(AlignRight(std::to_string(g_hand_no), 12));
  DoublingLines(b);
  std::array<int, 4> counts{};
  int maxCount = -1;
  Balances(b, counts, maxCount);
  WinnerLines(b, counts, maxCount);
  FinalLines(b);
  ShowBoardSeats();

  // A minimised window is not centred on and has no pending board or time mark.
  if (!Minimised()) {
    DelayMs(1);
    CentreOnSurface(b.form);
    g_score_pending = kTrue;
    g_score_time = platform::MonotonicMs();
  }
  ReportFee();
  SaveScoreRecord(g_hand_no);

  ContinuePrompt();
  g_in_game_flg = g_ready_flg = kFalse;
  TableHook(TableHooks().resetJadeState);
  g_hold_quit = kFalse;

  // Props are left now only when that was asked for; otherwise the props hand state is set to 2.
  if (g_prop_exit_later) {
    if (g_prop_state > 0 && ResultsHooks().exitProps) ResultsHooks().exitProps();
    g_prop_hand_state = 0;
  } else {
    g_prop_hand_state = 2;
  }
  StartReadyClock();
}

void SettleHand() {
  BuildSettlementDetail();
  ShowHandSettlement();
}

void CloseQuietHand() {
  g_in_game_flg = kFalse;
  auto& b = score();
  // Only columns 4-7 are cleared; columns 0-3 keep what they hold.
  for (int k = 4; k < 8; ++k) b.State[k].Clear();
  if (!Minimised()) b.form.Show(MainForm().form);
  ContinuePrompt();
  StartReadyClock();
  g_hold_quit = kFalse;
}
