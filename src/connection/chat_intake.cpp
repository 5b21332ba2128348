// The chat frame intake: every command-19 frame is shown here, while the frame is taken from the
// receive ring and before the dispatcher sees it.
#include "connection/chat_intake.h"

#include "core/globals.h"
#include "core/seat_bits.h"
#include "frame/chat_receive.h"
#include "rewards/rewards_services.h"
#include "wire/frame_reader.h"
#include "wire/frame_writer.h"

namespace {
constexpr uint32_t kPropsMarkA = 272;
constexpr uint32_t kPropsMarkB = 260;
}  // namespace

// CMD_CHAT (19), server to client.
// 6 sender's seat bit (low four bits; any value, counted by halvings like every seat bit);
// 9 kind (Value(0)): 0 typed line, 1 and 2 phrase lists, 3 emoticon; 15 phrase or emoticon
// number (Value(3)); 16-215 the line, GBK, double-byte rule, to the first zero (a lead byte in
// 215 stays a character of its own: the field ends there); 217-232 the sender's account name,
// one character per byte, to the first zero; 236-239 props marker, 32-bit big-endian: 272 or 260
// hand the frame to the props component.
void ChatIntake() {
  FrameReader f(msg);
  const uint32_t marker = f.u32be(236);
  const uint8_t seatBits = f.u8(frame::kSeat) & 15;
  const uint8_t kind = f.u8(9);
  const uint8_t number = f.u8(15);
  const std::string line = f.gbk(16, 200);
  const std::string name = f.gbk1(217, 16);

  if (marker == kPropsMarkA || marker == kPropsMarkB) {
    if (g_prop_state > 0) PropDll_Rec_MSG(msg);
    return;
  }
  ReceivedChat c;
  c.kind = kind;
  c.number = number;
  c.line = line;
  c.rel = (BitToIndex(custom[0].seat) + 4 - BitToIndex(seatBits)) & 3;
  for (int j = 0; j < 4; ++j)
    if (custom[size_t(j)].name == name) {
      c.named = j;
      break;
    }
  Rinfo.seat = uint8_t(c.rel);
  ShowReceivedChat(c);
}
