/*
 * Holds the reader's out-of-line parts: the double read and the static value checks. Each check
 * throws FrameError with a line naming the value and, when given, its offset.
 */
#include "wire/frame_reader.h"

#include <cstring>

#include "core/seat_bits.h"
#include "core/tiles.h"

namespace {
// With kNoOffset the offset is left out, so Bad("not a tile code:", 300, kNoOffset) gives "not a
// tile code: 300".
[[noreturn]] void Bad(const char* what, long value, size_t off) {
  std::string line = std::string(what) + " " + std::to_string(value);
  if (off != FrameReader::kNoOffset) line += " at " + std::to_string(off);
  throw FrameError(line);
}
}  // namespace

// Copies the 64-bit little-endian pattern into a double with memcpy instead of casting the
// pointer.
double FrameReader::f64le(size_t off) const {
  uint64_t bits = uint64_t(i64le(off));
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

int FrameReader::SeatIndexOf(long bit, size_t off) {
  if (!IsSeatBit(bit)) Bad("not a seat bit:", bit, off);
  return BitToIndex(uint8_t(bit));
}

uint8_t FrameReader::Tile(long code, size_t off) {
  if (code < 0 || code > 0xFF || !IsTileCode(int(code))) Bad("not a tile code:", code, off);
  return uint8_t(code);
}

int FrameReader::Count(long value, int max, size_t off) {
  if (value < 0 || value > max) Bad(("count outside 0-" + std::to_string(max) + ":").c_str(), value, off);
  return int(value);
}

int FrameReader::Index(long value, int bound, size_t off) {
  if (value < 0 || value >= bound) Bad(("index outside 0-" + std::to_string(bound - 1) + ":").c_str(), value, off);
  return int(value);
}
