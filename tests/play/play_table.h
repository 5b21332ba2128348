// A hand on a laid-out table without the wire: the four seats, a fresh round with whole walls,
// the deal as its frames bring it, and the frames the play sends.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "core/globals.h"
#include "core/seat_bits.h"
#include "play/receive_tiles.h"
#include "table/table_services.h"
#include "wire/frame_writer.h"

namespace playtable {

// The seat bit of relative seat r (0 the own seat, 1 the left, 2 opposite, 3 the right).
inline uint8_t Bit(int r) { return custom[size_t(r)].seat; }

// Seats the four players, clears the table and the round data, makes relative seat `banker` the
// banker and stands the walls whole.
inline void FreshHand(int banker) {
  for (int r = 0; r < 4; ++r) custom[size_t(r)].seat = IndexToBit(uint8_t((1 - r + 4) % 4));
  ClearTable();
  ResetRoundData();
  custom[size_t(banker)].banker = kTrue;
  BuildWalls();
  g_wall_head = 0;
  g_wall_tail = 106;
}

// Deals the own hand (13 codes, shown sorted) and 13 face-down tiles to the others: three rounds
// of four from the own seat on, then one each from the left; the deal is over.
inline void Deal(const std::vector<int>& own) {
  for (int p = 0; p < 3; ++p)
    for (int r : {0, 3, 2, 1}) {
      std::array<int16_t, 4> codes{};
      for (int j = 0; j < 4; ++j) codes[size_t(j)] = int16_t(own[size_t(4 * p + j)]);
      ReceiveTiles(Bit(r), 4, codes);
    }
  for (int r : {1, 0, 3, 2}) ReceiveTiles(Bit(r), 1, {0, 0, 0, int16_t(r == 0 ? own[12] : 0)});
  g_deal_stage = 1;
}

// Frames queued in the send ring from ring position `from` on, whether sent yet or not.
inline std::vector<Frame> SentSince(int32_t from) {
  std::vector<Frame> out;
  for (int32_t at = from; at != g_send_write; at = (at + kFrameSize) % kRingSize) {
    Frame f;
    for (size_t i = 0; i < kFrameSize; ++i) f[i] = g_send_ring[size_t(at) + i];
    out.push_back(f);
  }
  return out;
}

}  // namespace playtable
