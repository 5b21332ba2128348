// The test game server's scripts: the parser, the strict steps (expect-next, expect-none,
// ignore) and more than one client at a time.
#include <gtest/gtest.h>

#include <QTcpSocket>
#include <memory>
#include <stdexcept>

#include "gamesrv/game_server.h"
#include "platform/clock.h"

namespace {

using gamesrv::ParseScript;
using gamesrv::Step;

TEST(Script, StepsOfEveryKind) {
  auto steps = ParseScript(
      "# a comment\n"
      "ignore 24\n"
      "expect-next 18 b14=1\n"
      "expect 7 w8=300   # trailing comment\n"
      "expect-none 500\n"
      "send 18 seat=1 v1=4 s16=\"a b\"\n"
      "raw 01 ff A\n"
      "client 2\n"
      "wait 10\n"
      "close\n");
  ASSERT_EQ(steps.size(), 9u);
  EXPECT_EQ(steps[0].kind, Step::kIgnore);
  EXPECT_EQ(steps[0].cmd, 24);
  EXPECT_EQ(steps[1].kind, Step::kExpectNext);
  ASSERT_EQ(steps[1].fields.size(), 1u);
  EXPECT_EQ(steps[1].fields[0].offset, 14u);
  EXPECT_EQ(steps[2].kind, Step::kExpect);
  EXPECT_EQ(steps[2].fields[0].width, 2);
  EXPECT_EQ(steps[2].fields[0].value, 300u);
  EXPECT_EQ(steps[3].kind, Step::kExpectNone);
  EXPECT_EQ(steps[3].ms, 500);
  EXPECT_EQ(steps[4].bytes[3], 18);
  EXPECT_EQ(steps[4].bytes[11], 4);
  EXPECT_EQ(steps[4].bytes[17], ' ');
  EXPECT_EQ(steps[5].bytes, (std::vector<uint8_t>{0x01, 0xFF, 0x0A}));
  EXPECT_EQ(steps[6].kind, Step::kClient);
  EXPECT_EQ(steps[6].client, 2);
  EXPECT_EQ(steps[8].kind, Step::kClose);
  EXPECT_EQ(steps[8].line, 10);
}

TEST(Script, BadLinesNameTheirLine) {
  const char* bad[] = {
      "raw 01 zz",   "raw 123",       "raw 0x1",     "expect-none",     "wait -5",
      "ignore",      "ignore 18 19",  "client",      "expect 18 q16=1", "expect 300",
      "expect-next", "send 2 b300=1", "send 2 seat", "close now",       "frobnicate 1",
  };
  for (const char* line : bad) {
    try {
      ParseScript(std::string("wait 1\n") + line + "\n");
      ADD_FAILURE() << "accepted: " << line;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()).rfind("line 2: ", 0), 0u) << line << ": " << e.what();
    }
  }
}

// A bare TCP client of the server, speaking frames.
class Peer {
 public:
  // The connection waits up to 2000 ms. The virtual clock is then run until quiet, so the server
  // has accepted the client before the test counts clients.
  explicit Peer(uint16_t port) {
    sock_.connectToHost("127.0.0.1", port);
    sock_.waitForConnected(2000);
    platform::vclock::RunUntilQuiet();
  }
  // The socket is flushed and the clock run, so the server has handled the frame before the next
  // check reads its state.
  void Send(int cmd) {
    const Frame f = gamesrv::MakeFrame(cmd);
    sock_.write(reinterpret_cast<const char*>(f.data()), qint64(f.size()));
    sock_.flush();
    platform::vclock::RunUntilQuiet();
  }
  // The clock runs first so that frames the server queued reach the socket before readAll.
  std::vector<uint8_t> Read() {
    platform::vclock::RunUntilQuiet();
    QByteArray b = sock_.readAll();
    return {b.begin(), b.end()};
  }
  QTcpSocket sock_;
};

class Server : public ::testing::Test {
 protected:
  // Listen returns the port that each Peer connects to.
  void SetUp() override { port = srv.Listen(); }
  gamesrv::GameServer srv;
  uint16_t port = 0;
};

TEST_F(Server, ExpectNextPassesOverIgnoredCommandsOnly) {
  srv.AddSteps(ParseScript("ignore 24\nexpect-next 18\nexpect-next 7\n"));
  Peer p(port);
  p.Send(24);
  p.Send(18);
  EXPECT_TRUE(srv.Failure().empty());
  p.Send(2);  // not the claim the script waits for
  EXPECT_EQ(srv.Failure(), "line 3: expected command 7 next, got 2");
}

// The 1000 ms span is not over at 999, and send 5 has not yet gone out. One more step to 1001
// finishes it and delivers exactly one frame.
TEST_F(Server, ExpectNoneFailsOnAFrameAndEndsAfterItsSpan) {
  srv.AddSteps(ParseScript("ignore 24\nexpect-none 1000\nsend 5\n"));
  Peer p(port);
  p.Send(24);
  platform::vclock::Advance(999);
  EXPECT_FALSE(srv.Done());
  EXPECT_TRUE(p.Read().empty());
  platform::vclock::Advance(2);
  EXPECT_TRUE(srv.Done());
  EXPECT_EQ(p.Read().size(), size_t(kFrameSize));

  gamesrv::GameServer strict;
  const uint16_t port2 = strict.Listen();
  strict.ExpectNone(1000);
  Peer q(port2);
  platform::vclock::Advance(300);
  q.Send(2);
  EXPECT_EQ(strict.Failure(), "line 0: command 2 arrived where none may");
}

// Clients are numbered in the order they are accepted: the watcher is 1 and the player is 2.
// Client(1) sends to the watcher only. Received lists frames from both clients, tagged with their
// numbers.
TEST_F(Server, TwoClientsAtOnceEachWithItsOwnFrames) {
  Peer watcher(port);
  Peer player(port);
  EXPECT_EQ(srv.Clients(), 2);
  srv.ExpectNext(18);  // from the latest client: the player
  srv.Client(1).Send(gamesrv::MakeFrame(40));
  watcher.Send(24);  // the spectator's frames are not the player's
  EXPECT_FALSE(srv.Done());
  player.Send(18);
  EXPECT_TRUE(srv.Done()) << srv.Failure();
  EXPECT_EQ(watcher.Read().size(), size_t(kFrameSize));
  EXPECT_TRUE(player.Read().empty());
  ASSERT_EQ(srv.Received().size(), 2u);
  EXPECT_EQ(srv.Received()[0].client, 1);
  EXPECT_EQ(srv.Received()[1].client, 2);

  // The player reconnects: a third client, while the spectator stays.
  player.sock_.abort();
  // The clock runs so the server sees the disconnect before the new connection. The live count
  // then stays at 2, while accepted clients rise to 3.
  platform::vclock::RunUntilQuiet();
  Peer again(port);
  EXPECT_EQ(srv.Clients(), 2);
  EXPECT_EQ(srv.ClientsAccepted(), 3);
}

}  // namespace
