// The practice table on the virtual clock: a client that answers by frames plays whole hands
// and its view, built from the frames alone, matches the table after every frame; a client that
// never answers is played for by the table's own timeouts, over a real socket, with the frame log.
#include <gtest/gtest.h>

#include <QTcpSocket>
#include <algorithm>
#include <deque>
#include <fstream>

#include "gamesrv/practice_server.h"
#include "gamesrv/practice_table.h"
#include "gamesrv/prize_channel.h"
#include "platform/clock.h"
#include "tools/tile_text.h"
#include "wire/commands.h"
#include "wire/frame_reader.h"
#include "wire/frame_writer.h"

using namespace gamesrv;
using platform::vclock::Advance;

namespace {

int SeatOf(uint8_t bit) {
  for (int s = 0; s < 4; ++s)
    if (bit == (1 << s)) return s;
  return -1;
}

void Remove(std::vector<Tile>& v, Tile t, int n = 1) {
  for (int i = 0; i < n; ++i) {
    auto it = std::find(v.begin(), v.end(), t);
    if (it != v.end()) v.erase(it);
  }
}

// A client that knows only what the frames tell it, answers like a player (exchange, discards,
// claims, wins, kongs, ready), and checks its view against the table after every frame.
struct MirrorClient {
  int me = 0;
  std::vector<Tile> own;
  std::vector<Tile> pengs;  // own pengs, for an added kong
  std::array<int, 4> count{};
  std::deque<Frame> answers;
  int seatResults = 0;
  int mismatches = 0;
  std::string firstMismatch;
  uint8_t turn = 0;

  static Frame Out(int cmd, int seat, uint8_t turnId, std::array<int16_t, 4> v) {
    FrameWriter w;
    w.cmd(uint16_t(cmd)).seat(uint8_t(1 << seat)).turn(turnId);
    for (int i = 0; i < 4; ++i) w.value(i, v[size_t(i)]);
    return w.frame();
  }
  void Claim(uint8_t op, Tile t) {
    int16_t code = int16_t(t ? (t | 0x2000) : 0);
    if (op == kOpAddedKong || op == kOpHu) answers.push_back(Out(CMD_CLAIM, me, turn, {int16_t(op), 0, 0, code}));
    else answers.push_back(Out(CMD_CLAIM, me, turn, {int16_t(op), code, code, code}));
  }

  void OnFrame(const Frame& f, const TableView& view) {
    FrameReader r(f);
    int s = SeatOf(r.u8(6));
    Tile v3 = r.u8(15);
    switch (r.u8(3)) {
      case CMD_DEAL:
        own.clear();
        pengs.clear();
        for (size_t i = 0; i < 12; ++i) own.push_back(Tile(r.u8(17 + 2 * i) * 16 + r.u8(16 + 2 * i)));
        count = {12, 12, 12, 12};
        break;
      case CMD_DRAW:
        ++count[size_t(s)];
        if (s == me) own.push_back(v3);
        break;
      case CMD_DISCARD:
        --count[size_t(s)];
        if (s == me) Remove(own, v3);
        break;
      case CMD_EXCHANGE_THREE:
        if (r.u8(11) == 1) {
          for (size_t i = 0; i < 3; ++i) Remove(own, r.u8(19 + i));
          for (size_t i = 0; i < 3; ++i) own.push_back(r.u8(16 + i));
        } else {
          Exchange();
        }
        break;
      case CMD_CLAIM: {
        int taken = 0;
        uint8_t op = r.u8(9);
        if (op == kOpPeng) taken = 2;
        if (op == kOpExposedKong) taken = 3;
        if (op == kOpConcealedKong) taken = 4;
        if (op == kOpAddedKong) taken = 1;
        if (op == kOpHu && count[size_t(s)] % 3 == 2) taken = 1;  // self-drawn: the tile leaves the hand
        Tile t = op == kOpHu ? r.u8(16) : v3;
        count[size_t(s)] -= taken;
        if (s == me) {
          Remove(own, t, taken);
          if (op == kOpPeng) pengs.push_back(t);
        }
        break;
      }
      case CMD_ACTION_PROMPT:
        if (s == me) Answer(r.u8(9), r.u8(7));
        break;
      case CMD_SEAT_RESULT:
        if (++seatResults % 4 == 0) answers.push_back(Out(CMD_HAND_END, me, 0, {0, 0, 0, 1}));
        break;
      default: return;  // frames outside the hand change nothing the view holds
    }
    std::vector<Tile> sorted = own;
    std::sort(sorted.begin(), sorted.end());
    bool same = sorted == view.seats[size_t(me)].concealed;
    for (size_t k = 0; k < 4; ++k) same = same && size_t(count[k]) == view.seats[k].concealed.size();
    if (!same && mismatches++ == 0) {
      firstMismatch = DescribeFrame(f, false) + ": client " + TileNames(sorted) + ", table " +
                      TileNames(view.seats[size_t(me)].concealed);
    }
  }

