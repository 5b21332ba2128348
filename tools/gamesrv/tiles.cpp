/*
 * Implements the tile helpers: codes split into suit bit and rank, kinds index the Counts arrays,
 * names render tiles for logs, and a seeded generator drives shuffles. Codes that fail IsTile are
 * skipped in counts and named "?" plus two hex digits.
 */
#include "gamesrv/tiles.h"

namespace gamesrv {

int SuitIndex(int suit) { return suit == kBamboo ? 0 : suit == kCharacters ? 1 : suit == kDots ? 2 : -1; }

bool IsTile(int code) {
  if (code < 0 || code > 255) return false;
  return SuitIndex(SuitOf(Tile(code))) >= 0 && RankOf(Tile(code)) >= 1 && RankOf(Tile(code)) <= 9;
}

// Example: five of dots, code 8 * 16 + 5 = 133, is kind 2 * 9 + 5 - 1 = 22; TileOfKind(22) gives
// suit kSuitBits[2] and rank 22 % 9 + 1 = 5 back.
int KindOf(Tile t) { return SuitIndex(SuitOf(t)) * 9 + RankOf(t) - 1; }
Tile TileOfKind(int kind) { return MakeTile(kSuitBits[size_t(kind / 9)], kind % 9 + 1); }

Counts CountTiles(const std::vector<Tile>& tiles) {
  Counts c{};
  for (Tile t : tiles)
    if (IsTile(t)) ++c[size_t(KindOf(t))];
  return c;
}

int Total(const Counts& c) {
  int n = 0;
  for (auto x : c) n += x;
  return n;
}

int SuitsIn(const Counts& c) {
  int mask = 0;
  for (int k = 0; k < kKinds; ++k)
    if (c[size_t(k)]) mask |= kSuitBits[size_t(k / 9)];
  return mask;
}

std::string TileName(Tile t) {
  static const char* hex = "0123456789abcdef";
  if (!IsTile(t)) return std::string("?") + hex[t >> 4] + hex[t & 15];
  const char* suit = SuitOf(t) == kBamboo ? "B" : SuitOf(t) == kCharacters ? "C" : "D";
  return suit + std::to_string(RankOf(t));
}

std::string TileNames(const std::vector<Tile>& tiles) {
  std::string s;
  for (Tile t : tiles) s += (s.empty() ? "" : " ") + TileName(t);
  return s;
}

std::vector<Tile> FullSet() {
  std::vector<Tile> v;
  for (int k = 0; k < kKinds; ++k)
    for (int i = 0; i < 4; ++i) v.push_back(TileOfKind(k));
  return v;
}

uint64_t Rng::Next() {
  uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int Rng::Below(int n) {
  // Rejection keeps the draw uniform; n is tiny next to 2^64, so it almost never loops.
  uint64_t limit = UINT64_MAX - UINT64_MAX % uint64_t(n);
  uint64_t x;
  do x = Next();
  while (x >= limit);
  return int(x % uint64_t(n));
}

uint64_t HandSeed(uint64_t tableSeed, int hand) {
  // The scaled hand number is xored into the table seed and one generator step mixes it, so a
  // table seed and hand always give the same hand seed.
  Rng r(tableSeed ^ (uint64_t(hand) * 0xD1B54A32D192ED03ull));
  return r.Next();
}

}  // namespace gamesrv
