#include "results/hu_results.h"

#include "core/globals.h"
#include "platform/log.h"
#include "results/hu_pattern.h"
#include "results/score_bubble.h"

namespace {
constexpr int kItemUnits = 1;  // item 2: the seat's units in this win
constexpr int kItem6 = 5;
constexpr int kItemDealtIn = 6;    // item 7: 1 = discarded the winning tile
constexpr int kItemSelfDraw = 10;  // item 11: above 0 = self-drawn win

// A value byte reads unchanged up to 128 (so 128 is +128), above it as the byte minus 256.
int32_t ItemValue(uint8_t v) { return v <= 128 ? v : int32_t(v) - 256; }

// Item n's sign becomes the signed magnitude: 1 a gain, 0 a loss, any other value stays.
void ApplySign(int32_t& item, uint16_t magnitude) {
  if (item == 1) item = magnitude;
  else if (item == 0) item = -int32_t(magnitude);
}

void Bubble(int seat, const std::string& name) {
  ShowScoreBubble(int16_t(seat), double(g_hu_items[size_t(seat)][kItemUnits]) * double(g_hu_base), name);
}

// The win's slot in the log, names emptied: the log follows the event number, so entries of an
// earlier hand beyond it are dropped here whatever the hand start reset.
size_t OpenEvent(int16_t e) {
  const size_t n = size_t(e) + 1;
  g_hu_names.resize(n);
  g_hu_names_multi.resize(n);
  g_hu_names[n - 1] = FixedChars("", 6);
  g_hu_names_multi[n - 1] = {};
  return n - 1;
}
}  // namespace

void TakeHuResult(const HuResultLine& line) {
  const size_t r = size_t(line.seat & 3);
  auto& items = g_hu_items[r];
  for (size_t k = 0; k < 16; ++k) {
    const uint8_t n = line.itemPairs[2 * k];
    if (n >= 1 && n <= 16) items[n - 1] = ItemValue(line.itemPairs[2 * k + 1]);
  }
  ApplySign(items[kItemUnits], line.unitsMagnitude);
  ApplySign(items[kItem6], line.item6Magnitude);
  g_hu_base = line.base;
  g_hu_pattern[r] = line.pattern;
  g_end_flags[r] = {line.pig, line.notReady};
  for (size_t i = 0; i < 4; ++i) g_ready_pattern[r][i] = line.readyPattern[i];
  g_end_amount[r] = {line.endSign, line.endUnits};
  g_seat_extra[r] = line.total;

  if (++g_hu_msg_count < 4) return;
  g_hu_msg_count = 0;
  if (g_hu_event_no >= kMaxHuEvents) {
    // Shown, but the log is full: a hand never gets here.
    platform::LogWarning("mj.results", "win " + std::to_string(g_hu_event_no + 1) + " of the hand not recorded");
    ShowHuInfo();
    return;
  }
  ShowHuInfo();
  g_hu_items_log.resize(size_t(g_hu_event_no) + 1);
  g_hu_items_log[size_t(g_hu_event_no)] = g_hu_items;
  ++g_hu_event_no;
}

void ShowHuInfo() {
  int winnersNamed = 0;
  for (uint8_t bit : g_hu_winners) winnersNamed += bit > 0 ? 1 : 0;

  const bool record = g_hu_event_no < kMaxHuEvents;
  const size_t e = record ? OpenEvent(g_hu_event_no) : 0;
  std::array<std::string, 4> names;
  std::string winnerName;
  for (size_t s = 0; s < 4; ++s) {
    const auto& it = g_hu_items[s];
    if (it[kItemUnits] <= 0) continue;
    names[s] = HuPatternName(HuPatternWord(g_hu_pattern[s]), it[kItemSelfDraw] > 0);
    winnerName = names[s];
    if (!record) continue;
    g_hu_names[e] = FixedChars(names[s], 6);
    if (winnersNamed > 1) g_hu_names_multi[e][s] = names[s];
  }

  // The bubbles: a non-winner's bubble is a loss (or nothing), which shows no name.
  auto bubble = [&](size_t k) { Bubble(int(k), names[k].empty() ? winnerName : names[k]); };
  auto others = [&](size_t s) {
    for (size_t k = 0; k < 4; ++k)
      if (k != s) bubble(k);
  };
  for (size_t s = 0; s < 4; ++s) {
    const auto& it = g_hu_items[s];
    if (it[kItemUnits] > 0 && it[kItemDealtIn] == 0 && it[kItemSelfDraw] == 0) {
      bubble(s);
      others(s);
    }
    if (it[kItemDealtIn] == 1) {
      for (size_t k = 0; k < 4; ++k)
        if (g_hu_items[k][kItemUnits] > 0) bubble(k);
      bubble(s);
    }
    if (it[kItemSelfDraw] > 0) {
      bubble(s);
      others(s);
    }
  }

  g_won = {};
  g_hu_winners = {};
}
