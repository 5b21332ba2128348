// Dropped connections at the practice table, over a real socket on virtual time: the table holds
// the seat, the client reconnects by itself, the table answers, restores the hand with banker and
// dice and four snapshots, and the hand is played to its end. Every frame both ways is accounted
// for: each frame the table delivered is taken by the client once, in order (the fixture checks
// that byte for byte), and each frame the client queued reaches the table once, in order.
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "connection/lobby_link.h"
#include "connection/reconnect.h"
#include "e2e/practice_fixture.h"
#include "frame/button_bar.h"
#include "platform/controls.h"
#include "platform/lobby_link.h"
#include "platform/timer.h"
#include "play/hu_display.h"
#include "play/own_melds.h"
#include "results/result_windows.h"
#include "support/hand_numbers.h"
#include "support/test_lobby.h"
#include "table/main_form.h"
#include "table/tile_pool.h"

namespace {

using gamesrv::DropKind;

class PracticeReconnect : public practice::PracticeTest {
 protected:
  void SetUp() override {
    platform::SetMsgBoxHandler([this](const std::string& prompt, int, const std::string&) {
      boxes.push_back(prompt);
      return 1;
    });
    opt.holdSeat = true;
    opt.hands = 0;  // plays on; the test decides when it has seen enough
    opt.turnSecs = 2;
    opt.robotDelayMs = 100;
  }
  void TearDown() override {
    // The table's log around a failure shows what each side did.
    if (HasFailure() && srv) {
      const auto& lines = srv->Log().Lines();
      for (size_t i = lines.size() > 60 ? lines.size() - 60 : 0; i < lines.size(); ++i) std::cerr << lines[i] << "\n";
    }
    platform::SetMsgBoxHandler(nullptr);
    PracticeTest::TearDown();
    platform::CloseLobbyLink();
  }

  // Seated at the table; an end of the client is counted (and fails the test once).
  void StartHeld() {
    // The watch hands a loss to the reconnection only while the lobby window is there.
    g_lobby_title = kTitle;
    ASSERT_TRUE(FindLobbyWindow());
    Start();
    if (const char* log = std::getenv("MJ_RECONNECT_LOG")) srv->OpenLog(log);
    platform::SetEndProgramHandler([this](int) {
      if (ended++ == 0) ADD_FAILURE() << "the client ended";
    });
  }
  // Frames the client queued since the last look, as they stood in its send ring.
  void CollectQueued() {
    const int32_t ring = int32_t(g_send_ring.size());
    while (sendSeen_ != g_send_write) {
      Frame f;
      std::copy_n(g_send_ring.begin() + sendSeen_, kFrameSize, f.begin());
      queued.push_back(f);
      sendSeen_ = (sendSeen_ + int32_t(kFrameSize)) % ring;
    }
  }
  // The client's frames that reached the table, login and reconnect frames aside (those go out
  // past the send ring).
  std::vector<Frame> Arrived() const {
    std::vector<Frame> out;
    for (const Frame& f : srv->Received())
      if (f[3] != CMD_LOGIN && f[3] != CMD_RECONNECT) out.push_back(f);
    return out;
  }
  // Frames queued but never arrived, and frames arrived more often than queued.
  std::pair<int, int> LostAndDoubled() const {
    std::map<Frame, int> n;
    for (const Frame& f : queued) ++n[f];
    for (const Frame& f : Arrived()) --n[f];
    int lost = 0, doubled = 0;
    for (auto& [f, k] : n) (k > 0 ? lost : doubled) += std::abs(k);
    return {lost, doubled};
  }
  std::vector<gamesrv::DropRecord> PlannedDrops() const {
    std::vector<gamesrv::DropRecord> out;
    for (const auto& d : srv->Drops())
      if (d.param >= 0) out.push_back(d);
    return out;
  }
  bool AllDelivered() const {
    const auto& sent = srv->Table()->Sent();
    size_t n = sent.size();
    while (n > handled && !sent[n - 1].delivered) --n;
    return handled >= n;
  }

