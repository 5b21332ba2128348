// Watching a table end to end: the stand-in lobby's spectator line, the test game server's table
// of four robots over a real loopback socket, the client on virtual time; the spectator joins
// before the first hand or in the middle of one, and its table is compared with the server's.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "connection/command_line.h"
#include "connection/login_frame.h"
#include "connection/net_controls.h"
#include "connection/startup.h"
#include "connection/table_windows.h"
#include "e2e/hand_fixture.h"
#include "e2e/server_fixture.h"
#include "frame/talk_window.h"
#include "gamesrv/practice_server.h"
#include "gamesrv/prize_channel.h"
#include "gamesrv/table_frames.h"
#include "launch_line.h"
#include "platform/services.h"
#include "play/discard_display.h"
#include "play/hu_display.h"
#include "results/result_windows.h"
#include "rewards/rewards_services.h"
#include "support/hand_numbers.h"
#include "support/list_lines.h"
#include "table/hand_start.h"
#include "table/main_form.h"
#include "watch/tile_rows.h"
#include "wire/commands.h"
#include "wire/frame_reader.h"
#include "wire/frame_writer.h"
#include "wire/rings.h"

#include <QTcpSocket>
#include <QTemporaryDir>

namespace fr = gamesrv::frames;
using laidtable::Pic;
using platform::vclock::Advance;

namespace {

constexpr int kFirstId = 10001;  // the practice table's player ids: seat s has 10001 + s

// The watched player's seat as the client sees it: relative seat of the table's seat s.
int Rel(int s) { return RelativeSeat(IndexToBit(uint8_t(s))); }

// The discards laid in relative seat r's rows: the steps its discard place has gone from the
// row's start.
int DiscardsLaid(int r, int16_t x0, int16_t y0) {
  const TableSeat saved = custom[size_t(r)];
  auto& c = custom[size_t(r)];
  c.discardX = x0;
  c.discardY = y0;
  SetDiscardSize(r);
  int n = 0;
  while (n < 40 && (c.discardX != saved.discardX || c.discardY != saved.discardY)) {
    AdvanceDiscardPlace(r, g_tile_w[size_t(r)], g_tile_h[size_t(r)]);
    ++n;
  }
  c = saved;
  return n;
}

// The meld codes of relative seat r's meld slots, sorted (a kong's fourth tile has no slot).
std::vector<int> MeldCodes(int r) {
  const auto& c = custom[size_t(r)];
  std::vector<int> out;
  for (int k = r == 0 ? 1 : 2; k < c.meldCursor - 2; ++k) out.push_back(c.tiles[size_t(k)].code);
  std::sort(out.begin(), out.end());
  return out;
}
std::vector<int> MeldCodes(const gamesrv::SeatView& v) {
  std::vector<int> out;
  for (const auto& m : v.melds)
    for (int k = 0; k < 3; ++k) out.push_back(m.tile);
  std::sort(out.begin(), out.end());
  return out;
}

// The tiles a seat's hu row holds, in order: every win on its own draw, and every discard it won
// on first.
std::vector<int> LyingWins(const gamesrv::SeatView& v) {
  std::vector<int> out;
  for (const auto& w : v.winLog)
    if (w.from < 0 || w.lies) out.push_back(w.tile);
  return out;
}

class Watching : public ::testing::Test {
 protected:
  Watching() { o.seed = 7; }
  void TearDown() override {
    laidtable::TearDown();
    UnloadTableWindows();
    DestroyNetControls();
    platform::SetEndProgramHandler(nullptr);
    platform::SetMsgBoxHandler(nullptr);
  }

  // Starts the client from the stand-in lobby's spectator line, watching the robot at seat
  // `watched`, and connects it to the practice table.
  void Watch(int watched, int joinAt, double scale = 1.0) {
    o.watchSeat = watched;
    o.joinAtDiscard = joinAt;
    o.robotDelayMs = 400;
    srv = std::make_unique<gamesrv::PracticeServer>(o);
    const uint16_t port = srv->Listen();
    ASSERT_NE(port, 0);
    Connect(port, watched, scale);
  }

