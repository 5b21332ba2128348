// The connection through a real SOCKS5 proxy (microsocks, started by the test on a free loopback
// port) to the test game server, on virtual time for the client and real time for the proxy.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <thread>

#include "connection/lobby_link.h"
#include "connection/master_tick.h"
#include "connection/net_controls.h"
#include "connection/reconnect.h"
#include "connection/socks5.h"
#include "connection/startup.h"
#include "connection/table_windows.h"
#include "core/globals.h"
#include "e2e/server_fixture.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/lobby_link.h"
#include "support/real_boxes.h"
#include "support/test_lobby.h"
#include "table/main_form.h"
#include "table/table_services.h"
#include "wire/commands.h"
#include "wire/send_queue.h"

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

// A SOCKS5 server from the system, run by the test on a free loopback port and stopped with the
// object. While one runs, virtual time stands still whenever it has work in hand (Busy), so that
// however slowly a loaded machine runs it, the client's timers see it answer at once.
class ProxyProcess {
 public:
  ProxyProcess() : port_(FreePort()) {}
  virtual ~ProxyProcess() { Stop(); }
  void Stop() {
    Live().erase(this);
    if (!pid_) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }
  ProxyProcess(const ProxyProcess&) = delete;
  ProxyProcess& operator=(const ProxyProcess&) = delete;
  bool Running() const { return pid_ != 0 && Accepts(port_); }
  uint16_t Port() const { return port_; }

  // Whether any running proxy has work in hand: the virtual clock's peer (see the fixture).
  static bool AnyBusy(bool afterEvents) {
    for (const ProxyProcess* p : Live())
      if (p->Busy(afterEvents)) return true;
    return false;
  }

 protected:
  void Spawn(std::vector<std::string> args, bool forks = false) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The proxy's own lines (one per client) would bury the test's output.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid_, argv[0], &quiet, nullptr, argv.data(), environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&quiet);
    // Up to 30 s for the proxy to listen: it starts slowly on a loaded machine.
    for (int i = 0; i < 3000 && pid_ && !Accepts(port_); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    forks_ = forks;
    processes_ = {pid_};
    if (pid_) Live().insert(this);
  }
  pid_t pid_ = 0;
  uint16_t port_ = 0;

 private:
  static std::set<const ProxyProcess*>& Live() {
    static std::set<const ProxyProcess*> live;
    return live;
  }

  // The proxy's processes: its own, and for one that forks its workers, its children as of the
  // last look (a fork follows a connection, which is an event on this side).
  const std::vector<pid_t>& Processes(bool lookAgain) const {
    if (!forks_ || !lookAgain) return processes_;
    processes_ = {pid_};
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/proc", ec)) {
      const std::string name = e.path().filename().string();
      if (name.find_first_not_of("0123456789") != std::string::npos) continue;
      const std::string stat = FirstLine(e.path() / "stat");
      const size_t close = stat.rfind(')');
      if (close == std::string::npos) continue;
      std::istringstream rest(stat.substr(close + 2));
      char state = 0;
      long ppid = 0;
      if (rest >> state >> ppid && ppid == pid_) processes_.push_back(pid_t(std::stol(name)));
    }
    return processes_;
  }

  static std::string FirstLine(const std::filesystem::path& file) {
    std::ifstream f(file);
    std::string line;
    std::getline(f, line);
    return line;
  }

  // Work in hand: a thread of the proxy is running or waiting for a processor (whatever reaches
  // the proxy wakes the thread that waits on it within the system call that sent it). After
  // events on this side, also any byte or connection between the proxy and its peers that has not
  // arrived: bytes its sockets hold unread, or unsent or unacknowledged (the proxy's own sockets
  // delay small writes until the last is acknowledged), bytes a peer's socket has not had
  // acknowledged, a connection not yet accepted or still being made.
  bool Busy(bool afterEvents) const {
    std::set<std::string> inodes;
    for (pid_t pid : Processes(afterEvents)) {
      const std::string dir = "/proc/" + std::to_string(pid);
      std::error_code ec;
      for (const auto& t : std::filesystem::directory_iterator(dir + "/task", ec)) {
        const std::string stat = FirstLine(t.path() / "stat");
        const size_t close = stat.rfind(')');
        if (close != std::string::npos && close + 2 < stat.size() && (stat[close + 2] == 'R' || stat[close + 2] == 'D'))
          return true;
      }
      if (!afterEvents) continue;
      for (const auto& fd : std::filesystem::directory_iterator(dir + "/fd", ec)) {
        const std::string target = std::filesystem::read_symlink(fd.path(), ec).string();
        if (!ec && target.rfind("socket:[", 0) == 0) inodes.insert(target.substr(8, target.size() - 9));
      }
    }
    if (!afterEvents) return false;
    // /proc/net/tcp: sl local remote st tx_queue:rx_queue ... inode, addresses as HEXIP:HEXPORT.
    struct Sock {
      std::string local, remote, st;
      bool sending, unread, own;
    };
    std::vector<Sock> socks;
    std::ifstream tcp("/proc/net/tcp");
    std::string line;
    std::getline(tcp, line);
    while (std::getline(tcp, line)) {
      std::istringstream in(line);
      std::string sl, local, remote, st, queues, timer, retr, uid, timeout, inode;
      if (!(in >> sl >> local >> remote >> st >> queues >> timer >> retr >> uid >> timeout >> inode)) continue;
      socks.push_back({local, remote, st, queues.rfind("00000000:", 0) != 0, queues.substr(9) != "00000000",
                       inodes.count(inode) > 0});
    }
    std::set<std::string> ends;  // the proxy's local addresses
    for (const Sock& k : socks) {
      if (!k.own) continue;
      if (k.sending || k.unread || k.st == "02" || k.st == "03") return true;  // SYN_SENT, SYN_RECV
      ends.insert(k.local);
    }
    // A peer's unread bytes are its own business (the client may leave them in its socket).
    for (const Sock& k : socks)
      if (!k.own && ends.count(k.remote) && (k.sending || k.st == "02" || k.st == "03")) return true;
    return false;
  }

  mutable std::vector<pid_t> processes_;
  bool forks_ = false;
};

