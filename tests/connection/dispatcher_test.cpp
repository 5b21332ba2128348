// Dispatcher: the token rule over every command number, and the props hand-over flag.
#include <gtest/gtest.h>

#include "connection/dispatcher.h"
#include "connection/net_controls.h"
#include "connection/table_windows.h"
#include "core/globals.h"
#include "platform/services.h"

namespace {

class Dispatcher : public ::testing::Test {
 protected:
  void SetUp() override {
    InitNetControls();
    platform::SetEndProgramHandler([] {});  // a refused login (command 18 with zeros) ends
  }
  void TearDown() override {
    DestroyNetControls();
    UnloadTableWindows();
    platform::SetEndProgramHandler(nullptr);
  }
  void Decode(int cmd, uint8_t t0, uint8_t t1) {
    msg = {};
    msg[3] = uint8_t(cmd);
    msg[260] = t0;
    msg[261] = t1;
    Rinfo = {};
    Rinfo.cmd = int16_t(cmd);
    MsgDecode(Rinfo);
  }
};

TEST_F(Dispatcher, TokenRuleOverEveryCommand) {
  for (int cmd = 0; cmd < 256; ++cmd) {
    g_session_token = {0xAA, 0xBB};
    Decode(cmd, 0, 0);  // zeros are taken like any token
    const bool keeps = cmd == 29 || (cmd >= 71 && cmd <= 99);
    if (keeps) {
      EXPECT_EQ(g_session_token[0], 0xAA) << cmd;
      EXPECT_EQ(g_session_token[1], 0xBB) << cmd;
    } else {
      EXPECT_EQ(g_session_token[0], 0) << cmd;
      EXPECT_EQ(g_session_token[1], 0) << cmd;
    }
  }
  Decode(100, 3, 4);
  EXPECT_EQ(g_session_token[1], 4);
  Decode(70, 5, 6);
  EXPECT_EQ(g_session_token[0], 5);
}

TEST_F(Dispatcher, PropsScoreFlagOnlyWhileThePropsComponentRuns) {
  for (int16_t state : {-1, 0}) {
    g_prop_state = state;
    g_prop_score_ready = kFalse;
    Decode(46, 0, 0);
    EXPECT_EQ(g_prop_score_ready, kFalse) << state;
  }
  g_prop_state = 2;
  Decode(46, 0, 0);
  EXPECT_EQ(g_prop_score_ready, kTrue);
}

TEST_F(Dispatcher, KeepAliveSwitchesWithLoginSeatNameLeaveAndHandEnd) {
  struct Step { int cmd; bool on; } steps[] = {{18, true}, {3, false}, {21, true}, {16, false}};
  for (auto s : steps) {
    Decode(s.cmd, 0, 0);
    EXPECT_EQ(Net().TimerKeepAlive.Enabled(), s.on) << s.cmd;
  }
}

}  // namespace
