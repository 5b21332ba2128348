// Whole hands with robots in all four seats, for many seeds: every tile stays accounted for,
// every hand holds the tiles it should at every step, every hand ends, and the results agree.
#include <gtest/gtest.h>

#include <cstdio>
#include <numeric>

#include "gamesrv/robot.h"
#include "gamesrv/table_model.h"

using namespace gamesrv;

namespace {

using Phase = TableModel::Phase;

// Tiles a seat holds in hand and melds: 14 while it is to discard, 13 otherwise.
void CheckHandSizes(const TableModel& m) {
  for (int s = 0; s < 4; ++s) {
    const SeatState& st = m.Seat(s);
    size_t n = st.concealed.size() + 3 * st.melds.size();
    bool toDiscard =
        (m.phase() == Phase::kTurn && m.TurnSeat() == s) || (m.phase() == Phase::kExchange && s == m.Banker());
    ASSERT_EQ(n, toDiscard ? 14u : 13u) << "seat " << s;
  }
}

TEST(RobotPlay, WholeHandsKeepEveryTileAndEnd) {
  constexpr int kHands = 400;
  int wins = 0, kongs = 0, quiet = 0, winless = 0, multi = 0, maxWins = 0, selfDrawn = 0, pigs = 0;
  for (int seed = 1; seed <= kHands; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    TableModel m(uint64_t(seed), seed % 4);
    m.Start();
    int moves = 0;
    bool broken = false;
    robot::PlayOut(m, [&] {
      ++moves;
      if (broken) return;
      if (m.TilesAccounted() != kTileCount) {
        ADD_FAILURE() << "tiles accounted " << m.TilesAccounted() << " after move " << moves;
        broken = true;
      }
      CheckHandSizes(m);
      if (::testing::Test::HasFatalFailure()) broken = true;
    });
    ASSERT_FALSE(broken);
    ASSERT_EQ(m.phase(), Phase::kEnded) << "stuck after " << moves << " moves";
    EXPECT_EQ(m.WallCount(), 0);
    EXPECT_EQ(m.TilesAccounted(), kTileCount);
    const auto& t = m.Totals();
    EXPECT_EQ(std::accumulate(t.begin(), t.end(), int64_t(0)), 0);

    // The events tell the same story: the last result group and the seat results carry the
    // model's totals, and every win result names a winner with a pattern.
    auto ev = m.TakeEvents();
    const Event* last = nullptr;
    const Event* seats = nullptr;
    int winGroups = 0;
    for (const auto& e : ev) {
      if (e.kind == Event::kResult) {
        last = &e;
        if (e.result.endChecks) {
          for (const auto& s : e.result.seats) pigs += s.pig;
          continue;
        }
        ++winGroups;
        int winners = 0;
        for (const auto& s : e.result.seats)
          if (s.units > 0) {
            ++winners;
            EXPECT_NE(s.pattern, 0u);
            selfDrawn += s.selfDraw;
          }
        EXPECT_GE(winners, 1);
        multi += winners > 1;
      }
      if (e.kind == Event::kSeatResults) seats = &e;
    }
    ASSERT_NE(seats, nullptr);
    EXPECT_EQ(seats->totals, t);
    EXPECT_EQ(winGroups, m.WinEvents());
    if (last) {
      for (size_t s = 0; s < 4; ++s) EXPECT_EQ(last->result.seats[s].total, t[s]);
    } else {
      ++quiet;
      EXPECT_EQ(t, (std::array<int64_t, 4>{}));
    }
    wins += m.WinEvents();
    kongs += m.Kongs();
    winless += m.WinEvents() == 0;
    maxWins = std::max(maxWins, m.WinEvents());
  }
  std::printf(
      "robot hands: %d, wins %.2f a hand (most %d, %d self-drawn, %d discards won by two or more), "
      "kongs %.2f a hand, hands without a win %d, quiet hands %d, flower pigs %d, every wall run out\n",
      kHands, double(wins) / kHands, maxWins, selfDrawn, multi, double(kongs) / kHands, winless, quiet, pigs);
  EXPECT_GT(wins, kHands);  // robots that never won would not be playing
  EXPECT_GT(kongs, 0);
}

TEST(RobotPlay, TheSameSeedPlaysTheSameHand) {
  auto play = [](uint64_t seed) {
    TableModel m(seed, 2);
    m.Start();
    robot::PlayOut(m);
    std::vector<std::pair<int, Tile>> discards;
    for (const auto& e : m.TakeEvents())
      if (e.kind == Event::kDiscard) discards.push_back({e.seat, e.tile});
    return std::make_pair(discards, m.Totals());
  };
  EXPECT_EQ(play(99), play(99));
  EXPECT_NE(play(99).first, play(100).first);
}

}  // namespace