// microsocks, with user and password when given.
class Microsocks : public ProxyProcess {
 public:
  explicit Microsocks(const std::string& user = "", const std::string& pass = "") {
    std::vector<std::string> args{"microsocks", "-i", "127.0.0.1", "-p", std::to_string(port_)};
    if (!user.empty()) args.insert(args.end(), {"-u", user, "-P", pass});
    Spawn(args);
  }
};

// danted with no authentication, passing every loopback connection but those to `blockedPort`,
// which its rules refuse. It reports the real address and port it connects from.
class Danted : public ProxyProcess {
 public:
  explicit Danted(uint16_t blockedPort) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "danted-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return;
    dir_ = tmpl;
    const std::string conf = dir_ + "/danted.conf";
    FILE* f = fopen(conf.c_str(), "w");
    if (!f) return;
    fprintf(f,
            "logoutput: %s/danted.log\n"
            "internal: 127.0.0.1 port = %u\n"
            "external: 127.0.0.1\n"
            "clientmethod: none\n"
            "socksmethod: none\n"
            "client pass { from: 127.0.0.0/8 to: 0.0.0.0/0 }\n"
            "socks block { from: 0.0.0.0/0 to: 127.0.0.1/32 port = %u }\n"
            "socks pass { from: 127.0.0.0/8 to: 0.0.0.0/0 }\n",
            dir_.c_str(), unsigned(port_), unsigned(blockedPort));
    fclose(f);
    Spawn({"danted", "-f", conf, "-p", dir_ + "/danted.pid"}, /*forks=*/true);
  }
  ~Danted() {
    Stop();
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }

 private:
  std::string dir_;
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
    platform::vclock::SetPeerBusy(&ProxyProcess::AnyBusy);  // the proxy is another process
    g_conn_type = 5;
    g_proxy_host = "127.0.0.1";
  }
  void TearDown() override {
    platform::vclock::SetPeerBusy(nullptr);
    platform::SetMsgBoxHandler(nullptr);
    platform::CloseLobbyLink();
    ServerTest::TearDown();
  }
  void Through(const ProxyProcess& proxy, const std::string& user, const std::string& pass) {
    ASSERT_TRUE(proxy.Running());
    g_proxy_port = proxy.Port();
    g_proxy_user = user;
    g_proxy_pass = pass;
    ConnectToServer();
  }
  void Run(int64_t ms) {
    for (int64_t t = 0; t < ms; t += 50) platform::vclock::Advance(50);
  }
  // Runs until done() or maxMs of virtual time.
  template <class Done>
  void RunUntil(Done done, int64_t maxMs) {
    for (int64_t t = 0; t < maxMs && !done(); t += 10) platform::vclock::Advance(10);
  }
  bool LobbyHeard(uint32_t message) {
    platform::vclock::RunUntilQuiet();
    for (auto& r : lobby.Records())
      if (r.message == message) return true;
    return false;
  }

  int LoginsReceived() const {
    int n = 0;
    for (const auto& r : srv.Received()) n += r.bytes[3] == CMD_LOGIN;
    return n;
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
  RunUntil([] { return g_seated_flg == kTrue; }, 5000);  // the proxy is another process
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

// Each refusal closes the socket and shows its step's message. The lobby then orders a new
// connection while the box is open: it is made at once, and closing the box undoes nothing of it.
// With nothing listening on the proxy's port the box opens inside the lobby's own order, and the
// next order is still heard.
TEST_F(Socks5, RefusalsShowTheirMessageAndTheLobbysOrderWhileItIsOpenConnects) {
  enum Proxy { kWrongPassword, kClosedTarget, kBlockedByRule, kNothingListening };
  struct Case {
    const char* name;
    Proxy proxy;
    const char* message;
  } cases[] = {
      {"wrong password (01 01, microsocks)", kWrongPassword, "代理服务器用户验证失败！"},
      {"closed target (05 05, microsocks)", kClosedTarget, "通过代理连接主站失败！"},
      {"refused by the ruleset (05 02, danted)", kBlockedByRule, "通过代理连接主站失败！"},
      {"nothing listening on the proxy's port", kNothingListening, "请求代理失败！"},
  };
  Microsocks good("mjuser", "mjpass");
  ASSERT_TRUE(good.Running());
  InstallTableWndProc();
  g_proxy_user = "mjuser";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<ProxyProcess> proxy;
    g_proxy_pass = c.proxy == kWrongPassword ? "wrong" : "mjpass";
    g_server_port = c.proxy == kClosedTarget || c.proxy == kBlockedByRule ? FreePort() : port;
    if (c.proxy == kBlockedByRule) proxy = std::make_unique<Danted>(g_server_port);
    else if (c.proxy != kNothingListening) proxy = std::make_unique<Microsocks>("mjuser", "mjpass");
    if (proxy) {
      ASSERT_TRUE(proxy->Running());
    }
    g_proxy_port = proxy ? proxy->Port() : FreePort();

    const int logins = LoginsReceived();
    bool ordered = false;
    platform::vclock::RunUntilQuiet();  // the lobby takes the client's connection
    const auto shown = WithRealBoxes([this] { EXPECT_TRUE(lobby.Send(LOBBY_CONNECT)); },
                                     [&] {
                                       if (!ordered) {
                                         EXPECT_EQ(Net().Winsock1.State(), platform::TcpSocket::kClosed);
                                         // The player puts the lobby's proxy settings right.
                                         g_proxy_port = good.Port();
                                         g_proxy_pass = "mjpass";
                                         g_server_port = port;
                                         ordered = lobby.Send(LOBBY_CONNECT);
                                       }
                                       return LoginsReceived() > logins;
                                     });
    EXPECT_EQ(shown, std::vector<std::string>{c.message});
    EXPECT_GT(LoginsReceived(), logins) << "the order was not carried out while the box was open";
    // Closing the box left the new connection alone.
    Run(200);
    EXPECT_EQ(Net().Winsock1.State(), platform::TcpSocket::kConnected);
    const Frame admitted = gamesrv::MakeFrame(CMD_LOGIN, 1, {0, 4, 0, 1});
    srv.SendNow({admitted.begin(), admitted.end()});
    RunUntil([] { return g_seated_flg == kTrue; }, 5000);
    EXPECT_EQ(g_seated_flg, kTrue);
    EXPECT_EQ(ended, 0);
    Net().Winsock1.Close();
    StopMasterTick();
    g_seated_flg = kFalse;
    srv.CloseNow();
    Run(100);
  }
  RemoveTableWndProc();
}

