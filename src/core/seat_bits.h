// Seat bits: a seat travels as one of the bits 1, 2, 4, 8 and becomes an index 0-3 where it is
// used. These are the tree's only conversions; a seat bit from the wire is checked by the frame
// reader (FrameReader::SeatIndexOf) before it gets here.
#pragma once
#include <cstdint>

// True for 1, 2, 4 and 8.
constexpr bool IsSeatBit(long v) { return v == 1 || v == 2 || v == 4 || v == 8; }
// Seat bit to index by counting halvings: 1->0, 2->1, 4->2, 8->3; 0->0; otherwise the index of
// the highest set bit. Also used for suit bits. Callers guard the result before indexing with it.
uint8_t BitToIndex(uint8_t v);
// 2 to the power n; callers pass 0-3.
uint8_t IndexToBit(uint8_t n);
