// The rules of a hand: winning hands and near misses, what they are worth and are named by, and
// what a hand waits for.
#include <gtest/gtest.h>

#include "gamesrv/rules.h"
#include "tools/tile_text.h"

using namespace gamesrv;

namespace {

// One hand and its expected verdict. Pattern, roots and units are compared only when win is true,
// so the losing cases carry zeros there. A missing of 0 names no suit; otherwise it is the suit
// the hand must not hold, as kCharacters or kDots.
struct WinCase {
  const char* name;
  const char* concealed;
  std::vector<Meld> melds;
  // In holdsTheMissingSuit, missing is kCharacters and the hand holds characters, so the otherwise
  // plain win is refused. In missingSuitAbsent, missing is kDots and the same hand still wins.
  int missing;
  bool win;
  uint32_t pattern;  // without flags; checked when the hand wins
  // The counts in the cases follow sets of four alike. B1111 gives 1, B1111 B2222 gives 2, and the
  // concealed B9 kong gives 1.
  int roots;
  int units;  // on another player's discard
};

class WinTable : public ::testing::TestWithParam<WinCase> {};

// The win verdict is asserted before anything else, because pattern, roots and units mean nothing
// for a hand that does not win. Empty flags price the hand as a win on another player's discard.
TEST_P(WinTable, JudgesTheHand) {
  const WinCase& c = GetParam();
  WinInfo w = AnalyseWin(CountTiles(Tiles(c.concealed)), c.melds, c.missing);
  ASSERT_EQ(w.win, c.win) << c.concealed;
  if (!c.win) return;
  EXPECT_EQ(PatternWord(w, {}), c.pattern) << std::hex << PatternWord(w, {});
  EXPECT_EQ(w.roots, c.roots);
  EXPECT_EQ(UnitsOfFan(Fan(w, {})), c.units);
}

// Meld values are built directly with tile codes. T("C5") yields 0x45 in the frame tests, and 0x45
// is used here. The exposed peng still counts towards the suit rule: in meldsCountTowardsSuits it
// adds characters to bamboo and dots, so the hand holds three suits and fails.
const Meld kPengC5{Meld::kPeng, 0x45, 1};
const Meld kConcealedKongB9{Meld::kConcealedKong, 0x29, -1};

INSTANTIATE_TEST_SUITE_P(
    Hands, WinTable,
    ::testing::Values(WinCase{"plain", "B123 B456 B789 C123 C55", {}, 0, true, 0x11, 0, 1},
                      WinCase{"pairMissing", "B123 B456 B789 C123 C56", {}, 0, false, 0, 0, 0},
                      WinCase{"threeSuits", "B123 B456 C789 D123 D55", {}, 0, false, 0, 0, 0},
                      WinCase{"holdsTheMissingSuit", "B123 B456 B789 C123 C55", {}, kCharacters, false, 0, 0, 0},
                      WinCase{"missingSuitAbsent", "B123 B456 B789 C123 C55", {}, kDots, true, 0x11, 0, 1},
                      WinCase{"thirteenTiles", "B123 B456 B789 C123 C5", {}, 0, false, 0, 0, 0},
                      WinCase{"sevenPairs", "B11 B22 B55 C33 C44 C77 C99", {}, 0, true, 0x14, 0, 4},
                      WinCase{"sevenPairsOneRoot", "B1111 B22 B55 C33 C44 C77", {}, 0, true, 0x14, 1, 8},
                      WinCase{"sevenPairsTwoRoots", "B1111 B2222 B55 C33 C44", {}, 0, true, 0x24, 2, 16},
                      WinCase{"sevenPairsOfTerminalsCapped", "B1111 B9999 C1111 C99", {}, 0, true, 0x4C, 3, 16},
                      WinCase{"sevenPairsThreeSuits", "B11 B22 B55 C33 C44 C77 D99", {}, 0, false, 0, 0, 0},
                      WinCase{"triplesBeatSequences", "B111 B222 B333 C999 C55", {}, 0, true, 0x12, 0, 2},
                      WinCase{"pureTriplets", "B111 B333 B555 B777 B99", {}, 0, true, 0x112, 0, 8},
                      WinCase{"twoFiveEight", "B222 B555 C888 C222 B88", {}, 0, true, 0x212, 0, 8},
                      WinCase{"terminalsInEverySet", "B123 B789 C111 C999 B99", {}, 0, true, 0x18, 0, 4},
                      WinCase{"exposedMeld", "B123 B456 B789 C66", {kPengC5}, 0, true, 0x1, 0, 1},
                      WinCase{
                          "concealedKongStaysClosed", "B123 B456 C123 C55", {kConcealedKongB9}, 0, true, 0x11, 1, 2},
                      WinCase{"meldsCountTowardsSuits", "B123 B456 B789 D55", {kPengC5}, 0, false, 0, 0, 0}),
    [](const auto& p) { return std::string(p.param.name); });

// Flags are priced on the plain 1-unit hand. Self-draw doubles it to 2, and a kong draw doubles it
// again to 4 while adding bit 0x10000. Winning on a discard after a kong gives 2 units and bit
// 0x40000. Heavenly and earthly wins give 16 units with bits 0x1000 and 0x2000.
TEST(WinFlagsTest, CircumstancesAddFanAndPatternBits) {
  WinInfo plain = AnalyseWin(CountTiles(Tiles("B123 B456 B789 C123 C55")), {}, 0);
  struct {
    WinFlags f;
    int units;
    uint32_t pattern;
  } cases[] = {
      {{}, 1, 0x11},
      {{.selfDraw = true}, 2, 0x11},
      {{.selfDraw = true, .kongDraw = true}, 4, 0x10011},
      {{.afterKongDiscard = true}, 2, 0x40011},
      {{.selfDraw = true, .heavenly = true}, 16, 0x1011},
      {{.selfDraw = true, .earthly = true}, 16, 0x2011},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UnitsOfFan(Fan(plain, c.f)), c.units);
    EXPECT_EQ(PatternWord(plain, c.f), c.pattern);
  }
  // Each root doubles seven pairs: 4, then 8, then 16. Three roots would go past the cap, so Fan
  // is clamped to kMaxFan while RawFan keeps the larger value. This is why
  // sevenPairsOfTerminalsCapped also shows 16.
  WinInfo big = AnalyseWin(CountTiles(Tiles("B1111 B9999 C1111 C99")), {}, 0);
  EXPECT_GT(RawFan(big, {}), kMaxFan);
  EXPECT_EQ(Fan(big, {}), kMaxFan);
}

