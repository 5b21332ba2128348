// The send side of the frame layer: frame layout of SendCommand, the token, chat text, and a
// full ring that refuses instead of overwriting.
#include <gtest/gtest.h>

#include "core/globals.h"
#include "support/wire_frames.h"
#include "wire/commands.h"
#include "wire/frame_reader.h"
#include "wire/send_queue.h"

namespace {

using wiretest::QueuedFrame;

TEST(SendCommand, KeepAliveFrameIsZeroExceptCommandSeatAndToken) {
  g_session_token = {0x12, 0x34};
  MsgInfo info;
  info.cmd = CMD_KEEP_ALIVE;
  info.seat = 4;
  SendCommand(info);
  ASSERT_EQ(SendRingUsed(), kFrameSize);
  Frame f = QueuedFrame(0);
  for (size_t i = 0; i < kFrameSize; ++i) {
    // The expected frame holds the command (24 here) at byte 3, the seat at byte 6 and the two
    // token bytes at 260 and 261, with every other byte zero, including the value fields.
    uint8_t want = i == 3 ? 24 : i == 6 ? 4 : i == 260 ? 0x12 : i == 261 ? 0x34 : 0;
    EXPECT_EQ(f[i], want) << "byte " << i;
  }
  // Queuing the frame is expected to raise the pending flag and restart the tick count at zero.
  EXPECT_EQ(g_send_pending, kTrue);
  EXPECT_EQ(g_send_ticks, 0);
}

// Value[2] lands in bytes 12 and 13, high byte first, so -300 goes out as 65536 - 300 = 65236 =
// 0xFED4.
TEST(SendCommand, ValuesAreBigEndianTwosComplement) {
  struct Case {
    int16_t v;
    uint8_t hi, lo;
  } cases[] = {{300, 0x01, 0x2C}, {-1, 0xFF, 0xFF}, {-300, 0xFE, 0xD4}, {-32768, 0x80, 0x00}, {255, 0x00, 0xFF}};
  for (auto c : cases) {
    // Emptied before each case so the frame under test is always QueuedFrame(0).
    ResetNetBuffers();
    MsgInfo info;
    info.cmd = 2;
    info.Value[2] = c.v;
    SendCommand(info);
    Frame f = QueuedFrame(0);
    EXPECT_EQ(f[12], c.hi) << c.v;
    EXPECT_EQ(f[13], c.lo) << c.v;
  }
}

TEST(SendCommand, DiscardAndClaimCarryTheTurnIdChatKeepsItsOwn) {
  g_turn_id = 9;
  // Chat text is set so every send below has text. The expected bytes show that 2 and 7 put
  // g_turn_id (9) in byte 7, while 19 keeps info.turn (3).
  g_chat_text = "x";
  for (int cmd : {2, 7, 19}) {
    MsgInfo info;
    info.cmd = int16_t(cmd);
    info.turn = 3;
    SendCommand(info);
  }
  EXPECT_EQ(QueuedFrame(0)[7], 9);
  EXPECT_EQ(QueuedFrame(1)[7], 9);
  EXPECT_EQ(QueuedFrame(2)[7], 3);
}

TEST(SendCommand, ChatTextNameAndCuts) {
  custom[0].name = "alice";
  g_chat_text = "abc";
  MsgInfo info;
  info.cmd = CMD_CHAT;
  SendCommand(info);
  Frame plain = QueuedFrame(0);
  EXPECT_EQ(plain[16], 'a');
  EXPECT_EQ(plain[18], 'c');
  for (size_t i = 19; i < 260; ++i) ASSERT_EQ(plain[i], 0) << i;
  // Sending consumes the text, which is why each later case sets it again.
  EXPECT_TRUE(g_chat_text.empty());

  g_chat_text = "abc";
  info.Value[0] = 1;  // quick phrase: the own name from byte 217
  SendCommand(info);
  Frame namedFrame = QueuedFrame(1);
  FrameReader named(namedFrame);
  EXPECT_EQ(named.gbk(217, 16), "alice");

  g_chat_text = std::string(120, 'z');
  info.Value[0] = 0;
  SendCommand(info);
  Frame cut = QueuedFrame(2);
  // 120 bytes of text are cut to 100: bytes 16 through 115 hold 'z' and byte 116 is zero.
  EXPECT_EQ(cut[115], 'z');
  EXPECT_EQ(cut[116], 0);

  g_chat_text = "你好";
  SendCommand(info);
  Frame gbkFrame = QueuedFrame(3);
  FrameReader gbk(gbkFrame);
  // The text goes out as GBK, two bytes per character, so bytes 16 to 19 are filled and byte 20
  // stays zero.
  EXPECT_EQ(gbk.gbk(16, 200), "你好");
  EXPECT_EQ(gbk.u8(20), 0);

  const int32_t before = SendRingUsed();
  SendCommand(info);  // no text: nothing queued
  EXPECT_EQ(SendRingUsed(), before);
}

TEST(SendRawMsg, StampsTheTokenIntoTheCallersFrame) {
  g_session_token = {7, 8};
  Frame a{}, b{};
  a[3] = 45;
  b[3] = 8;
  SendRawMsg(a);
  SendPacket(b);
  // Both calls write the token into the caller's own frame, and each one queues a frame.
  EXPECT_EQ(a[260], 7);
  EXPECT_EQ(b[261], 8);
  EXPECT_EQ(QueuedFrame(1)[260], 7);
  EXPECT_EQ(SendRingUsed(), 2 * kFrameSize);
}

TEST(SendRing, AFullRingRefusesAndKeepsEveryUnsentFrame) {
  // Start mid-ring so the test also crosses the end.
  g_send_read = g_send_write = 300 * kFrameSize;
  int accepted = 0;
  for (int i = 0; i < 600; ++i) {
    Frame f{};
    f[3] = 24;
    f[16] = uint8_t(i);
    f[17] = uint8_t(i >> 8);
    // Frame i carries i little-endian in bytes 16 and 17, because values up to 599 need two bytes.
    accepted += SendRingAppend(f) ? 1 : 0;
  }
  // Only 511 of the 600 fit, and the first 511 must come back in order, unharmed by the refused
  // appends.
  EXPECT_EQ(accepted, 511);
  for (int i = 0; i < 511; ++i) {
    Frame f = QueuedFrame(i);
    ASSERT_EQ(f[16] | f[17] << 8, i) << "frame " << i;
  }
}

}  // namespace
