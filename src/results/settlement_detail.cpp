/*
 * Fills the four seat columns of the score window with the settlement detail of a hand.
 * BuildSettlementDetail marks the winners' names red and writes each column's heading. It then
 * hands every recorded win to an EventBlock and the end checks to EndChecks, all writing through
 * one Columns that appends to score().State. The blocks read the hand's globals and only add
 * lines, so the call order fixes the line order in each column. Each block pads the columns it
 * does not concern so that the rows stay level across the seats.
 */
#include "results/settlement_detail.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/globals.h"
#include "core/seat_bits.h"
#include "results/hu_pattern.h"
#include "results/number_text.h"
#include "results/result_windows.h"
#include "table/main_form.h"

namespace {
// Positions in each seat's item row: the units won or lost, the dealt-in mark (checked for 1), the
// roots count and the self-draw count (checked for above 0).
constexpr int kItemUnits = 1, kItemDealtIn = 6, kItemRoots = 7, kItemSelfDraw = 10;
constexpr platform::Color kRed = 255;

std::string Dashes(int n) { return std::string(size_t(n), '-'); }

struct Columns {
  ScoreWindow& b;
  void Add(size_t s, const std::string& line) { b.State[int(s)].AddItem(line); }
  void AddAll(const std::string& line) {
    for (size_t s = 0; s < 4; ++s) Add(s, line);
  }
};

// Turns a winner's seat bit into a column relative to custom[0].seat. With BitToIndex giving 1 for
// the own seat and 3 for the winner, (1 + 4 - 3) & 3 gives 2; the + 4 keeps the difference from
// going negative before the mask.
int RelativeSeat(uint8_t bit) { return (BitToIndex(custom[0].seat) + 4 - BitToIndex(bit)) & 3; }

// The lines of one recorded win.
class EventBlock {
 public:
  EventBlock(Columns& c, size_t e) : c_(c), items_(g_hu_items_log[e]), multi_(g_hu_names_multi[e]) {
    name_ = TrimBlanks(g_hu_names[e]);
  }

  // The three kinds are tried in this order, and rootsFlag_ is cleared between them so that a
  // roots line in one kind does not pad the next. The plain win block runs only when no seat dealt
  // in and none drew for itself.
  void Write(bool& severalWinners) {
    DealtIn(severalWinners);
    rootsFlag_ = false;
    SelfDrawn();
    rootsFlag_ = false;
    if (!handled_) OtherWins();
  }

 private:
  int32_t Units(size_t s) const { return items_[s][kItemUnits]; }
  int32_t Roots(size_t s) const { return items_[s][kItemRoots]; }
  // Units times g_hu_base, formatted by NumberText: 3 units at a base of 100 give the text of 300
  // followed by 金币.
  std::string Amount(size_t s) const { return NumberText(double(Units(s)) * double(g_hu_base)) + "金币"; }
  std::string Line(const std::string& name, size_t s) const { return " " + name + ":" + Amount(s); }
  void RootsBlank(size_t s) {
    if (rootsFlag_) c_.Add(s, " ");
  }

  // For each seat marked as dealt in, every seat with positive units gets a winner block. The
  // dealt-in seat gets a block under the event's name or the several-winners text, and each seat
  // with zero units gets a blank block of the same height.
  void DealtIn(bool& severalWinners) {
    for (size_t s = 0; s < 4; ++s) {
      if (items_[s][kItemDealtIn] != 1) continue;
      handled_ = true;
      for (size_t k = 0; k < 4; ++k) {
        if (Units(k) <= 0) continue;
        c_.Add(k, "     吃炮 ");
        std::string name = name_;
        // A seat with its own name in the multi log marks the event as having several winners; the
        // flag is cleared again once the dealt-in seat's line has used it.
        if (!multi_[k].empty()) {
          name = multi_[k];
          severalWinners = true;
        }
        if (Roots(k) > 0) {
          c_.Add(k, Line(name, k) + " ");
          c_.Add(k, "           (带" + std::to_string(Roots(k)) + "根)");
          rootsFlag_ = true;
        } else {
          c_.Add(k, Line(name, k));
        }
        c_.Add(k, Dashes(24));
      }
      c_.Add(s, "     放炮 ");
      if (severalWinners) {
        c_.Add(s, Line("一炮多响", s));
        severalWinners = false;
      } else {
        c_.Add(s, Line(name_, s));
      }
      RootsBlank(s);
      c_.Add(s, Dashes(22));
      for (size_t k = 0; k < 4; ++k) {
        if (k == s || Units(k) != 0) continue;
        RootsBlank(k);
        c_.Add(k, " ");
        c_.Add(k, " ");
        c_.Add(k, Dashes(22));
      }
    }
  }