// An empty waits string means no tile completes the hand. BestWaitUnits must be positive exactly
// when the list is non-empty. The B1112345678999 hand waits on every bamboo value, 1 to 9.
TEST(WaitsTest, TilesThatCompleteAHand) {
  struct {
    const char* hand;
    int missing;
    const char* waits;
  } cases[] = {
      {"B123 B456 B789 C123 C5", 0, "C5"},   {"B123 B456 B789 C12 C55", 0, "C3"},
      {"B1112345678999", 0, "B123456789"},   {"B11 B22 B55 C33 C44 C77 C9", 0, "C9"},
      {"B135 B79 C1357 C9 D159", 0, ""},     {"B123 B456 B789 C123 C5", kCharacters, ""},
      {"B1111 B22 B55 C33 C44 C7", 0, "C7"},  // the fifth B1 does not exist
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Waits(CountTiles(Tiles(c.hand)), {}, c.missing), Tiles(c.waits)) << c.hand;
    EXPECT_EQ(BestWaitUnits(CountTiles(Tiles(c.hand)), {}, c.missing) > 0, *c.waits != 0) << c.hand;
  }
}

// The suit mask limits which suits may be chosen. With bamboo alone, B1 is picked over the more
// isolated C9. When no held tile lies in the mask, as with B123 under kDots, the result is
// Tile(0).
TEST(UsefulnessTest, IsolatedTilesGoFirst) {
  EXPECT_EQ(LeastUseful(CountTiles(Tiles("B1 B56 C9")), kBamboo | kCharacters), T("C9"));
  EXPECT_EQ(LeastUseful(CountTiles(Tiles("B1 B56 C9")), kBamboo), T("B1"));
  EXPECT_EQ(LeastUseful(CountTiles(Tiles("B11 B5 C789")), kBamboo | kCharacters), T("B5"));
  EXPECT_EQ(LeastUseful(CountTiles(Tiles("B123")), kDots), Tile(0));
}

}  // namespace
