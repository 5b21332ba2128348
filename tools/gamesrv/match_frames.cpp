/*
 * Builds the server-to-client frames of the match channel. Each function starts a FrameWriter with
 * the command byte, writes fields at fixed byte offsets (little-endian integers, GBK texts cut to
 * a byte limit) and returns the finished frame. Frames about one start share the header from
 * About: the match id, then the start time. Each list function caps its entries at what the layout
 * holds and writes that capped count, so extra entries are left out. PrizeRecords instead stops at
 * the first record that would pass the frame's end and reports how many it wrote.
 */
#include "gamesrv/match_frames.h"

#include <algorithm>

namespace gamesrv::match {

namespace {

// Every frame here starts from this writer, which has only the command byte set.
FrameWriter Cmd(uint8_t cmd) {
  FrameWriter w;
  w.cmd(cmd);
  return w;
}

// The header shared by the messages about one start: 16 the scheduled match, 20 the start.
FrameWriter About(uint8_t cmd, int32_t id, uint32_t start) {
  FrameWriter w = Cmd(cmd);
  w.i32le(16, id).u32le(20, start);
  return w;
}

}  // namespace

Frame Config(const std::string& md5, const std::string& url, uint32_t roomBase) {
  FrameWriter w = Cmd(80);
  w.gbk(16, md5, 32);
  // The limit 255 - 48 + 1 = 208 keeps the address inside bytes 48-255, and the returned length
  // places the room base after it.
  const size_t n = w.gbk(48, url, 255 - 48 + 1);
  // The address's zero byte, three bytes the client skips, then the room base.
  const size_t p = 48 + n;
  // The room base needs bytes p+4 to p+7. With a 200-byte address, p is 248 and the base lands at
  // 252-255. Once p+7 would pass byte 259 (p above 252), the base is not written.
  if (p + 7 <= 259) w.u32le(p + 4, roomBase);
  return w.frame();
}

Frame Schedule(const std::vector<Listed>& matches) {
  FrameWriter w = Cmd(82);
  // There are 17 entries of 14 bytes from byte 17, so the last one ends at byte 254 (17 + 14 * 17
  // = 255 is the first byte past it). The count byte must match the entries written.
  const size_t n = std::min<size_t>(matches.size(), 17);
  w.u8(16, uint8_t(n));
  for (size_t i = 0; i < n; ++i) {
    const size_t at = 17 + 14 * i;
    w.i32le(at, matches[i].id).u32le(at + 4, matches[i].start).i32le(at + 8, matches[i].duration);
    w.u16le(at + 12, matches[i].multiple);
  }
  return w.frame();
}

Frame SignedList(const std::vector<SignedUp>& starts) {
  FrameWriter w = Cmd(74);
  // There are 27 entries of 9 bytes from byte 17, so the last one ends at byte 259.
  const size_t n = std::min<size_t>(starts.size(), 27);
  w.u8(16, uint8_t(n));
  for (size_t i = 0; i < n; ++i) {
    const size_t at = 17 + 9 * i;
    w.i32le(at, starts[i].id).u32le(at + 4, starts[i].start).u8(at + 8, starts[i].state);
  }
  return w.frame();
}

Frame ServerTime(uint32_t now) { return Cmd(81).u32le(16, now).frame(); }

Frame NextStart(int32_t id, uint32_t next, int32_t duration) {
  return Cmd(83).i32le(16, id).u32le(20, next).i32le(24, duration).frame();
}

Frame SignUpAnswer(int32_t id, uint32_t start, uint8_t result, uint16_t count, int32_t multiple,
                   const std::string& text) {
  FrameWriter w = About(72, id, start);
  w.u8(24, result).u16le(25, count).i32le(27, multiple);
  // Each free text here runs from its offset up to byte 255, so the limit is 256 minus the offset.
  w.gbk(31, text, 255 - 31 + 1);
  return w.frame();
}

Frame Withdrawn(int32_t id, uint32_t start, uint8_t result, const std::string& text) {
  FrameWriter w = About(73, id, start);
  w.u8(24, result);
  w.gbk(25, text, 255 - 25 + 1);
  return w.frame();
}

Frame State(int32_t id, uint32_t start, uint8_t state, const std::string& text) {
  FrameWriter w = About(75, id, start);
  w.u8(24, state);
  w.gbk(25, text, 255 - 25 + 1);
  return w.frame();
}

Frame Score(int32_t id, uint32_t start, int32_t place, int32_t score) {
  return About(77, id, start).i32le(24, place).i32le(28, score).frame();
}
Frame Result(int32_t id, uint32_t start, int32_t place, int32_t score) {
  return About(78, id, start).i32le(24, place).i32le(28, score).frame();
}

Frame Ranking(int32_t id, uint32_t start, uint16_t first, const std::vector<Ranked>& entries) {
  FrameWriter w = About(79, id, start);
  // There are six entries of 36 bytes from byte 28: a 32-byte nick, then the score at +32.
  const size_t n = std::min<size_t>(entries.size(), 6);
  w.u16le(24, first).u16le(26, uint16_t(n));
  for (size_t k = 0; k < n; ++k) {
    w.gbk(28 + 36 * k, entries[k].nick, 32);
    w.i32le(60 + 36 * k, entries[k].score);
  }
  return w.frame();
}

// 16-19 table id; 20-23 not used; 24-27 count; record k at 28 + 28k: account (16 bytes), 4 bytes
// not used, score, place.
Frame MatchTable(int32_t tableId, const std::vector<TablePlayer>& players) {
  FrameWriter w = Cmd(47);
  // The count goes out as a 32-bit value at 24, while bytes 20-23 stay as the writer left them.
  const size_t n = std::min<size_t>(players.size(), 4);
  w.i32le(16, tableId).i32le(24, int32_t(n));
  for (size_t k = 0; k < n; ++k) {
    w.gbk(28 + 28 * k, players[k].account, 16);
    w.i32le(48 + 28 * k, players[k].score).i32le(52 + 28 * k, players[k].place);
  }
  return w.frame();
}

Frame Count(int32_t id, uint32_t start, uint16_t count, int32_t multiple) {
  return About(87, id, start).u16le(24, count).i32le(26, multiple).frame();
}
Frame Multiple(int32_t id, uint32_t start, int32_t multiple) {
  return About(88, id, start).i32le(24, multiple).frame();
}

Frame Champion(int32_t id, uint32_t start, const std::string& nick, const std::string& prize) {
  FrameWriter w = About(89, id, start);
  w.gbk(24, nick, 32);
  w.gbk(56, prize, 255 - 56 + 1);
  return w.frame();
}

Frame AutoSign(int32_t seconds) { return Cmd(90).i32le(16, seconds).frame(); }

Frame GoodsList(const std::vector<Owned>& goods) {
  FrameWriter w = Cmd(85);
  // There are 40 entries of 6 bytes from byte 17 (id 16-bit, count 32-bit), so the last one ends
  // at byte 256.
  const size_t n = std::min<size_t>(goods.size(), 40);
  w.u8(16, uint8_t(n));
  for (size_t i = 0; i < n; ++i) w.u16le(17 + 6 * i, goods[i].id).i32le(19 + 6 * i, goods[i].count);
  return w.frame();
}
Frame GoodsCount(uint16_t id, int32_t count) { return Cmd(86).u16le(16, id).i32le(18, count).frame(); }

Frame CoinChange(bool loss, uint64_t amount, const std::string& notice) {
  FrameWriter w = Cmd(91);
  // Byte 16 is 1 for a loss and 0 for a gain; the amount is always unsigned, with the direction
  // carried by that byte.
  w.u8(16, loss ? 1 : 0).i64le(17, int64_t(amount));
  w.gbk(25, notice, 255 - 25 + 1);
  return w.frame();
}
Frame CoinChangeOther(bool loss, uint64_t amount, const std::string& userId) {
  FrameWriter w = Cmd(92);
  w.u8(16, loss ? 1 : 0).i64le(17, int64_t(amount));
  // The user id is limited to bytes 25-41, 17 bytes.
  w.gbk(25, userId, 41 - 25 + 1);
  return w.frame();
}

// 16 kind 4 (a record list), 17 255 when the list changed, 18 the count; then each record from
// r = 19: r id, r+4 name (16), r+20 time, r+24 text (24), r+48 short value, r+50 long value,
// r+54 m items, r+55 m times (goods id 16-bit, count 32-bit), r+55+6m level; all little-endian.
// The next record starts at r+56+6m, and the last one ends by byte 271.
Frame PrizeRecords(bool changed, const std::vector<PrizeRecord>& records, size_t* taken) {
  FrameWriter w = Cmd(94);
  w.u8(16, 4).u8(17, changed ? 255 : 0);
  size_t r = 19, n = 0;
  for (const PrizeRecord& rec : records) {
    // The item count is one byte, so a record lists at most 255 items.
    const size_t m = std::min<size_t>(rec.items.size(), 255);
    // The loop stops at the first record that would pass the frame's end, even if a smaller one
    // follows. The caller resends from `taken` on.
    if (r + 56 + 6 * m > kFrameSize) break;
    w.i32le(r, rec.id).u32le(r + 20, rec.time).u16le(r + 48, rec.shortValue).i32le(r + 50, rec.longValue);
    w.gbk(r + 4, rec.name, 16);
    w.gbk(r + 24, rec.text, 24);
    w.u8(r + 54, uint8_t(m));
    for (size_t k = 0; k < m; ++k) w.u16le(r + 55 + 6 * k, rec.items[k].id).i32le(r + 57 + 6 * k, rec.items[k].count);
    w.u8(r + 55 + 6 * m, rec.level);
    r += 56 + 6 * m;
    ++n;
  }
  // The count is written after the loop because only then is it known how many records fit.
  w.u8(18, uint8_t(n));
  if (taken) *taken = n;
  return w.frame();
}

Frame StripText(const std::string& text) {
  FrameWriter w = Cmd(93);
  w.gbk(16, text, 255 - 16 + 1);
  return w.frame();
}

Frame Broadcast(uint16_t type, const std::string& text, uint8_t r, uint8_t g, uint8_t b) {
  FrameWriter w = Cmd(95);
  // The colour goes into header bytes 9-11, outside the body, and the type is a 16-bit value at
  // 16.
  w.u8(9, r).u8(10, g).u8(11, b).u16le(16, type);
  // Types 7 and 8 carry their text from byte 19.
  const size_t at = type == 7 || type == 8 ? 19 : 18;
  w.gbk(at, text, 255 - at + 1);
  return w.frame();
}

}  // namespace gamesrv::match
