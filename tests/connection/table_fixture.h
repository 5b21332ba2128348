// A seated-table fixture for the lobby link, login, seating and leave tests: the connection
// controls, the table window with its seat arrays, an in-process lobby that the client has
// found, and the program's end recorded instead of carried out.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "connection/dispatcher.h"
#include "connection/frame_intake.h"
#include "connection/lobby_link.h"
#include "connection/net_controls.h"
#include "connection/table_windows.h"
#include "core/globals.h"
#include "platform/clock.h"
#include "platform/lobby_link.h"
#include "platform/services.h"
#include "support/test_lobby.h"
#include "support/wire_frames.h"
#include "table/main_form.h"
#include "table/table_services.h"
#include "wire/frame_writer.h"

class TableFixture : public ::testing::Test {
 protected:
  static constexpr const char* kTitle = "Korvani山庄 test lobby";

  void SetUp() override {
    platform::SetEndProgramHandler([this](int status) {
      ++ended;
      endStatus = status;
    });
    InitNetControls();
    InitTableLayout();  // the seat arrays, the button bar and the tile pool, as start-up lays them out
    InitTableControls();
    g_lobby_title = kTitle;
    ASSERT_TRUE(lobby.Listening());
    ASSERT_TRUE(FindLobbyWindow());
    InstallTableWndProc();
    platform::vclock::RunUntilQuiet();
  }
  void TearDown() override {
    RemoveTableWndProc();
    platform::CloseLobbyLink();
    UnloadTableWindows();
    DestroyNetControls();
    platform::SetEndProgramHandler(nullptr);
  }

  // Runs a frame through the intake and the dispatcher, as the receive pump does.
  static void Deliver(const Frame& f) {
    wiretest::Arrive(f);
    if (ReadServerMsg()) MsgDecode(Rinfo);
  }
  static Frame SeatName(uint8_t bit, const std::string& name) {
    FrameWriter w;
    w.u8(3, 3).seat(bit).gbk(16, name, 16);
    return w.frame();
  }
  // The lobby's records heard since the last call.
  std::vector<platform::LobbyRecord> Heard() {
    platform::vclock::RunUntilQuiet();
    auto all = lobby.Records();
    lobby.Clear();
    return all;
  }

  TestLobby lobby{kTitle};
  int ended = 0;
  int endStatus = -1;  // the exit status of the last end
};

using Records = std::vector<platform::LobbyRecord>;
// A record of a plain message (wParam and lParam 0).
inline platform::LobbyRecord Rec(uint32_t message) { return {message, 0, 0}; }