// danted answers the connect with the real address and port it connects from: the reply is
// consumed whole and the game server's frames arrive unshifted.
TEST_F(Socks5, DantedReportsItsBoundAddressAndTheFramesFlowUnshifted) {
  Danted proxy(FreePort());
  g_session_token = {0, 0};
  Through(proxy, "anyone", "anything");
  RunUntil([this] { return !boxes.empty() || !srv.Received().empty(); }, 5000);
  ASSERT_TRUE(boxes.empty()) << boxes[0];
  ASSERT_GE(srv.Received().size(), 1u);
  EXPECT_EQ(srv.Received()[0].bytes, checkinf);
  Frame reply = gamesrv::MakeFrame(CMD_LOGIN, 1, {0, 4, 0, 1});
  reply[260] = 0x44;
  reply[261] = 0x55;
  srv.SendNow({reply.begin(), reply.end()});
  RunUntil([] { return g_seated_flg == kTrue; }, 5000);
  EXPECT_EQ(g_seated_flg, kTrue);
  EXPECT_EQ(g_session_token[0], 0x44);
  EXPECT_EQ(g_session_token[1], 0x55);
  EXPECT_EQ(g_recv_write, g_recv_read);
}

TEST_F(Socks5, AProxyThatRefusesTheConnectionFailsTheRequest) {
  g_proxy_port = FreePort();  // nothing listens: refused at once, the wait ends with it
  ConnectToServer();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "请求代理失败！");
  EXPECT_EQ(ended, 0);
}

