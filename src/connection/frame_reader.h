// Bounds-checked reading of a received frame. Every read names its width and byte order; a read
// outside the frame throws FrameError, which the dispatcher turns into a dropped frame.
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
  int64_t i64le(size_t off) const {
    size_t p = at(off, 8);
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = v << 8 | d_[p + size_t(i)];
    return int64_t(v);
  }
  double f64le(size_t off) const;

  // Text fields, each ending at its first zero byte or at the field's end (see platform/text.h):
  // gbk is the double-byte-aware rule, gbk1 one character per byte, gbk2 two bytes at a time.
  std::string gbk(size_t off, size_t len) const { return platform::GbkDoubleByteField(d_ + at(off, len), len); }
  std::string gbk1(size_t off, size_t len) const { return platform::GbkSingleByteField(d_ + at(off, len), len); }
  std::string gbk2(size_t off, size_t len) const { return platform::GbkPairField(d_ + at(off, len), len); }

 private:
  size_t at(size_t off, size_t width) const {
    if (off > n_ || width > n_ - off)
      throw FrameError("frame read of " + std::to_string(width) + " bytes at " + std::to_string(off));
    return off;
  }
  const uint8_t* d_;
  size_t n_;
};