  void Exchange() {
    Counts c = CountTiles(own);
    int best = 0, fewest = 99;
    for (int suit : kSuitBits) {
      int n = 0;
      for (int k = 0; k < 9; ++k) n += c[size_t(SuitIndex(suit) * 9 + k)];
      if (n >= 3 && n < fewest) best = suit, fewest = n;
    }
    FrameWriter w;
    w.cmd(CMD_EXCHANGE_THREE).seat(uint8_t(1 << me)).value(1, 1);
    size_t i = 0;
    for (Tile t : own)
      if (SuitOf(t) == best && i < 3) w.u8(16 + i++, t);
    answers.push_back(w.frame());
  }

  void Answer(uint8_t mask, uint8_t turnId) {
    turn = turnId;
    if (count[size_t(me)] % 3 == 2) {
      if (mask & kOpHu) return Claim(kOpHu, 0);
      Counts c = CountTiles(own);
      if (mask & kOpConcealedKong)
        for (int k = 0; k < kKinds; ++k)
          if (c[size_t(k)] == 4) return Claim(kOpConcealedKong, TileOfKind(k));
      if (mask & kOpAddedKong)
        for (Tile p : pengs)
          if (c[size_t(KindOf(p))]) return Claim(kOpAddedKong, p);
      if (mask) Claim(kOpPass, 0);  // pass first, as the client does, then discard what was drawn
      answers.push_back(Out(CMD_DISCARD, me, turnId, {0, 0, 0, int16_t(own.back() | 0x4000)}));
      return;
    }
    if (mask & kOpHu) return Claim(kOpHu, 0);
    if (mask & kOpExposedKong) return Claim(kOpExposedKong, lastDiscard);
    if (mask & kOpPeng) return Claim(kOpPeng, lastDiscard);
    Claim(kOpPass, 0);
  }
  Tile lastDiscard = 0;
};

struct Counted {
  int timeouts = 0, refused = 0, replaced = 0;
};
Counted Count(const std::vector<std::string>& lines) {
  Counted c;
  for (const auto& l : lines) {
    c.timeouts += l.find("-- timeout") != std::string::npos;
    c.refused += l.find("refused") != std::string::npos;
    c.replaced += l.find("replaced by") != std::string::npos;
  }
  return c;
}

// A table whose frames to the client are kept in order, beside its log.
struct RecordedTable {
  explicit RecordedTable(const PracticeOptions& o)
      : table(
            o,
            [this](const Frame& f) {
              sent.push_back(f);
              return true;
            },
            &log) {}
  FrameLog log;
  std::vector<Frame> sent;
  PracticeTable table;
};

TEST(PracticeTableTest, AClientAnsweringByFramesSeesWhatTheTableHolds) {
  for (int seat : {0, 2}) {
    SCOPED_TRACE("client at seat " + std::to_string(seat));
    PracticeOptions o;
    o.seed = 11;
    o.hands = 3;
    o.playerSeat = seat;
    o.robotDelayMs = 300;
    FrameLog log;
    MirrorClient client;
    client.me = seat;
    PracticeTable* tp = nullptr;
    PracticeTable table(
        o,
        [&](const Frame& f) {
          if (f[3] == CMD_DISCARD) client.lastDiscard = f[15];
          client.OnFrame(f, tp->Sent().back().view);
          return true;
        },
        &log);
    tp = &table;
    table.Seat("alice");
    for (int step = 0; step < 20000 && !table.Finished(); ++step) {
      Advance(100);
      while (!client.answers.empty()) {
        Frame f = client.answers.front();
        client.answers.pop_front();
        log.Received(f);
        table.OnClientFrame(f);
      }
    }
    ASSERT_TRUE(table.Finished());
    EXPECT_EQ(table.HandsPlayed(), 3);
    EXPECT_EQ(client.mismatches, 0) << client.firstMismatch;
    Counted c = Count(log.Lines());
    EXPECT_EQ(c.timeouts, 0);  // the client answered every prompt in time
    EXPECT_EQ(c.refused, 0);   // with the right turn ids and operations
    for (const auto& l : log.Lines())
      if (l.find("refused") != std::string::npos) ADD_FAILURE() << l;
    int wins = 0;
    for (const auto& h : table.Summaries()) wins += h.wins;
    EXPECT_GT(wins, 0);
  }
}

TEST(PracticeTableTest, BadFramesAreRefusedWithANote) {
  PracticeOptions o;
  o.seed = 4;
  o.robotDelayMs = 300;
  RecordedTable recorded(o);
  FrameLog& log = recorded.log;
  std::vector<Frame>& sent = recorded.sent;
  PracticeTable& table = recorded.table;
  table.Seat("alice");
  auto notes = [&] {
    std::string all;
    for (const auto& l : log.Lines()) all += l + "\n";
    return all;
  };
  auto send = [&](int cmd, uint8_t turnId, std::array<int16_t, 4> v, std::vector<uint8_t> payload = {}) {
    FrameWriter w;
    w.cmd(uint16_t(cmd)).seat(1).turn(turnId);
    for (int i = 0; i < 4; ++i) w.value(i, v[size_t(i)]);
    w.bytes(16, payload);
    table.OnClientFrame(w.frame());
  };
  send(CMD_DISCARD, 0, {0, 0, 0, 0x4021});
  EXPECT_NE(notes().find("discard refused: not the client's turn"), std::string::npos);

  // Into the exchange: tiles the client does not hold are replaced by the table's own choice.
  for (int i = 0; i < 200 && !table.Hand(); ++i) Advance(100);
  ASSERT_NE(table.Hand(), nullptr);
  ASSERT_EQ(table.Hand()->phase(), TableModel::Phase::kExchange);
  Tile absent = 0;
  const auto& hand = table.Hand()->Seat(0).concealed;
  for (int k = 0; k < kKinds && !absent; ++k)
    if (std::find(hand.begin(), hand.end(), TileOfKind(k)) == hand.end()) absent = TileOfKind(k);
  send(CMD_EXCHANGE_THREE, 0, {0, 1, 0, 0}, {absent, absent, absent});
  EXPECT_NE(notes().find("refused (not in hand); the table gives"), std::string::npos);
  EXPECT_TRUE(table.Hand()->HasExchanged(0));
  send(CMD_HAND_END, 0, {0, 0, 0, 1});
  EXPECT_NE(notes().find("ready refused: no hand is over"), std::string::npos);

  // A claim or discard that carries another turn id than the open prompt's is dropped.
  for (int i = 0; i < 600; ++i) {
    Advance(100);
    auto* m = table.Hand();
    if ((m->phase() == TableModel::Phase::kTurn && m->TurnSeat() == 0) || m->AwaitingClaim(0)) break;
  }
  auto* m = table.Hand();
  ASSERT_TRUE((m->phase() == TableModel::Phase::kTurn && m->TurnSeat() == 0) || m->AwaitingClaim(0));
  uint8_t turnId = 0;
  for (auto it = sent.rbegin(); it != sent.rend(); ++it)
    if ((*it)[3] == CMD_ACTION_PROMPT) {
      turnId = (*it)[7];
      break;
    }
  ASSERT_NE(turnId, 0);
  uint64_t decision = m->Decision();
  send(CMD_CLAIM, uint8_t(turnId + 1), {1, 0, 0, 0});
  send(CMD_DISCARD, uint8_t(turnId + 1), {0, 0, 0, 0x4021});
  EXPECT_NE(notes().find("refused: turn id " + std::to_string(turnId + 1)), std::string::npos);
  EXPECT_EQ(m->Decision(), decision);  // nothing happened
  // An operation that was not offered: on a claim it counts as a pass; on the own turn nothing.
  int before = Count(log.Lines()).refused;
  send(CMD_CLAIM, turnId, {kOpConcealedKong, 0, 0, 0x2011});
  EXPECT_EQ(Count(log.Lines()).refused, before + 1);
}

// After the exchange a system line tells the player the suit the table counts as missing; a tile
// the player discards while still holding that suit is the tile that leaves (the suit bars only a
// win), and so is any other the player picks.
TEST(PracticeTableTest, TheMissingSuitIsToldAndADiscardOutsideItIsKept) {
  PracticeOptions o;
  o.seed = 5;
  o.robotDelayMs = 300;
  RecordedTable recorded(o);
  std::vector<Frame>& sent = recorded.sent;
  PracticeTable& table = recorded.table;
  table.Seat("alice");
  const auto isMissing = [&](Tile t) { return SuitOf(t) == table.Hand()->Seat(0).missingSuit; };
  int kept = 0, discards = 0;
  for (int i = 0; i < 20000 && !table.Finished(); ++i) {
    Advance(100);
    const TableModel* m = table.Hand();
    if (!m || m->phase() != TableModel::Phase::kTurn || m->TurnSeat() != 0) continue;
    auto prompt = std::find_if(sent.rbegin(), sent.rend(), [](const Frame& f) { return f[3] == CMD_ACTION_PROMPT; });
    ASSERT_NE(prompt, sent.rend());
    // Outside the missing suit while the hand still holds some of it; else the first tile held
    // (after a win the client gives up the tile drawn, as its hand is fixed).
    const std::vector<Tile> hand = m->Seat(0).concealed;
    const bool holdsMissing = std::any_of(hand.begin(), hand.end(), isMissing);
    const auto other = std::find_if_not(hand.begin(), hand.end(), isMissing);
    Tile pick = holdsMissing && other != hand.end() ? *other : hand.front();
    if (m->Seat(0).Won()) pick = m->Seat(0).drawn;
    const size_t before = sent.size();
    table.OnClientFrame(MirrorClient::Out(CMD_DISCARD, 0, (*prompt)[7], {0, 1, 0, int16_t(pick | 0x4000)}));
    auto out =
        std::find_if(sent.begin() + long(before), sent.end(), [](const Frame& f) { return f[3] == CMD_DISCARD; });
    ASSERT_NE(out, sent.end()) << "no discard after the client's";
    EXPECT_EQ((*out)[6], 1);
    EXPECT_EQ(TileName((*out)[15]), TileName(pick));
    ++discards;
    kept += holdsMissing && !isMissing(pick);
  }
  ASSERT_TRUE(table.Finished());
  EXPECT_GT(discards, 3);
  EXPECT_GT(kept, 0) << "the seed never let the client hold its missing suit on its turn";
  for (const auto& l : recorded.log.Lines()) EXPECT_EQ(l.find("replaced"), std::string::npos) << l;

  // The line: after the exchange's result, before anything asks the player to discard.
  const auto at = [&](auto pred) { return size_t(std::find_if(sent.begin(), sent.end(), pred) - sent.begin()); };
  const size_t result = at([](const Frame& f) { return f[3] == CMD_EXCHANGE_THREE && f[11] == 1; });
  const size_t line = at([](const Frame& f) { return f[3] == CMD_BROADCAST; });
  ASSERT_LT(result, sent.size());
  ASSERT_LT(line, sent.size());
  EXPECT_GT(line, result);
  for (size_t k = result; k < line; ++k) EXPECT_NE(sent[k][3], CMD_ACTION_PROMPT);
  const int suit = table.Hand()->Seat(0).missingSuit;
  const std::string name = suit == kBamboo ? "条" : suit == kCharacters ? "万" : "筒";
  const std::string text = FrameReader(sent[line]).gbk(18, kFrameSize - 18);
  EXPECT_NE(text.find("您缺" + name), std::string::npos) << text;
  EXPECT_EQ(FrameReader(sent[line]).u16le(16), 2) << "not a plain system line";
}

// A client on a real socket that never answers: the table's own clock plays its exchange,
// discards, passes and readies it, hand after hand, and logs every frame.
TEST(PracticeServerTest, TheTablePlaysForASilentClientAndLogsEveryFrame) {
  PracticeOptions o;
  o.seed = 3;
  o.hands = 2;
  o.turnSecs = 3;
  o.robotDelayMs = 200;
  PracticeServer srv(o);
  std::string path = "/tmp/practice-frames-scratch.log";
  ASSERT_TRUE(srv.OpenLog(path));
  uint16_t port = srv.Listen();
  ASSERT_NE(port, 0);

  QTcpSocket sock;
  std::vector<uint8_t> got;
  QObject::connect(&sock, &QTcpSocket::readyRead, [&] {
    QByteArray b = sock.readAll();
    got.insert(got.end(), b.begin(), b.end());
  });
  sock.connectToHost("127.0.0.1", port);
  Advance(50);
  ASSERT_EQ(sock.state(), QAbstractSocket::ConnectedState);
  FrameWriter login;
  login.cmd(CMD_LOGIN).u8(14, 1).bytes(16, {'a', 'l', 'i', 'c', 'e'});
  sock.write(reinterpret_cast<const char*>(login.frame().data()), qint64(kFrameSize));
  for (int i = 0; i < 4000 && !srv.Finished(); ++i) Advance(500);
  Advance(500);
  ASSERT_TRUE(srv.Finished());
  PracticeTable* table = srv.Table();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->HandsPlayed(), 2);