  // The client started from the spectator line of the player at seat `watched` and connected.
  void Connect(uint16_t port, int watched, double scale = 1.0) {
    LaunchSettings s;
    s.serverPort = port;
    s.watchedId = std::to_string(kFirstId + watched);
    std::string error;
    const std::string line = BuildLaunchLine(s, &error);
    ASSERT_EQ(error, "");
    EXPECT_NE(line.back(), '$');
    CommandLineFields f;
    ASSERT_EQ(ParseCommandLine(line, f), CommandLineResult::kOk);
    ASSERT_TRUE(f.watch);
    platform::SetEndProgramHandler([this](int) { ++ended; });
    platform::SetMsgBoxHandler([this](const std::string& text, int, const std::string&) {
      messages.push_back(text);
      return 1;
    });
    g_server_host = f.serverHost;
    g_server_port = f.serverPort;
    custom[0].name = f.account;
    g_watch_flg = kTrue;
    Detail[0].playerId = f.watchedId;
    ASSERT_TRUE(BuildLoginFrame(f.account, f.password));
    InitNetControls();
    handtable::LayOut(scale);
    ConnectToServer();
  }

  // Starts the practice table with the options `o` and logs a player "bob" in through `player`,
  // a plain socket of the test's, so that the table seats it as the player a spectator watches.
  void SeatPlayer(QTcpSocket& player, uint16_t& port) {
    srv = std::make_unique<gamesrv::PracticeServer>(o);
    port = srv->Listen();
    ASSERT_NE(port, 0);
    player.connectToHost("127.0.0.1", port);
    Advance(50);
    ASSERT_EQ(player.state(), QAbstractSocket::ConnectedState);
    FrameWriter w;
    w.cmd(CMD_LOGIN).u8(14, 1).bytes(16, {'b', 'o', 'b'});
    const Frame login = w.frame();
    player.write(reinterpret_cast<const char*>(login.data()), qint64(kFrameSize));
  }

  // The view of the last frame the server sent of this command from frame `from` on, null
  // before it.
  const gamesrv::SentFrame* Last(int cmd, size_t from = 0) const {
    const auto& sent = srv->Table()->Sent();
    for (size_t i = sent.size(); i-- > from;)
      if (sent[i].bytes[3] == cmd) return &sent[i];
    return nullptr;
  }

  // Per seat: melds, concealed tiles (a tile won on the own draw lies apart) and discards as the
  // view has them (as a player's table shows them: a tile won on lies in its winner's hu row, not
  // in the discarder's row); the wall head moved on by one picture for every tile the wall gave
  // since `head0`, and `extra` more.
  void ExpectAgrees(const gamesrv::TableView& v, int head0, int extra,
                    const std::array<std::array<int16_t, 2>, 4>& rows) {
    for (int s = 0; s < 4; ++s) {
      SCOPED_TRACE("seat " + std::to_string(s));
      const int r = Rel(s);
      const auto& sv = v.seats[size_t(s)];
      EXPECT_EQ(custom[size_t(r)].concealedCount, int(sv.concealed.size()));
      EXPECT_EQ(MeldCodes(r), MeldCodes(sv));
      EXPECT_EQ(DiscardsLaid(r, rows[size_t(r)][0], rows[size_t(r)][1]), int(sv.discards.size()));
      EXPECT_EQ(g_hu_tile_count[size_t(r)], int(LyingWins(sv).size()));
    }
    EXPECT_EQ(g_wall_head, (head0 + 108 - v.wall + extra) % 108);
  }

  // `from` leaves out the frames the table sent before the spectator came (its own frames are
  // not among Sent()); `joinedHead` is then the wall head the hand began at.
  std::vector<int> Follow(const std::function<bool()>& until, int extra, size_t from = 0, int joinedHead = -1);

