// Frame intake: header decoding, seat names, read position.
#include <gtest/gtest.h>

#include "connection/frame_intake.h"
#include "core/globals.h"
#include "support/frame_drops.h"
#include "support/wire_frames.h"

namespace {

using wiretest::Arrive;

TEST(ReadServerMsg, HeaderDecoding) {
  struct Case {
    uint8_t b2, b3, b6, v_hi, v_lo;
    int cmd, seat, value0;
  } cases[] = {
      {0x01, 0x14, 1, 0, 0, 20, 1, 0},     // byte 2 is not read
      {0, 2, 0x34, 0x01, 0x05, 2, 4, 5},   // low byte only, seat's low four bits
      {0, 17, 2, 0x01, 0x05, 17, 2, 261},  // command 17 keeps signed 16 bits
      {0, 2, 8, 0xFF, 0xFE, 2, 8, 254},   {0, 17, 8, 0xFF, 0xFE, 17, 8, -2},
  };
  for (auto c : cases) {
    Frame f{};
    f[2] = c.b2;
    f[3] = c.b3;
    f[6] = c.b6;
    f[8] = c.v_hi;
    f[9] = c.v_lo;
    Arrive(f);
    ASSERT_TRUE(RecvFrameWaiting());
    EXPECT_TRUE(ReadServerMsg());
    EXPECT_EQ(Rinfo.cmd, c.cmd);
    EXPECT_EQ(Rinfo.seat, c.seat);
    EXPECT_EQ(Rinfo.Value[0], c.value0) << "command " << c.cmd;
    EXPECT_EQ(msg, f);
  }
  EXPECT_EQ(g_recv_read, 5 * kFrameSize);
}

TEST(ReadServerMsg, SeatNameReplacesItsSlotAndABadSeatBitDropsTheFrame) {
  Frame f{};
  f[3] = 3;
  f[6] = 2;
  f[16] = 'a';
  f[17] = 'b';
  f[18] = 'c';
  f[20] = 'x';  // after the zero: ignored
  Arrive(f);
  Arrive(f);
  EXPECT_TRUE(ReadServerMsg());
  EXPECT_TRUE(ReadServerMsg());
  EXPECT_EQ(g_seat_names[1], "abc");

  ExpectFrameDrops drops;
  for (uint8_t bad : {0, 3, 0x30}) {  // no seat, two seats, a seat bit only in the high bits
    Frame b = f;
    b[6] = bad;
    Arrive(b);
    EXPECT_FALSE(ReadServerMsg()) << int(bad);
  }
  EXPECT_EQ(drops.Count(), 3);
  EXPECT_EQ(g_seat_names, (std::array<std::string, 4>{"", "abc", "", ""}));
  EXPECT_EQ(g_recv_read, 5 * kFrameSize);  // a dropped frame is taken out all the same
}

TEST(ReadServerMsg, LastFrameOfTheRingWrapsTheReadPosition) {
  g_recv_read = g_recv_write = kRingSize - kFrameSize;
  Arrive(wiretest::MakeFrame(5));
  EXPECT_EQ(g_recv_write, 0);
  ReadServerMsg();
  EXPECT_EQ(g_recv_read, 0);
  EXPECT_EQ(Rinfo.cmd, 5);
}

}  // namespace