  // The same layout for a self-drawn win: the drawing seat's block, a paying block in each other
  // column with negative units, and a blank block in each column with zero units.
  void SelfDrawn() {
    for (size_t s = 0; s < 4; ++s) {
      if (items_[s][kItemSelfDraw] <= 0) continue;
      handled_ = true;
      c_.Add(s, "     自摸");
      c_.Add(s, Line(name_, s));
      if (Roots(s) > 0) {
        c_.Add(s, "            (带" + std::to_string(Roots(s)) + "根）");
        rootsFlag_ = true;
      }
      c_.Add(s, Dashes(23));
      for (size_t k = 0; k < 4; ++k) {
        if (k == s || Units(k) >= 0) continue;
        c_.Add(k, "     自摸 ");
        c_.Add(k, Line(name_, k));
        RootsBlank(k);
        c_.Add(k, Dashes(22));
      }
      for (size_t k = 0; k < 4; ++k) {
        if (Units(k) != 0) continue;
        RootsBlank(k);
        c_.Add(k, " ");
        c_.Add(k, " ");
        c_.Add(k, Dashes(24));
      }
    }
  }

  // Each seat with positive units writes its block, then every losing column and every zero column
  // is padded to match, once per winner.
  void OtherWins() {
    for (size_t s = 0; s < 4; ++s) {
      if (Units(s) <= 0) continue;
      c_.Add(s, Line(name_, s));
      if (Roots(s) > 0) {
        c_.Add(s, "            (带" + std::to_string(Roots(s)) + "根)");
        rootsFlag_ = true;
      }
      c_.Add(s, Dashes(25));
      for (size_t k = 0; k < 4; ++k) {
        if (Units(k) >= 0) continue;
        c_.Add(k, Line(name_, k));
        RootsBlank(k);
        c_.Add(k, Dashes(25));
      }
      for (size_t k = 0; k < 4; ++k) {
        if (Units(k) != 0) continue;
        c_.Add(k, "  ");
        RootsBlank(k);
        c_.Add(k, Dashes(23));
      }
    }
  }

  Columns& c_;
  const HuItems& items_;
  const std::array<std::string, 4>& multi_;
  std::string name_;
  bool handled_ = false;
  bool rootsFlag_ = false;
};

// The end checks: flower pigs and the ready check. Amounts are whole numbers of 64 bits: units
// (at most 65535) times the sign times the base (at most 2^31) always fit.
class EndChecks {
 public:
  EndChecks(Columns& c, int wonCount, const std::array<std::string, 4>& readyNames)
      : c_(c), wonCount_(wonCount), readyNames_(readyNames) {
    for (size_t s = 0; s < 4; ++s) pigs_ += Pig(s) ? 1 : 0;
  }

  void Write() {
    c_.AddAll(Dashes(21));
    FlowerPigs();
    for (size_t s = 0; s < 4; ++s) {
      NotReady(s);
      if (s == 0) ReadySeats();
    }
  }

 private:
  static bool Pig(size_t s) { return g_end_flags[s][0] > 0; }
  static int32_t EndUnits(size_t s) { return g_end_amount[s][1]; }
  // A first entry other than 1 or 0 keeps the sign taken for the seat before. Before any seat sets
  // it, the sign is 0, so the amount shows 0.
  void TakeSign(size_t s) {
    if (g_end_amount[s][0] == 1) sign_ = 1;
    else if (g_end_amount[s][0] == 0) sign_ = -1;
  }
  std::string Amount(size_t s) const { return NumberText(int64_t(EndUnits(s)) * sign_ * g_hu_base) + "金币"; }

