#include "connection/frame_intake.h"

#include "connection/chat_intake.h"
#include "core/globals.h"
#include "wire/commands.h"
#include "wire/frame_drop.h"
#include "wire/frame_writer.h"

namespace {
// 6 seat bit; 16-31 account name, one character per byte, ending at the first zero. It replaces
// the seat's slot: a repeated name frame for a seat must not grow the name.
void CollectSeatName() {
  FrameReader f(msg);
  const int seat = FrameReader::SeatIndexOf(Rinfo.seat, frame::kSeat);
  const std::string name = f.gbk1(16, 16);
  g_seat_names[size_t(seat)] = name;
}
}  // namespace

bool ReadServerMsg() {
  const int32_t r = g_recv_read;  // a multiple of the frame size: the frame never wraps
  for (size_t i = 0; i < kFrameSize; ++i) msg[i] = g_recv_ring[size_t(r) + i];
  g_recv_read = (r + kFrameSize) % kRingSize;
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
  if (Rinfo.cmd == CMD_SEAT_NAME) return DecodeOrDrop(uint8_t(Rinfo.cmd), CollectSeatName);
  if (Rinfo.cmd == CMD_CHAT) return DecodeOrDrop(uint8_t(Rinfo.cmd), ChatIntake);
  return true;
}
