// Reading a received frame. Every read names its width and byte order and is bounds-checked;
// the checked field readers also check that the value is one the client can use. Any failure
// throws FrameError, which the dispatcher turns into a dropped frame (a log line, nothing else).
//
// How a command handler uses it:
//   1. Decode first. Make a FrameReader over msg and read every field the handler needs, each
//      through the reader: a seat bit through seatIndex (header seat: SeatIndexOf(info.seat)),
//      a tile code through tile, a count through count(off, max), an index into a fixed table
//      through index(off, bound), a text through gbk / gbk1 / gbk2 with the field's width. Values
//      of the header record (info.Value) go through the static checks of the same names.
//   2. Then act. Only after the last read does the handler change globals, controls or send
//      anything, so a bad field leaves nothing half done.
//   3. Catch nothing. FrameError reaches the dispatcher, which drops the frame. Any other
//      exception (an out-of-range control index, a failed assertion) is a fault of the client
//      and is not caught there either: it must show, not vanish into a dropped frame.
//
//   // 6 seat bit; 16 number of tiles (at most 4); 17-20 the tiles; 24-39 the player's name.
//   void MsgDecode_Example(MsgInfo& info) {
//     FrameReader f(msg);
//     const int seat = FrameReader::SeatIndexOf(info.seat);
//     const int n = f.count(16, 4);
//     std::array<uint8_t, 4> tiles{};
//     for (int i = 0; i < n; ++i) tiles[size_t(i)] = f.tile(17 + size_t(i));
//     const std::string name = f.gbk1(24, 16);
//     ShowTiles(seat, tiles, n, name);  // every field read: now act
//   }
#pragma once
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/text.h"

class FrameError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class FrameReader {
 public:
  FrameReader(const uint8_t* data, size_t size) : d_(data), n_(size) {}
  template <class Bytes>
  explicit FrameReader(const Bytes& b) : d_(b.data()), n_(b.size()) {}
  // The reader keeps a pointer: a temporary would be gone before the first read.
  template <class Bytes>
  explicit FrameReader(const Bytes&& b) = delete;

  size_t size() const { return n_; }

  // Width-named primitives.
  uint8_t u8(size_t off) const { return d_[at(off, 1)]; }
  int8_t i8(size_t off) const { return int8_t(u8(off)); }
  uint16_t u16be(size_t off) const {
    size_t p = at(off, 2);
    return uint16_t(d_[p] << 8 | d_[p + 1]);
  }
  int16_t i16be(size_t off) const { return int16_t(u16be(off)); }
  uint16_t u16le(size_t off) const {
    size_t p = at(off, 2);
    return uint16_t(d_[p] | d_[p + 1] << 8);
  }
  int16_t i16le(size_t off) const { return int16_t(u16le(off)); }
  uint32_t u32le(size_t off) const {
    size_t p = at(off, 4);
    return uint32_t(d_[p]) | uint32_t(d_[p + 1]) << 8 | uint32_t(d_[p + 2]) << 16 | uint32_t(d_[p + 3]) << 24;
  }
  int32_t i32le(size_t off) const { return int32_t(u32le(off)); }
  uint32_t u32be(size_t off) const {
    size_t p = at(off, 4);
    return uint32_t(d_[p]) << 24 | uint32_t(d_[p + 1]) << 16 | uint32_t(d_[p + 2]) << 8 | uint32_t(d_[p + 3]);
  }
  int32_t i32be(size_t off) const { return int32_t(u32be(off)); }
  int64_t i64le(size_t off) const {
    size_t p = at(off, 8);
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = v << 8 | d_[p + size_t(i)];
    return int64_t(v);
  }
  double f64le(size_t off) const;

  // Text fields of a given width, each ending at its first zero byte or at the field's end (see
  // platform/text.h): gbk is the double-byte-aware rule, gbk1 one character per byte, gbk2 two
  // bytes at a time. The whole width must lie inside the frame.
  std::string gbk(size_t off, size_t len) const { return platform::GbkDoubleByteField(d_ + at(off, len), len); }
  std::string gbk1(size_t off, size_t len) const { return platform::GbkSingleByteField(d_ + at(off, len), len); }
  std::string gbk2(size_t off, size_t len) const { return platform::GbkPairField(d_ + at(off, len), len); }

  // Checked field readers, one byte each.
  // Seat index 0-3 of a seat bit (1, 2, 4 or 8).
  int seatIndex(size_t off) const { return SeatIndexOf(u8(off), off); }
  // As seatIndex, but 0 means "no seat" and gives -1.
  int seatIndexOrNone(size_t off) const { return u8(off) == 0 ? -1 : seatIndex(off); }
  // A tile code: suit bit 1, 2, 4 or 8 times 16 plus rank 1-9.
  uint8_t tile(size_t off) const { return Tile(u8(off), off); }
  // A count 0..max.
  int count(size_t off, int max) const { return Count(u8(off), max, off); }
  // An index 0..bound-1 into a table of bound entries.
  int index(size_t off, int bound) const { return Index(u8(off), bound, off); }

  // The same checks for values already read (header fields of the record, values built from
  // several bytes). off, when given, names the field's place in the log line.
  static constexpr size_t kNoOffset = size_t(-1);
  static int SeatIndexOf(long bit, size_t off = kNoOffset);
  static uint8_t Tile(long code, size_t off = kNoOffset);
  static int Count(long value, int max, size_t off = kNoOffset);
  static int Index(long value, int bound, size_t off = kNoOffset);

 private:
  size_t at(size_t off, size_t width) const {
    if (off > n_ || width > n_ - off)
      throw FrameError("frame read of " + std::to_string(width) + " bytes at " + std::to_string(off));
    return off;
  }
  const uint8_t* d_;
  size_t n_;
};
