// Reconnection against the test game server and an in-process lobby, over real sockets on
// virtual time: the watch hands a lost connection to the retry controller, which reconnects every
// 3 s and has the tick send the reconnect frame; the server's reply lets the queued frames go.
#include <gtest/gtest.h>

#include <algorithm>

#include "connection/lobby_link.h"
#include "connection/master_tick.h"
#include "connection/net_controls.h"
#include "connection/other_exit_form.h"
#include "connection/reconnect.h"
#include "connection/startup.h"
#include "connection/table_windows.h"
#include "core/globals.h"
#include "e2e/server_fixture.h"
#include "gamesrv/game_server.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/lobby_link.h"
#include "support/real_boxes.h"
#include "support/test_lobby.h"
#include "table/main_form.h"
#include "table/table_services.h"
#include "wire/commands.h"
#include "wire/send_queue.h"

using gamesrv::MakeFrame;
using platform::vclock::Advance;

namespace {

constexpr uint32_t kSysCommand = 0x112;
constexpr uint32_t kRestore = 0xF120;

class Reconnect : public ServerTest {
 protected:
  static constexpr const char* kTitle = "Korvani山庄 reconnect";

  void SetUp() override {
    ServerTest::SetUp();
    InitTableLayout();
    InitTableControls();
    g_lobby_title = kTitle;
    ASSERT_TRUE(FindLobbyWindow());
    InstallTableWndProc();
    platform::SetMsgBoxHandler([this](const std::string& prompt, int, const std::string&) {
      boxes.push_back(prompt);
      return 1;
    });
  }
  void TearDown() override {
    platform::SetMsgBoxHandler(nullptr);
    RemoveTableWndProc();
    platform::CloseLobbyLink();
    ServerTest::TearDown();
  }
  // Logged in and admitted (which allows reconnecting), with a hand in play.
  void Seated() {
    LogIn();
    srv.SendNow(Bytes(MakeFrame(CMD_LOGIN, 1, {0, 4, 0, 1})));
    Advance(300);
    ASSERT_EQ(g_seated_flg, kTrue);
    ASSERT_EQ(g_bCanRecon, kTrue);
    custom[0].seat = 1;
    custom[0].concealedCount = 13;
    g_in_game_flg = kTrue;
    g_reconnect_key = {200, 128, 1, 0};
    g_session_token = {0x12, 0x34};  // as the last frame of the hand left it
  }
  static std::vector<uint8_t> Bytes(const Frame& f) { return {f.begin(), f.end()}; }
  static Frame Reply(uint8_t result) {
    Frame f = MakeFrame(CMD_RECONNECT_REPLY);
    f[15] = result;
    return f;
  }
  std::vector<gamesrv::ReceivedFrame> Of(int cmd, int client = 0) const {
    std::vector<gamesrv::ReceivedFrame> out;
    for (auto& r : srv.Received())
      if (r.bytes[3] == cmd && (client == 0 || r.client == client)) out.push_back(r);
    return out;
  }
  // Runs until the server holds a reconnect frame from a new connection, at most `ms`.
  bool AwaitReconnectFrame(int64_t ms) {
    const size_t before = Of(CMD_RECONNECT).size();
    for (int64_t t = 0; t < ms; t += 50) {
      Advance(50);
      if (Of(CMD_RECONNECT).size() > before) return true;
    }
    return false;
  }
  int Restores() const {
    int n = 0;
    for (auto& r : lobby.Records()) n += r.message == kSysCommand && r.wParam == kRestore ? 1 : 0;
    return n;
  }
  static void Queue(int cmd, int16_t v0) {
    MsgInfo info;
    info.cmd = int16_t(cmd);
    info.seat = 1;
    info.Value[0] = v0;
    SendCommand(info);
  }

