// The practice match's ranking on the virtual clock: a client that asks for the ranking never
// again after the start still holds, whenever it is told its place or the champion, a whole list
// that is ordered by score and puts the player at the place it was told, and that list follows
// the scores as they move.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "gamesrv/match_channel.h"
#include "platform/clock.h"
#include "wire/frame_reader.h"
#include "wire/frame_writer.h"

using namespace gamesrv;
using platform::vclock::Advance;

namespace {

constexpr int32_t kMatch = 101;

struct Entry {
  std::string nick;
  int32_t score = 0;
  bool operator==(const Entry&) const = default;
};
void PrintTo(const Entry& e, std::ostream* os) { *os << e.nick << " " << e.score; }

// The ranking as the client keeps it: slices of the current start only, each cutting the list at
// its own last place; place 0 is never used.
struct ClientRanking {
  uint32_t start = 0;  // the start the client counts as current (its state and next-start frames)
  std::vector<Entry> list{1};

  void Take(const Frame& f) {
    const FrameReader r(f);
    switch (f[3]) {
      case 75:
        if (r.u8(24) == 1) {
          start = r.u32le(20);
          list.assign(1, {});
        }
        break;
      case 83: start = r.u32le(20); break;
      case 79: {
        if (r.u32le(20) != start) break;
        const size_t first = r.u16le(24), n = r.u16le(26);
        list.resize(first + n);
        for (size_t k = 0; k < n; ++k) list[first + k] = {r.gbk(28 + 36 * k, 32), r.i32le(60 + 36 * k)};
        break;
      }
      default: break;
    }
  }
  // What is wrong with the list, told `place` with `score` for `nick`; empty when nothing is.
  std::string Disagrees(const std::string& nick, int place, int32_t score, size_t players) const {
    if (list.size() != players + 1) return "the list holds " + std::to_string(list.size() - 1) + " places";
    for (size_t p = 1; p < list.size(); ++p) {
      if (list[p].nick.empty()) return "place " + std::to_string(p) + " is empty";
      if (p > 1 && list[p].score > list[p - 1].score) return "place " + std::to_string(p) + " outscores the one above";
    }
    if (place < 1 || size_t(place) >= list.size()) return "told place " + std::to_string(place);
    if (!(list[size_t(place)] == Entry{nick, score}))
      return "place " + std::to_string(place) + " lists " + list[size_t(place)].nick + " with " +
             std::to_string(list[size_t(place)].score);
    return "";
  }
};

// The match 30 s after the login, ranking the player among 13 rivals.
MatchOptions Options() {
  MatchOptions o;
  o.configUrl = "http://127.0.0.1:1/match.xml";
  o.configMd5 = std::string(32, '0');
  o.matchId = kMatch;
  o.firstStartSecs = 30;
  o.rivals = 13;
  return o;
}

TEST(MatchRankingTest, TheListTheOwnPlaceAndTheChampionAgreeAtEveryMoment) {
  MatchOptions o = Options();
  o.durationSecs = 130;  // six moves of the scores, the end between two of them
  std::vector<Frame> out;
  MatchChannel ch(
      o, [&](const Frame& f) { out.push_back(f); }, nullptr);
  ch.Start("alice");
  ch.OnClientFrame(FrameWriter().cmd(72).i32le(16, kMatch).frame());
  ASSERT_TRUE(ch.SignedUp());
  const size_t players = size_t(o.rivals) + 1;

  ClientRanking client;
  size_t seen = 0;
  int scores = 0, results = 0, champions = 0;
  std::vector<std::vector<Entry>> lists;  // the list at every score, result and champion
  const auto takeAll = [&] {
    for (; seen < out.size(); ++seen) {
      const Frame& f = out[seen];
      const FrameReader r(f);
      client.Take(f);
      if (f[3] == 77 || f[3] == 78) {
        SCOPED_TRACE(f[3] == 77 ? "live score " + std::to_string(scores + 1) : "result");
        (f[3] == 77 ? scores : results)++;
        EXPECT_EQ(client.Disagrees("alice", r.i32le(24), r.i32le(28), players), "");
        lists.push_back(client.list);
      }
      if (f[3] == 89) {
        ++champions;
        ASSERT_GT(client.list.size(), 1u);
        EXPECT_EQ(r.gbk(24, 32), client.list[1].nick) << "the champion is not first in the list";
        EXPECT_EQ(results, 1) << "the champion came before the result";
      }
    }
  };

  // Up to the third move of the scores, then the client asks once (as opening the panel does):
  // the answer is the list it already holds.
  for (int i = 0; i < 1000 && scores < 3; ++i) {
    Advance(500);
    takeAll();
  }
  ASSERT_EQ(scores, 3);
  const std::vector<Entry> held = client.list;
  ch.OnClientFrame(FrameWriter().cmd(79).i32le(16, kMatch).frame());
  takeAll();
  EXPECT_EQ(client.list, held) << "the answer to a request differs from the list sent unasked";

  for (int i = 0; i < 1000 && champions == 0; ++i) {
    Advance(500);
    takeAll();
  }
  EXPECT_EQ(champions, 1);
  EXPECT_EQ(results, 1);
  EXPECT_GE(scores, 6);
  ASSERT_GE(lists.size(), 2u);
  EXPECT_NE(lists.front(), lists.back()) << "the list never followed the scores";
}

// Start after start, with the player signed up for the first and the third and not the second:
// the count the channel gives for a start (at its announcement and in the answer to the sign-up)
// is the number of players the ranking of that start lists.
TEST(MatchRankingTest, EveryStartCountsThePlayersItsRankingLists) {
  MatchOptions o = Options();
  o.durationSecs = 40;
  o.intervalSecs = 100;
  std::vector<Frame> out;
  MatchChannel ch(
      o, [&](const Frame& f) { out.push_back(f); }, nullptr);
  ch.Start("alice");
  ch.OnClientFrame(FrameWriter().cmd(72).i32le(16, kMatch).frame());

  ClientRanking client;
  int starts = 0;    // the starts begun
  int counted = -1;  // the count given for the start to come
  size_t seen = 0;
  for (int i = 0; i < 2000 && starts < 3; ++i) {
    Advance(500);
    for (; seen < out.size(); ++seen) {
      const Frame f = out[seen];  // a copy: asking below adds frames
      const FrameReader r(f);
      client.Take(f);
      if (f[3] == 87) counted = r.u16le(24);
      if (f[3] == 72 && r.u8(24) == 1) counted = r.u16le(25);
      if (f[3] == 83 && starts == 2) ch.OnClientFrame(FrameWriter().cmd(72).i32le(16, kMatch).frame());
      if (f[3] == 75 && r.u8(24) == 1) {
        ++starts;
        SCOPED_TRACE("start " + std::to_string(starts));
        ch.OnClientFrame(FrameWriter().cmd(79).i32le(16, kMatch).frame());
        for (++seen; seen < out.size(); ++seen) client.Take(out[seen]);
        --seen;
        EXPECT_EQ(ch.SignedUp(), starts != 2);
        EXPECT_EQ(counted, int(client.list.size()) - 1);
      }
    }
  }
  EXPECT_EQ(starts, 3);
}

}  // namespace