  // Every frame arrived whole and in order.
  ASSERT_EQ(got.size(), table->Sent().size() * kFrameSize);
  for (size_t i = 0; i < table->Sent().size(); ++i)
    ASSERT_TRUE(
        std::equal(table->Sent()[i].bytes.begin(), table->Sent()[i].bytes.end(), got.begin() + long(i * kFrameSize)))
        << "frame " << i;
  // The opening: login reply, four seat names, four profiles.
  std::vector<int> head;
  for (size_t i = 0; i < 9; ++i) head.push_back(table->Sent()[i].bytes[3]);
  EXPECT_EQ(head, (std::vector<int>{CMD_LOGIN, 3, 3, 3, 3, 20, 20, 20, 20}));

  Counted c = Count(srv.Log().Lines());
  EXPECT_GT(c.timeouts, 10);  // exchange, discards, passes and the ready between hands
  EXPECT_EQ(c.refused, 0);
  bool readied = false;
  for (const auto& l : srv.Log().Lines())
    readied = readied || l.find("timeout: the client did not ask") != std::string::npos;
  EXPECT_TRUE(readied);

  // The log file holds the same lines: every frame both ways by name, one line each.
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  EXPECT_EQ(lines, srv.Log().Lines());
  size_t framesLogged = 0;
  for (const auto& l : lines) framesLogged += l.find(" S> CMD_") != std::string::npos;
  EXPECT_EQ(framesLogged, table->Sent().size());
  EXPECT_NE(std::find_if(
                lines.begin(), lines.end(),
                [](const std::string& l) { return l.find("C> CMD_LOGIN seat=0 account=alice") != std::string::npos; }),
            lines.end());
  sock.abort();
}

}  // namespace

