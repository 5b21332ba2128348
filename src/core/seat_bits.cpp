/*
 * Converts between seat bits and indexes by halving or doubling; for example, BitToIndex(8) halves
 * 8 to 4, 2 and 1, giving 3.
 */
#include "core/seat_bits.h"

uint8_t BitToIndex(uint8_t v) {
  uint8_t n = 0;
  while (v > 1) {
    v /= 2;
    ++n;
  }
  return n;
}

uint8_t IndexToBit(uint8_t n) {
  uint8_t b = 1;
  for (uint8_t i = 0; i < n; ++i) b = uint8_t(b * 2);
  return b;
}
