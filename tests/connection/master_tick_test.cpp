// The master tick on its own (no server): receive cadence, the leave hold, the send pump's
// rules and a stop decided inside a pass.
#include <gtest/gtest.h>

#include "connection/master_tick.h"
#include "connection/net_controls.h"
#include "connection/socket_events.h"
#include "core/globals.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "support/wire_frames.h"
#include "wire/send_queue.h"

namespace {

class MasterTick : public ::testing::Test {
 protected:
  void SetUp() override {
    InitNetControls();
    platform::SetEndProgramHandler([this](int) { ++ended; });
  }
  void TearDown() override {
    platform::SetEndProgramHandler(nullptr);
    DestroyNetControls();
  }
  // Command 12 has no case: the dispatcher takes its token and does nothing else with it.
  static constexpr int kQuiet = 12;
  void Arrive(int cmd, uint8_t seat = 1, uint8_t tag = 0) {
    Frame f = wiretest::MakeFrame(cmd, seat);
    f[260] = tag;
    wiretest::Arrive(f);
  }
  // Runs one pass and returns how many frames it took from the ring.
  int Pass() {
    int32_t before = g_recv_read;
    TimerBong_Timer();
    return ((g_recv_read - before + kRingSize) % kRingSize) / kFrameSize;
  }
  int ended = 0;
};

TEST_F(MasterTick, DecodesEverySecondPassThenBackToBackWhileFramesWait) {
  Arrive(kQuiet, 1, 1);
  Arrive(kQuiet, 1, 2);
  Arrive(kQuiet, 1, 3);
  std::vector<int> taken;
  for (int i = 0; i < 6; ++i) taken.push_back(Pass());
  EXPECT_EQ(taken, (std::vector<int>{0, 1, 1, 1, 0, 0}));
  EXPECT_EQ(g_session_token[0], 3);

  Arrive(kQuiet);  // a lone frame waits two passes again
  EXPECT_EQ(Pass(), 0);
  EXPECT_EQ(Pass(), 1);
}

TEST_F(MasterTick, HeldLeaveBlocksTheRingAndSwitchesTheKeepAliveForAnotherSeat) {
  custom[0].seat = 1;
  g_hold_quit = kTrue;
  Arrive(21, 4);
  Arrive(kQuiet);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Pass(), 0);
  EXPECT_TRUE(Net().TimerKeepAlive.Enabled());
  g_hold_quit = kFalse;
  int taken = 0;
  for (int i = 0; i < 3; ++i) taken += Pass();
  EXPECT_EQ(taken, 2);
}

TEST_F(MasterTick, HeldLeaveOfTheOwnSeatLeavesTheKeepAliveAlone) {
  custom[0].seat = 4;
  g_hold_quit = kTrue;
  Arrive(21, 4);
  for (int i = 0; i < 3; ++i) Pass();
  EXPECT_FALSE(Net().TimerKeepAlive.Enabled());
  EXPECT_EQ(g_recv_read, 0);
}

TEST_F(MasterTick, UnconnectedSendPumpKeepsFramesQueued) {
  MsgInfo info;
  info.cmd = 24;
  SendCommand(info);
  Pass();
  EXPECT_EQ(g_send_pending, kFalse);
  EXPECT_EQ(SendRingUsed(), kFrameSize);
}

TEST_F(MasterTick, AStopDecidedInsideAPassHolds) {
  // The lost connection ends the program from inside the pass; here that end stops the tick.
  platform::SetEndProgramHandler([this](int) {
    ++ended;
    StopMasterTick();
  });
  g_logged_in = kTrue;
  StartMasterTick();
  platform::vclock::Advance(200);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(Net().TimerBong.Enabled());
  platform::vclock::Advance(500);
  EXPECT_EQ(ended, 1);
}

TEST_F(MasterTick, ANewConnectionDropsThePartialFrameTheOldOneLeft) {
  for (int partial : {0, 1, 271}) {
    ResetNetBuffers();
    Arrive(12, 1, 7);
    wiretest::Arrive(std::vector<uint8_t>(size_t(partial), 0xEE));
    Winsock1_Connect();
    EXPECT_EQ(RecvRingUsed(), kFrameSize) << partial;  // the whole frame stays
  }
  // Across the ring's end too.
  g_recv_read = g_recv_write = kRingSize - kFrameSize;
  Arrive(12);
  wiretest::Arrive(std::vector<uint8_t>(5, 0xEE));
  Winsock1_Connect();
  EXPECT_EQ(g_recv_write, 0);
}

TEST_F(MasterTick, PassesKeepTheTickRunning) {
  StartMasterTick();
  platform::vclock::Advance(1000);
  EXPECT_TRUE(Net().TimerBong.Enabled());
  EXPECT_EQ(ended, 0);  // not logged in: no watch
}

}  // namespace
