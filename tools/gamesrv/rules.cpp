/*
 * Decides wins and their worth from counts per kind: AnalyseWin checks size and suits, then tries
 * seven pairs and every pair-plus-sets cut from CutSets, keeping the reading with the highest fan
 * before circumstances. RawFan and Fan score a WinInfo with WinFlags, and PatternWord encodes the
 * same facts for the client. Waits and BestWaitUnits probe a 3k + 1 hand by adding one tile of
 * each kind and calling AnalyseWin. Usefulness and LeastUseful rate single tiles by copies and
 * same-suit neighbours.
 */
#include "gamesrv/rules.h"

#include <algorithm>
#include <cstdlib>

namespace gamesrv {

namespace {

// Kinds run nine to a suit, so k % 9 is the rank index: 0 and 8 are the 1 and 9, and 1, 4, 7 are
// the 2, 5, 8.
bool IsTerminalKind(int k) { return k % 9 == 0 || k % 9 == 8; }
bool Is258Kind(int k) { return k % 9 == 1 || k % 9 == 4 || k % 9 == 7; }

// One way of cutting the concealed sets: did it use a sequence, does every set hold a 1 or 9.
struct Cut {
  bool sequence;
  bool terminals;
};

// Every way of cutting c (from kind `from` on) into triplets and sequences; only the two flags
// matter, so at most four distinct cuts are kept.
void CutSets(Counts& c, int from, bool seq, bool term, std::vector<Cut>& out) {
  int k = from;
  while (k < kKinds && c[size_t(k)] == 0) ++k;
  if (k == kKinds) {
    // A finished cut is kept only if its pair of flags is new.
    for (auto& x : out)
      if (x.sequence == seq && x.terminals == term) return;
    out.push_back({seq, term});
    return;
  }
  if (c[size_t(k)] >= 3) {
    c[size_t(k)] -= 3;
    CutSets(c, k, seq, term && IsTerminalKind(k), out);
    c[size_t(k)] += 3;
  }
  // Rank index 6 is the last that can start a sequence within its suit; only a 1-2-3 or a 7-8-9
  // keeps the terminals flag.
  if (k % 9 <= 6 && c[size_t(k + 1)] && c[size_t(k + 2)]) {
    --c[size_t(k)], --c[size_t(k + 1)], --c[size_t(k + 2)];
    CutSets(c, k, true, term && (k % 9 == 0 || k % 9 == 6), out);
    ++c[size_t(k)], ++c[size_t(k + 1)], ++c[size_t(k + 2)];
  }
}

Counts AllTiles(const Counts& concealed, const std::vector<Meld>& melds) {
  Counts all = concealed;
  for (const auto& m : melds)
    if (IsTile(m.tile)) all[size_t(KindOf(m.tile))] += uint8_t(m.Size());
  return all;
}

int BaseFan(const WinInfo& w) { return RawFan(w, WinFlags{}); }

}  // namespace

int SuitsHeld(const Counts& concealed, const std::vector<Meld>& melds) { return SuitsIn(AllTiles(concealed, melds)); }

WinInfo AnalyseWin(const Counts& concealed, const std::vector<Meld>& melds, int missingSuit) {
  WinInfo best;
  // Each meld counts as three tiles here, kongs included, so a complete hand always comes to 14.
  if (Total(concealed) + 3 * int(melds.size()) != 14) return best;
  Counts all = AllTiles(concealed, melds);
  int suits = SuitsIn(all);
  // More than two suits, or any tile of the missing suit, never wins.
  if (__builtin_popcount(unsigned(suits)) > 2) return best;
  if (missingSuit && (suits & missingSuit)) return best;

  WinInfo base;
  base.pureSuit = __builtin_popcount(unsigned(suits)) == 1;
  base.concealedHand = std::all_of(melds.begin(), melds.end(), [](const Meld& m) { return m.from < 0; });
  for (int k = 0; k < kKinds; ++k)
    if (all[size_t(k)] == 4) ++base.roots;
  bool meldTerminals = true, all258 = true;
  for (const auto& m : melds) meldTerminals = meldTerminals && IsTerminalKind(KindOf(m.tile));
  for (int k = 0; k < kKinds; ++k)
    if (all[size_t(k)] && !Is258Kind(k)) all258 = false;

  auto consider = [&](const WinInfo& w) {
    // On equal fan the earlier reading stays, and seven pairs is tried before the pair-and-sets
    // cuts.
    if (!best.win || BaseFan(w) > BaseFan(best)) best = w;
  };

  if (melds.empty()) {
    bool pairs = true, term = true;
    for (int k = 0; k < kKinds; ++k) {
      // Four copies of a kind pass as two pairs.
      if (concealed[size_t(k)] % 2) pairs = false;
      if (concealed[size_t(k)] && !IsTerminalKind(k)) term = false;
    }
    if (pairs) {
      WinInfo w = base;
      w.win = w.sevenPairs = true;
      w.terminals = term;
      consider(w);
    }
  }

  Counts c = concealed;
  // Each kind with two copies is tried as the pair; if the rest cannot be cut into sets
  // completely, CutSets yields nothing.
  for (int k = 0; k < kKinds; ++k) {
    if (c[size_t(k)] < 2) continue;
    c[size_t(k)] -= 2;
    std::vector<Cut> cuts;
    CutSets(c, 0, false, true, cuts);
    c[size_t(k)] += 2;
    for (const auto& cut : cuts) {
      WinInfo w = base;
      w.win = true;
      w.allTriplets = !cut.sequence;
      // Terminals needs the cut's sets, every meld and the pair all to hold a 1 or a 9.
      w.terminals = cut.terminals && meldTerminals && IsTerminalKind(k);
      w.jiang = w.allTriplets && all258;
      consider(w);
    }
  }
  return best;
}

int Fan(const WinInfo& w, const WinFlags& f) { return std::min(RawFan(w, f), kMaxFan); }

int RawFan(const WinInfo& w, const WinFlags& f) {
  if (f.heavenly || f.earthly) return kMaxFan;
  int fan = 0;
  // Example: seven pairs in one suit with one root, self-drawn, gives 2 + 2 + 1 + 1 = 6, which Fan
  // caps at 4, worth UnitsOfFan(4) = 16 units.
  if (w.sevenPairs) fan += 2;
  else if (w.allTriplets) fan += 1;
  if (w.pureSuit) fan += 2;
  if (w.terminals) fan += 2;
  if (w.jiang) fan += 2;
  fan += w.roots;
  if (f.selfDraw) fan += 1;
  if (f.kongDraw) fan += 1;
  if (f.afterKongDiscard) fan += 1;
  return fan;
}

uint32_t PatternWord(const WinInfo& w, const WinFlags& f) {
  uint32_t p = 0;
  if (f.heavenly) p |= 1u << 12;
  else if (f.earthly) p |= 2u << 12;
  if (f.afterKongDiscard) p |= 4u << 16;
  else if (f.kongDraw) p |= 1u << 16;
  if (w.pureSuit) p |= 1u << 8;
  else if (w.jiang) p |= 2u << 8;
  // This nibble takes 4 for three or more roots in seven pairs and 2 for two; only when it is 0
  // does a closed hand set 1.
  uint32_t dragons = w.sevenPairs ? (w.roots >= 3 ? 4 : w.roots == 2 ? 2 : 0) : 0;
  if (dragons) p |= dragons << 4;
  else if (w.concealedHand) p |= 1u << 4;
  if (w.sevenPairs) p |= w.terminals ? 12 : 4;
  else if (w.terminals) p |= 8;
  else if (w.allTriplets) p |= 2;
  else p |= 1;
  return p;
}

std::vector<Tile> Waits(const Counts& concealed, const std::vector<Meld>& melds, int missingSuit) {
  std::vector<Tile> out;
  Counts all = AllTiles(concealed, melds);
  Counts c = concealed;
  for (int k = 0; k < kKinds; ++k) {
    if (all[size_t(k)] >= 4) continue;
    // One added copy in hand is tested for a win.
    ++c[size_t(k)];
    if (AnalyseWin(c, melds, missingSuit).win) out.push_back(TileOfKind(k));
    --c[size_t(k)];
  }
  return out;
}

int BestWaitUnits(const Counts& concealed, const std::vector<Meld>& melds, int missingSuit, uint32_t* pattern) {
  int best = 0;
  Counts c = concealed;
  for (Tile t : Waits(concealed, melds, missingSuit)) {
    ++c[size_t(KindOf(t))];
    WinInfo w = AnalyseWin(c, melds, missingSuit);
    --c[size_t(KindOf(t))];
    // Waits are scored with no flags, so the units are those of a win on another player's discard.
    // pattern is written only on a strictly better wait and is left untouched when nothing waits.
    int units = UnitsOfFan(Fan(w, WinFlags{}));
    if (units > best) {
      best = units;
      if (pattern) *pattern = PatternWord(w, WinFlags{});
    }
  }
  return best;
}

int Usefulness(const Counts& c, int kind) {
  int r = kind % 9;
  auto at = [&](int d) { return (r + d >= 0 && r + d <= 8) ? int(c[size_t(kind + d)]) : 0; };
  // Example: one each of the 3, 4 and 5 of a suit scores 2 * (1 + 1) = 4 for the 4 and 2 + 1 = 3
  // for the 3; a lone single scores 0.
  return 4 * (at(0) - 1) + 2 * (at(-1) + at(1)) + at(-2) + at(2);
}

Tile LeastUseful(const Counts& c, int suitMask) {
  int best = -1, bestScore = 0, bestEdge = 0;
  for (int k = 0; k < kKinds; ++k) {
    // kSuitBits[k / 9] is the bit of the kind's suit; kinds not held or outside suitMask are
    // passed over.
    if (!c[size_t(k)] || !(suitMask & kSuitBits[size_t(k / 9)])) continue;
    int score = Usefulness(c, k);
    int edge = std::abs(k % 9 - 4);
    // With >= on the edge, an equal score and equal edge move the choice to the later, higher
    // kind.
    if (best < 0 || score < bestScore || (score == bestScore && edge >= bestEdge)) {
      best = k;
      bestScore = score;
      bestEdge = edge;
    }
  }
  return best < 0 ? Tile(0) : TileOfKind(best);
}

}  // namespace gamesrv