  gamesrv::PracticeOptions o;
  std::unique_ptr<gamesrv::PracticeServer> srv;
  int ended = 0;
  std::vector<std::string> messages;
};

// Row starts of the four seats as the walls laid them.
std::array<std::array<int16_t, 2>, 4> RowStarts() {
  std::array<std::array<int16_t, 2>, 4> out{};
  for (int r = 0; r < 4; ++r) out[size_t(r)] = {custom[size_t(r)].discardRowX, custom[size_t(r)].discardRowY};
  return out;
}

// Where the spectator joins: the practice table's seed, the watched robot's seat and the discard
// count the hand has reached; and what the hand holds by then.
struct JoinCase {
  const char* name;
  int seed, watched, joinAt;
  int wins;  // tiles won on an own draw by then
};

class JoiningMidHand : public Watching, public ::testing::WithParamInterface<JoinCase> {};

TEST_P(JoiningMidHand, GetsTheServersTable) {
  const JoinCase& jc = GetParam();
  o.seed = jc.seed;
  Watch(jc.watched, jc.joinAt);
  for (int t = 0; t < 60000 && !g_snapshot_done; t += 50) Advance(50);
  ASSERT_EQ(g_snapshot_done, kTrue);
  // A hand in play, watched: the spectator's send, chat and ready buttons stay disabled.
  EXPECT_EQ(g_in_game_flg, kTrue);
  for (int i = 0; i <= 2; ++i) EXPECT_FALSE(MainForm().AnNiu[i].Enabled()) << i;
  // Seated around the watched robot, its panels filled.
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(custom[size_t(r)].seat, IndexToBit(uint8_t((jc.watched - r + 4) % 4))) << r;
    EXPECT_NE(MainForm().Nid[r].Caption(), "") << r;
  }
  const auto* snap = Last(CMD_TABLE_SNAPSHOT);
  ASSERT_NE(snap, nullptr);
  const auto& v = snap->view;
  int laid = 0, discards = 0, won = 0;
  for (const auto& sv : v.seats) {
    for (const auto& m : sv.melds) laid += m.Size();
    laid += int(sv.concealed.size());
    discards += int(sv.row.size());
    won += int(sv.selfDrawn.size());
  }
  ASSERT_EQ(laid + discards + won, 108 - v.wall);
  // The hand began at the head the banker and dice give; the next draw takes the picture after
  // the last discard back, which no tile on the table uses.
  const auto* dice = Last(CMD_BANKER_DICE);
  ASSERT_NE(dice, nullptr);
  const int banker = BitToIndex(dice->bytes[6]);
  const int head0 = ComputeWallEnds(Rel(banker), dice->bytes[9], dice->bytes[11]).head;
  ExpectAgrees(v, head0, 1, RowStarts());
  std::set<int> used;
  for (const auto& c : custom)
    for (int k = 0; k < c.firstConcealed + c.concealedCount; ++k)
      if (c.tiles[size_t(k)].image >= 0) used.insert(c.tiles[size_t(k)].image);
  EXPECT_EQ(used.count(g_wall_head), 0u);
  EXPECT_NE(g_wall_head, g_raised_image);
  EXPECT_TRUE(Pic(g_wall_head).Visible());
  // The re-laid wall: every picture from the head to the tail, two fewer than the server's wall
  // (the turned-up tile shows raised, and the tail's lower picture is laid only when taken).
  EXPECT_EQ((g_wall_tail - g_wall_head + 108) % 108 + 1, v.wall - 2);
  // A tile won on the seat's own draw, or on a discard it won first, lies face up where the hu
  // display lays the seat's k-th winning tile (laying it there again moves nothing).
  for (int s = 0; s < 4; ++s) {
    const int r = Rel(s);
    const auto wins = LyingWins(v.seats[size_t(s)]);
    EXPECT_EQ(g_hu_tile_count[size_t(r)], int(wins.size())) << "seat " << s;
    for (size_t k = 0; k < wins.size(); ++k) {
      SCOPED_TRACE("seat " + std::to_string(s) + ", won tile " + std::to_string(k));
      int at = -1;
      for (int p = 0; p < 108 && at < 0; ++p) {
        auto& pic = Pic(p);
        if (used.count(p) || !pic.Visible() || !laidtable::ShowsFace(p, SeatFace(r, wins[k]))) continue;
        const double left = pic.Left(), top = pic.Top(), w = pic.Width(), h = pic.Height();
        const auto sizes = std::make_pair(g_tile_w, g_tile_h);
        SetWatchMeldSizes();
        PlaceHuTile(r, p, int(k));
        std::tie(g_tile_w, g_tile_h) = sizes;
        if (pic.Left() == left && pic.Top() == top && pic.Width() == w && pic.Height() == h) at = p;
        else pic.Move(left, top, w, h);
      }
      EXPECT_GE(at, 0) << "no picture shows it in the hu row";
    }
  }
  EXPECT_EQ(won, jc.wins) << "tiles won on an own draw when the spectator joins";
  // Who has won, as the live spectator table shows it after the hand's first hu: every name on
  // the board green, the first winner's red when the snapshot can tell it (a single winner).
  std::vector<int> winners;
  for (int s = 0; s < 4; ++s)
    if (!v.seats[size_t(s)].winLog.empty()) winners.push_back(Rel(s));
  if (winners.empty()) {
    EXPECT_EQ(g_first_winner, -1);
  } else {
    EXPECT_TRUE(std::count(winners.begin(), winners.end(), g_first_winner)) << g_first_winner;
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(score().ID[i].ForeColor(), winners.size() == 1 && winners[0] == i ? 0xFFu : 0xFF00u) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Joins, JoiningMidHand,
                         ::testing::Values(JoinCase{"EarlyInTheHand", 7, 1, 9, 0},
                                           // the watched seat and the seat to its right have won
                                           JoinCase{"AfterTwoSeatsWonOnTheirDraw", 7, 1, 41, 2},
                                           // the seat to the watched one's left has won twice
                                           JoinCase{"AfterOneSeatWonTwiceOnItsDraw", 3, 0, 42, 2},
                                           // one seat has won, on a discard: its name red
                                           JoinCase{"AfterOneSeatWonOnADiscard", 3, 0, 20, 0}),
                         [](const ::testing::TestParamInfo<JoinCase>& i) { return std::string(i.param.name); });

// Follows the table until `until` holds, comparing the client with the server at every quiet
// point after a discard or a claim; returns the claim types seen, in order.
std::vector<int> Watching::Follow(const std::function<bool()>& until, int extra, size_t from, int joinedHead) {
  std::vector<int> claims;
  size_t compared = 0;
  for (int ms = 0; ms < 900000 && !until(); ms += 50) {
    Advance(50);
    if (!srv->Table()) continue;
    const auto& sent = srv->Table()->Sent();
    if (RecvFrameWaiting() || sent.size() == compared) continue;
    for (size_t i = compared; i < sent.size(); ++i)
      if (sent[i].bytes[3] == CMD_CLAIM) claims.push_back(sent[i].bytes[8] << 8 | sent[i].bytes[9]);
    compared = sent.size();
    // A prompt to the watched player changes nothing on the table, and the spectator never gets it.
    size_t lastAt = sent.size() - 1;
    while (lastAt > from && sent[lastAt].bytes[3] == CMD_ACTION_PROMPT) --lastAt;
    const auto& last = sent[lastAt];
    if (last.bytes[3] != CMD_DISCARD && last.bytes[3] != CMD_CLAIM) continue;
    const auto* start = Last(CMD_HAND_START, from);
    const auto* dice = start ? start : Last(CMD_BANKER_DICE, from);
    if (dice && last.hand != dice->hand) continue;
    if (!dice && joinedHead < 0) continue;
    const int head0 =
        dice ? ComputeWallEnds(Rel(BitToIndex(dice->bytes[6])), dice->bytes[9], dice->bytes[11]).head : joinedHead;
    SCOPED_TRACE("hand " + std::to_string(last.hand) + ", frame " + std::to_string(compared));
    ExpectAgrees(last.view, head0, start ? 0 : extra, RowStarts());
    if (::testing::Test::HasFailure()) break;
  }
  return claims;
}

// From the first deal on: two whole hands, with their claims, their hus, the end of the first
// and the start of the second.
TEST_F(Watching, ASpectatorFollowsWholeHandsFromTheDeal) {
  o.hands = 2;
  Watch(2, 0);
  const auto claims = Follow([this] { return srv->Finished(); }, 0);
  ASSERT_FALSE(HasFailure());
  EXPECT_TRUE(srv->Finished());
  EXPECT_EQ(ended, 0);
  std::string seen;
  for (int c : claims) seen += std::to_string(c) + " ";
  EXPECT_NE(std::count(claims.begin(), claims.end(), 8), 0) << seen;
  EXPECT_GE(std::count(claims.begin(), claims.end(), 128), 2) << seen;
  // The four seats sat where the server has them for both hands.
  EXPECT_EQ(custom[0].seat, 4);
}

// Joined through the snapshot, the spectator follows the rest of the hand.
TEST_F(Watching, ASpectatorJoiningMidHandFollowsItToItsEnd) {
  Watch(3, 12);
  const auto claims = Follow([this] { return srv->Finished(); }, 1);
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(g_snapshot_done, kTrue);
  EXPECT_TRUE(srv->Finished());
}

// A spectator joining in the middle of the first hand counts it as its first: the history and
// the archive name the hands 1 and 2, and each archived board is the one the settlement showed.
TEST_F(Watching, ASpectatorJoiningMidHandCountsThatHandAsItsFirst) {
  o.hands = 2;
  Watch(3, 12);
  std::vector<std::vector<testsupport::Lines>> boards;  // each settled hand's final lines as shown
  for (int ms = 0; ms < 900000 && boards.size() < 2; ms += 50) {
    Advance(50);
    if (HeroLoaded() && Hero().Num.ListCount() > int(boards.size())) boards.push_back(testsupport::BoardFinalLines());
  }
  ASSERT_EQ(boards.size(), 2u);
  EXPECT_EQ(g_snapshot_done, kTrue);
  EXPECT_NE(boards[0], boards[1]);
  EXPECT_EQ(testsupport::HistoryHands(), (std::vector<int>{1, 2}));
  EXPECT_EQ(testsupport::ArchivedHands(), (std::vector<int>{1, 2}));
  for (int16_t n = 1; n <= 2; ++n) EXPECT_EQ(testsupport::ArchivedFinalLines(n), boards[size_t(n - 1)]) << n;
  EXPECT_EQ(ended, 0);
}

// A spectator of the seated player, on the player's own table: the player is a silent socket of
// its own (the table plays for it), and the client joins in the middle of the first hand, is
// seated around the player and restored, and follows the hand to its end.
TEST_F(Watching, ASpectatorOfTheSeatedPlayerJoinsItsTableMidHand) {
  o.seed = 7;
  o.hands = 1;
  o.turnSecs = 2;
  o.robotDelayMs = 400;
  o.allowWatcher = true;
  uint16_t port = 0;
  QTcpSocket player;
  ASSERT_NO_FATAL_FAILURE(SeatPlayer(player, port));
  const auto discards = [this] {
    const auto* h = srv->Table() ? srv->Table()->Hand() : nullptr;
    int n = 0;
    if (h)
      for (const auto& sv : h->View().seats) n += int(sv.row.size());
    return n;
  };
  for (int t = 0; t < 600000 && discards() < 9; t += 50) Advance(50);
  ASSERT_GE(discards(), 9);
  const gamesrv::TableModel& hand = *srv->Table()->Hand();
  const size_t from = srv->Table()->Sent().size();

  Connect(port, 0);
  for (int t = 0; t < 60000 && !g_snapshot_done; t += 50) Advance(50);
  ASSERT_EQ(g_snapshot_done, kTrue);
  EXPECT_TRUE(srv->WatcherConnected());
  EXPECT_EQ(srv->Table()->PlayerSeat(), 0);
  EXPECT_EQ(custom[0].seat, 1);  // around the player at seat 0
  EXPECT_EQ(custom[2].seat, 4);
  EXPECT_EQ(MainForm().Nid[0].Caption(), "[川] bob");
  const int head0 = ComputeWallEnds(Rel(hand.Banker()), hand.Dice()[0], hand.Dice()[1]).head;
  Follow([this] { return srv->Finished(); }, 1, from, head0);
  ASSERT_FALSE(HasFailure());
  EXPECT_TRUE(srv->Finished());
  EXPECT_EQ(ended, 0);
  player.abort();
}

// A spectator has no ready clock and never continues: across the end of a hand and the start of
// the next, its board comes after the settlement (or still waits for its turn when the next hand
// starts first) and goes with the next hand's start; it does not come back over that hand.
class WatchingBoards : public Watching, public ::testing::WithParamInterface<double> {};

TEST_P(WatchingBoards, TheLastHandsBoardGoesWithTheNextHandsStart) {
  o.hands = 2;
  Watch(2, 0, GetParam());
  const auto boardOpen = [] { return scoreLoaded() && score().form.Visible(); };
  bool boardAfterTheFirst = false;  // open, or waiting in the display, after the first settlement
  int ticksInTheSecond = 0, openInTheSecond = 0;
  for (int ms = 0; ms < 900000 && !srv->Finished(); ms += 50) {
    Advance(50);
    if (g_hand_no == 1 && !g_in_game_flg) boardAfterTheFirst = boardAfterTheFirst || boardOpen() || g_score_pending;
    if (g_hand_no == 2 && g_in_game_flg) {
      ++ticksInTheSecond;
      openInTheSecond += boardOpen() || (HeroLoaded() && Hero().form.Visible());
    }
  }
  ASSERT_TRUE(srv->Finished());
  EXPECT_TRUE(boardAfterTheFirst);
  EXPECT_GT(ticksInTheSecond, 100);
  EXPECT_EQ(openInTheSecond, 0);
  // The second hand's own board comes after its settlement.
  for (int ms = 0; ms < 5000 && !boardOpen(); ms += 50) Advance(50);
  EXPECT_TRUE(boardOpen());
}

INSTANTIATE_TEST_SUITE_P(BothScales, WatchingBoards, ::testing::Values(1.0, 0.78125),
                         [](const auto& p) { return p.param < 1 ? "Small" : "Full"; });

// After a hand with props results the spectator of the seated player shows each seat's balance as
// the player's table does, the box gold included, and as the table keeps it; whether its own
// client may run the props plug-in or not, it counts that gold once, and a loss beyond a seat's
// coins leaves none before the gold. The player's purchase of cigarettes, ordered with the hand's
// results and paid once the player asks for the next hand, comes off the watched seat's balance
// too, without the player's notice; the hand's board starts from the coins the hand started with.
struct SpectatorGoldCase {
  const char* name;
  bool props;  // the spectator's lobby allows the props plug-in
  int64_t startCoins;
};

class SpectatorBoxGold : public Watching, public ::testing::WithParamInterface<SpectatorGoldCase> {};

TEST_P(SpectatorBoxGold, ItsBalancesCountTheBoxGoldAndAPurchaseAsThePlayersTableDoes) {
  const bool props = GetParam().props;
  o.seed = 7;  // the player, played for by the table, loses 36 units
  o.hands = 1;
  o.turnSecs = 2;
  o.robotDelayMs = 400;
  o.allowWatcher = true;
  o.propsEvery = 1;
  o.prizes = true;
  o.startCoins = GetParam().startCoins;
  uint16_t port = 0;
  QTcpSocket player;
  ASSERT_NO_FATAL_FAILURE(SeatPlayer(player, port));
  for (int t = 0; t < 60000 && !(srv->Table() && srv->Table()->Hand()); t += 50) Advance(50);

  // The spectator's program folder, with our plug-in when the lobby allows props.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  platform::SetAppPath(dir.path().toStdString());
  if (props) {
    const std::filesystem::path tools = std::filesystem::path(dir.path().toStdString()) / "plugin" / "tools";
    std::filesystem::create_directories(tools);
    std::filesystem::create_symlink(MJ_OUR_PROPS, tools / "PropDll.so");
    g_prop_param1 = 1;
    g_prop_user = "guest1";
  }
  Connect(port, 0);
  InstallRewardsEvents();
  for (int t = 0; t < 3600 * 1000 && !srv->Finished(); t += 50) Advance(50);
  ASSERT_TRUE(srv->Finished());
  constexpr int32_t kBought = 3;
  // The player's frames go out as written: on the virtual clock no real time passes for the
  // server's delayed acknowledgement, so a second frame held back for it would wait until the
  // server writes to the player again.
  player.setSocketOption(QAbstractSocket::LowDelayOption, 1);
  const auto send = [&player](const Frame& f) {
    player.write(reinterpret_cast<const char*>(f.data()), qint64(kFrameSize));
  };
  send(FrameWriter().cmd(CMD_ITEM_OP).u8(16, 2).u32le(17, gamesrv::kCigarettes).u32le(21, kBought).frame());
  for (int t = 0; t < 5000; t += 50) Advance(50);
  send(FrameWriter().cmd(CMD_HAND_END).value(3, 1).frame());  // the player asks for the next hand
  for (int t = 0; t < 20000; t += 50) Advance(50);            // the spectator takes the frames still waiting
  ASSERT_EQ(g_snapshot_done, kTrue);
  EXPECT_EQ(g_prop_state, props ? 2 : -1);
  ASSERT_TRUE(HeroLoaded());
  ASSERT_EQ(Hero().Num.ListCount(), 1) << "the hand was not settled";

  const auto& sent = srv->Table()->Sent();
  const auto results =
      std::find_if(sent.begin(), sent.end(), [](const auto& f) { return f.bytes[3] == CMD_PROP_SCORE; });
  ASSERT_NE(results, sent.end());
  const gamesrv::HandSummary& h = srv->Table()->Summaries()[0];
  int golds = 0;
  for (int s = 0; s < 4; ++s) {
    SCOPED_TRACE("seat " + std::to_string(s));
    const int64_t gold = FrameReader(results->bytes).i32le(16 + 4 * size_t(s));
    golds += gold != 0;
    const int64_t price = s == 0 ? kBought * gamesrv::kCigarettePrice : 0;
    const int64_t coins = std::max<int64_t>(0, o.startCoins + h.units[size_t(s)] * o.base) + gold - price;
    EXPECT_EQ(Detail[size_t(Rel(s))].ucoin, double(coins));
    EXPECT_EQ(MainForm().Cash[Rel(s)].Caption(), std::to_string(coins) + "金币");
    EXPECT_EQ(srv->Table()->Players()[size_t(s)].coins, coins);
    EXPECT_EQ(testsupport::ListLines(score().State[Rel(s)]).front(), "初始：" + std::to_string(o.startCoins) + "金币");
  }
  EXPECT_EQ(golds, 2);  // the watched seat's and the next one's
  for (const std::string& line : testsupport::ListLines(Talk().Text1))
    EXPECT_EQ(line.find("购买"), std::string::npos) << line;
  EXPECT_EQ(ended, 0);
  player.abort();
}

INSTANTIATE_TEST_SUITE_P(Watching, SpectatorBoxGold,
                         ::testing::Values(SpectatorGoldCase{"WithoutProps", false, 10000},
                                           SpectatorGoldCase{"PropsAllowed", true, 10000},
                                           SpectatorGoldCase{"WithoutPropsALossDownTo0", false, 3000},
                                           SpectatorGoldCase{"PropsAllowedALossDownTo0", true, 3000}),
                         [](const auto& p) { return std::string(p.param.name); });

// Against the scripted server: a player leaving ends watching with its message.
class WatchLeave : public handtable::HandServerTest {};

TEST_F(WatchLeave, APlayerLeavingEndsWatching) {
  g_watch_flg = kTrue;
  std::string shown;
  platform::SetMsgBoxHandler([&](const std::string& text, int, const std::string&) {
    shown = text;
    return 1;
  });
  FrameWriter w;
  w.cmd(CMD_PLAYER_LEAVE).gbk(16, "bob", 16);
  Send(w.frame());
  platform::SetMsgBoxHandler(nullptr);
  EXPECT_EQ(shown, "有用户退出，旁观结束！");
  EXPECT_EQ(ended, 1);
}

}  // namespace
