// The client's side of the lobby link: restore, minimise and post, and the lobby's messages as
// the table window's procedure answers them.
#include "table_fixture.h"

#include "connection/master_tick.h"
#include "platform/lobby_record.h"

namespace {

using LobbyLink = TableFixture;

// Restore and minimise reach the lobby as system-command records carrying kScRestore and
// kScMinimize, and a post arrives as a record of its own message, all in call order.
TEST_F(LobbyLink, RestoreMinimiseAndPostAsRecords) {
  RestoreLobbyWindow();
  MinimizeLobbyWindow();
  PostLobbyMessage(LOBBY_STATUS);
  EXPECT_EQ(Heard(), (Records{{platform::kWmSysCommand, platform::kScRestore, 0},
                              {platform::kWmSysCommand, platform::kScMinimize, 0},
                              Rec(LOBBY_STATUS)}));
  EXPECT_EQ(ended, 0);
}

// A title of only spaces makes restore and minimise do nothing, with no end either; a title that
// names no window only ends the client, once per restore or minimise, while a post to it does
// nothing.
TEST_F(LobbyLink, BlankTitleRestoresNothingAndAbsentWindowEnds) {
  g_lobby_title = "   ";
  RestoreLobbyWindow();
  MinimizeLobbyWindow();
  EXPECT_EQ(ended, 0);

  g_lobby_title = "no such lobby";
  PostLobbyMessage(LOBBY_IDLE);  // nothing there: nothing happens
  EXPECT_EQ(ended, 0);
  RestoreLobbyWindow();
  EXPECT_EQ(ended, 1);
  MinimizeLobbyWindow();
  EXPECT_EQ(ended, 2);
  // None of the calls under either title reached the fixture's lobby.
  EXPECT_TRUE(Heard().empty());
}

// While reconnecting, the status question is answered LOBBY_RECONNECTING, else LOBBY_IN_GAME in a
// game, else LOBBY_IDLE together with leaving the table. The in-game question goes by
// g_in_game_flg alone, so reconnecting outside a game still answers LOBBY_IDLE, and it never
// leaves.
TEST_F(LobbyLink, StatusAndGameQuestionAnsweredByState) {
  struct Case {
    int16_t reconnecting, inGame;
    uint32_t sent, answer;
    bool leaves;
  } cases[] = {
      {kTrue, kTrue, LOBBY_STATUS, LOBBY_RECONNECTING, false}, {kTrue, kFalse, LOBBY_STATUS, LOBBY_RECONNECTING, false},
      {kFalse, kTrue, LOBBY_STATUS, LOBBY_IN_GAME, false},     {kFalse, kFalse, LOBBY_STATUS, LOBBY_IDLE, true},
      {kFalse, kTrue, LOBBY_IN_GAME, LOBBY_IN_GAME, false},    {kFalse, kFalse, LOBBY_IN_GAME, LOBBY_IDLE, false},
      {kTrue, kFalse, LOBBY_IN_GAME, LOBBY_IDLE, false},
  };
  for (const auto& c : cases) {
    // Window state and seat are reset each round so that a leave shows as seat 0 and window state
    // 1 for that case only.
    MainForm().form.SetWindowState(0);
    custom[0].seat = 4;
    g_reconnecting = c.reconnecting;
    g_in_game_flg = c.inGame;
    ASSERT_TRUE(lobby.Send(c.sent));
    EXPECT_EQ(Heard(), Records{Rec(c.answer)}) << c.sent << " " << c.reconnecting << c.inGame;
    EXPECT_EQ(custom[0].seat, c.leaves ? 0 : 4) << c.sent;
    EXPECT_EQ(MainForm().form.WindowState() == 1, c.leaves) << c.sent;
  }
  EXPECT_EQ(ended, 0);
}

// LOBBY_IDLE gets no answer but clears the own seat and name, stops the keep-alive and sets window
// state 1.
TEST_F(LobbyLink, IdleLeavesWithoutAnAnswer) {
  custom[0].seat = 2;
  custom[0].name = "alice";
  Net().TimerKeepAlive.SetEnabled(true);
  ASSERT_TRUE(lobby.Send(LOBBY_IDLE));
  EXPECT_TRUE(Heard().empty());
  EXPECT_EQ(custom[0].seat, 0);
  EXPECT_EQ(custom[0].name, "");
  EXPECT_FALSE(Net().TimerKeepAlive.Enabled());
  EXPECT_EQ(MainForm().form.WindowState(), 1);
}

// Connection types 0, 5 and 3 all mark the reconnect at once, release button 2 and hide the ready
// clock, whatever the attempt then does.
TEST_F(LobbyLink, ConnectOrderReconnectsAtOnceByConnectionType) {
  auto& w = MainForm();
  std::vector<std::string> boxes;
  platform::SetMsgBoxHandler([&boxes](const std::string& prompt, int, const std::string&) {
    boxes.push_back(prompt);
    return 1;
  });
  // Port 9 on the loopback address has no listener, so the proxy request fails and shows its box.
  g_proxy_host = "127.0.0.1";
  g_proxy_port = 9;  // no proxy there: the handshake's request fails with its message
  for (int16_t type : {0, 5, 3}) {
    g_conn_type = type;
    g_server_host = "127.0.0.1";
    g_server_port = 9;  // nothing listens: the attempt itself is what counts
    // Positions of 544 make a reset of the rings to 0 visible.
    g_send_read = g_send_write = g_recv_read = g_recv_write = 544;
    g_reconnecting = kFalse;
    g_btn_down[2] = kTrue;
    w.Time_Img.SetVisible(true);
    w.Number.SetVisible(true);
    // Stopping the tick first means a running tick afterwards was started by the connect.
    StopMasterTick();
    ASSERT_TRUE(lobby.Send(LOBBY_CONNECT));
    platform::vclock::RunUntilQuiet();
    EXPECT_EQ(g_reconnecting, kTrue) << type;
    EXPECT_EQ(g_btn_down[2], kFalse) << type;
    EXPECT_FALSE(w.Time_Img.Visible()) << type;
    EXPECT_FALSE(w.Number.Visible()) << type;
    // A direct connection starts from empty rings and the tick sends the login; through the
    // proxy the handshake sends it; any other type opens nothing.
    EXPECT_EQ(g_login_pending, type == 0 ? kTrue : kFalse) << type;
    // Rings and tick are checked for the direct and the other type only, not for the proxy type.
    if (type != 5) {
      EXPECT_EQ(g_recv_write, type == 0 ? 0 : 544) << type;
      EXPECT_EQ(g_send_read, type == 0 ? 0 : 544) << type;
      EXPECT_EQ(MasterTickRunning(), type == 0) << type;
    }
    Net().Winsock1.Close();
  }
  platform::SetMsgBoxHandler(nullptr);
  // Only the proxy type shows a box, and only one.
  EXPECT_EQ(boxes, std::vector<std::string>{"请求代理失败！"});
  EXPECT_TRUE(Heard().empty());
}

// With the table procedure removed the lobby's question gets no answer; installing it again brings
// the answer back.
TEST_F(LobbyLink, MessagesAreHeardOnlyWhileTheProcedureIsInstalled) {
  RemoveTableWndProc();
  g_in_game_flg = kTrue;
  ASSERT_TRUE(lobby.Send(LOBBY_IN_GAME));
  EXPECT_TRUE(Heard().empty());
  InstallTableWndProc();
  ASSERT_TRUE(lobby.Send(LOBBY_IN_GAME));
  EXPECT_EQ(Heard(), Records{Rec(LOBBY_IN_GAME)});
}

// Once the lobby closes it is not found; reopened, it is found again and a post reaches it.
TEST_F(LobbyLink, ARestartedLobbyIsFoundAgain) {
  lobby.Close();
  platform::vclock::RunUntilQuiet();
  EXPECT_FALSE(FindLobbyWindow());
  ASSERT_TRUE(lobby.Open());
  EXPECT_TRUE(FindLobbyWindow());
  PostLobbyMessage(LOBBY_IN_GAME);
  EXPECT_EQ(Heard(), Records{Rec(LOBBY_IN_GAME)});
}

}  // namespace
