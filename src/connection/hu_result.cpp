#include "connection/command_handlers.h"
#include "core/globals.h"
#include "core/seat_bits.h"
#include "results/hu_results.h"
#include "wire/frame_writer.h"

// CMD_HU_RESULT (17): one seat's line of a win; four frames, one per seat, make a win.
// 6 seat bit; 13 (low byte of Value(2)) 0 = the hand total is negative; 16-23 the seat's hand
// total in units, 64-bit little-endian; 86-87 its units in this win and 88-89 item 6's amount,
// 16-bit big-endian magnitudes (signed by items 2 and 6); 94-97 pattern word of the winning hand;
// 98 flower pig (above 0); 99 1 = not ready; 100-103 pattern word of the ready hand; 106-109 base
// amount (coins per unit), 32-bit big-endian; 111 end-check sign (1 receives, 0 pays); 112-113
// end-check units, 16-bit little-endian; 116-147 sixteen (item number 1-16, value) byte pairs.
void MsgDecode_HuResult(MsgInfo& info) {
  FrameReader f(msg);
  const int seatIndex = FrameReader::SeatIndexOf(info.seat, frame::kSeat);
  const bool negative = f.u8(13) == 0;
  const int64_t total = f.i64le(16);
  HuResultLine line;
  line.unitsMagnitude = f.u16be(86);
  line.item6Magnitude = f.u16be(88);
  for (size_t i = 0; i < 4; ++i) {
    line.pattern[i] = f.u8(94 + i);
    line.readyPattern[i] = f.u8(100 + i);
  }
  line.pig = f.u8(98);
  line.notReady = f.u8(99);
  line.base = f.i32be(106);
  line.endSign = f.u8(111);
  line.endUnits = f.u16le(112);
  for (size_t i = 0; i < line.itemPairs.size(); ++i) line.itemPairs[i] = f.u8(116 + i);

  line.seat = (BitToIndex(custom[0].seat) + 4 - seatIndex) & 3;
  line.total = negative ? -double(total) : double(total);
  info.seat = uint8_t(line.seat);
  TakeHuResult(line);
}
