// The connection through a real SOCKS5 proxy (microsocks, started by the test on a free loopback
// port) to the test game server, on virtual time for the client and real time for the proxy.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "connection/lobby_link.h"
#include "connection/master_tick.h"
#include "connection/net_controls.h"
#include "connection/socks5.h"
#include "connection/startup.h"
#include "connection/table_windows.h"
#include "core/globals.h"
#include "e2e/server_fixture.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/lobby_link.h"
#include "support/test_lobby.h"
#include "table/main_form.h"
#include "table/table_services.h"
#include "wire/commands.h"

extern char** environ;

namespace {

// A free loopback port: bound, read back and released.
uint16_t FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  uint16_t port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
    port = ntohs(a.sin_port);
  close(fd);
  return port;
}

bool Accepts(uint16_t port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(port);
  const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  close(fd);
  return ok;
}

// microsocks on 127.0.0.1, with user and password when given; stopped with the object.
class Microsocks {
 public:
  explicit Microsocks(const std::string& user = "", const std::string& pass = "") {
    port_ = FreePort();
    std::vector<std::string> args{"microsocks", "-i", "127.0.0.1", "-p", std::to_string(port_)};
    if (!user.empty()) args.insert(args.end(), {"-u", user, "-P", pass});
    std::vector<char*> argv;
    for (auto& s : args) argv.push_back(s.data());
    argv.push_back(nullptr);
    if (posix_spawnp(&pid_, "microsocks", nullptr, nullptr, argv.data(), environ) != 0) pid_ = 0;
    for (int i = 0; i < 200 && pid_ && !Accepts(port_); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ~Microsocks() {
    if (!pid_) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  bool Running() const { return pid_ != 0 && Accepts(port_); }
  uint16_t Port() const { return port_; }

 private:
  pid_t pid_ = 0;
  uint16_t port_ = 0;
};

class Socks5 : public ServerTest {
 protected:
  static constexpr const char* kTitle = "Korvani山庄 proxy";

  void SetUp() override {
    ServerTest::SetUp();
    InitTableLayout();
    InitTableControls();
    g_lobby_title = kTitle;
    ASSERT_TRUE(FindLobbyWindow());
    platform::SetMsgBoxHandler([this](const std::string& prompt, int, const std::string&) {
      boxes.push_back(prompt);
      return 1;
    });
    platform::vclock::SetSettleMs(2);  // the proxy is another process
    g_conn_type = 5;
    g_proxy_host = "127.0.0.1";
  }
  void TearDown() override {
    platform::vclock::SetSettleMs(0);
    platform::SetMsgBoxHandler(nullptr);
    platform::CloseLobbyLink();
    ServerTest::TearDown();
  }
  void Through(const Microsocks& proxy, const std::string& user, const std::string& pass) {
    ASSERT_TRUE(proxy.Running());
    g_proxy_port = proxy.Port();
    g_proxy_user = user;
    g_proxy_pass = pass;
    ConnectToServer();
  }
  void Run(int64_t ms) {
    for (int64_t t = 0; t < ms; t += 50) {
      platform::vclock::Advance(50);
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
  }
  bool LobbyHeard(uint32_t message) {
    platform::vclock::RunUntilQuiet();
    for (auto& r : lobby.Records())
      if (r.message == message) return true;
    return false;
  }

  TestLobby lobby{kTitle};
  std::vector<std::string> boxes;
};

TEST_F(Socks5, UserAndPasswordThroughMicrosocksThenTheLoginFramesFlow) {
  Microsocks proxy("mjuser", "mjpass");
  g_session_token = {0, 0};
  Through(proxy, "mjuser", "mjpass");
  Run(1000);
  ASSERT_TRUE(boxes.empty()) << boxes[0];
  ASSERT_GE(srv.Received().size(), 1u);
  EXPECT_EQ(srv.Received()[0].bytes, checkinf) << "the server's first bytes are the 272 of the login";
  EXPECT_EQ(g_proxy_done, kTrue);
  EXPECT_TRUE(LobbyHeard(LOBBY_STATUS));
  EXPECT_EQ(MainForm().Sysmsg[0].List(0), "连接代理服务器成功！");
  EXPECT_TRUE(MasterTickRunning());
  // Frames both ways go through the proxy untouched.
  Frame reply = gamesrv::MakeFrame(CMD_LOGIN, 1, {0, 4, 0, 1});
  srv.SendNow({reply.begin(), reply.end()});
  Run(500);
  EXPECT_EQ(g_seated_flg, kTrue);
  EXPECT_EQ(ended, 0);
}

TEST_F(Socks5, NoAuthenticationPath) {
  Microsocks proxy;
  Through(proxy, "anyone", "anything");
  Run(1000);
  ASSERT_TRUE(boxes.empty()) << boxes[0];
  ASSERT_GE(srv.Received().size(), 1u);
  EXPECT_EQ(srv.Received()[0].bytes[3], CMD_LOGIN);
}

TEST_F(Socks5, RefusalsShowTheirStepsMessageCloseTheSocketAndTheProgramGoesOn) {
  struct Case {
    const char* name;
    std::string pass;
    bool closedTarget;
    const char* message;
  } cases[] = {
      {"wrong password (01 02)", "wrong", false, "代理服务器用户验证失败！"},
      {"closed target (05 05)", "mjpass", true, "通过代理连接主站失败！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Microsocks proxy("mjuser", "mjpass");
    boxes.clear();
    if (c.closedTarget) g_server_port = FreePort();
    Through(proxy, "mjuser", c.pass);
    Run(1000);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], c.message);
    EXPECT_EQ(Net().Winsock1.State(), platform::TcpSocket::kClosed);
    EXPECT_EQ(ended, 0);
    g_server_port = port;
  }
  // The lobby's reconnect order then connects through the proxy.
  Microsocks proxy("mjuser", "mjpass");
  boxes.clear();
  g_proxy_port = proxy.Port();
  g_proxy_pass = "mjpass";
  InstallTableWndProc();
  lobby.Send(LOBBY_CONNECT);
  Run(1000);
  RemoveTableWndProc();
  EXPECT_TRUE(boxes.empty());
  ASSERT_GE(srv.Received().size(), 1u);
  EXPECT_EQ(srv.Received().back().bytes[3], CMD_LOGIN);
}

TEST_F(Socks5, AProxyThatRefusesTheConnectionFailsTheRequest) {
  g_proxy_port = FreePort();  // nothing listens: refused at once, the wait ends with it
  ConnectToServer();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "请求代理失败！");
  EXPECT_EQ(ended, 0);
}

}  // namespace
