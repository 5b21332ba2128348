// The rules of a hand: what makes a win, what it is worth, what a player waits for.
// A win is four sets and a pair, or seven pairs, holding no more than two suits and no tile of the
// player's missing suit. Amounts are in units: 2 to the power of the hand's fan, capped.
#pragma once
#include <cstdint>
#include <vector>

#include "gamesrv/tiles.h"

namespace gamesrv {

struct Meld {
  enum Kind : uint8_t { kPeng, kExposedKong, kConcealedKong, kAddedKong };
  Kind kind = kPeng;
  Tile tile = 0;
  int from = -1;  // seat whose discard was claimed; -1 when the meld came from the own hand
  bool IsKong() const { return kind != kPeng; }
  int Size() const { return IsKong() ? 4 : 3; }
};

// How a win came about (beyond the tiles).
struct WinFlags {
  bool selfDraw = false;
  bool kongDraw = false;          // self-drawn with the replacement tile of a kong
  bool afterKongDiscard = false;  // on the discard a player made right after its kong
  bool heavenly = false;          // the banker, on the dealt hand
  bool earthly = false;           // another seat, on its first draw, before any claim
};

struct WinInfo {
  bool win = false;
  bool sevenPairs = false;
  bool allTriplets = false;  // every set a triplet or a kong
  bool pureSuit = false;
  bool terminals = false;      // every set and the pair hold a 1 or a 9
  bool jiang = false;          // all triplets, every tile a 2, 5 or 8
  bool concealedHand = false;  // no meld made from another player's discard
  int roots = 0;               // kinds held four times, kongs included
};

constexpr int kMaxFan = 4;

// concealed: the concealed tiles including the winning tile (3k + 2 of them).
WinInfo AnalyseWin(const Counts& concealed, const std::vector<Meld>& melds, int missingSuit);
// Fan before the cap (heavenly and earthly wins are worth the cap itself), and after it.
int RawFan(const WinInfo& w, const WinFlags& f);
int Fan(const WinInfo& w, const WinFlags& f);
inline int UnitsOfFan(int fan) { return 1 << fan; }
// The pattern word the client names the hand from (nibbles: kind of hand, dragons or closed
// hand, pure suit or 2-5-8, heavenly or earthly, kong circumstances).
uint32_t PatternWord(const WinInfo& w, const WinFlags& f);

// Tiles that would complete a win for concealed tiles of 3k + 1 (kinds already held four times
// in hand and melds are left out: no fifth copy exists).
std::vector<Tile> Waits(const Counts& concealed, const std::vector<Meld>& melds, int missingSuit);
// The best a waiting hand can make on another player's discard (units, 0 when not waiting), and
// the pattern word of that best win.
int BestWaitUnits(const Counts& concealed, const std::vector<Meld>& melds, int missingSuit,
                  uint32_t* pattern = nullptr);

// Suits held in hand and melds, as a mask of suit bits.
int SuitsHeld(const Counts& concealed, const std::vector<Meld>& melds);

// How much a tile helps its hand: copies and neighbours of the same suit. Lower is less useful.
int Usefulness(const Counts& c, int kind);
// The least useful tile among the kinds of the suits in suitMask (0 when none is held); ties go
// to the tile farther from the middle rank, then to the higher code.
Tile LeastUseful(const Counts& c, int suitMask);

}  // namespace gamesrv
