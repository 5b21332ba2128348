// The table model on set positions: claim priority, the missing suit, kongs and their tail
// draws, a winner playing on, the wall running out; and the exchange on real deals.
#include <gtest/gtest.h>

#include <algorithm>

#include "gamesrv/robot.h"
#include "gamesrv/table_model.h"
#include "tools/tile_text.h"

using namespace gamesrv;

namespace {

using Phase = TableModel::Phase;

// A set position with seat 0 on turn. Every kind appears at most four times over the hands and
// the wall, as in a real set.
TableModel::Position Pos(const char* h0, const char* h1, const char* h2, const char* h3, const char* wall,
                         std::array<int, 4> missing = {kDots, kCharacters, kCharacters, kCharacters}) {
  TableModel::Position p;
  p.hands = {Tiles(h0), Tiles(h1), Tiles(h2), Tiles(h3)};
  p.missing = missing;
  p.wall = Tiles(wall);
  p.turn = 0;
  std::vector<Tile> all = p.wall;
  for (const auto& h : p.hands) all.insert(all.end(), h.begin(), h.end());
  Counts c = CountTiles(all);
  for (int k = 0; k < kKinds; ++k)
    if (c[size_t(k)] > 4) ADD_FAILURE() << "five or more of " << TileName(TileOfKind(k));
  return p;
}

std::vector<Event> Kinds(const std::vector<Event>& ev, Event::Kind k) {
  std::vector<Event> out;
  for (const auto& e : ev)
    if (e.kind == k) out.push_back(e);
  return out;
}

// The seat on turn discards what it drew (or the tile the rules make it give up); every seat
// offered a claim passes.
void DiscardDrawn(TableModel& m) {
  int s = m.TurnSeat();
  ASSERT_TRUE(m.Discard(s, m.LegalDiscard(s, m.Seat(s).drawn)));
  for (int k = 0; k < 4; ++k)
    if (m.AwaitingClaim(k)) m.Claim(k, kOpPass);
}

// Seat 0 (missing dots) discards B5, the tile it drew. The others miss characters.
constexpr const char* kDiscarder = "C123 C456 C789 C11 B22 B5";
constexpr const char* kPengB5 = "B55 B1379 D13579 D24";
constexpr const char* kKongB5 = "B555 B1379 D1357 D29";
constexpr const char* kWaitsB5 = "B123 B46 D123 D456 D99";
constexpr const char* kWaitsB5Too = "B789 B46 D789 D789 D11";
// Hands that wait for nothing and claim nothing of the discards below.
constexpr const char* kNothing = "B2468 B9 D1234 D5678";
constexpr const char* kNothing2 = "B137 B9 D13579 D2468";
constexpr const char* kNothing3 = "B137 B8 D13579 D2468";
constexpr const char* kWall = "D3 D6 C9 C8";

struct ClaimCase {
  const char* name;
  const char* hands[3];                // seats 1, 2, 3
  std::array<uint8_t, 4> expectOffer;  // what each seat is offered (pass bit excluded)
  std::array<uint8_t, 4> decide;
  std::vector<int> winners;
  int melder;  // -1 none
  Meld::Kind meld;
  int next;  // seat on turn afterwards
};

class ClaimPriority : public ::testing::TestWithParam<ClaimCase> {};

TEST_P(ClaimPriority, SettlesAllClaimsOfOneDiscardTogether) {
  const ClaimCase& c = GetParam();
  TableModel m(1, 0);
  m.StartFrom(Pos(kDiscarder, c.hands[0], c.hands[1], c.hands[2], kWall));
  ASSERT_TRUE(m.Discard(0, T("B5")));
  for (int s = 1; s < 4; ++s) EXPECT_EQ(m.ClaimOptions(s), c.expectOffer[size_t(s)]) << "seat " << s;
  m.TakeEvents();
  for (int s = 1; s < 4; ++s)
    if (m.AwaitingClaim(s)) {
      ASSERT_TRUE(m.Claim(s, c.decide[size_t(s)]));
    }

  auto ev = m.TakeEvents();
  std::vector<int> won;
  for (int s = 0; s < 4; ++s)
    if (m.Seat(s).Won()) won.push_back(s);
  EXPECT_EQ(won, c.winners);
  auto claims = Kinds(ev, Event::kClaim);
  if (!c.winners.empty()) {
    ASSERT_EQ(claims.size(), c.winners.size());
    for (size_t i = 0; i < claims.size(); ++i) {
      EXPECT_EQ(claims[i].op, kOpHu);
      EXPECT_EQ(claims[i].winners[0], c.winners[0]);
      EXPECT_EQ(claims[i].winners[1], c.winners.size() > 1 ? c.winners[1] : -1);
    }
    // Each winner logs the win on the discarder's tile; it lies beside the first winner only.
    for (size_t i = 0; i < c.winners.size(); ++i)
      EXPECT_EQ(m.Seat(c.winners[i]).winLog, (std::vector<WinRecord>{{T("B5"), 0, i == 0}})) << c.winners[i];
    auto results = Kinds(ev, Event::kResult);
    ASSERT_EQ(results.size(), 1u);  // one result for all the winners of the discard
    EXPECT_TRUE(results[0].result.seats[0].dealtIn);
    EXPECT_EQ(results[0].result.seats[0].units, -int(c.winners.size()));
  }
  for (int s = 1; s < 4; ++s) {
    if (s == c.melder) {
      ASSERT_EQ(m.Seat(s).melds.size(), 1u);
      EXPECT_EQ(m.Seat(s).melds[0].kind, c.meld);
    } else {
      EXPECT_TRUE(m.Seat(s).melds.empty()) << "seat " << s;
    }
  }
  EXPECT_TRUE(m.Seat(0).discards.empty() == (c.melder >= 0 || !c.winners.empty()));
  EXPECT_EQ(m.TurnSeat(), c.next);
  EXPECT_EQ(m.phase(), Phase::kTurn);
}

INSTANTIATE_TEST_SUITE_P(Claims, ClaimPriority,
                         ::testing::Values(ClaimCase{"huBeatsPeng",
                                                     {kPengB5, kWaitsB5, kNothing},
                                                     {0, kOpPeng, kOpHu, 0},
                                                     {0, kOpPeng, kOpHu, 0},
                                                     {2},
                                                     -1,
                                                     Meld::kPeng,
                                                     3},
                                           ClaimCase{"huBeatsKong",
                                                     {kKongB5, kWaitsB5, kNothing},
                                                     {0, kOpPeng | kOpExposedKong, kOpHu, 0},
                                                     {0, kOpExposedKong, kOpHu, 0},
                                                     {2},
                                                     -1,
                                                     Meld::kPeng,
                                                     3},
                                           ClaimCase{"kongWhenNobodyWins",
                                                     {kKongB5, kNothing, kNothing2},
                                                     {0, kOpPeng | kOpExposedKong, 0, 0},
                                                     {0, kOpExposedKong, 0, 0},
                                                     {},
                                                     1,
                                                     Meld::kExposedKong,
                                                     1},
                                           ClaimCase{"pengWhenNobodyWins",
                                                     {kPengB5, kNothing, kNothing2},
                                                     {0, kOpPeng, 0, 0},
                                                     {0, kOpPeng, 0, 0},
                                                     {},
                                                     1,
                                                     Meld::kPeng,
                                                     1},
                                           ClaimCase{"passedPengDrawsOn",
                                                     {kPengB5, kNothing, kNothing2},
                                                     {0, kOpPeng, 0, 0},
                                                     {0, kOpPass, 0, 0},
                                                     {},
                                                     -1,
                                                     Meld::kPeng,
                                                     1},
                                           ClaimCase{"twoWinsOnOneDiscard",
                                                     {kWaitsB5, kNothing, kWaitsB5Too},
                                                     {0, kOpHu, 0, kOpHu},
                                                     {0, kOpHu, 0, kOpHu},
                                                     {1, 3},
                                                     -1,
                                                     Meld::kPeng,
                                                     0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(TableModelTest, RefusesClaimsThatWereNotOffered) {
  TableModel m(1, 0);
  m.StartFrom(Pos(kDiscarder, kPengB5, kWaitsB5, kNothing, kWall));
  ASSERT_TRUE(m.Discard(0, T("B5")));
  EXPECT_FALSE(m.Claim(1, kOpHu));
  EXPECT_FALSE(m.Claim(1, kOpPeng | kOpPass));
  EXPECT_FALSE(m.Claim(3, kOpPass));  // nothing was offered to seat 3
  EXPECT_FALSE(m.Discard(1, T("B5")));
  EXPECT_EQ(m.phase(), Phase::kClaims);
}

TEST(TableModelTest, TheMissingSuitBarsOnlyAWin) {
  // Seat 0 misses dots and still holds D1: the C5 it drew may go all the same.
  TableModel m(1, 0);
  m.StartFrom(Pos("C123 C456 C789 B22 D1 B4 C5", kPengB5, kNothing, kNothing2, kWall));
  EXPECT_TRUE(m.CanDiscard(0, T("C5")));
  EXPECT_EQ(m.LegalDiscard(0, T("C5")), T("C5"));
  EXPECT_EQ(m.LegalDiscard(0, T("D7")), T("D1"));  // not in hand: a tile of the missing suit goes
  ASSERT_TRUE(m.Discard(0, T("C5")));
  EXPECT_EQ(m.Seat(0).discards, Tiles("C5"));

  // Four sets and a pair, one of them in the missing suit: no win until that suit is gone.
  struct {
    const char* name;
    int missing;
    uint8_t hu;
  } cases[] = {{"holds its missing suit", kCharacters, 0}, {"holds none of it", kDots, kOpHu}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TableModel w(1, 0);
    w.StartFrom(Pos("B123 B456 B789 C111 B55", kNothing, kNothing2, kNothing3, kWall,
                    {c.missing, kCharacters, kCharacters, kCharacters}));
    EXPECT_EQ(w.TurnOptions(0) & kOpHu, c.hu);
    EXPECT_EQ(w.SelfDrawnWin(0), c.hu != 0);
  }
}

TEST(TableModelTest, NoPengOrKongOfTheMissingSuit) {
  // Seat 1 misses bamboo: its B555 is worth nothing to it.
  TableModel m(1, 0);
  m.StartFrom(Pos(kDiscarder, kKongB5, kNothing, kNothing2, kWall, {kDots, kBamboo, kCharacters, kCharacters}));
  ASSERT_TRUE(m.Discard(0, T("B5")));
  EXPECT_EQ(m.phase(), Phase::kTurn);  // nobody was offered anything: seat 1 drew at once
  EXPECT_EQ(m.TurnSeat(), 1);
}

TEST(TableModelTest, KongsDrawFromTheTailAndPay) {
  // Seat 0 holds four C1 and makes a concealed kong: every other seat pays 2.
  TableModel m(1, 0);
  m.StartFrom(Pos("C1111 C234 C567 B22 B56", kNothing, kNothing2, kNothing3, "D3 D6 D9 C8"));
  EXPECT_EQ(m.TurnOptions(0) & kOpConcealedKong, kOpConcealedKong);
  m.TakeEvents();
  ASSERT_TRUE(m.Kong(0, T("C1")));
  auto ev = m.TakeEvents();
  auto draws = Kinds(ev, Event::kDraw);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_TRUE(draws[0].fromTail);
  EXPECT_EQ(draws[0].tile, T("C8"));  // the tail, not the head D3
  EXPECT_EQ(m.Seat(0).drawn, T("C8"));
  EXPECT_EQ(m.Totals(), (std::array<int64_t, 4>{6, -2, -2, -2}));
  EXPECT_EQ(m.WallCount(), 3);
  EXPECT_EQ(Kinds(ev, Event::kClaim).at(0).op, kOpConcealedKong);

  // An exposed kong on a discard: the discarder pays 2, the replacement comes from the tail.
  TableModel e(1, 0);
  e.StartFrom(Pos(kDiscarder, kKongB5, kNothing, kNothing2, "D3 D6 D9 C8"));
  ASSERT_TRUE(e.Discard(0, T("B5")));
  ASSERT_TRUE(e.Claim(1, kOpExposedKong));
  EXPECT_EQ(e.Seat(1).drawn, T("C8"));
  EXPECT_EQ(e.Totals(), (std::array<int64_t, 4>{-2, 2, 0, 0}));
  EXPECT_EQ(e.Seat(1).concealed.size(), 11u);  // 13 - 3 + the replacement
}

TEST(TableModelTest, AddedKongOnAPengDrawsFromTheTail) {
  // Seat 1 pengs C7 from seat 0 and draws the fourth C7 a round later.
  TableModel m(1, 0);
  m.StartFrom(Pos("C123 C456 B22 B11 B3 B5 B9 C7", "C77 B1379 B2468 B55 C1", kNothing, kNothing2, "D2 D5 D8 C7 D4 D6",
                  {kDots, kDots, kCharacters, kCharacters}));
  ASSERT_TRUE(m.Discard(0, T("C7")));
  ASSERT_TRUE(m.Claim(1, kOpPeng));
  ASSERT_TRUE(m.Discard(1, T("C1")));
  DiscardDrawn(m);  // seat 2: D2
  DiscardDrawn(m);  // seat 3: D5
  DiscardDrawn(m);  // seat 0: D8
  ASSERT_EQ(m.TurnSeat(), 1);
  ASSERT_EQ(m.Seat(1).drawn, T("C7"));
  EXPECT_EQ(m.TurnOptions(1), kOpAddedKong);
  ASSERT_TRUE(m.Kong(1, T("C7")));
  EXPECT_EQ(m.Seat(1).melds.at(0).kind, Meld::kAddedKong);
  EXPECT_EQ(m.Seat(1).drawn, T("D6"));  // the tail
  EXPECT_EQ(m.Totals(), (std::array<int64_t, 4>{-1, 3, -1, -1}));
}

TEST(TableModelTest, AWinnerPlaysOnWithItsHandFixed) {
  // Seat 1 wins on B5 and still waits on B5 or D9; it keeps drawing, may only give up what it
  // draws, is offered no peng of its B5 pair, and wins again on the fourth B5.
  TableModel m(1, 0);
  m.StartFrom(Pos(kDiscarder, "B123 B55 D123 D456 D99", kNothing2, kNothing3, "D7 D8 C8 C9 D7 B5 D3"));
  ASSERT_TRUE(m.Discard(0, T("B5")));
  ASSERT_EQ(m.ClaimOptions(1), kOpHu | kOpPeng);
  ASSERT_TRUE(m.Claim(1, kOpHu));
  ASSERT_TRUE(m.Seat(1).Won());
  ASSERT_EQ(m.TurnSeat(), 2);
  DiscardDrawn(m);  // seat 2: D7
  DiscardDrawn(m);  // seat 3: D8
  DiscardDrawn(m);  // seat 0: C8
  ASSERT_EQ(m.TurnSeat(), 1);
  ASSERT_EQ(m.Seat(1).drawn, T("C9"));
  std::string why;
  EXPECT_FALSE(m.CanDiscard(1, T("D1"), &why));
  EXPECT_EQ(why, "a winner discards the tile it drew");
  EXPECT_EQ(m.LegalDiscard(1, T("D1")), T("C9"));
  ASSERT_TRUE(m.Discard(1, T("C9")));
  DiscardDrawn(m);                      // seat 2: D7
  ASSERT_EQ(m.Seat(3).drawn, T("B5"));  // the fourth
  ASSERT_TRUE(m.Discard(3, T("B5")));
  ASSERT_EQ(m.phase(), Phase::kClaims);
  EXPECT_EQ(m.ClaimOptions(1), kOpHu);  // a win, but no peng for a winner
  ASSERT_TRUE(m.Claim(1, kOpHu));
  EXPECT_EQ(m.Seat(1).wins, Tiles("B5 B5"));
  EXPECT_EQ(m.Seat(1).winLog, (std::vector<WinRecord>{{T("B5"), 0, true}, {T("B5"), 3, true}}));
  EXPECT_EQ(m.Seat(1).concealed.size(), 13u);
  EXPECT_EQ(m.WinEvents(), 2);
  EXPECT_EQ(m.TurnSeat(), 2);  // play goes on after the winner
}

TEST(TableModelTest, TheHandEndsWhenTheWallIsEmpty) {
  struct {
    const char* name;
    const char* seat2;
    bool win;
  } cases[] = {{"lastDiscardWon", kWaitsB5, true}, {"quiet", kNothing3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Seat 1 draws the last tile, B5, and gives it up. Seat 3 holds a B5 pair but may not peng
    // the last discard; seat 2 may still win on it.
    TableModel m(1, 0);
    m.StartFrom(Pos("C123 C456 C78 C1 B2 B4 B6 B8 D9", kNothing2, c.seat2, "B55 B1379 B8 D12345 D7", "B5"));
    m.TakeEvents();
    DiscardDrawn(m);  // seat 0 gives up D9; seat 1 draws the last tile
    ASSERT_EQ(m.WallCount(), 0);
    ASSERT_EQ(m.TurnSeat(), 1);
    ASSERT_TRUE(m.Discard(1, T("B5")));
    EXPECT_EQ(m.ClaimOptions(3), 0);
    if (c.win) {
      ASSERT_EQ(m.ClaimOptions(2), kOpHu);
      ASSERT_TRUE(m.Claim(2, kOpHu));
    }
    EXPECT_EQ(m.phase(), Phase::kEnded);
    auto ev = m.TakeEvents();
    EXPECT_EQ(Kinds(ev, Event::kShowHand).size(), 4u);
    auto results = Kinds(ev, Event::kResult);
    ASSERT_EQ(results.size(), c.win ? 2u : 0u);  // the win, then the checks at the end
    if (c.win) {
      EXPECT_TRUE(results[1].result.endChecks);
    }
    auto end = Kinds(ev, Event::kHandEnd);
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(end[0].quiet, !c.win);
    EXPECT_EQ(Kinds(ev, Event::kSeatResults).at(0).totals, m.Totals());
  }
}

TEST(TableModelTest, EndChecksMakeFlowerPigsAndNonWaitingHandsPay) {
  // At the end seat 0 holds three suits (a flower pig), seats 1 and 3 wait for a win worth one
  // unit, seat 2 waits for nothing. The pig pays every other seat 16; seat 2 pays both waiting
  // seats what they wait for.
  TableModel m(1, 0);
  m.StartFrom(Pos("B1 B3 C13579 D13579 D2 B5", "C123 C456 C789 D123 D5", "C12345 C79 D1246 D89",
                  "B123 B456 B789 D66 D77", "D8", {kBamboo, kBamboo, kBamboo, kCharacters}));
  m.TakeEvents();
  DiscardDrawn(m);  // seat 0 gives up B5
  DiscardDrawn(m);  // seat 1 draws the last tile, D8, and gives it up
  ASSERT_EQ(m.phase(), Phase::kEnded);
  auto results = Kinds(m.TakeEvents(), Event::kResult);
  ASSERT_EQ(results.size(), 1u);
  const ResultGroup& g = results[0].result;
  EXPECT_TRUE(g.endChecks);
  EXPECT_EQ(m.Totals(), (std::array<int64_t, 4>{-48, 17, 14, 17}));
  std::array<bool, 4> pig, ready;
  std::array<int, 4> end;
  for (size_t s = 0; s < 4; ++s) {
    pig[s] = g.seats[s].pig;
    ready[s] = g.seats[s].ready;
    end[s] = g.seats[s].endUnits;
    EXPECT_EQ(g.seats[s].total, m.Totals()[s]);
    EXPECT_EQ(g.seats[s].units, 0);  // no win in this group
  }
  EXPECT_EQ(pig, (std::array<bool, 4>{true, false, false, false}));
  EXPECT_EQ(ready, (std::array<bool, 4>{false, true, false, true}));
  EXPECT_EQ(end, (std::array<int, 4>{-48, 17, 14, 17}));
  EXPECT_NE(g.seats[1].readyPattern, 0u);
}

TEST(TableModelTest, ExchangePassesThreeTilesByTheDie) {
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    TableModel m(seed, int(seed % 4));
    m.Start();
    ASSERT_EQ(m.phase(), Phase::kExchange);
    std::array<std::vector<Tile>, 4> before;
    for (int s = 0; s < 4; ++s) before[size_t(s)] = m.Seat(s).concealed;
    for (int s = 0; s < 4; ++s) ASSERT_TRUE(robot::Act(m, s));
    ASSERT_EQ(m.phase(), Phase::kTurn);
    EXPECT_EQ(m.TurnSeat(), m.Banker());
    auto ev = m.TakeEvents();
    auto results = Kinds(ev, Event::kExchangeResult);
    ASSERT_EQ(results.size(), 1u);
    int die = m.ExchangeDie();
    int step = die % 2 ? 2 : die == 4 ? 1 : 3;
    for (int s = 0; s < 4; ++s) {
      const ExchangeLeg& leg = results[0].exchange[size_t(s)];
      EXPECT_EQ(leg.to, (s + step) % 4);
      EXPECT_EQ(leg.from, (s + 4 - step) % 4);
      EXPECT_EQ(results[0].exchange[size_t(leg.to)].received, leg.given);
      EXPECT_TRUE(SuitOf(leg.given[0]) == SuitOf(leg.given[1]) && SuitOf(leg.given[1]) == SuitOf(leg.given[2]));
      EXPECT_EQ(m.Seat(s).concealed.size(), s == m.Banker() ? 14u : 13u);
      // The missing suit is the one the hand now holds least of.
      Counts c = CountTiles(m.Seat(s).concealed);
      auto count = [&](int suit) {
        int n = 0;
        for (int r = 0; r < 9; ++r) n += c[size_t(SuitIndex(suit) * 9 + r)];
        return n;
      };
      for (int suit : kSuitBits) EXPECT_LE(count(m.Seat(s).missingSuit), count(suit));
    }
    EXPECT_EQ(m.TilesAccounted(), kTileCount);
  }
}

TEST(TableModelTest, ExchangeRefusesTilesNotHeldOrOfTwoSuits) {
  TableModel m(7, 0);
  m.Start();
  const auto& hand = m.Seat(1).concealed;
  std::string why;
  Tile absent = 0;
  for (int k = 0; k < kKinds && !absent; ++k)
    if (std::find(hand.begin(), hand.end(), TileOfKind(k)) == hand.end()) absent = TileOfKind(k);
  EXPECT_FALSE(m.CanExchange(1, {absent, absent, absent}, &why));
  EXPECT_EQ(why, "not in hand");
  EXPECT_FALSE(m.CanExchange(1, {T("B1"), T("B2"), T("C3")}, &why));
  EXPECT_EQ(why, "not one suit");
  auto pick = robot::ChooseExchange(hand);
  ASSERT_TRUE(m.Exchange(1, pick));
  EXPECT_FALSE(m.CanExchange(1, pick, &why));
  EXPECT_EQ(why, "already exchanged");
}

}  // namespace