  // The ×3 line appears only while fewer than four seats are pigs; on the first pig, each non-pig
  // column gets one blank to stay level. A pig with end units above 0 also gets a five-line check
  // block with its amount negated.
  void FlowerPigs() {
    bool first = true;
    for (size_t s = 0; s < 4; ++s) {
      if (!Pig(s)) continue;
      if (pigs_ < 4) {
        c_.Add(s, " 花猪: ×3");
        if (first)
          for (size_t k = 0; k < 4; ++k)
            if (!Pig(k)) c_.Add(k, " ");
        first = false;
      }
      if (EndUnits(s) > 0) {
        c_.Add(s, "");
        c_.Add(s, "--------查叫" + Dashes(12));
        c_.Add(s, "");
        c_.Add(s, "");
        c_.Add(s, " 查花猪:" + NumberText(-int64_t(EndUnits(s)) * g_hu_base) + "金币");
      }
    }
  }

  void NotReady(size_t s) {
    // A seat that is not ready is charged only when it is no pig, and fewer than three pigs and
    // fewer than three winners are counted.
    if (g_end_flags[s][1] != 1 || Pig(s) || pigs_ >= 3 || wonCount_ >= 3) return;
    TakeSign(s);
    c_.Add(s, "");
    c_.Add(s, "--------查叫" + Dashes(13));
    c_.Add(s, " 未下叫");
    c_.Add(s, "");
    c_.Add(s, " 输:" + Amount(s));
  }

  // A waiting seat that is no pig gets five lines: a blank, the check header, its ready pattern, a
  // roots line or a blank, and its amount, labelled as a pig check when any pig exists. It gets
  // nothing when three or more seats won. A seat that won gets two blanks.
  void ReadySeats() {
    for (size_t k = 0; k < 4; ++k) {
      if (g_end_flags[k][1] == 0 && !Pig(k)) {
        if (wonCount_ >= 3) continue;
        TakeSign(k);
        const int32_t roots = g_hu_items[k][kItemRoots];
        const std::string pattern = " 下叫牌型:" + TrimRightBlanks(readyNames_[k]);
        const std::string amount = (pigs_ > 0 ? " 查花猪:" : " 赢:") + Amount(k);
        c_.Add(k, "");
        if (roots > 0) {
          c_.Add(k, "--------查叫" + Dashes(12));
          c_.Add(k, pattern);
          c_.Add(k, "           (带" + std::to_string(roots) + "根)");
        } else {
          c_.Add(k, "--------查叫" + Dashes(13));
          c_.Add(k, pattern);
          c_.Add(k, "");
        }
        c_.Add(k, amount);
      } else if (g_won[k] == 1) {
        c_.Add(k, "");
        c_.Add(k, "");
      }
    }
  }

  Columns& c_;
  int wonCount_;
  const std::array<std::string, 4>& readyNames_;
  int pigs_ = 0;
  int sign_ = 0;
};

void Headings(Columns& c) {
  auto& w = MainForm();
  for (size_t s = 0; s < 4; ++s) {
    c.Add(s, "初始：" + w.Cash[int(s)].Caption());
    c.Add(s, "房间底金: " + std::to_string(g_room_base) + "金币");
    c.Add(s, " -------------------  ");
    c.Add(s, custom[s].banker ? "         庄家   " : " ");
  }
}
}  // namespace

void BuildSettlementDetail() {
  Columns c{score()};
  // wonCount and the red names see g_won before the winners list below marks more seats; the ready
  // names are worked out after those marks.
  int wonCount = 0;
  for (size_t s = 0; s < 4; ++s) {
    if (g_won[s] != 1) continue;
    ++wonCount;
    c.b.ID[int(s)].SetForeColor(kRed);
  }
  Headings(c);
  for (uint8_t bit : g_hu_winners)
    if (bit > 0) g_won[size_t(RelativeSeat(bit))] = 1;
  // Ready names of the seats still waiting at the end; a seat that has won shows none.
  std::array<std::string, 4> readyNames;
  for (size_t s = 0; s < 4; ++s)
    if (g_end_flags[s][1] == 0 && g_won[s] == 0)
      readyNames[s] = FixedChars(ReadyPatternName(HuPatternWord(g_ready_pattern[s])), 6);

  bool severalWinners = false;
  // The event number is clamped at 0 and cut to each log's length, so no event index reads past
  // any of them.
  const size_t events = std::min(
      {size_t(std::max<int16_t>(g_hu_event_no, 0)), g_hu_items_log.size(), g_hu_names.size(), g_hu_names_multi.size()});
  for (size_t e = 0; e < events; ++e) EventBlock(c, e).Write(severalWinners);
  EndChecks(c, wonCount, readyNames).Write();
}

void CallBuildSettlementDetail() { BuildSettlementDetail(); }