namespace {

// A held seat: the key goes out in the seat-change case after seating, every frame carries the
// table's token, and a reconnect frame is answered only when both come back; while the client is
// away the table waits. An accepted one restores the hand with banker and dice and four snapshots.
TEST(PracticeTableTest, AHeldSeatTakesBackOnlyTheRightTokenAndKey) {
  PracticeOptions o;
  o.seed = 4;
  o.robotDelayMs = 300;
  o.holdSeat = true;
  RecordedTable recorded(o);
  std::vector<Frame>& sent = recorded.sent;
  PracticeTable& table = recorded.table;
  table.Seat("alice");
  const auto key = std::find_if(sent.begin(), sent.end(), [](const Frame& f) { return f[3] == CMD_HAND_END; });
  ASSERT_NE(key, sent.end());
  EXPECT_EQ((*key)[15], 2);
  EXPECT_EQ(std::vector<uint8_t>(key->begin() + 268, key->end()),
            std::vector<uint8_t>(o.reconnectKey.begin(), o.reconnectKey.end()));
  EXPECT_GE(o.reconnectKey[3], 0x80) << "the key's top byte is the one a signed reading gets wrong";
  for (int i = 0; i < 400 && !(table.Hand() && table.Hand()->phase() == TableModel::Phase::kTurn); ++i) Advance(100);
  ASSERT_NE(table.Hand(), nullptr);

  table.ClientGone();
  const size_t atDrop = sent.size();
  Advance(60000);
  EXPECT_EQ(sent.size(), atDrop) << "the table went on without the client";

  Frame rec = FrameWriter().cmd(CMD_RECONNECT).frame();
  rec[260] = sent.back()[260];
  rec[261] = sent.back()[261];
  std::copy(o.reconnectKey.begin(), o.reconnectKey.end(), rec.begin() + 268);
  struct Case {
    const char* name;
    size_t byte;
  };
  for (const Case& c : {Case{"token", 261}, Case{"key", 271}}) {
    SCOPED_TRACE(c.name);
    Frame bad = rec;
    bad[c.byte] ^= 0x40;
    const size_t before = sent.size();
    EXPECT_FALSE(table.Rejoin(bad));
    ASSERT_EQ(sent.size(), before + 1);
    EXPECT_EQ(sent.back()[3], CMD_RECONNECT_REPLY);
    EXPECT_NE(sent.back()[15], 1);
    EXPECT_TRUE(table.Absent());
  }
  const size_t before = sent.size();
  EXPECT_TRUE(table.Rejoin(rec));
  EXPECT_FALSE(table.Absent());
  ASSERT_GE(sent.size(), before + 6);
  std::vector<int> cmds;
  for (size_t i = before; i < before + 6; ++i) cmds.push_back(sent[i][3]);
  EXPECT_EQ(cmds, (std::vector<int>{CMD_RECONNECT_REPLY, CMD_BANKER_DICE, CMD_TABLE_SNAPSHOT, CMD_TABLE_SNAPSHOT,
                                    CMD_TABLE_SNAPSHOT, CMD_TABLE_SNAPSHOT}));
  EXPECT_EQ(sent[before][15], 1);
  EXPECT_FALSE(table.Rejoin(rec)) << "no seat is waiting any more";
}

}  // namespace