  // Plays with drops planned until `drops` were made, each hand with a drop is over and settled
  // on the client, and everything both ways has arrived; at most maxMs of virtual time.
  void PlayThroughDrops(int drops, int maxMs) {
    Run(
        [&] {
          CollectQueued();
          const auto* t = srv->Table();
          if (!t) return false;
          const auto d = PlannedDrops();
          return int(d.size()) >= drops && !t->Absent() && t->HandsPlayed() >= d.back().hand &&
                 Hero().Num.ListCount() == t->HandsPlayed() && AllDelivered() && Arrived().size() == queued.size() &&
                 g_seated_flg == kTrue;
        },
        maxMs,
        [&](const gamesrv::SentFrame& f) {
          if (f.bytes[3] == CMD_TABLE_SNAPSHOT && g_snap_count == 0) {
            restoredAt.push_back(platform::MonotonicMs());
            const std::string wrong = OwnHandWrong();
            if (!wrong.empty() && ownHandWrong.empty())
              ownHandWrong = "restore " + std::to_string(restoredAt.size()) + ": " + wrong;
            const std::string inPlay = HandInPlayWrong();
            if (!inPlay.empty() && handInPlayWrong.empty())
              handInPlayWrong = "restore " + std::to_string(restoredAt.size()) + ": " + inPlay;
            if (onRestored) onRestored();
          }
          if (f.bytes[3] == CMD_RECONNECT_REPLY) {
            replies.push_back(platform::MonotonicMs());
            animAtReply.push_back(g_start_anim == kTrue);
          }
        });
  }
  // Each planned drop is followed by a whole restore delivered before the next drop, and the
  // client takes every restore delivered; the longest time from a drop to the client's table
  // restored (the client may take the last snapshot frame after the next drop: the frames wait in
  // its ring).
  int64_t LongestDropToRestore(int* restoredDrops = nullptr) {
    std::vector<int64_t> delivered;  // when the table wrote each whole restore
    int run = 0;
    for (const auto& f : srv->Table()->Sent()) {
      run = f.bytes[3] == CMD_TABLE_SNAPSHOT && f.delivered ? run + 1 : 0;
      if (run == 4) delivered.push_back(f.atMs);
    }
    EXPECT_EQ(restoredAt.size(), delivered.size()) << "restores delivered but not taken, or taken twice";
    int64_t longest = 0;
    const auto d = PlannedDrops();
    size_t r = 0;
    for (size_t i = 0; i < d.size(); ++i) {
      while (r < delivered.size() && delivered[r] < d[i].atMs) ++r;
      if (r == delivered.size() || (i + 1 < d.size() && delivered[r] > d[i + 1].atMs)) {
        ADD_FAILURE() << "drop " << i << " at " << d[i].atMs << " was not followed by a restore before the next";
        break;
      }
      if (r < restoredAt.size()) {
        longest = std::max(longest, restoredAt[r] - d[i].atMs);
        if (restoredDrops) ++*restoredDrops;
      }
    }
    return longest;
  }
  // The own hand as a restore leaves it: every concealed tile face up and shown, sorted as a
  // draw leaves the rest of the hand (dots, characters, bamboo; ranks rising), each slot's picture
  // right of the one before. "" when so, else the first fault.
  static std::string OwnHandWrong() {
    const auto& c = custom[0];
    const auto key = [](int code) { return std::make_pair(-TileSuit(code), TileRank(code)); };
    for (int k = c.firstConcealed; k < c.firstConcealed + c.concealedCount; ++k) {
      const auto& s = c.tiles[size_t(k)];
      const std::string at = "slot " + std::to_string(k) + " (code " + std::to_string(s.code) + ")";
      if (!IsTileImage(s.image) || !laidtable::Pic(s.image).Visible()) return at + " shows no picture";
      if (!laidtable::ShowsFace(s.image, LargeFace(s.code)))
        return at + " shows face " + std::to_string(laidtable::FaceOf(s.image));
      if (k == c.firstConcealed) continue;
      const auto& before = c.tiles[size_t(k - 1)];
      if (key(s.code) < key(before.code)) return at + " follows code " + std::to_string(before.code);
      if (laidtable::Pic(s.image).Left() <= laidtable::Pic(before.image).Left())
        return at + " stands left of slot before";
    }
    return "";
  }
  // A restored hand is a hand in play, and the button bar shows it as during a hand: send, chat
  // and the ready button usable, the ready button down in its continue look. "" when so.
  static std::string HandInPlayWrong() {
    if (!g_in_game_flg) return "no hand in play";
    auto& w = MainForm();
    for (int i = 0; i <= 2; ++i)
      if (!w.AnNiu[i].Enabled()) return "bar button " + std::to_string(i) + " disabled";
    if (!laidtable::SamePixels(w.AnNiu[2].GetPicture(), laidtable::Gif(std::stoi(g_annu_pics[6]))))
      return "the ready button does not show its continue look";
    if (!g_btn_down[2]) return "the ready button is up";
    return "";
  }
  // Each relative seat's hu row as the table shows it: the faces of the pictures where the hu
  // display lays the seat's winning tiles, in order, up to the first place that holds none. On a
  // live table the last discard's blink may hold a tile won on it hidden for a moment: with
  // `blinking` that picture counts as shown.
  static std::array<std::vector<int>, 4> HuRows(bool blinking = false) {
    std::array<std::vector<int>, 4> rows;
    const auto sizes = std::make_pair(g_tile_w, g_tile_h);
    SetMeldSizes();
    for (int r = 0; r < 4; ++r)
      for (int k = 0;; ++k) {
        const TileRect at = HuTileRect(r, k);
        int found = -1;
        for (int p = 0; p < kTilePool && found < 0; ++p) {
          const auto& pic = laidtable::Pic(p);
          const bool shown = pic.Visible() || (blinking && (p == g_last_image || p == g_blink_image));
          if (shown && pic.Left() == at.left && pic.Top() == at.top && pic.Width() == at.w && pic.Height() == at.h)
            found = p;
        }
        if (found < 0) break;
        rows[size_t(r)].push_back(laidtable::FaceOf(found));
      }
    std::tie(g_tile_w, g_tile_h) = sizes;
    return rows;
  }
  void ExpectWholeAndInStep() {
    EXPECT_EQ(ownHandWrong, "") << "the own hand after a restore";
    EXPECT_EQ(handInPlayWrong, "") << "the hand in play after a restore";
    const auto [lost, doubled] = LostAndDoubled();
    EXPECT_EQ(lost, 0) << "client frames lost";
    EXPECT_EQ(doubled, 0) << "client frames doubled";
    EXPECT_EQ(Arrived(), queued) << "client frames out of order";
    EXPECT_EQ(frameMismatches, 0);
    EXPECT_EQ(countMismatches, 0);
    EXPECT_EQ(tileMismatches, 0);
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_FALSE(frmReconnectLoaded());
    EXPECT_EQ(g_seated_flg, kTrue);
  }
  // Lines of the table's log that contain `what`.
  int LogLines(const std::string& what) const {
    int n = 0;
    for (const auto& l : srv->Log().Lines()) n += l.find(what) != std::string::npos ? 1 : 0;
    return n;
  }

