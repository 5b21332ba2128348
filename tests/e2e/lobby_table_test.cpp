// The lobby link and the table's login, leave and close against the test game server and an
// in-process lobby, over real sockets on virtual time.
#include <gtest/gtest.h>

#include <algorithm>

#include "connection/lobby_link.h"
#include "connection/login_frame.h"
#include "connection/net_controls.h"
#include "connection/other_exit_form.h"
#include "connection/startup.h"
#include "connection/table_windows.h"
#include "core/globals.h"
#include "e2e/server_fixture.h"
#include "gamesrv/game_server.h"
#include "platform/clock.h"
#include "platform/lobby_link.h"
#include "platform/services.h"
#include "support/test_lobby.h"
#include "table/main_form.h"
#include "table/table_services.h"
#include "wire/commands.h"

using gamesrv::MakeFrame;
using platform::vclock::Advance;

namespace {

class LobbyTable : public ServerTest {
 protected:
  static constexpr const char* kTitle = "Korvani山庄 e2e";

  void SetUp() override {
    ServerTest::SetUp();
    InitTableLayout();  // the seat arrays, the button bar and the tile pool, as start-up lays them out
    InitTableControls();
    g_lobby_title = kTitle;
    // The TestLobby member is built before SetUp runs, so a window with kTitle already exists when
    // the client searches for the name just stored in g_lobby_title.
    ASSERT_TRUE(FindLobbyWindow());
    InstallTableWndProc();
  }
  void TearDown() override {
    RemoveTableWndProc();
    // Teardown runs in reverse of SetUp: the window procedure and the lobby link go before the
    // server fixture is torn down.
    platform::CloseLobbyLink();
    ServerTest::TearDown();
  }
  // Logs in and has the server admit the client (which ends its own reconnecting state).
  void Admit() {
    LogIn();
    Frame reply = MakeFrame(CMD_LOGIN, 0, {0, 4, 0, 1});
    // The 300 ms of virtual time let the client handle the reply; Clear then drops the
    // LOBBY_STATUS that admission sends, so tests read only what follows.
    srv.SendNow({reply.begin(), reply.end()});
    Advance(300);
    ASSERT_EQ(g_seated_flg, kTrue);
    lobby.Clear();
  }
  // What the lobby heard since the last call, without the LOBBY_CONNECT of the login tries.
  std::vector<uint32_t> Heard() {
    // Messages the client posted in the current step are delivered first, or they would be missed
    // here and seen by a later call.
    platform::vclock::RunUntilQuiet();
    std::vector<uint32_t> out;
    for (auto& r : lobby.Records())
      if (r.message != LOBBY_CONNECT) out.push_back(r.message);
    lobby.Clear();
    return out;
  }
  std::vector<Frame> Of(int cmd) const {
    std::vector<Frame> out;
    for (auto& r : srv.Received())
      if (r.bytes[3] == cmd) out.push_back(r.bytes);
    return out;
  }
  // The whole frame is compared byte for byte, so only byte 3 (the command) and byte 6 (the seat)
  // may be non-zero; a token or any other stray byte makes the comparison fail.
  static Frame LeaveFrame(uint8_t seat) {
    Frame f{};
    f[3] = CMD_HAND_END;
    f[6] = seat;
    return f;
  }

