// The client's wire against the test game server over a real loopback socket, on virtual time.
#include <gtest/gtest.h>

#include <algorithm>

#include "connection/login_frame.h"
#include "connection/master_tick.h"
#include "connection/net_controls.h"
#include "connection/startup.h"
#include "connection/table_windows.h"
#include "core/globals.h"
#include "e2e/server_fixture.h"
#include "gamesrv/game_server.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "table/table_services.h"
#include "wire/commands.h"
#include "wire/send_queue.h"

using gamesrv::MakeFrame;
using platform::vclock::Advance;

namespace {

class Wire : public ServerTest {
 protected:
  static Frame WithToken(Frame f, uint8_t a, uint8_t b) {
    f[260] = a;
    f[261] = b;
    return f;
  }
  std::vector<gamesrv::ReceivedFrame> Of(int cmd) const {
    std::vector<gamesrv::ReceivedFrame> out;
    for (auto& r : srv.Received())
      if (r.bytes[3] == cmd) out.push_back(r);
    return out;
  }
};

TEST_F(Wire, LoginFrameByteForByteOnAHighPort) {
  g_session_token = {0x21, 0x43};
  LogIn();
  EXPECT_GT(port, 0);
  auto logins = Of(CMD_LOGIN);
  ASSERT_EQ(logins.size(), 1u);
  Frame want{};
  want[3] = 18;
  want[14] = 1;
  const char* acc = "alice";
  const char* pw = "secret";
  for (size_t i = 0; acc[i]; ++i) want[16 + i] = uint8_t(acc[i]);
  for (size_t i = 0; pw[i]; ++i) want[32 + i] = uint8_t(pw[i]);
  want[260] = 0x21;
  want[261] = 0x43;
  EXPECT_EQ(logins[0].bytes, want);
  EXPECT_EQ(g_logged_in, kTrue);
  EXPECT_EQ(g_login_pending, kFalse);
}

TEST_F(Wire, NoQueuedFrameLeavesBeforeTheLogin) {
  // Queued on a connected socket before the tick's login send (every fourth pass), while the send
  // pump already runs every pass: the frame must wait for the login all the same.
  ConnectToServer();
  platform::vclock::RunUntilQuiet();
  ASSERT_EQ(Net().Winsock1.State(), platform::TcpSocket::kConnected);
  Advance(60);
  ASSERT_EQ(g_login_pending, kTrue);
  MsgInfo info;
  info.cmd = CMD_KEEP_ALIVE;
  SendCommand(info);
  Advance(500);
  // It waits in the ring until the next frame is queued, and then both leave.
  SendCommand(info);
  Advance(500);
  ASSERT_EQ(srv.Received().size(), 3u);
  EXPECT_EQ(srv.Received()[0].bytes[3], CMD_LOGIN);
  EXPECT_EQ(srv.Received()[1].bytes[3], CMD_KEEP_ALIVE);
}

TEST_F(Wire, ASteadyStreamIsDecodedAsItComes) {
  // A frame every 60 ms: each arrival must not put the decoding off again.
  LogIn();
  const int64_t start = platform::MonotonicMs();
  for (int i = 0; i < 40; ++i) {
    const Frame f = WithToken(MakeFrame(12), uint8_t(i + 1), 0x77);
    srv.Send(f).Wait(60);
  }
  std::vector<int64_t> decodedAt(41, -1);
  for (int t = 0; t < 2700; t += 10) {
    Advance(10);
    const int tok = g_session_token[0];
    if (tok >= 1 && tok <= 40 && decodedAt[size_t(tok)] < 0) decodedAt[size_t(tok)] = platform::MonotonicMs();
  }
  for (int i = 1; i <= 40; ++i) {
    ASSERT_GE(decodedAt[size_t(i)], 0) << "frame " << i << " never decoded";
    EXPECT_LE(decodedAt[size_t(i)] - (start + 60 * (i - 1)), 150) << "frame " << i;
  }
}

TEST_F(Wire, KeepAliveEveryFiveSecondsOnceLoggedIn) {
  // The admitted login clears the table and builds the walls; the tick then runs the clocks.
  InitTableLayout();
  InitTableControls();
  LogIn();
  srv.Send(MakeFrame(CMD_LOGIN, 1, {0, 0, 0, 1}));  // the admitting login reply switches the keep-alive on
  Advance(200);
  const int64_t replied = platform::MonotonicMs();
  Advance(16000);
  auto ka = Of(CMD_KEEP_ALIVE);
  ASSERT_EQ(ka.size(), 3u);
  EXPECT_LE(ka[0].atMs - replied, 5100);
  for (size_t i = 1; i < ka.size(); ++i) {
    EXPECT_GE(ka[i].atMs - ka[i - 1].atMs, 4950);
    EXPECT_LE(ka[i].atMs - ka[i - 1].atMs, 5050);
  }
}

TEST_F(Wire, AtMostOneFrameSentPerTick) {
  LogIn();
  for (int i = 0; i < 10; ++i) {
    MsgInfo info;
    info.cmd = CMD_DISCARD;
    info.Value[3] = int16_t(i);
    SendCommand(info);
  }
  Advance(1000);
  auto sent = Of(CMD_DISCARD);
  ASSERT_EQ(sent.size(), 10u);
  for (size_t i = 0; i < sent.size(); ++i) {
    EXPECT_EQ(sent[i].bytes[15], i);
    if (i) {
      EXPECT_GE(sent[i].atMs - sent[i - 1].atMs, 50);
    }
  }
}

// Command 12 has no case: the dispatcher takes its token and does nothing else with it.
constexpr int kQuiet = 12;

TEST_F(Wire, TokenRule) {
  LogIn();
  struct Case {
    int cmd;
    bool takes;
  } cases[] = {{24, true}, {29, false}, {71, false}, {99, false}, {70, true}, {100, true}, {0, true}, {12, true}};
  uint8_t expect0 = 0;
  for (auto c : cases) {
    const uint8_t mark = uint8_t(c.cmd + 1);
    Frame f = WithToken(MakeFrame(c.cmd), c.cmd == 0 ? 0 : mark, 0x5A);
    if (c.cmd == CMD_RECONNECT_REPLY) f[15] = 1;  // accepted: a refusal ends the program
    srv.SendNow({f.begin(), f.end()});
    Advance(200);
    if (c.takes) expect0 = c.cmd == 0 ? 0 : mark;
    EXPECT_EQ(g_session_token[0], expect0) << c.cmd;
    MsgInfo info;
    info.cmd = CMD_CLAIM;
    SendCommand(info);
    Advance(200);
    auto claims = Of(CMD_CLAIM);
    ASSERT_FALSE(claims.empty());
    EXPECT_EQ(claims.back().bytes[260], expect0) << c.cmd;
  }
}

TEST_F(Wire, SixHundredFramesAtOnceArriveWholeAndInOrder) {
  LogIn();
  std::vector<uint8_t> burst;
  for (int i = 0; i < 600; ++i) {
    Frame f = WithToken(MakeFrame(kQuiet, 1), uint8_t(i), uint8_t(i >> 8));
    burst.insert(burst.end(), f.begin(), f.end());
  }
  srv.SendNow(burst);
  std::vector<int> seen;
  int ticks = 0;
  int last = -1;
  while (last < 599 && ticks < 2000) {
    Advance(50);
    ++ticks;
    int tok = g_session_token[0] | g_session_token[1] << 8;
    if (tok != last) {
      seen.push_back(tok);
      last = tok;
    }
  }
  ASSERT_EQ(seen.size(), 600u);
  for (int i = 0; i < 600; ++i) ASSERT_EQ(seen[size_t(i)], i);
  EXPECT_LE(ticks, 610);  // one frame a tick while a backlog waits
  EXPECT_EQ(ended, 0);
}

// More than the ring and the socket's own read buffer take: the rest waits in the system's
// buffers. The server then falls silent, so no new arrival wakes the socket: the bytes left
// behind must still come in as the pump makes room, every frame whole and in order, while the
// socket never holds more than its limit unread.
TEST_F(Wire, ABurstBeyondTheSocketsBufferThenSilenceArrivesWholeAndInOrder) {
  LogIn();
  constexpr int kFrames = 4000;
  static_assert(int64_t(kFrames) * kFrameSize > kRingSize + kSocketReadLimit);
  std::vector<uint8_t> burst;
  for (int i = 0; i < kFrames; ++i) {
    Frame f = WithToken(MakeFrame(kQuiet, 1), uint8_t(i), uint8_t(i >> 8));
    burst.insert(burst.end(), f.begin(), f.end());
  }
  srv.SendNow(burst);
  std::vector<int> seen;
  int64_t mostUnread = 0;
  int last = -1;
  for (int ticks = 0; last < kFrames - 1 && ticks < kFrames + 500; ++ticks) {
    Advance(50);
    mostUnread = std::max(mostUnread, Net().Winsock1.BytesReceived());
    const int tok = g_session_token[0] | g_session_token[1] << 8;
    if (tok != last) {
      seen.push_back(tok);
      last = tok;
    }
  }
  ASSERT_EQ(seen.size(), size_t(kFrames));
  for (int i = 0; i < kFrames; ++i) ASSERT_EQ(seen[size_t(i)], i);
  EXPECT_LE(mostUnread, kSocketReadLimit);
  EXPECT_GT(mostUnread, 0);
  EXPECT_EQ(ended, 0);
}

TEST_F(Wire, SixHundredFramesQueuedAtOnceNeverOverwriteUnsentOnes) {
  LogIn();
  int accepted = 0;
  for (int i = 0; i < 600; ++i) {
    Frame f = MakeFrame(CMD_CHAT + 50, 1);  // a command the server just records
    f[16] = uint8_t(i);
    f[17] = uint8_t(i >> 8);
    const int32_t before = SendRingUsed();
    SendRawMsg(f);
    accepted += SendRingUsed() > before ? 1 : 0;
  }
  Advance(30000);
  auto got = Of(CMD_CHAT + 50);
  ASSERT_EQ(int(got.size()), accepted);
  EXPECT_EQ(accepted, 511);
  for (size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i].bytes[16] | got[i].bytes[17] << 8, int(i));
}

TEST_F(Wire, PartialFramesWaitForTheirRest) {
  LogIn();
  Frame f = WithToken(MakeFrame(kQuiet, 1), 9, 9);
  srv.SendNow({f.begin(), f.begin() + 100});
  Advance(500);
  EXPECT_EQ(g_session_token[0], 0);
  srv.SendNow({f.begin() + 100, f.end()});
  Advance(500);
  EXPECT_EQ(g_session_token[0], 9);
}

TEST_F(Wire, ServerThatClosesIsNoticedByTheWatch) {
  LogIn();
  Advance(500);
  EXPECT_EQ(ended, 0);
  srv.CloseNow();
  Advance(300);
  // No lobby window to hand over to: the program ends.
  EXPECT_GE(ended, 1);
  EXPECT_NE(Net().Winsock1.State(), platform::TcpSocket::kConnected);
}

}  // namespace