  static constexpr const char* kTitle = "Korvani山庄 practice";
  TestLobby lobby{kTitle};
  std::vector<std::string> boxes;
  int ended = 0;
  std::vector<Frame> queued;
  std::vector<int64_t> restoredAt, replies;
  std::vector<bool> animAtReply;     // the start countdown still ran once the reply was handled
  std::string ownHandWrong;          // the first restore that left the own hand wrong
  std::string handInPlayWrong;       // the first restore that left no hand in play on show
  std::function<void()> onRestored;  // runs once each restore is in

 private:
  int32_t sendSeen_ = 0;
};

struct DropCase {
  const char* name;
  DropKind kind;
  int param;
  int reconnects;  // reconnect frames the table accepts
};

class DropMidHand : public PracticeReconnect, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropMidHand, IsReconnectedRestoredAndPlayedToTheEnd) {
  const DropCase& c = GetParam();
  opt.seed = 31;
  opt.playerSeat = 1;
  StartHeld();
  srv->PlanDrops({1, 5, true, c.kind, c.param});
  PlayThroughDrops(1, 3600 * 1000);
  ASSERT_EQ(PlannedDrops().size(), 1u);
  ExpectWholeAndInStep();
  EXPECT_EQ(LogLines("reconnect accepted"), c.reconnects);
  EXPECT_FALSE(restoredAt.empty()) << "the hand was not restored";
  ASSERT_FALSE(replies.empty());
  // The first attempt comes 3 s after the loss (and the reply within a tick or two); while
  // connections are refused, the attempts go on every 3 s until the table listens again.
  const int64_t wait = replies.front() - PlannedDrops()[0].atMs;
  if (c.kind == DropKind::kRefuse) {
    EXPECT_GE(wait, c.param);
    EXPECT_LT(wait, c.param + 4000);
  } else {
    EXPECT_GE(wait, 3000);
    EXPECT_LT(wait, 4000);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, DropMidHand,
                         ::testing::Values(DropCase{"Closed", DropKind::kClose, 0, 1},
                                           DropCase{"AfterHalfAFrame", DropKind::kHalfFrame, 0, 1},
                                           DropCase{"RightAfterTheReply", DropKind::kCutRestore, 1, 2},
                                           DropCase{"BeforeTheSnapshots", DropKind::kCutRestore, 2, 2},
                                           DropCase{"BetweenSnapshotFrames", DropKind::kCutRestore, 4, 2},
                                           DropCase{"RefusingConnectionsForAMinute", DropKind::kRefuse, 60000, 1}),
                         [](const ::testing::TestParamInfo<DropCase>& i) { return std::string(i.param.name); });

// The first drop of a hand comes right after the client's exchange pick: the table sends the
// exchange result, the robots' first discards, and closes the connection before it asks the
// client anything. The client, showing the exchange (its die, the stacks passing round, a second
// for the tiles received), sees the loss in the middle of it; the first attempt reaches the table
// 3 s after the loss all the same: in the table's first hand, and in a hand after one whose end
// came while the reconnection of an earlier drop was still at work.
struct ExchangeDropCase {
  const char* name;
  bool dropAtLast;  // a drop in the first hand as a robot draws the wall's last tile
};

class DropAfterTheExchangePick : public PracticeReconnect, public ::testing::WithParamInterface<ExchangeDropCase> {
 protected:
  // The table stages the drops at the end of its steps; each is made at the next turn of the
  // event loop, outside the table's step, as a planned drop is.
  void StageDrops(int dropHand, bool dropAtLast) {
    dropSoon_.SetInterval(1);
    dropSoon_.OnTimer = [this] {
      dropSoon_.SetEnabled(false);
      srv->Drop(DropKind::kClose);
    };
    srv->Table()->SetStepHook([this, dropHand, dropAtLast](int discards) {
      const auto* t = srv->Table();
      const auto* h = t->Hand();
      const int hand = t->HandsPlayed() + 1;
      const bool lastTile = dropAtLast && hand == 1 && h->WallCount() == 0 &&
                            h->phase() == gamesrv::TableModel::Phase::kTurn && h->TurnSeat() != opt.playerSeat;
      if ((lastTile || (hand == dropHand && discards == 2)) && !dropSoon_.Enabled() && staged_.insert(hand).second)
        dropSoon_.SetEnabled(true);
    });
  }
  // When the table accepted the first connection after `ms`; -1 while none came.
  int64_t AcceptedAfter(int64_t ms) const {
    for (const auto& l : srv->Log().Lines())
      if (l.find("-- client connected") != std::string::npos && Stamp(l) > ms) return Stamp(l);
    return -1;
  }
  // The table's log from its last exchange result up to `ms`.
  std::vector<std::string> SinceTheExchange(int64_t ms) const {
    std::vector<std::string> out;
    for (const auto& l : srv->Log().Lines()) {
      if (Stamp(l) > ms) break;
      if (l.find("S> CMD_EXCHANGE_THREE") != std::string::npos && l.find(" result ") != std::string::npos) out.clear();
      out.push_back(l);
    }
    return out;
  }
  static int64_t Stamp(const std::string& line) { return std::llround(std::stod(line) * 1000); }

