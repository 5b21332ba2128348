// Tile codes and tile faces. A tile code is suit bit x 16 + rank: suit bits 2 bamboo, 4
// characters, 8 dots, 1 honours (not dealt in this game); ranks 1-9. A face index 0-179 names
// one tile picture (GIF 201 + face): blocks of 36 per relative seat (the tile seen from that
// seat's side; entries 7 and 8 of a block are the standing and lying backs), then 144-179 the
// large faces of the own standing hand.
#pragma once
#include <cstdint>

#include "core/seat_bits.h"

constexpr int kTilePool = 108;  // tile pictures MJ_Image(0..107)
constexpr int kFaceCount = 180;
constexpr int kHandSlots = 18;  // TableSeat::tiles(0..17)

constexpr int TileSuit(int code) { return (code >> 4) & 15; }
constexpr int TileRank(int code) { return code & 15; }
// True for a code a face can be found for: suit bit 1, 2, 4 or 8 and rank 1-9.
constexpr bool IsTileCode(int code) {
  return code >= 0 && code <= 0xFF && IsSeatBit(TileSuit(code)) && TileRank(code) >= 1 && TileRank(code) <= 9;
}
// Offset of the tile within a block of 36: 9 x suit index + rank - 1; -1 for a code that is no
// tile, so that no face is ever computed from one.
inline int TileOffset(int code) {
  return IsTileCode(code) ? 9 * BitToIndex(uint8_t(TileSuit(code))) + TileRank(code) - 1 : -1;
}
// The tile seen from relative seat rel's side; -1 for a code that is no tile.
inline int SeatFace(int rel, int code) {
  const int o = TileOffset(code);
  return o < 0 || rel < 0 || rel > 3 ? -1 : 36 * rel + o;
}
// The large face of the own standing hand; -1 for a code that is no tile.
inline int LargeFace(int code) {
  const int o = TileOffset(code);
  return o < 0 ? -1 : 144 + o;
}
constexpr int StandingBack(int rel) { return 36 * rel + 7; }
constexpr int LyingBack(int rel) { return 36 * rel + 8; }
// The highlighted own face of a tile received in the exchange (GIF 882-908); -1 for no tile.
inline int ReceivedPicture(int code) {
  return IsTileCode(code) ? 872 + 9 * BitToIndex(uint8_t(TileSuit(code))) + TileRank(code) : -1;
}

// Design value times the layout scale, rounded to the nearest integer with halves to even, as
// the tables of sizes and places hold it.
int16_t ScaleRound(double v);

// Relative seat of a seat bit as seen from the local player (custom(0).seat): 0 own, 1 left,
// 2 opposite, 3 right.
int RelativeSeat(uint8_t seatBit);
