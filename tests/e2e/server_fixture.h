// A client wired to the test game server over a real loopback socket, on virtual time.
#pragma once
#include <gtest/gtest.h>

#include "connection/login_frame.h"
#include "connection/net_controls.h"
#include "connection/startup.h"
#include "connection/table_windows.h"
#include "core/globals.h"
#include "gamesrv/game_server.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "wire/commands.h"

class ServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetEndProgramHandler([this](int) { ++ended; });
    port = srv.Listen();
    ASSERT_NE(port, 0);
    g_server_host = "127.0.0.1";
    g_server_port = port;
    custom[0].name = "alice";
    ASSERT_TRUE(BuildLoginFrame("alice", "secret"));
    InitNetControls();
  }
  void TearDown() override {
    UnloadTableWindows();
    DestroyNetControls();
    platform::SetEndProgramHandler(nullptr);
  }
  // Connects and runs until the server has the login frame.
  void LogIn() {
    ConnectToServer();
    srv.Expect(CMD_LOGIN);
    for (int i = 0; i < 40 && !srv.Done(); ++i) platform::vclock::Advance(50);
    ASSERT_TRUE(srv.Done()) << srv.Failure();
  }

  gamesrv::GameServer srv;
  uint16_t port = 0;
  int ended = 0;
};