namespace {

// A spectator of the client's seat joining mid-hand: it is seated by profiles and restored by
// banker and dice and the snapshots, then shares the client's frames, except those for the
// player alone: prompts, the exchange, the reconnect key and reply, and the restore after the
// client's own return.
TEST(PracticeTableTest, ASpectatorOfTheClientsSeatSharesTheTableButNotThePlayersOwnFrames) {
  PracticeOptions o;
  o.seed = 4;
  o.robotDelayMs = 300;
  o.holdSeat = true;
  RecordedTable recorded(o);
  std::vector<Frame>& sent = recorded.sent;
  PracticeTable& table = recorded.table;
  table.Seat("alice");
  const auto discards = [&] {
    int n = 0;
    for (const Frame& f : sent) n += f[3] == CMD_DISCARD;
    return n;
  };
  for (int i = 0; i < 2000 && discards() < 6; ++i) Advance(100);
  ASSERT_GE(discards(), 6);

  std::vector<Frame> seen;
  table.AddWatcher([&](const Frame& f) {
    seen.push_back(f);
    return true;
  });
  std::vector<int> head;
  for (const Frame& f : seen) head.push_back(f[3] == CMD_PLAYER_INFO ? 100 + f[6] : f[3]);
  EXPECT_EQ(head, (std::vector<int>{CMD_LOGIN, CMD_BANKER_DICE, 101, 102, 104, 108, CMD_TABLE_SNAPSHOT,
                                    CMD_TABLE_SNAPSHOT, CMD_TABLE_SNAPSHOT, CMD_TABLE_SNAPSHOT}));
  const size_t joinedAt = sent.size(), headSize = seen.size();

  // The client drops and comes back meanwhile.
  for (int i = 0; i < 300 && discards() < 10; ++i) Advance(100);
  table.ClientGone();
  Frame rec = FrameWriter().cmd(CMD_RECONNECT).frame();
  rec[260] = sent.back()[260];
  rec[261] = sent.back()[261];
  std::copy(o.reconnectKey.begin(), o.reconnectKey.end(), rec.begin() + 268);
  const size_t restoreAt = sent.size();
  ASSERT_TRUE(table.Rejoin(rec));
  const size_t restoreEnd = restoreAt + 6;  // reply, banker and dice, four snapshots
  for (int i = 0; i < 6000 && table.HandsPlayed() < 1; ++i) Advance(100);
  ASSERT_EQ(table.HandsPlayed(), 1);

  std::vector<Frame> want;
  int prompts = 0;
  for (size_t i = joinedAt; i < sent.size(); ++i) {
    const Frame& f = sent[i];
    const bool mine = f[3] == CMD_ACTION_PROMPT || f[3] == CMD_EXCHANGE_THREE || f[3] == CMD_RECONNECT_REPLY;
    prompts += f[3] == CMD_ACTION_PROMPT;
    if (!mine && (i < restoreAt || i >= restoreEnd)) want.push_back(f);
  }
  EXPECT_GT(prompts, 0);
  EXPECT_EQ(std::vector<Frame>(seen.begin() + long(headSize), seen.end()), want);

  // Gone, it gets nothing more.
  table.RemoveWatcher();
  const size_t before = seen.size();
  for (int i = 0; i < 100; ++i) Advance(100);
  EXPECT_EQ(seen.size(), before);
  EXPECT_GT(sent.size(), restoreEnd);
}

}  // namespace