// Twenty drops mid-hand, each reconnected through the proxy: what the player did during each
// outage reaches the server on the new connection, after its reconnect frame, in order, once.
TEST_F(Socks5, TwentyDropsMidHandEachReconnectThroughTheProxyWithNothingQueuedLost) {
  Microsocks proxy("mjuser", "mjpass");
  struct WndProc {
    WndProc() { InstallTableWndProc(); }
    ~WndProc() { RemoveTableWndProc(); }
  } wndProc;
  Through(proxy, "mjuser", "mjpass");
  Run(1000);
  ASSERT_TRUE(boxes.empty()) << boxes[0];
  const Frame admitted = gamesrv::MakeFrame(CMD_LOGIN, 1, {0, 4, 0, 1});
  srv.SendNow({admitted.begin(), admitted.end()});
  Run(500);
  ASSERT_EQ(g_seated_flg, kTrue);
  ASSERT_EQ(g_bCanRecon, kTrue);
  custom[0].seat = 1;
  custom[0].concealedCount = 13;
  g_in_game_flg = kTrue;
  g_reconnect_key = {200, 128, 1, 0};
  const auto queue = [](int cmd, int16_t v) {
    MsgInfo info;
    info.cmd = int16_t(cmd);
    info.seat = 1;
    info.Value[0] = v;
    SendCommand(info);
  };
  const auto from = [this](int client) {
    std::vector<std::pair<int, int>> got;  // command and first value of each frame but keep-alives
    for (const auto& r : srv.Received())
      if (r.client == client && r.bytes[3] != CMD_KEEP_ALIVE)
        got.emplace_back(r.bytes[3], r.bytes[8] << 8 | r.bytes[9]);
    return got;
  };
  constexpr int kDrops = 20;
  for (int drop = 0; drop < kDrops; ++drop) {
    SCOPED_TRACE("drop " + std::to_string(drop));
    const int client = srv.ClientsAccepted() + 1;
    srv.CloseNow();
    Run(200);
    ASSERT_TRUE(frmReconnectLoaded());
    queue(CMD_DISCARD, int16_t(drop));
    queue(CMD_CLAIM, int16_t(drop));
    for (int t = 0; t < 8000 && from(client).empty(); t += 50) Run(50);
    ASSERT_FALSE(from(client).empty()) << "no reconnect through the proxy";
    const Frame accepted = [] {
      Frame f = gamesrv::MakeFrame(CMD_RECONNECT_REPLY);
      f[15] = 1;
      return f;
    }();
    srv.SendNow({accepted.begin(), accepted.end()});
    // The proxy is another process: its relaying takes real time.
    for (int t = 0; t < 5000 && from(client).size() < 3; t += 50) Run(50);
    ASSERT_EQ(g_seated_flg, kTrue);
    const auto got = from(client);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].first, CMD_RECONNECT);
    EXPECT_EQ(got[1], std::make_pair(int(CMD_DISCARD), drop));
    EXPECT_EQ(got[2], std::make_pair(int(CMD_CLAIM), drop));
  }
  int discards = 0;
  for (const auto& r : srv.Received()) discards += r.bytes[3] == CMD_DISCARD;
  EXPECT_EQ(discards, kDrops) << "every queued frame once";
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(ended, 0);
}

