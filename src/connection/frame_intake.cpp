#include "connection/frame_intake.h"

#include "connection/commands.h"
#include "connection/frame_reader.h"
#include "connection/frame_writer.h"
#include "core/globals.h"
#include "platform/log.h"

namespace {
// Seat index of a seat bit; -1 for anything but 1, 2, 4, 8.
int SeatIndexOfBit(uint8_t bit) {
  switch (bit) {
    case 1: return 0;
    case 2: return 1;
    case 4: return 2;
    case 8: return 3;
    default: return -1;
  }
}
}  // namespace

bool RecvFrameWaiting() { return (g_recv_write - g_recv_read + kRingSize) % kRingSize >= kFrameSize; }

void ReadServerMsg() {
  const int32_t r = g_recv_read;  // a multiple of the frame size: the frame never wraps
  for (size_t i = 0; i < kFrameSize; ++i) msg[i] = g_recv_ring[size_t(r) + i];
  FrameReader f(msg);
  // Header: byte 3 command (byte 2 unread), 5 spare, 6 seat bit (low four bits), 7 turn id,
  // 8-15 four values, big-endian; only command 17 keeps them signed 16-bit, the others keep the
  // low byte.
  Rinfo = {};
  Rinfo.cmd = f.u8(3);
  Rinfo.spare = f.u8(frame::kSpare);
  Rinfo.seat = f.u8(frame::kSeat) & 15;
  Rinfo.turn = f.u8(frame::kTurn);
  for (size_t i = 0; i < 4; ++i) {
    const size_t off = frame::kValues + 2 * i;
    Rinfo.Value[i] = Rinfo.cmd == CMD_HU_RESULT ? f.i16be(off) : int16_t(f.u8(off + 1));
  }
  if (Rinfo.cmd == CMD_SEAT_NAME) {
    // 16-31: account name, one character per byte, ending at the first zero. It replaces the
    // seat's slot: a repeated name frame for a seat must not grow the name.
    int idx = SeatIndexOfBit(Rinfo.seat);
    if (idx >= 0) g_seat_names[size_t(idx)] = f.gbk1(16, 16);
    else platform::LogWarning("mj.connection", "seat name for seat bit " + std::to_string(Rinfo.seat) + " ignored");
  }
  g_recv_read = (r + kFrameSize) % kRingSize;
}