  TestLobby lobby{kTitle};
  std::vector<std::string> boxes;
};

TEST_F(Reconnect, DropMidHandReconnectsAndSendsTheQueuedFramesAfterTheReconnectFrame) {
  Seated();
  const int64_t lost = platform::MonotonicMs();
  srv.CloseNow();
  Advance(200);
  ASSERT_TRUE(frmReconnectLoaded());
  EXPECT_EQ(g_seated_flg, kFalse);
  // Frames the player makes during the outage wait; no keep-alive piles up behind them.
  Queue(CMD_DISCARD, 7);
  Queue(CMD_CLAIM, 8);
  Net().TimerKeepAlive.SetEnabled(true);
  Advance(2500);
  EXPECT_EQ(srv.ClientsAccepted(), 1) << "no attempt before 3 s";
  ASSERT_TRUE(AwaitReconnectFrame(2000));
  const auto rec = Of(CMD_RECONNECT);
  ASSERT_EQ(rec.size(), 1u);
  EXPECT_EQ(rec[0].client, 2);
  EXPECT_GE(rec[0].atMs - lost, 3000);
  EXPECT_LT(rec[0].atMs - lost, 3500);

  // The login frame turned into the reconnect frame: command, token and key; the rest as it was.
  Frame want = checkinf;
  want[3] = 28;
  want[260] = 0x12;
  want[261] = 0x34;
  want[268] = 200;
  want[269] = 128;
  want[270] = 1;
  want[271] = 0;
  EXPECT_EQ(rec[0].bytes, want);
  EXPECT_EQ(Of(CMD_LOGIN).size(), 1u);
  for (size_t i = 16; i < 21; ++i) EXPECT_EQ(rec[0].bytes[i], uint8_t("alice"[i - 16]));

  // Nothing queued leaves before the reply.
  Advance(1000);
  EXPECT_TRUE(Of(CMD_DISCARD).empty());
  srv.SendNow(Bytes(Reply(1)));
  Advance(1000);
  EXPECT_EQ(g_seated_flg, kTrue);
  EXPECT_EQ(g_rejoined, kTrue);
  auto& w = MainForm();
  ASSERT_EQ(w.Sysmsg[0].ListCount(), 1);
  EXPECT_EQ(w.Sysmsg[0].List(0), "正在重连服务器，请等待...！");
  EXPECT_EQ(w.Sysmsg[1].ListCount(), 0) << "the own hand holds tiles";

  // The queued frames went to the new connection after the reconnect frame, in order, each once.
  std::vector<int> order;
  for (auto& r : srv.Received())
    if (r.client == 2 && r.bytes[3] != CMD_KEEP_ALIVE) order.push_back(r.bytes[3]);
  EXPECT_EQ(order, (std::vector<int>{CMD_RECONNECT, CMD_DISCARD, CMD_CLAIM}));
  EXPECT_EQ(Of(CMD_DISCARD, 1).size(), 0u);
  EXPECT_LE(Of(CMD_KEEP_ALIVE).size(), 2u);
  // The controller's next look finds the socket connected and unloads it.
  Advance(3000);
  EXPECT_FALSE(frmReconnectLoaded());
  EXPECT_EQ(ended, 0);
}

TEST_F(Reconnect, HalfAFrameLeftByTheOldConnectionDoesNotHoldTheReconnectBack) {
  Seated();
  const Frame f = MakeFrame(CMD_CHAT, 2);
  srv.SendNow({f.begin(), f.begin() + 136});
  Advance(200);
  srv.CloseNow();
  ASSERT_TRUE(AwaitReconnectFrame(4000));
  // The new stream's frames decode whole: the old half did not glue itself to them.
  srv.SendNow(Bytes(Reply(1)));
  Frame tok = MakeFrame(CMD_KEEP_ALIVE);
  tok[260] = 0x55;
  tok[261] = 0x66;
  srv.SendNow(Bytes(tok));
  Advance(500);
  EXPECT_EQ(g_seated_flg, kTrue);
  EXPECT_EQ(g_session_token[0], 0x55);
  EXPECT_EQ(g_session_token[1], 0x66);
}

// A server speaks only after the login (or reconnect) frame: a byte it sent between the connect
// and that frame is dropped when the frame goes, and the reply after it is read whole.
TEST_F(Reconnect, AByteBeforeTheLoginOrReconnectFrameIsDropped) {
  srv.SendBytes({0x55}).Expect(CMD_LOGIN).Send(MakeFrame(CMD_LOGIN, 1, {0, 4, 0, 1}));
  ConnectToServer();
  for (int i = 0; i < 20 && g_seated_flg != kTrue; ++i) Advance(50);
  ASSERT_EQ(g_seated_flg, kTrue) << "the login reply was read shifted";
  const auto heard = lobby.Records();
  EXPECT_TRUE(std::any_of(heard.begin(), heard.end(), [](const auto& r) { return r.message == LOBBY_STATUS; }));
  Advance(5500);
  EXPECT_FALSE(Of(CMD_KEEP_ALIVE).empty());

  custom[0].seat = 1;
  custom[0].concealedCount = 13;
  g_in_game_flg = kTrue;
  srv.CloseNow();
  srv.Client(2).SendBytes({0x55, 0x56}).Expect(CMD_RECONNECT).Send(Reply(1));
  ASSERT_TRUE(AwaitReconnectFrame(4000));
  Advance(500);
  EXPECT_TRUE(srv.Done()) << srv.Failure();
  EXPECT_EQ(g_rejoined, kTrue) << "the reconnect reply was read shifted";
  EXPECT_EQ(g_recv_write, g_recv_read);
  EXPECT_EQ(ended, 0);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(Reconnect, StartCountdownStopsAndAnEmptyHandGetsTheSecondLine) {
  Seated();
  custom[0].concealedCount = 0;
  g_start_anim = kTrue;
  auto& w = MainForm();
  w.Timer_ani.SetEnabled(true);
  srv.CloseNow();
  ASSERT_TRUE(AwaitReconnectFrame(4000));
  srv.SendNow(Bytes(Reply(1)));
  Advance(300);
  EXPECT_EQ(g_start_anim, kFalse);
  EXPECT_FALSE(w.Timer_ani.Enabled());
  EXPECT_EQ(w.Timer_ani.Tag, "0");
  ASSERT_EQ(w.Sysmsg[1].ListCount(), 1);
  EXPECT_EQ(w.Sysmsg[1].List(0), "本次重连可能时间有点长，请耐心等待！");
}

TEST_F(Reconnect, ServerRefusingConnectionsForAMinuteIsReachedAfterwards) {
  Seated();
  const uint16_t p = srv.Port();
  srv.StopListening();
  srv.CloseNow();
  Net().TimerKeepAlive.SetEnabled(true);
  Advance(60000);
  EXPECT_EQ(srv.ClientsAccepted(), 1);
  EXPECT_GE(g_reconnect_tries, 19);
  ASSERT_EQ(srv.Listen(p), p);
  ASSERT_TRUE(AwaitReconnectFrame(4000));
  srv.SendNow(Bytes(Reply(1)));
  Advance(300);
  EXPECT_EQ(g_seated_flg, kTrue);
  EXPECT_EQ(ended, 0);
  // The keep-alive ran through the outage but queued nothing while the socket was down.
  Net().TimerKeepAlive.SetEnabled(false);
  Advance(1000);
  EXPECT_LE(Of(CMD_KEEP_ALIVE, 2).size(), 1u);
}

TEST_F(Reconnect, RefusedReplyShowsItsMessageRestoresTheLobbyAndEnds) {
  for (uint8_t result : {0, 2, 255}) {
    SCOPED_TRACE(int(result));
    ASSERT_TRUE(BuildLoginFrame("alice", "secret"));
    Seated();
    srv.CloseNow();
    ASSERT_TRUE(AwaitReconnectFrame(4000));
    lobby.Clear();
    boxes.clear();
    ended = 0;
    srv.SendNow(Bytes(Reply(result)));
    Advance(300);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "重连服务器失败，退出后请重新入座！");
    platform::vclock::RunUntilQuiet();
    EXPECT_GE(Restores(), 1);
    EXPECT_GE(ended, 1);
    Net().Winsock1.Close();
    ResetNetBuffers();
    StopMasterTick();
    g_logged_in = kFalse;
  }
}

// The boxes after which the program ends still let the lobby's messages through while they are
// open (its status question is answered), and the program ends once the box is closed.
TEST_F(Reconnect, BoxesBeforeTheEndHearTheLobbyWhileOpen) {
  const struct {
    const char* name;
    bool reconnect;  // the refusal answers a reconnect frame, not the login
    uint8_t result;
    const char* message;
  } cases[] = {
      {"start refused", false, 2, "启动游戏失败，请重新在大厅就座后进入游戏！"},
      {"verification failed", false, 0, "验证错误，请重新登陆游戏！"},
      {"reconnect refused", true, 0, "重连服务器失败，退出后请重新入座！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(BuildLoginFrame("alice", "secret"));
    if (c.reconnect) {
      Seated();
      srv.CloseNow();
      ASSERT_TRUE(AwaitReconnectFrame(4000));
    } else {
      LogIn();
    }
    ended = 0;
    lobby.Clear();
    Frame refusal = c.reconnect ? Reply(c.result) : MakeFrame(CMD_LOGIN, 1, {0, 4, 0, c.result});
    bool asked = false;
    int endedWhileOpen = -1;
    const auto shown = WithRealBoxes([&] { srv.SendNow(Bytes(refusal)); },
                                     [&] {
                                       if (!asked) asked = lobby.Send(LOBBY_IN_GAME);
                                       const auto heard = lobby.Records();
                                       const bool answered = std::any_of(heard.begin(), heard.end(), [](const auto& r) {
                                         return r.message == LOBBY_IN_GAME || r.message == LOBBY_IDLE;
                                       });
                                       if (answered) endedWhileOpen = ended;
                                       return answered;
                                     });
    EXPECT_EQ(shown, std::vector<std::string>{c.message});
    EXPECT_EQ(endedWhileOpen, 0) << "the lobby's question was not answered while the box was open";
    EXPECT_GE(ended, 1) << "the program did not end after the box";
    Net().Winsock1.Close();
    ResetNetBuffers();
    StopMasterTick();
    g_logged_in = kFalse;
    g_in_game_flg = kFalse;
  }
}

TEST_F(Reconnect, NotAllowedMakesNoAttempt) {
  Seated();
  g_bCanRecon = kFalse;
  srv.CloseNow();
  Advance(10000);
  EXPECT_FALSE(frmReconnectLoaded());
  EXPECT_EQ(srv.ClientsAccepted(), 1);
  EXPECT_EQ(ended, 0);
}

TEST_F(Reconnect, GivesUpAfter2001AttemptsThenReconnectsAfterANewLogin) {
  Seated();
  const uint16_t p = srv.Port();
  srv.StopListening();
  srv.CloseNow();
  lobby.Clear();
  // 2001 attempts, one every 3 s after the first 3 s; the give-up comes at the next event.
  Advance(3000 * 2001 + 2000);
  EXPECT_EQ(g_reconnect_tries, 2001);
  EXPECT_FALSE(frmOtherExitLoaded() && frmOtherExit().form.Visible());
  Advance(3000);
  ASSERT_TRUE(frmOtherExitLoaded());
  auto& n = frmOtherExit();
  EXPECT_TRUE(n.form.Visible());
  EXPECT_EQ(n.Label1.Caption(), "网络已断开,请退出大厅重新登陆游戏");
  // A notice a player can see and answer: sized, centred over the table, its buttons shown.
  const auto& t = MainForm().form;
  EXPECT_GT(n.form.Width(), n.Label1.Left() + n.Label1.Width());
  EXPECT_GT(n.form.Height(), n.imgOK.Top() + n.imgOK.Height());
  EXPECT_DOUBLE_EQ(n.form.Left(), t.Left() + (t.Width() - n.form.Width()) / 2);
  EXPECT_DOUBLE_EQ(n.form.Top(), t.Top() + (t.Height() - n.form.Height()) / 2);
  EXPECT_TRUE(n.Label1.Visible());
  EXPECT_TRUE(n.imgOK.Visible());
  EXPECT_TRUE(n.imgCancel.Visible());
  EXPECT_EQ(MainForm().form.WindowState(), 1);
  EXPECT_GE(Restores(), 1);
  EXPECT_FALSE(frmReconnectLoaded());
  EXPECT_EQ(srv.ClientsAccepted(), 1);
  Advance(9000);
  EXPECT_EQ(g_reconnect_tries, 2001) << "no attempt after the give-up";

  // During a hand the notice's buttons do nothing; after it OK goes back to the lobby.
  g_in_game_flg = kTrue;
  n.imgOK.OnClick();
  n.imgCancel.OnClick();
  EXPECT_TRUE(frmOtherExitLoaded());
  g_in_game_flg = kFalse;
  lobby.Clear();
  n.imgOK.OnClick();
  platform::vclock::RunUntilQuiet();
  EXPECT_FALSE(frmOtherExitLoaded());
  EXPECT_GE(Restores(), 1);
  EXPECT_EQ(ended, 0);

  // The lobby seats the player again; a later loss reconnects again, counted from 0.
  ASSERT_EQ(srv.Listen(p), p);
  lobby.Send(LOBBY_CONNECT);
  for (int i = 0; i < 40 && Of(CMD_RECONNECT).empty(); ++i) Advance(50);
  // The lobby's order sends checkinf, which stays a reconnect frame for the rest of the run.
  ASSERT_EQ(Of(CMD_RECONNECT).size(), 1u);
  srv.SendNow(Bytes(MakeFrame(CMD_LOGIN, 1, {0, 4, 0, 1})));
  Advance(300);
  ASSERT_EQ(g_bCanRecon, kTrue);
  srv.CloseNow();
  Advance(200);
  ASSERT_TRUE(frmReconnectLoaded());
  EXPECT_EQ(g_reconnect_tries, 0);
  ASSERT_TRUE(AwaitReconnectFrame(4000));
  EXPECT_EQ(g_reconnect_tries, 1);
}

}  // namespace