// A proxy refused at start-up: the lobby's messages are heard only once start-up has finished,
// so the message shows then (the table up, the lobby restored), and the lobby's order while it is
// open connects.
TEST(Socks5AtStartUp, ARefusedProxysMessageShowsOnceTheLobbyIsHeard) {
  gamesrv::GameServer srv;
  const uint16_t port = srv.Listen();
  ASSERT_NE(port, 0);
  Microsocks good("mjuser", "mjpass");
  ASSERT_TRUE(good.Running());
  TestLobby lobby("Korvani山庄");
  int ended = 0;
  platform::SetEndProgramHandler([&](int) { ++ended; });
  platform::SetScreenSize(1280, 1024);
  const std::string data = std::filesystem::temp_directory_path().string() + "/lobbydata";
  std::filesystem::create_directories(data + "/site1");
  std::ofstream(data + "/site1/iteminfo.xml") << "<goods><download res=\"http://127.0.0.1:9/goods/\"/></goods>";
  platform::SetCommandLine("alice$pw$127.0.0.1$" + std::to_string(port) + "$Room 1$5$127.0.0.1$" +
                           std::to_string(FreePort()) + "$mjuser$mjpass$0$Korvani山庄$$0$0$1$" + data + "$");
  platform::vclock::SetPeerBusy(&ProxyProcess::AnyBusy);  // the proxy is another process
  const auto logins = [&] {
    int n = 0;
    for (const auto& r : srv.Received()) n += r.bytes[3] == CMD_LOGIN;
    return n;
  };
  bool ordered = false;
  int turns = 0;
  bool tableShown = false;
  const auto shown = WithRealBoxes([] { Form_Load(); },
                                   [&] {
                                     if (turns++ == 0) tableShown = MainForm().form.Visible();
                                     if (!ordered) {
                                       g_proxy_port = good.Port();
                                       ordered = lobby.Send(LOBBY_CONNECT);
                                     }
                                     return logins() > 0;
                                   });
  EXPECT_EQ(shown, std::vector<std::string>{"请求代理失败！"});
  EXPECT_TRUE(tableShown) << "the box showed before start-up had finished";
  EXPECT_TRUE(ordered) << "no lobby connected while the box was open";
  EXPECT_EQ(logins(), 1);
  EXPECT_EQ(ended, 0);
  platform::vclock::SetPeerBusy(nullptr);
  platform::SetEndProgramHandler(nullptr);
}

// A listener whose accept queue is full drops every further SYN: a connection to it neither
// succeeds nor fails, as with a proxy host that has gone silent.
TEST_F(Socks5, AProxyThatNeverCompletesTheConnectionIsGivenUpAtTheBound) {
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(listen(listener, 0), 0);
  ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len), 0);
  const int filler = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_EQ(connect(filler, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  g_proxy_port = ntohs(a.sin_port);
  const int64_t start = platform::MonotonicMs();
  ConnectToServer();
  const int64_t waited = platform::MonotonicMs() - start;
  EXPECT_GE(waited, kProxyConnectMs);
  EXPECT_LT(waited, kProxyConnectMs + 100);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "请求代理失败！");
  EXPECT_EQ(Net().Winsock1.State(), platform::TcpSocket::kClosed);
  EXPECT_EQ(ended, 0);
  close(filler);
  close(listener);
}