namespace {

// Frames arriving on a socket, whole.
struct FrameSocket {
  QTcpSocket sock;
  std::vector<uint8_t> bytes;
  FrameSocket() {
    QObject::connect(&sock, &QTcpSocket::readyRead, [this] {
      QByteArray b = sock.readAll();
      bytes.insert(bytes.end(), b.begin(), b.end());
    });
  }
  void Send(const Frame& f) { sock.write(reinterpret_cast<const char*>(f.data()), qint64(kFrameSize)); }
  std::vector<Frame> Frames() const {
    std::vector<Frame> out(bytes.size() / kFrameSize);
    for (size_t i = 0; i < out.size(); ++i)
      std::copy_n(bytes.begin() + long(i * kFrameSize), kFrameSize, out[i].begin());
    return out;
  }
  int Count(int cmd) const {
    int n = 0;
    for (const Frame& f : Frames()) n += f[3] == cmd;
    return n;
  }
};

// A client logged in with this account. Its frames go out as written: on the virtual clock no
// real time passes for the server's delayed acknowledgement, so a frame held back for it would
// wait until the server writes.
void LogIn(FrameSocket& s, uint16_t port, const std::vector<uint8_t>& account) {
  s.sock.connectToHost("127.0.0.1", port);
  Advance(50);
  ASSERT_EQ(s.sock.state(), QAbstractSocket::ConnectedState);
  s.sock.setSocketOption(QAbstractSocket::LowDelayOption, 1);
  FrameWriter login;
  login.cmd(CMD_LOGIN).u8(14, 1).bytes(16, account);
  s.Send(login.frame());
  Advance(500);
}

// The goods and coin frames among those from `from` on: 86 "86 goods:count", 91 "91 -amount
// notice" (a loss; "+" a gain), 93 "93 text".
std::vector<std::string> GoodsAndCoins(const FrameSocket& s, size_t from) {
  std::vector<std::string> out;
  const std::vector<Frame> frames = s.Frames();
  for (size_t i = from; i < frames.size(); ++i) {
    const FrameReader r(frames[i]);
    switch (frames[i][3]) {
      case CMD_GOODS_COUNT:
        out.push_back("86 " + std::to_string(r.u16le(16)) + ":" + std::to_string(r.i32le(18)));
        break;
      case 91:
        out.push_back("91 " + std::string(r.u8(16) ? "-" : "+") + std::to_string(r.i64le(17)) + " " + r.gbk(25, 231));
        break;
      case 92: out.push_back("92"); break;
      case CMD_ITEM_OP: out.push_back("93 " + r.gbk(16, 240)); break;
      default: break;
    }
  }
  return out;
}

// The prize channel keeps the player's cigarettes, and the table the coins they are bought with:
// a purchase is paid from the balance (the player told by a coin change with its notice, a
// spectator of the seat by one without) and the new count goes back; one the balance cannot pay,
// up to the last coin (the table keeps no reserve), is refused with a line on the strip and
// changes nothing. An order sent with a hand's results, as the client sends one made during the
// hand, waits until the player asks for the next hand (the client settles a hand with box gold
// only after its box stage), and is then paid, or refused, from the balance the hand left. The
// balances the table sends afterwards count the payments.
TEST(PracticeServerTest, APurchaseIsPaidFromTheBalanceTheTableKeeps) {
  PracticeOptions o;
  o.seed = 2;  // the player (played for by the table) loses 5 units in the first hand, 10 in the second
  o.hands = 0;
  o.prizes = true;
  o.allowWatcher = true;
  o.propsEvery = 1;  // box gold for the player: 437 in the first hand, 574 in the second
  PracticeServer srv(o);
  const uint16_t port = srv.Listen();
  ASSERT_NE(port, 0);
  FrameSocket player, spectator;
  ASSERT_NO_FATAL_FAILURE(LogIn(player, port, {'a', 'l', 'i', 'c', 'e'}));
  ASSERT_NO_FATAL_FAILURE(LogIn(spectator, port, {'g', 'u', 'e', 's', 't'}));
  ASSERT_TRUE(srv.WatcherConnected());
  ASSERT_EQ(player.Count(CMD_GOODS_LIST), 1);
  const auto coins = [&] { return srv.Table()->Players()[0].coins; };
  ASSERT_EQ(coins(), o.startCoins);

  enum class When {
    kBetweenHands,      // sent at once, no hand in play
    kWithHandsResults,  // sent once the next hand's results are in; the player's ready follows
  };
  struct Case {
    const char* name;
    When when;
    uint8_t op;  // 2 buy, 3 stake
    int32_t count;
    std::vector<std::string> player, spectator;  // what each is sent
    int64_t left;                                // the balance after it
  };
  const When now = When::kBetweenHands, withResults = When::kWithHandsResults;
  const Case cases[] = {
      {"a purchase", now, 2, 5, {"91 -500 您成功购买5根香烟，花费%d金币！", "86 3:25"}, {"91 -500 "}, 9500},
      {"beyond the balance", now, 2, 96, {"93 您的金币不足，购买96根香烟未能成交！"}, {}, 9500},
      {"nothing", now, 2, 0, {}, {}, 9500},
      {"a stake, which changes no count", now, 3, 4, {}, {}, 9500},
      {"all but the last 100 coins",
       now,
       2,
       94,
       {"91 -9400 您成功购买94根香烟，花费%d金币！", "86 3:119"},
       {"91 -9400 "},
       100},
      {"beyond the last coins", now, 2, 2, {"93 您的金币不足，购买2根香烟未能成交！"}, {}, 100},
      {"the last coins", now, 2, 1, {"91 -100 您成功购买1根香烟，花费%d金币！", "86 3:120"}, {"91 -100 "}, 0},
      {"an order of a hand lost at 0 coins, paid from its box gold",
       withResults,
       2,
       2,
       {"91 -200 您成功购买2根香烟，花费%d金币！", "86 3:122"},
       {"91 -200 "},
       437 - 200},
      {"an order beyond what the hand left", withResults, 2, 6, {"93 您的金币不足，购买6根香烟未能成交！"}, {}, 574},
      {"a purchase once the player asked for the next hand",
       now,
       2,
       5,
       {"91 -500 您成功购买5根香烟，花费%d金币！", "86 3:127"},
       {"91 -500 "},
       74},
  };
  // Waits until the expected frames have come over both sockets, then a little longer.
  const auto answered = [&](const Case& c, size_t p, size_t w) {
    for (int i = 0; i < 100 && (GoodsAndCoins(player, p).size() < c.player.size() ||
                                GoodsAndCoins(spectator, w).size() < c.spectator.size());
         ++i)
      Advance(50);
    Advance(300);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.when == withResults) {
      const int hands = srv.Table()->HandsPlayed();
      for (int i = 0; i < 4000 && srv.Table()->HandsPlayed() == hands; ++i) Advance(500);
      ASSERT_EQ(srv.Table()->HandsPlayed(), hands + 1);
      Advance(300);  // the hand's end, its box gold and prize record reach both sockets
    }
    const size_t p = player.Frames().size(), w = spectator.Frames().size();
    const int64_t before = coins();
    FrameWriter buy;
    buy.cmd(CMD_ITEM_OP).u8(16, c.op).u32le(17, kCigarettes).u32le(21, uint32_t(c.count));
    const size_t received = srv.Received().size();
    player.Send(buy.frame());
    for (int i = 0; i < 100 && srv.Received().size() == received; ++i) Advance(50);
    if (c.when == withResults) {
      Advance(3000);
      EXPECT_EQ(GoodsAndCoins(player, p), std::vector<std::string>{}) << "before the player's ready";
      EXPECT_EQ(GoodsAndCoins(spectator, w), std::vector<std::string>{}) << "before the player's ready";
      EXPECT_EQ(coins(), before) << "before the player's ready";
      player.Send(FrameWriter().cmd(CMD_HAND_END).value(3, 1).frame());
    }
    answered(c, p, w);
    EXPECT_EQ(GoodsAndCoins(player, p), c.player);
    EXPECT_EQ(GoodsAndCoins(spectator, w), c.spectator);
    EXPECT_EQ(coins(), c.left);
  }
  EXPECT_EQ(srv.Prizes()->Goods()[0].count, 127);
  EXPECT_EQ(srv.Prizes()->Goods()[0].id, kCigarettes);

