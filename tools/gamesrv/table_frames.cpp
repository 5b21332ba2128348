#include "gamesrv/table_frames.h"

#include <algorithm>
#include <cstdlib>

#include "wire/commands.h"

namespace gamesrv::frames {

namespace {

FrameWriter Head(int cmd, uint8_t seat) {
  FrameWriter w;
  w.cmd(uint16_t(cmd)).seat(seat);
  return w;
}

// 32-bit big-endian, for the fields the layouts give most significant byte first.
void U32be(FrameWriter& w, size_t off, uint32_t v) {
  w.u16be(off, uint16_t(v >> 16));
  w.u16be(off + 2, uint16_t(v));
}

// Single-byte text: one byte per character, at most len bytes.
void Chars(FrameWriter& w, size_t off, const std::string& s, size_t len) {
  for (size_t i = 0; i < s.size() && i < len; ++i) w.u8(off + i, uint8_t(s[i]));
}

uint16_t Magnitude15(int64_t v) { return uint16_t(std::min<int64_t>(std::llabs(v), 32767)); }

}  // namespace

// cmd 18 login reply: Value(0) timeout limit, Value(1) low nibble = turn seconds / 2 (odd
// seconds round up), Value(3) 1 = admitted, 16-115 advertising address (none).
Frame LoginReply(int turnSecs, int timeoutLimit) {
  FrameWriter w = Head(CMD_LOGIN, 0);
  w.value(0, int16_t(timeoutLimit & 0xFF)).value(1, int16_t(std::clamp((turnSecs + 1) / 2, 0, 15))).value(3, 1);
  return w.frame();
}

// cmd 3 seat name: byte 6 seat bit, 16-31 account name.
Frame SeatName(int seat, const std::string& account) {
  FrameWriter w = Head(CMD_SEAT_NAME, SeatBit(seat));
  Chars(w, 16, account, 16);
  return w.frame();
}

// cmd 20 profile: 6 seat (15 own), 16-47 nickname, 48-63 figure, 64 sex, 72-79 title, 80-87
// points, 88-95 member level, 96-103 coins, 112-127 level text, 152-167 four counters, 168-183
// account, 208 ready, 209 badge, 210-217 voice set, 218-225 voice code, 226-233 player id,
// 234-237 wealth multiplier, 238 dice doubling, 255 0: the props component may run at this table.
Frame Profile(uint8_t seatByte, const Player& p, bool ready) {
  FrameWriter w = Head(CMD_PLAYER_INFO, seatByte);
  w.gbk(16, p.nickname, 32);
  Chars(w, 48, p.figure, 16);
  w.u8(64, uint8_t(p.sex));
  w.gbk(72, p.title, 8);
  w.i64le(80, p.points);
  w.i64le(88, 0);
  w.i64le(96, p.coins);
  w.gbk(112, p.level, 16);
  w.i32le(152, 1).i32le(156, 0).i32le(160, p.won).i32le(164, p.lost);
  Chars(w, 168, p.account, 16);
  w.gbk(184, p.tag, 24);
  w.u8(208, ready ? 1 : 0);
  Chars(w, 210, "27", 8);
  Chars(w, 218, "10", 8);
  w.i64le(226, int64_t(p.playerId));
  w.i32le(234, 0).u8(238, 0).u8(255, 0);
  return w.frame();
}

// cmd 23 ready: Value(3) 1 = ready, 16-31 the player's account name.
Frame PlayerReady(int seat, const std::string& account) {
  FrameWriter w = Head(CMD_PLAYER_READY, SeatBit(seat));
  w.value(3, 1);
  Chars(w, 16, account, 16);
  return w.frame();
}

// cmd 13: Value(0) 2 starts the hand-about-to-start pictures.
Frame StartCountdown() {
  FrameWriter w = Head(CMD_START_COUNTDOWN, 0);
  w.value(0, 2);
  return w.frame();
}

// cmd 4 hand start: 6 banker, Value(0..1) dice, 16-19 room base (big-endian), 20 dice
// multiplier (none), 255 cheating reports closed.
Frame HandStart(int banker, std::array<int, 2> dice, int32_t roomBase) {
  FrameWriter w = Head(CMD_HAND_START, SeatBit(banker));
  w.value(0, int16_t(dice[0])).value(1, int16_t(dice[1]));
  U32be(w, 16, uint32_t(roomBase));
  return w.frame();
}

// cmd 41 banker and dice: 6 banker, Value(0..1) dice, Value(2) deal stage (above 0: the deal is
// over), Value(3) the tile shown raised over the wall's tail.
Frame BankerDice(int banker, std::array<int, 2> dice, int dealStage, Tile raised) {
  FrameWriter w = Head(CMD_BANKER_DICE, SeatBit(banker));
  w.value(0, int16_t(dice[0])).value(1, int16_t(dice[1])).value(2, int16_t(dealStage)).value(3, int16_t(raised));
  return w.frame();
}

// cmd 1 deal: Value(1) 12 tiles to every seat, 16-39 the client's tiles as (rank, suit bit).
Frame Deal(int viewer, const std::vector<Tile>& twelve) {
  FrameWriter w = Head(CMD_DEAL, SeatBit(viewer));
  w.value(1, 12);
  for (size_t i = 0; i < twelve.size() && i < 12; ++i)
    w.u8(16 + 2 * i, uint8_t(RankOf(twelve[i]))).u8(17 + 2 * i, uint8_t(SuitOf(twelve[i])));
  return w.frame();
}

// cmd 5 draw: 6 drawer, Value(3) tile (the client's own draws only).
Frame Draw(int seat, Tile tile) {
  FrameWriter w = Head(CMD_DRAW, SeatBit(seat));
  w.value(3, int16_t(tile));
  return w.frame();
}

// cmd 2 discard: 6 discarder, Value(3) tile.
Frame Discard(int seat, Tile tile) {
  FrameWriter w = Head(CMD_DISCARD, SeatBit(seat));
  w.value(3, int16_t(tile));
  return w.frame();
}

// cmd 6 prompt: 6 seat to act, 7 turn id, Value(0) offer mask, 100 seconds on the clock.
Frame Prompt(int seat, uint8_t turnId, uint8_t mask, int secs) {
  FrameWriter w = Head(CMD_ACTION_PROMPT, SeatBit(seat));
  w.turn(turnId).value(0, int16_t(mask)).u8(100, uint8_t(std::clamp(secs, 0, 255)));
  return w.frame();
}

// cmd 7 claim: 6 claimant, Value(0) operation, Value(1..3) tiles (an added kong and a hu only in
// Value(3)), 16 the winning tile, 17-19 seat bits of the winners of a hu.
Frame Claim(int seat, uint8_t op, Tile tile, const std::array<int, 3>& winners) {
  FrameWriter w = Head(CMD_CLAIM, SeatBit(seat));
  w.value(0, int16_t(op));
  bool one = op == kOpAddedKong || op == kOpHu;
  w.value(1, int16_t(one ? 0 : tile)).value(2, int16_t(one ? 0 : tile)).value(3, int16_t(tile));
  if (op == kOpHu) {
    w.u8(16, tile);
    for (size_t i = 0; i < 3; ++i)
      if (winners[i] >= 0) w.u8(17 + i, SeatBit(winners[i]));
  }
  return w.frame();
}

// cmd 8, choice: Value(1) 0, Value(3) the die.
Frame ExchangeStart(int viewer, int die) {
  FrameWriter w = Head(CMD_EXCHANGE_THREE, SeatBit(viewer));
  w.value(1, 0).value(3, int16_t(die));
  return w.frame();
}

// cmd 8, result: Value(1) 1, Value(3) seat bit of the seat the tiles came from, 16-18 the tiles
// received, 19-21 the tiles given.
Frame ExchangeResult(int viewer, const ExchangeLeg& leg) {
  FrameWriter w = Head(CMD_EXCHANGE_THREE, SeatBit(viewer));
  w.value(1, 1).value(3, int16_t(SeatBit(leg.from)));
  for (size_t i = 0; i < 3; ++i) w.u8(16 + i, leg.received[i]).u8(19 + i, leg.given[i]);
  return w.frame();
}

// cmd 15: 6 seat, Value(3), Value(2), Value(1), Value(0) up to four tiles, taken in that order.
std::vector<Frame> ShowHand(int seat, const std::vector<Tile>& concealed) {
  std::vector<Frame> out;
  for (size_t i = 0; i < concealed.size(); i += 4) {
    FrameWriter w = Head(CMD_SHOW_HAND, SeatBit(seat));
    for (size_t k = 0; k < 4 && i + k < concealed.size(); ++k) w.value(int(3 - k), int16_t(concealed[i + k]));
    out.push_back(w.frame());
  }
  return out;
}

// cmd 17 one seat of a result group: 6 seat, byte 13 0 = the total is negative, 16-23 magnitude
// of the hand total in units, 86-87 units of this group (big-endian, sign in item 2), 88-89
// item 6's amount, 94-97 pattern word, 98 flower pig, 99 0 = ready, 100-103 pattern of the ready
// hand, 106-109 coins per unit (big-endian), 111 1 = the end checks pay the seat, 112-113 their
// units (little-endian), 116-147 items: 2 sign of this group, 6 sign of 88-89, 7 dealt in,
// 8 roots, 11 self-drawn, 14 coins in gold.
Frame HuResult(int seat, const SeatScore& s, int32_t base) {
  FrameWriter w = Head(CMD_HU_RESULT, SeatBit(seat));
  w.value(2, int16_t(s.total < 0 ? 0 : 1));
  w.i64le(16, std::llabs(s.total));
  w.u16be(86, Magnitude15(s.units)).u16be(88, 0);
  U32be(w, 94, s.pattern);
  w.u8(98, s.pig ? 1 : 0).u8(99, s.ready ? 0 : 1);
  U32be(w, 100, s.readyPattern);
  U32be(w, 106, uint32_t(base));
  w.u8(111, s.endUnits < 0 ? 0 : 1).u16le(112, Magnitude15(s.endUnits));
  const std::array<std::pair<uint8_t, uint8_t>, 6> items = {{
      {2, uint8_t(s.units < 0 ? 0 : 1)},
      {6, 1},
      {7, uint8_t(s.dealtIn ? 1 : 0)},
      {8, uint8_t(std::min(s.roots, 127))},
      {11, uint8_t(s.selfDraw ? 1 : 0)},
      {14, 1},
  }};
  for (size_t k = 0; k < items.size(); ++k) w.u8(116 + 2 * k, items[k].first).u8(117 + 2 * k, items[k].second);
  return w.frame();
}

// cmd 9 seat result: 6 seat, Value(1) 1 = keep the sign, 16-23 coin change, 24 capped, 25 1 =
// keep the sign, 26-33 subtotal, 44-59 level text, 216-235 note (none).
Frame SeatResult(int seat, int64_t coins, bool capped, const std::string& level) {
  FrameWriter w = Head(CMD_SEAT_RESULT, SeatBit(seat));
  w.value(1, 1);
  w.i64le(16, coins).u8(24, capped ? 1 : 0).u8(25, 1).i64le(26, coins);
  w.gbk(44, level, 16);
  return w.frame();
}

Frame PropScore(const std::array<int32_t, 4>& gold, const std::array<std::string, 4>& items) {
  FrameWriter w = Head(CMD_PROP_SCORE, 0);
  for (size_t s = 0; s < 4; ++s) {
    w.i32le(16 + 4 * s, gold[s]);
    w.gbk(32 + 56 * s, items[s], 55);
  }
  return w.frame();
}

// cmd 16 hand end: Value(3) 0 settles; Value(1) 0 = the player may leave without a penalty
// (1 would ask for new seats after the first hand); Value(2) 0 = no seat change.
Frame HandEnd() {
  FrameWriter w = Head(CMD_HAND_END, 0);
  return w.frame();
}

// cmd 16, Value(3) 2 seat change done: 6 the banker's seat bit, 268-271 the reconnect key,
// little-endian.
Frame SeatChangeDone(int banker, const std::array<uint8_t, 4>& key) {
  FrameWriter w = Head(CMD_HAND_END, SeatBit(banker));
  w.value(3, 2);
  for (size_t i = 0; i < 4; ++i) w.u8(268 + i, key[i]);
  return w.frame();
}

// cmd 29 reconnect reply: 15 is 1 when the seat is given back, anything else refuses.
Frame ReconnectReply(bool accepted) {
  FrameWriter w = Head(CMD_RECONNECT_REPLY, 0);
  w.value(3, accepted ? 1 : 0);
  return w.frame();
}

namespace {

struct Pair {
  uint8_t marker;
  Tile tile;
};

// A win's marker: 0x30 on the seat's own draw; 0x40 with the discarder's seat bit on a discard
// that lies in this seat's hu row on a player's table; 0x40 alone on a discard that completed
// several hands and lies beside the first winner announced.
uint8_t WinMarker(const WinRecord& w) {
  if (w.from < 0) return 0x30;
  return uint8_t(0x40 | (w.lies ? SeatBit(w.from) : 0));
}

// The seat's pairs in frame order (face-up tiles, concealed tiles, wins), 24 at most.
std::vector<Pair> Pairs(const std::vector<Tile>& faceUp, const std::vector<Tile>& concealed,
                        const std::vector<WinRecord>& wins) {
  std::vector<Pair> out;
  for (Tile t : faceUp) out.push_back({0x20, t});
  for (Tile t : concealed) out.push_back({0x10, t});
  for (const WinRecord& w : wins) out.push_back({WinMarker(w), w.tile});
  if (out.size() > 24) out.resize(24);
  return out;
}

}  // namespace

// cmd 40: 6 seat, 7 discards lying in its row (the tiles won on them included), Value(1) upper
// wall bound, Value(3) lower wall bound, 16-63 24 pairs (marker, tile): 0x20 a face-up tile,
// 0x10 a concealed tile, 0x30 a tile won on the seat's own draw, 0x4b a tile won on the discard
// of seat bit b (0x40: one that lies beside another winner of the same discard).
Frame Snapshot(int seat, int discards, int wallHi, int wallLo, const std::vector<Tile>& faceUp,
               const std::vector<Tile>& concealed, const std::vector<WinRecord>& wins) {
  FrameWriter w = Head(CMD_TABLE_SNAPSHOT, SeatBit(seat));
  w.turn(uint8_t(std::clamp(discards, 0, 255))).value(1, int16_t(wallHi)).value(3, int16_t(wallLo));
  size_t u = 0;
  for (const Pair& p : Pairs(faceUp, concealed, wins)) {
    w.u8(16 + 2 * u, p.marker).u8(17 + 2 * u, p.tile);
    ++u;
  }
  return w.frame();
}

// Each seat: the melds face up (a kong's four tiles), the concealed tiles, the discard row with
// the tiles won on, and every win of the seat in order: one on its own draw lies in its hu row
// (marker 3), one on a discard (marker 4 with the discarder's seat bit) lies in the winner's hu
// row, which takes it out of the discarder's row. (No tile of this game is set aside.)
//
// The bounds. The client lays the four frames' n tiles on the pictures from its wall head H
// on, then moves the head on by the lower bound + 1, takes the next picture for the turned-up
// tile and the ones after it for the d discards while their offset from the moved head stays
// within the upper bound, re-lays the wall from the upper bound on to the tail (H + 106) and
// leaves its head there. A lower bound of 107 moves the head one whole turn, back to H, so the
// turned-up tile and the discards follow the tiles directly (offsets n to n + d); an upper
// bound of n + d + 1 starts the wall right after the last discard. The client keeps no picture
// for two of the hand's tiles then (the turned-up tile takes one, and the tail's lower picture
// is laid again only when the wall is taken from its tail): its re-laid wall holds the wall's
// tiles less two, the turned-up one counted. n counts the pairs the frames carry (24 a frame at
// most), so that a tile left out of a full frame leaves no picture out of step; a win on a
// discard is not among them, since either its hu row or its discarder's row takes its picture.
std::vector<Frame> SnapshotFrames(const TableView& v) {
  int tiles = 0, discards = 0;
  std::array<std::vector<Tile>, 4> faceUp, concealed;
  for (size_t s = 0; s < 4; ++s) {
    const SeatView& sv = v.seats[s];
    for (const Meld& m : sv.melds)
      for (int k = 0; k < m.Size(); ++k) faceUp[s].push_back(m.tile);
    concealed[s] = sv.concealed;
    for (const Pair& p : Pairs(faceUp[s], concealed[s], sv.winLog)) tiles += (p.marker & 0xF0) == 0x40 ? 0 : 1;
    discards += int(sv.row.size());
  }
  const int hi = tiles + discards + 1, lo = 107;
  std::vector<Frame> out;
  for (int s = 0; s < 4; ++s) {
    const SeatView& sv = v.seats[size_t(s)];
    out.push_back(Snapshot(s, int(sv.row.size()), hi, lo, faceUp[size_t(s)], concealed[size_t(s)], sv.winLog));
  }
  return out;
}

Tile TurnedUpTile(const TableModel& m) { return m.WallTail(); }

std::vector<Frame> ForEvent(const Event& e, const Context& ctx) {
  std::vector<Frame> out;
  const int me = ctx.viewer;
  switch (e.kind) {
    case Event::kHandStart: out.push_back(HandStart(e.seat, e.dice, ctx.base)); break;
    case Event::kDeal: out.push_back(Deal(me, e.dealt[size_t(me)])); break;
    case Event::kDraw: out.push_back(Draw(e.seat, e.seat == me ? e.tile : Tile(0))); break;
    case Event::kExchangeStart: out.push_back(ExchangeStart(me, e.die)); break;
    case Event::kExchangeResult: out.push_back(ExchangeResult(me, e.exchange[size_t(me)])); break;
    case Event::kDiscard: out.push_back(Discard(e.seat, e.tile)); break;
    case Event::kClaim: out.push_back(Claim(e.seat, e.op, e.tile, e.winners)); break;
    case Event::kResult:
      for (int s = 0; s < 4; ++s) out.push_back(HuResult(s, e.result.seats[size_t(s)], ctx.base));
      break;
    case Event::kShowHand:
      if (e.seat != me) out = ShowHand(e.seat, e.view.seats[size_t(e.seat)].concealed);
      break;
    case Event::kSeatResults:
      for (int s = 0; s < 4; ++s)
        out.push_back(SeatResult(s, e.totals[size_t(s)] * ctx.base, e.capped[size_t(s)], ctx.levels[size_t(s)]));
      break;
    case Event::kHandEnd:
      // After a hand where nothing moved the fourth seat result already closes the hand on the
      // client; a settlement would show the board a second time.
      if (!e.quiet) out.push_back(HandEnd());
      break;
  }
  return out;
}

}  // namespace gamesrv::frames