// A scripted proxy for what no real proxy here sends: the test game server plays the proxy, so
// that the bytes after the handshake are the game server's frames on the same stream.
class ScriptedProxy : public Socks5 {
 protected:
  void SetUp() override {
    Socks5::SetUp();
    platform::vclock::SetPeerBusy(nullptr);
    g_proxy_port = port;
    g_proxy_user = "u";
    g_proxy_pass = "p";
    g_server_host = "10.0.0.7";
    g_server_port = 7000;
  }
  static Frame Tokened(uint8_t a) {
    Frame f = gamesrv::MakeFrame(CMD_KEEP_ALIVE);
    f[260] = a;
    f[261] = 0x5A;
    return f;
  }
  // A proxy answers a step only once it has the client's message for it: waits until the newest
  // connection holds `total` bytes of handshake (greeting 4, then user and password 5, then
  // connect 10). Answering earlier would join two replies into one read, which no proxy does.
  void AwaitClientBytes(size_t total) {
    for (int i = 0; i < 300 && srv.PartialBytes() != total; ++i) platform::vclock::Advance(10);
    ASSERT_EQ(srv.PartialBytes(), total);
  }
  // Connects through the scripted proxy and waits for the greeting on the new connection.
  void ConnectAndAwaitGreeting() {
    const int before = srv.ClientsAccepted();
    ConnectToServer();
    for (int i = 0; i < 300 && srv.ClientsAccepted() == before; ++i) platform::vclock::Advance(10);
    ASSERT_GT(srv.ClientsAccepted(), before);
    AwaitClientBytes(4);
  }
  // Sends the bytes in pieces of `piece`, letting the client read each.
  void Feed(const std::vector<uint8_t>& bytes, size_t piece) {
    for (size_t at = 0; at < bytes.size(); at += piece) {
      srv.SendNow({bytes.begin() + long(at), bytes.begin() + long(std::min(bytes.size(), at + piece))});
      platform::vclock::Advance(10);
    }
  }
};

// Replies whole or in pieces: the bound address and port are consumed whole and the game
// server's frames after the login arrive unshifted. Bytes glued to the connect reply came before
// the login (the server speaks only after it) and are dropped.
TEST_F(ScriptedProxy, RepliesWholeOrSplitKeepTheFrameStreamIntactAndBytesBeforeTheLoginGo) {
  const struct {
    size_t piece;
    std::vector<uint8_t> glued;  // sent with the connect reply's last piece
  } cases[] = {{1, {}}, {3, {}}, {1000, {}}, {1000, {0x55}}, {1000, std::vector<uint8_t>(300, 0x55)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.piece) + " with " + std::to_string(c.glued.size()) + " glued");
    g_session_token = {0, 0};
    boxes.clear();
    ConnectAndAwaitGreeting();
    Feed({5, 2}, c.piece);
    AwaitClientBytes(4 + 5);
    Feed({1, 0}, c.piece);
    AwaitClientBytes(4 + 5 + 10);
    std::vector<uint8_t> reply{5, 0, 0, 3, 4, 'h', 'o', 's', 't', 0x1B, 0x58};
    reply.insert(reply.end(), c.glued.begin(), c.glued.end());
    const size_t before = srv.Received().size();
    Feed(reply, c.piece);
    // The login frame (which the server, reading the handshake as frame bytes, sees as one).
    for (int i = 0; i < 300 && srv.Received().size() == before; ++i) platform::vclock::Advance(10);
    ASSERT_GT(srv.Received().size(), before);
    // Two frames of the game server on the same stream.
    std::vector<uint8_t> frames;
    for (uint8_t t : {0x31, 0x32}) {
      const Frame f = Tokened(t);
      frames.insert(frames.end(), f.begin(), f.end());
    }
    Feed(frames, c.piece);
    platform::vclock::Advance(500);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(g_proxy_done, kTrue);
    // Both frames decoded whole: nothing before them shifted them.
    EXPECT_EQ(g_session_token[0], 0x32);
    EXPECT_EQ(g_session_token[1], 0x5A);
    EXPECT_EQ(g_recv_write, g_recv_read);
    Net().Winsock1.Close();
    StopMasterTick();
    srv.CloseNow();
    platform::vclock::Advance(100);
  }
}