  // A spectator joining now is seated with the balance the payments left.
  FrameSocket late;
  ASSERT_NO_FATAL_FAILURE(LogIn(late, port, {'l', 'a', 't', 'e'}));
  int profiles = 0;
  for (const Frame& f : late.Frames()) {
    if (f[3] != CMD_PLAYER_INFO || f[6] != 1) continue;
    ++profiles;
    EXPECT_EQ(FrameReader(f).i64le(96), coins());
  }
  EXPECT_EQ(profiles, 1);
  player.sock.abort();
  spectator.sock.abort();
  late.sock.abort();
}

// With the seat held, the match beside the table plays on through a dropped connection: its
// start, end and champion reach the client that came back.
TEST(PracticeServerTest, TheMatchPlaysOnThroughADroppedConnection) {
  PracticeOptions o;
  o.seed = 2;
  o.hands = 0;
  o.holdSeat = true;
  o.match.configUrl = "http://127.0.0.1:1/match.xml";
  o.match.configMd5 = std::string(32, '0');
  o.match.firstStartSecs = 30;
  o.match.durationSecs = 60;
  PracticeServer srv(o);
  const uint16_t port = srv.Listen();
  ASSERT_NE(port, 0);
  FrameSocket first;
  first.sock.connectToHost("127.0.0.1", port);
  Advance(50);
  FrameWriter login;
  login.cmd(CMD_LOGIN).u8(14, 1).bytes(16, {'a', 'l', 'i', 'c', 'e'});
  first.Send(login.frame());
  Advance(2000);
  ASSERT_EQ(first.Count(80), 1) << "the configuration announced";
  const std::vector<Frame> got = first.Frames();

  srv.Drop(DropKind::kClose);
  Advance(40000);  // the match starts meanwhile
  FrameSocket back;
  back.sock.connectToHost("127.0.0.1", port);
  Advance(50);
  Frame rec = FrameWriter().cmd(CMD_RECONNECT).frame();
  rec[260] = got.back()[260];
  rec[261] = got.back()[261];
  std::copy(o.reconnectKey.begin(), o.reconnectKey.end(), rec.begin() + 268);
  back.Send(rec);
  Advance(60000);
  EXPECT_EQ(back.Count(CMD_RECONNECT_REPLY), 1);
  EXPECT_EQ(back.Count(75), 1) << "the end of the start";
  EXPECT_EQ(back.Count(89), 1) << "the champion";
  EXPECT_EQ(back.Count(83), 1) << "the next start";
  back.sock.abort();
}

}  // namespace