 private:
  platform::Timer dropSoon_;
  std::set<int> staged_;  // hands that had their drop
};

TEST_P(DropAfterTheExchangePick, IsAttemptedThreeSecondsAfterTheLoss) {
  const ExchangeDropCase& c = GetParam();
  opt.seed = 5;
  opt.playerSeat = 1;  // after two robots in both hands
  StartHeld();
  Run([&] { return srv->Table() != nullptr; }, 10 * 1000);
  ASSERT_TRUE(srv->Table());
  const int dropHand = c.dropAtLast ? 2 : 1;
  StageDrops(dropHand, c.dropAtLast);
  if (c.dropAtLast) {
    bool handOver = false, atWork = false;
    Run(
        [&] {
          CollectQueued();
          return handOver;
        },
        3600 * 1000,
        [&](const gamesrv::SentFrame& f) {
          if (f.bytes[3] == CMD_HAND_END && f.hand == 1) {
            handOver = true;
            atWork = frmReconnectLoaded();
          }
        });
    ASSERT_EQ(srv->Drops().size(), 1u);
    ASSERT_TRUE(atWork) << "the hand end came after the reconnection was over";
  }
  const size_t drops = dropHand;
  Run(
      [&] {
        CollectQueued();
        return srv->Drops().size() >= drops;
      },
      3600 * 1000);
  ASSERT_EQ(srv->Drops().size(), drops);
  ASSERT_EQ(srv->Drops().back().hand, dropHand);
  const int64_t lost = srv->Drops().back().atMs;
  std::string clientFrames, prompts;
  for (const auto& l : SinceTheExchange(lost)) {
    if (l.find(" C> ") != std::string::npos) clientFrames += l + "\n";
    if (l.find("S> CMD_ACTION_PROMPT") != std::string::npos) prompts += l + "\n";
  }
  ASSERT_EQ(clientFrames, "") << "the pick was not the client's last frame";
  ASSERT_EQ(prompts, "") << "the client was asked to play before the drop";

  Run([&] { return AcceptedAfter(lost) >= 0; }, 20 * 1000);
  ASSERT_GE(AcceptedAfter(lost), 0) << "no attempt reached the table";
  EXPECT_GE(AcceptedAfter(lost) - lost, 3000);
  EXPECT_LT(AcceptedAfter(lost) - lost, 3500);
  PlayThroughDrops(int(drops), 3600 * 1000);
  ExpectWholeAndInStep();
}

INSTANTIATE_TEST_SUITE_P(Hands, DropAfterTheExchangePick,
                         ::testing::Values(ExchangeDropCase{"FirstHand", false},
                                           ExchangeDropCase{"AfterAHandEndedDuringAReconnection", true}),
                         [](const ::testing::TestParamInfo<ExchangeDropCase>& i) { return std::string(i.param.name); });

// The lobby asks whether a hand is in play while a restored hand is played: it hears that one is.
TEST_F(PracticeReconnect, TheLobbyAskingDuringARestoredHandHearsAHandIsInPlay) {
  opt.seed = 31;
  opt.playerSeat = 1;
  StartHeld();
  srv->PlanDrops({1, 5, true, DropKind::kClose, 0});
  InstallTableWndProc();  // the table window hears the lobby
  size_t askedAt = 0;
  onRestored = [&] {
    askedAt = lobby.Records().size();
    ASSERT_TRUE(lobby.Send(LOBBY_IN_GAME));
  };
  PlayThroughDrops(1, 3600 * 1000);
  RemoveTableWndProc();
  ASSERT_FALSE(restoredAt.empty()) << "the hand was not restored";
  ExpectWholeAndInStep();
  std::vector<uint32_t> answers;
  const auto heard = lobby.Records();
  for (size_t i = askedAt; i < heard.size(); ++i)
    if (heard[i].message == LOBBY_IN_GAME || heard[i].message == LOBBY_IDLE) answers.push_back(heard[i].message);
  ASSERT_FALSE(answers.empty()) << "no answer";
  EXPECT_EQ(answers.front(), uint32_t(LOBBY_IN_GAME));
}

// The player opens the score board during a hand and the connection drops: the restore of that
// hand leaves the board open, as the hand would without the drop.
TEST_F(PracticeReconnect, ABoardOpenedInTheHandStaysOpenThroughItsRestore) {
  opt.seed = 31;
  opt.playerSeat = 1;
  StartHeld();
  srv->PlanDrops({1, 5, true, DropKind::kClose, 0});
  const auto boardOpen = [] { return scoreLoaded() && score().form.Visible(); };
  Run([] { return g_in_game_flg && custom[0].concealedCount > 0; }, 600 * 1000);
  ASSERT_TRUE(PlannedDrops().empty()) << "the drop came before the board was opened";
  AnNiu_Click(5);
  ASSERT_TRUE(boardOpen());
  bool openAtTheRestore = false;
  onRestored = [&] { openAtTheRestore = boardOpen(); };
  PlayThroughDrops(1, 3600 * 1000);
  ASSERT_FALSE(restoredAt.empty()) << "the hand was not restored";
  EXPECT_TRUE(openAtTheRestore);
  ExpectWholeAndInStep();
}

// A tile won on a discard: the returning player finds it where the live table laid it, in the
// winner's hu row and out of the discarder's row, and the wall stays in step with the table's.
// The connection drops once a discard was won in a hand that goes on.
TEST_F(PracticeReconnect, ATileWonOnADiscardLiesWhereItLayBeforeTheDrop) {
  opt.seed = 31;
  opt.playerSeat = 1;
  StartHeld();
  const auto rel = [&](int seat) { return (opt.playerSeat - seat + 4) % 4; };
  // Tiles the hu rows hold in the model: every win on an own draw and every discard's first win.
  const auto lying = [](const gamesrv::TableView& v) {
    int n = 0;
    for (const auto& sv : v.seats)
      for (const auto& w : sv.winLog) n += w.lies ? 1 : 0;
    return n;
  };
  const auto onDiscard = [](const gamesrv::TableView& v) {
    int n = 0, winners = 0;
    for (const auto& sv : v.seats) {
      winners += sv.winLog.empty() ? 0 : 1;
      for (const auto& w : sv.winLog) n += w.from >= 0 && w.lies ? 1 : 0;
    }
    return winners < 3 ? n : 0;
  };
  std::array<std::vector<int>, 4> live, restored;
  gamesrv::TableView atRestore;
  SnapDiscards rows{};
  int restTiles = -1;
  bool dropped = false, replied = false, restoredOnce = false;
  Run(
      [&] {
        CollectQueued();
        return restoredOnce;
      },
      3600 * 1000,
      [&](const gamesrv::SentFrame& f) {
        const int cmd = f.bytes[3];
        if (cmd == CMD_RECONNECT_REPLY) replied = true;
        if (!dropped && cmd != CMD_HAND_END && f.view.wall > 8 && onDiscard(f.view) > 0) {
          int shown = 0;
          for (int r = 0; r < 4; ++r) shown += g_hu_tile_count[size_t(r)];
          if (shown == lying(f.view)) {
            srv->Drop(DropKind::kClose);
            dropped = true;
          }
        }
        // The live table as the drop left it, up to the table's answer.
        if (dropped && !replied) live = HuRows(true);
        if (dropped && cmd == CMD_TABLE_SNAPSHOT && g_snap_count == 0 && !restoredOnce) {
          restoredOnce = true;
          restored = HuRows();
          atRestore = f.view;
          rows = g_snap_discards;
          restTiles = (g_wall_tail - g_wall_head + kTilePool) % kTilePool + 1;
        }
      });
  ASSERT_TRUE(restoredOnce) << (dropped ? "the hand was not restored" : "no discard was won");
  for (int r = 0; r < 4; ++r) EXPECT_EQ(restored[size_t(r)], live[size_t(r)]) << "hu row of seat " << r;
  for (int s = 0; s < 4; ++s) {
    const auto& sv = atRestore.seats[size_t(s)];
    int won = 0;
    for (const auto& o : atRestore.seats)
      for (const auto& w : o.winLog) won += w.from == s && w.lies ? 1 : 0;
    EXPECT_EQ(rows[size_t(rel(s))], int(sv.row.size()) - won) << "discard row of seat " << s;
    EXPECT_EQ(int(restored[size_t(rel(s))].size()),
              [&] {
                int n = 0;
                for (const auto& w : sv.winLog) n += w.lies ? 1 : 0;
                return n;
              }())
        << "hu row of seat " << s;
  }
  // Two of the table's wall tiles are not laid again: the turned-up one shows raised, the tail's
  // lower picture is laid only when taken.
  EXPECT_EQ(restTiles, atRestore.wall - 2);
  PlayThroughDrops(1, 3600 * 1000);
  ExpectWholeAndInStep();
}

// The player discards and the connection drops before the discard left: it waits in the send
// ring (no play is taken while the seat is away) and reaches the table after the restore, out of
// turn, since the table asked again under a new turn id. The table ignores it with a log line; the
// client answers the new prompt and the hand goes on.
TEST_F(PracticeReconnect, ADiscardLeftQueuedByTheDropArrivesOutOfTurnAndIsIgnored) {
  opt.seed = 31;
  opt.playerSeat = 1;
  StartHeld();
  Run(
      [&] {
        CollectQueued();
        const auto* t = srv->Table();
        return t && handled > 0 && handled == t->Sent().size() &&
               t->Sent()[handled - 1].bytes[3] == CMD_ACTION_PROMPT && g_can_discard;
      },
      3600 * 1000);
  ASSERT_EQ(g_can_discard, kTrue);
  const auto& c = custom[0];
  const size_t before = queued.size();
  MainForm().MJ_Image.OnMouseDown(c.tiles[size_t(c.firstConcealed + c.concealedCount - 1)].image, 1, 0, 4, 4);
  CollectQueued();
  ASSERT_GT(queued.size(), before);
  ASSERT_EQ(queued.back()[3], CMD_DISCARD);
  srv->Drop(DropKind::kClose);
  PlayThroughDrops(1, 3600 * 1000);
  ExpectWholeAndInStep();
  EXPECT_EQ(LogLines("refused: turn id"), 2) << "the pass that goes before a discard, and the discard";
  EXPECT_EQ(LogLines("timeout:"), 0) << "the table played for the client";
}

// A drop while the start countdown shows: the reply stops it, nothing is restored (no hand is in
// play yet), and the hand starts and is played to its end.
TEST_F(PracticeReconnect, DropDuringTheStartCountdown) {
  opt.seed = 31;
  StartHeld();
  Run(
      [&] {
        CollectQueued();
        return g_start_anim == kTrue;
      },
      600 * 1000);
  ASSERT_EQ(g_start_anim, kTrue);
  srv->Drop(DropKind::kClose);
  PlayThroughDrops(1, 3600 * 1000);
  ASSERT_EQ(animAtReply.size(), 1u);
  EXPECT_FALSE(animAtReply[0]) << "the countdown still ran after the reply";
  ExpectWholeAndInStep();
  EXPECT_EQ(LogLines("reconnect accepted"), 1);
  EXPECT_TRUE(restoredAt.empty());
  EXPECT_EQ(srv->Table()->HandsPlayed(), 1);
}

// A table that refuses the reconnect: the client shows the message, brings the lobby back and ends.
TEST_F(PracticeReconnect, RefusedReconnectShowsItsMessageAndEnds) {
  opt.seed = 31;
  opt.refuseReconnect = true;
  StartHeld();
  platform::SetEndProgramHandler([this](int) { ++ended; });
  srv->PlanDrops({1, 5, true, DropKind::kClose, 0});
  Run([&] { return ended > 0; }, 3600 * 1000);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "重连服务器失败，退出后请重新入座！");
  EXPECT_EQ(LogLines("reconnect refused: refused by script"), 1);
  bool restoredLobby = false;
  for (auto& r : lobby.Records()) restoredLobby |= r.message == 0x112 && r.wParam == 0xF120;
  EXPECT_TRUE(restoredLobby);
}

