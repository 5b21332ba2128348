// Tiles of the practice table: 108 tiles of three suits, four of each kind. A tile travels as its
// code, suit bit x 16 + rank (suit bits 2 bamboo, 4 characters, 8 dots; ranks 1-9).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace gamesrv {

using Tile = uint8_t;

constexpr int kBamboo = 2;
constexpr int kCharacters = 4;
constexpr int kDots = 8;
constexpr std::array<int, 3> kSuitBits = {kBamboo, kCharacters, kDots};
constexpr int kKinds = 27;
constexpr int kTileCount = 108;

constexpr int SuitOf(Tile t) { return t >> 4; }
constexpr int RankOf(Tile t) { return t & 15; }
constexpr Tile MakeTile(int suit, int rank) { return Tile(suit * 16 + rank); }
bool IsTile(int code);

// Index 0-26 of a tile kind (bamboo 1-9, characters 1-9, dots 1-9), and back.
int KindOf(Tile t);
Tile TileOfKind(int kind);
int SuitIndex(int suit);  // 0, 1, 2 for bamboo, characters, dots

using Counts = std::array<uint8_t, kKinds>;
Counts CountTiles(const std::vector<Tile>& tiles);
int Total(const Counts& c);
// Bit mask of the suits present (suit bits or-ed together).
int SuitsIn(const Counts& c);

// "B5" for five of bamboo, "C3" characters, "D9" dots; "?xx" for anything else.
std::string TileName(Tile t);
std::string TileNames(const std::vector<Tile>& tiles);

// The full set in a fixed order: four of every kind.
std::vector<Tile> FullSet();

// A small deterministic generator (splitmix64), so that one seed plays the same table on every
// machine and every build.
class Rng {
 public:
  explicit Rng(uint64_t seed) : s_(seed) {}
  uint64_t Next();
  // Uniform in [0, n).
  int Below(int n);
  template <class V>
  void Shuffle(V& v) {
    for (size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[size_t(Below(int(i)))]);
  }

 private:
  uint64_t s_;
};

// Mixes a table seed and a hand number into the seed of that hand.
uint64_t HandSeed(uint64_t tableSeed, int hand);

}  // namespace gamesrv