// The failure that opened the box, by each way a failure comes (the proxy's reply, its close,
// its silence), leaves alone what the lobby's order started while the box was open: closed while
// the new handshake waits for its first reply, the box neither closes the new socket nor resets
// the handshake, which goes on to the login.
TEST_F(ScriptedProxy, ClosingTheBoxLeavesTheHandshakeTheLobbysOrderStarted) {
  InstallTableWndProc();
  const struct {
    const char* name;
    std::function<void()> fail;
    const char* message;
  } cases[] = {
      {"no acceptable method",
       [this] {
         Feed({5, 0xFF}, 1000);
       },
       "请求代理失败！"},
      {"closed in mid-reply",
       [this] {
         Feed({5}, 1000);
         srv.CloseNow();
       },
       "请求代理失败！"},
      {"silent", [] { platform::vclock::Advance(kProxyConnectMs + 100); }, "请求代理失败！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ConnectAndAwaitGreeting();
    const int connections = srv.ClientsAccepted();
    bool ordered = false;
    const auto shown = WithRealBoxes(c.fail, [&] {
      if (!ordered) ordered = lobby.Send(LOBBY_CONNECT);
      // The new connection's greeting is in: its handshake waits for the proxy's choice.
      return srv.ClientsAccepted() > connections && srv.PartialBytes() == 4;
    });
    EXPECT_EQ(shown, std::vector<std::string>{c.message});
    ASSERT_GT(srv.ClientsAccepted(), connections);
    Feed({5, 0}, 1000);
    AwaitClientBytes(4 + 10);
    const size_t before = srv.Received().size();
    Feed({5, 0, 0, 1, 127, 0, 0, 1, 0x1B, 0x58}, 1000);
    for (int i = 0; i < 300 && srv.Received().size() == before; ++i) platform::vclock::Advance(10);
    EXPECT_GT(srv.Received().size(), before) << "no login after the handshake";
    EXPECT_EQ(g_proxy_done, kTrue);
    EXPECT_EQ(Net().Winsock1.State(), platform::TcpSocket::kConnected);
    Net().Winsock1.Close();
    StopMasterTick();
    srv.CloseNow();
    platform::vclock::Advance(100);
  }
  RemoveTableWndProc();
}

TEST_F(ScriptedProxy, BadRepliesFailWithTheirStepsMessage) {
  std::vector<uint8_t> flood{5, 2};
  flood.resize(4000, 0x41);
  struct Case {
    const char* name;
    std::vector<std::vector<uint8_t>> replies;  // one per step
    const char* message;
    bool closeAfter = false;
    int64_t silence = 0;  // virtual time with no word from the proxy
  } cases[] = {
      {"no acceptable method", {{5, 0xFF}}, "请求代理失败！"},
      {"wrong version at the greeting", {{4, 2}}, "请求代理失败！"},
      {"more than a method choice", {{5, 2, 1, 0}}, "请求代理失败！"},
      {"far more than any reply", {flood}, "请求代理失败！"},
      {"password refused", {{5, 2}, {1, 1}}, "代理服务器用户验证失败！"},
      {"connect refused by rule", {{5, 0}, {5, 2}}, "通过代理连接主站失败！"},
      {"unknown address type", {{5, 0}, {5, 0, 0, 9, 1, 2, 3, 4}}, "通过代理连接主站失败！"},
      {"wrong version at the connect", {{5, 0}, {4, 0, 0, 1}}, "通过代理连接主站失败！"},
      {"close in mid-reply", {{5}}, "请求代理失败！", true},
      {"close before the bound address", {{5, 0}, {5, 0, 0, 1, 127}}, "通过代理连接主站失败！", true},
      // Silent proxies: each reply is awaited at most the bound.
      {"silent after the connection", {}, "请求代理失败！", false, kProxyConnectMs},
      {"silent after the password", {{5, 2}}, "代理服务器用户验证失败！", false, kProxyConnectMs},
      {"silent in mid connect reply", {{5, 0}, {5, 0, 0}}, "通过代理连接主站失败！", false, kProxyConnectMs},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.clear();
    ConnectAndAwaitGreeting();
    size_t sent = 4;
    for (const auto& r : c.replies) {
      AwaitClientBytes(sent);
      Feed(r, 1000);
      sent += r == std::vector<uint8_t>{5, 2} ? 5 : 10;  // user and password, or connect
    }
    if (c.closeAfter) srv.CloseNow();
    if (c.silence) {
      platform::vclock::Advance(c.silence - 200);
      EXPECT_TRUE(boxes.empty()) << "failed before the bound";
    }
    platform::vclock::Advance(c.silence ? 300 : 100);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], c.message);
    EXPECT_EQ(Net().Winsock1.State(), platform::TcpSocket::kClosed);
    EXPECT_EQ(g_recv_write, g_recv_read) << "nothing of the proxy reached the receive ring";
    EXPECT_EQ(ended, 0);
    srv.CloseNow();
    platform::vclock::Advance(100);
  }
}

}  // namespace