// A drop every second hand, as the main job asks for it: one in each even hand and none in the
// others, each reconnected and restored, and the hands played to their end.
TEST_F(PracticeReconnect, ADropEveryNthHand) {
  opt.seed = 5;
  opt.hands = 4;
  StartHeld();
  gamesrv::DropPlan plan;
  plan.seed = 5;
  plan.everyHands = 2;
  srv->PlanDrops(plan);
  PlayThroughDrops(2, 4 * 3600 * 1000);
  ASSERT_TRUE(srv->Table()->Finished());
  std::vector<int> hands;
  for (const auto& d : PlannedDrops()) {
    hands.push_back(d.hand);
    // In the middle of its hand: after two discards of it at least, not at its start.
    int discards = 0;
    for (const auto& f : srv->Table()->Sent())
      discards += f.hand == d.hand && f.atMs <= d.atMs && f.bytes[3] == CMD_DISCARD;
    EXPECT_GE(discards, 2) << "the drop in hand " << d.hand;
  }
  EXPECT_EQ(hands, (std::vector<int>{2, 4}));
  int restored = 0;
  LongestDropToRestore(&restored);
  EXPECT_EQ(restored, 2);
  ExpectWholeAndInStep();
  // Each restore went on with the hand in play: the hands keep their numbers.
  EXPECT_EQ(testsupport::HistoryHands(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(testsupport::ArchivedHands(), (std::vector<int>{1, 2, 3, 4}));
}

// Drops in a row at seeded random points of the hands, of every kind, each reconnected and
// restored, the hands played to their end. MJ_RECONNECT_DROPS sets how many (100 by default),
// MJ_RECONNECT_REPORT=1 prints the figures, MJ_RECONNECT_LOG=file writes the table's frame log.
TEST_F(PracticeReconnect, DropsInARowAtSeededPointsLoseNothing) {
  const char* env = std::getenv("MJ_RECONNECT_DROPS");
  const int drops = env ? std::max(1, std::atoi(env)) : 100;
  const auto began = std::chrono::steady_clock::now();
  opt.seed = 77;
  opt.playerSeat = 3;
  StartHeld();
  srv->PlanDrops({drops, 2024});
  PlayThroughDrops(drops, drops * 600 * 1000);
  const auto d = PlannedDrops();
  ASSERT_EQ(int(d.size()), drops) << "stuck: " << d.size() << " drops made";
  ExpectWholeAndInStep();
  int restored = 0;
  const int64_t longest = LongestDropToRestore(&restored);
  EXPECT_EQ(restored, drops);
  // Every kind came up, and the table ignored (and logged) answers that came from before a drop.
  std::array<int, 4> kinds{};
  for (const auto& x : d) ++kinds[size_t(x.kind)];
  if (drops >= 20) {
    for (int k : kinds) EXPECT_GT(k, 0);
  }
  if (std::getenv("MJ_RECONNECT_REPORT")) {
    const auto [lost, doubled] = LostAndDoubled();
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::cout << "drops " << drops << " (close " << kinds[0] << ", half a frame " << kinds[1] << ", restore cut "
              << kinds[2] << ", refusing " << kinds[3] << "), reconnected and restored " << restored << " of " << drops
              << ", hands " << srv->Table()->HandsPlayed() << ", client frames " << queued.size() << " lost " << lost
              << " doubled " << doubled << ", table frames delivered " << handled << " out of step " << frameMismatches
              << ", moves refused " << LogLines("refused") << ", longest drop to restored table " << longest
              << " ms virtual, run " << secs << " s real\n";
  }
}

}  // namespace