  TestLobby lobby{kTitle};
};

TEST_F(LobbyTable, AdmittedLoginTellsTheLobbyAndTakesTheTableSettings) {
  LogIn();
  lobby.Clear();
  Frame reply = MakeFrame(CMD_LOGIN, 0, {2, 0x14, 0, 1});
  const std::string url = "http://ads.example/t";
  // The reply carries a URL from byte 16 on, and g_web_url must come back equal to it.
  std::copy(url.begin(), url.end(), reply.begin() + 16);
  srv.SendNow({reply.begin(), reply.end()});
  Advance(300);
  EXPECT_EQ(Heard(), std::vector<uint32_t>{LOBBY_STATUS});
  EXPECT_EQ(g_seated_flg, kTrue);
  EXPECT_EQ(g_turn_secs, 8);
  EXPECT_EQ(g_timeout_limit, 2);
  EXPECT_EQ(g_web_url, url);
  EXPECT_EQ(MainForm().Sysmsg[0].List(0), "连接服务器成功！");
  EXPECT_EQ(ended, 0);
}

TEST_F(LobbyTable, AStrayByteBeforeTheLoginHoldsNeitherTheLoginNorTheLobbysNotice) {
  srv.SendBytes({0x5A});  // the moment the client connects, before it logs in
  srv.Expect(CMD_LOGIN);
  ConnectToServer();
  // Up to 200 steps of 50 ms, which is 10 s of virtual time, for the login to arrive despite the
  // byte that came before it.
  for (int i = 0; i < 200 && !srv.Done(); ++i) Advance(50);
  EXPECT_TRUE(srv.Done()) << "no login after 10 s";
  auto heard = lobby.Records();
  EXPECT_TRUE(std::any_of(heard.begin(), heard.end(), [](const auto& r) { return r.message == LOBBY_CONNECT; }));
  EXPECT_EQ(g_logged_in, kTrue);
}

TEST_F(LobbyTable, StatusWhileIdleLeavesByteForByteAndAnswersIdle) {
  Admit();
  custom[0].seat = 4;
  g_session_token = {0x12, 0x34};  // the leave frame carries no token
  // The token is set so that the exact comparison below shows the leave frame does not carry it.
  Advance(200);
  lobby.Clear();
  ASSERT_TRUE(lobby.Send(LOBBY_STATUS));
  Advance(1000);
  auto leaves = Of(CMD_HAND_END);
  ASSERT_EQ(leaves.size(), 1u);
  EXPECT_EQ(leaves[0], LeaveFrame(4));
  EXPECT_EQ(Heard(), std::vector<uint32_t>{LOBBY_IDLE});
  EXPECT_NE(Net().Winsock1.State(), platform::TcpSocket::kConnected);
  // Leaving clears the own seat, while WindowState 1 is the value the main form is expected to
  // reach after the leave.
  EXPECT_EQ(custom[0].seat, 0);
  EXPECT_EQ(MainForm().form.WindowState(), 1);
  Advance(2000);
  EXPECT_EQ(ended, 0);  // a table left on purpose is no lost connection
  EXPECT_FALSE(srv.ClientConnected());
}

TEST_F(LobbyTable, IdleOrderLeavesWithoutAnAnswer) {
  Admit();
  custom[0].seat = 1;
  Advance(200);
  lobby.Clear();
  ASSERT_TRUE(lobby.Send(LOBBY_IDLE));
  Advance(1000);
  auto leaves = Of(CMD_HAND_END);
  ASSERT_EQ(leaves.size(), 1u);
  EXPECT_EQ(leaves[0], LeaveFrame(1));
  EXPECT_TRUE(Heard().empty());
  EXPECT_NE(Net().Winsock1.State(), platform::TcpSocket::kConnected);
}

TEST_F(LobbyTable, StatusDuringAHandChangesNothing) {
  Admit();
  g_in_game_flg = kTrue;
  Advance(200);
  lobby.Clear();
  ASSERT_TRUE(lobby.Send(LOBBY_STATUS));
  Advance(1000);
  EXPECT_EQ(Heard(), std::vector<uint32_t>{LOBBY_IN_GAME});
  EXPECT_TRUE(Of(CMD_HAND_END).empty());
  EXPECT_EQ(Net().Winsock1.State(), platform::TcpSocket::kConnected);
}

TEST_F(LobbyTable, ConnectOrderReconnectsAtOnce) {
  LogIn();
  Advance(200);
  ASSERT_TRUE(lobby.Send(LOBBY_CONNECT));
  // The login from LogIn counts as the first; the poll allows up to 40 steps of 50 ms (2 s) for a
  // second login sent by the reconnect.
  for (int i = 0; i < 40 && Of(CMD_LOGIN).size() < 2; ++i) Advance(50);
  ASSERT_EQ(Of(CMD_LOGIN).size(), 2u);
  EXPECT_EQ(g_logged_in, kTrue);
  EXPECT_EQ(g_reconnecting, kTrue);  // until the login reply
  EXPECT_EQ(Net().Winsock1.State(), platform::TcpSocket::kConnected);
  EXPECT_EQ(ended, 0);
}

TEST_F(LobbyTable, ALostConnectionEndsOnlyWhenTheLobbyIsGone) {
  // The same fixture runs two passes; each pass ends by closing the socket and clearing
  // g_logged_in so the next LogIn starts over. With g_bCanRecon off, a dropped server connection
  // goes straight to the end decision.
  for (bool lobbyGone : {false, true}) {
    LogIn();
    g_bCanRecon = kFalse;
    Advance(200);
    if (lobbyGone) lobby.Close();
    srv.CloseNow();
    Advance(300);
    // ended counts calls to the end handler, so it must move only in the pass where the lobby was
    // closed.
    EXPECT_EQ(ended > 0, lobbyGone);
    Net().Winsock1.Close();
    g_logged_in = kFalse;
  }
}

TEST_F(LobbyTable, PlayerQuitSendsTheLeaveBeforeClosingAndShowsTheNotice) {
  Admit();
  custom[0].seat = 8;
  custom[1].name = "bob";
  Advance(200);
  Frame quit = MakeFrame(CMD_PLAYER_QUIT, 2);
  srv.SendNow({quit.begin(), quit.end()});
  // 4000 ms give the client time to send its leave, close the connection and show the notice; the
  // own seat must stay 8 even though the quitting seat's name is cleared.
  Advance(4000);
  auto leaves = Of(CMD_HAND_END);
  ASSERT_EQ(leaves.size(), 1u);
  EXPECT_EQ(leaves[0], LeaveFrame(8));
  EXPECT_FALSE(srv.ClientConnected());
  ASSERT_TRUE(frmOtherExitLoaded());
  EXPECT_TRUE(frmOtherExit().form.Visible());
  EXPECT_EQ(frmOtherExit().Label1.Caption(), "有用户退出，请退出重新开始游戏!");
  EXPECT_EQ(custom[1].name, "");
  EXPECT_EQ(custom[0].seat, 8);
  EXPECT_EQ(ended, 0);
}

}  // namespace
