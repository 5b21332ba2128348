// Dispatcher: the routing from the command list, the token rule over every command number, the
// props hand-over flag, and which errors of a handler drop the frame.
#include <gtest/gtest.h>

#include <stdexcept>

#include "connection/command_handlers.h"
#include "connection/dispatcher.h"
#include "connection/net_controls.h"
#include "connection/table_windows.h"
#include "core/globals.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "support/frame_drops.h"
#include "table/main_form.h"
#include "table/table_services.h"

namespace {

class Dispatcher : public ::testing::Test {
 protected:
  void SetUp() override {
    InitNetControls();
    InitTableLayout();
    InitTableControls();
    // A refused login (command 18 with zeros) shows its reason and ends.
    platform::SetEndProgramHandler([](int) {});
    platform::SetMsgBoxHandler([](const std::string&, int, const std::string&) { return 1; });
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

TEST(Routing, EveryListedCommandReachesItsHandlerAndNoOtherNumberHasOne) {
  int listed = 0;
#define MJ_CHECK_ROUTE(n, name, handler)      \
  EXPECT_EQ(HandlerOf(n), &handler) << #name; \
  ++listed;
  MJ_HANDLED_COMMANDS(MJ_CHECK_ROUTE)
#undef MJ_CHECK_ROUTE
  int routed = 0;
  for (int cmd = 0; cmd < 256; ++cmd) routed += HandlerOf(uint8_t(cmd)) ? 1 : 0;
  EXPECT_EQ(routed, listed);
  for (int cmd : {int(CMD_KEEP_ALIVE), int(CMD_PROP_USE), int(CMD_MATCH_TABLE), 72, 99, 255})
    EXPECT_EQ(HandlerOf(uint8_t(cmd)), nullptr) << cmd;
}

TEST_F(Dispatcher, AFaultOfTheClientInAHandlerIsNotSwallowed) {
  // An out-of-range control index inside a handler is the client's fault: it passes through.
  UnloadTableWindows();
  MainForm();  // the table window without its laid-out seat arrays: OK(1) does not exist
  msg = {};
  msg[3] = CMD_SEAT_NAME;
  Rinfo = {};
  Rinfo.cmd = CMD_SEAT_NAME;
  EXPECT_THROW(MsgDecode(Rinfo), std::out_of_range);
}

TEST_F(Dispatcher, TokenRuleOverEveryCommand) {
  ExpectFrameDrops drops;  // an all-zero frame fails some commands' checks; the token is taken first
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
  struct Step {
    int cmd;
    bool on;
  } steps[] = {{18, true}, {3, false}, {21, true}, {16, false}};
  for (auto s : steps) {
    Decode(s.cmd, 0, 0);
    EXPECT_EQ(Net().TimerKeepAlive.Enabled(), s.on) << s.cmd;
  }
}

}  // namespace
