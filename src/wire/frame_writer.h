// Building a 272-byte frame: width-named writes, bounds-checked like the reader. Used by the
// client's senders and by the test game server, so both sides share one layout.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/types.h"
#include "wire/frame_reader.h"

// Fixed places of the frame header.
namespace frame {
constexpr size_t kCmd = 2;  // 16-bit big-endian; receivers read byte 3 only
constexpr size_t kSpare = 5;
constexpr size_t kSeat = 6;            // seat bit
constexpr size_t kTurn = 7;            // turn id
constexpr size_t kValues = 8;          // Value(0..3), 16-bit big-endian each
constexpr size_t kPayload = 16;        // payload 16-259
constexpr size_t kToken = 260;         // server token, 2 bytes
constexpr size_t kReconnectKey = 268;  // 32-bit little-endian
}  // namespace frame

using Frame = std::array<uint8_t, kFrameSize>;

class FrameWriter {
 public:
  FrameWriter() { f_.fill(0); }
  explicit FrameWriter(const Frame& f) : f_(f) {}

  FrameWriter& u8(size_t off, uint8_t v) {
    f_[at(off, 1)] = v;
    return *this;
  }
  FrameWriter& u16be(size_t off, uint16_t v) {
    size_t p = at(off, 2);
    f_[p] = uint8_t(v >> 8);
    f_[p + 1] = uint8_t(v);
    return *this;
  }
  FrameWriter& i16be(size_t off, int16_t v) { return u16be(off, uint16_t(v)); }
  FrameWriter& u16le(size_t off, uint16_t v) {
    size_t p = at(off, 2);
    f_[p] = uint8_t(v);
    f_[p + 1] = uint8_t(v >> 8);
    return *this;
  }
  FrameWriter& u32le(size_t off, uint32_t v) {
    size_t p = at(off, 4);
    for (size_t i = 0; i < 4; ++i) f_[p + i] = uint8_t(v >> (8 * i));
    return *this;
  }
  FrameWriter& i32le(size_t off, int32_t v) { return u32le(off, uint32_t(v)); }
  FrameWriter& i64le(size_t off, int64_t v) {
    size_t p = at(off, 8);
    for (size_t i = 0; i < 8; ++i) f_[p + i] = uint8_t(uint64_t(v) >> (8 * i));
    return *this;
  }
  // Raw bytes from off; those beyond the frame's end are dropped. Returns the count written.
  size_t bytes(size_t off, const std::vector<uint8_t>& b) {
    size_t n = 0;
    for (; n < b.size() && off + n < f_.size(); ++n) f_[off + n] = b[n];
    return n;
  }
  // UTF-8 text written as GBK from off, at most maxLen bytes, never past the frame's end.
  // Returns the count of bytes written.
  size_t gbk(size_t off, const std::string& text, size_t maxLen = kFrameSize);

  // Header helpers.
  FrameWriter& cmd(uint16_t c) { return u16be(frame::kCmd, c); }
  FrameWriter& seat(uint8_t s) { return u8(frame::kSeat, s); }
  FrameWriter& turn(uint8_t t) { return u8(frame::kTurn, t); }
  FrameWriter& value(int i, int16_t v) { return i16be(frame::kValues + 2 * size_t(i & 3), v); }
  FrameWriter& token(uint8_t a, uint8_t b) { return u8(frame::kToken, a).u8(frame::kToken + 1, b); }

  const Frame& frame() const { return f_; }
  Frame& frame() { return f_; }
  std::vector<uint8_t> vec() const { return {f_.begin(), f_.end()}; }

 private:
  size_t at(size_t off, size_t width) const {
    if (off > f_.size() || width > f_.size() - off)
      throw FrameError("frame write of " + std::to_string(width) + " bytes at " + std::to_string(off));
    return off;
  }
  Frame f_;
};
