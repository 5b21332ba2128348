// The built client as a lobby starts it: a child process with a plain environment (PATH, HOME,
// the offscreen platform and a temp folder, nothing else), a lobby and a game server on loopback
// in this process, and a login reply that carries the address of a page served here.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "connection/lobby_link.h"
#include "gamesrv/game_server.h"
#include "gamesrv/table_frames.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "support/http_server.h"
#include "support/test_lobby.h"
#include "wire/commands.h"
#include "wire/frame_writer.h"

namespace {

// Runs this process's event loop (the server, the lobby and the page) for `ms` real
// milliseconds, or until done().
template <class Done>
bool Serve(Done done, int ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < until) {
    platform::vclock::RunUntilQuiet();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return done();
}

std::string Env(const char* name, const char* otherwise) {
  const char* v = std::getenv(name);
  return std::string(name) + "=" + (v ? v : otherwise);
}

// The case's own user's folder (the test main gives each case one): the client never writes in
// the real one of whoever runs the tests.
std::string UserDataHome() {
  const char* v = std::getenv("XDG_DATA_HOME");
  return "XDG_DATA_HOME=" + (v ? std::string(v) : QDir::tempPath().toStdString() + "/data");
}

// A game server on its own thread that admits the client and then, once told, sends chat frames
// as fast as the connection takes them: a write waits only for the room the system's buffers
// give. Each chat frame carries its number in the token field, which the client copies from
// every chat frame it handles into every frame it sends, so its keep-alives tell how far, and in
// what order, it has got. Plain sockets, not the event loop: this process's loop serves the lobby
// and would otherwise share the flood's pace.
class FloodServer {
 public:
  FloodServer() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&a), len) != 0 || listen(listener_, 1) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
      return;
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { Run(); });
  }
  ~FloodServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) close(listener_);
  }
  uint16_t Port() const { return port_; }
  bool LoggedIn() const { return loggedIn_; }
  void Flood() { flooding_ = true; }
  int64_t FramesSent() const { return chatBytes_ / kFrameSize; }
  bool ClientClosed() const { return closed_; }
  // The token of every keep-alive received after the flood began.
  std::vector<int> KeepAliveTokens() {
    std::lock_guard<std::mutex> lock(mutex_);
    return tokens_;
  }

 private:
  void Run() {
    int fd = -1;
    while (!stop_ && fd < 0) {
      pollfd p{listener_, POLLIN, 0};
      if (poll(&p, 1, 50) > 0) fd = accept(listener_, nullptr, nullptr);
    }
    if (fd < 0) return;
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    std::vector<uint8_t> in, out;
    size_t outAt = 0;
    bool chat = false;  // out holds chat frames
    uint16_t next = 0;
    while (!stop_ && !closed_) {
      if (outAt == out.size() && flooding_) {
        out.clear();
        outAt = 0;
        chat = true;
        for (int i = 0; i < 64; ++i, ++next) {
          const Frame f = ChatFrame(next);
          out.insert(out.end(), f.begin(), f.end());
        }
      }
      pollfd p{fd, short(POLLIN | (outAt < out.size() ? POLLOUT : 0)), 0};
      if (poll(&p, 1, 20) <= 0) continue;
      if (p.revents & (POLLIN | POLLHUP | POLLERR)) {
        uint8_t buf[4096];
        const ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) closed_ = true;
        if (n > 0) in.insert(in.end(), buf, buf + n);
        for (; in.size() >= size_t(kFrameSize); in.erase(in.begin(), in.begin() + kFrameSize)) Heard(in, out);
      }
      if (p.revents & POLLOUT) {
        const ssize_t n = send(fd, out.data() + outAt, out.size() - outAt, MSG_NOSIGNAL);
        if (n > 0) outAt += size_t(n);
        if (n > 0 && chat) chatBytes_ += n;
      }
    }
    close(fd);
  }
  // A frame from the client: the login is answered, a keep-alive's token noted.
  void Heard(const std::vector<uint8_t>& frame, std::vector<uint8_t>& out) {
    if (frame[3] == CMD_LOGIN && !loggedIn_) {
      const Frame reply = gamesrv::frames::LoginReply(8, 0);
      out.insert(out.end(), reply.begin(), reply.end());
      loggedIn_ = true;
    } else if (frame[3] == CMD_KEEP_ALIVE && flooding_) {
      std::lock_guard<std::mutex> lock(mutex_);
      tokens_.push_back(frame[260] | frame[261] << 8);
    }
  }
  static Frame ChatFrame(uint16_t number) {
    Frame f = gamesrv::MakeFrame(CMD_CHAT, 2);  // kind 0: a typed line from another seat
    const char line[] = "flood";
    std::copy(line, line + 5, f.begin() + 16);
    f[260] = uint8_t(number);
    f[261] = uint8_t(number >> 8);
    return f;
  }

  int listener_ = -1;
  uint16_t port_ = 0;
  std::thread thread_;
  std::atomic<bool> stop_{false}, loggedIn_{false}, flooding_{false}, closed_{false};
  std::atomic<int64_t> chatBytes_{0};
  std::mutex mutex_;
  std::vector<int> tokens_;
};

// Starts `program` with the one argument `line` and exactly the environment `env`, its standard
// output thrown away and its standard error written to `errFile`. False when it did not start.
bool Spawn(const std::string& program, const std::string& line, std::vector<std::string> env,
           const std::string& errFile, pid_t& pid) {
  std::vector<std::string> args{program, line};
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int spawned = posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  return spawned == 0;
}

// The client's resident memory in kB, from /proc (0 once it is gone).
int64_t ResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stoll(line.substr(6));
  return 0;
}

class ClientProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(lobby.Listening());
    // The start-up's check wants a goods catalogue in the lobby's data folder.
    folder = QDir::tempPath().toStdString() + "/lobbydata";
    QDir().mkpath(QString::fromStdString(folder + "/site1"));
    std::ofstream(folder + "/site1/iteminfo.xml") << "<goods><download res=\"http://127.0.0.1:9/goods/\"/></goods>";
    http.Serve("/ad", std::string("<html><body style='background:#fc0'>广告</body></html>"));
  }
  void TearDown() override { Stop(); }

  // What one run of the client showed.
  struct Run {
    std::string ended;  // "" while it runs; otherwise how it ended
    bool lobbyHeardLogin = false;
    int keepAlives = 0;  // in the watched time after the login
  };

  // Starts the client with the lobby's command line and nothing in its environment but what a
  // login session gives every program (and `extraEnv`), lets the server admit it with the page's
  // address, then watches it until it has sent `keepAlives` keep-alives after the login (one every
  // 5 s) and, with `page`, asked for the page, or until it ends. The watch waits on these events,
  // not for a fixed time: a loaded machine that starts the client's web engine slowly only makes
  // it longer (up to a minute).
  Run LogInAndWatch(int keepAlives, bool page, const std::vector<std::string>& extraEnv = {},
                    const std::string& program = MJ_CLIENT) {
    Run run;
    const int hitsBefore = http.Hits("/ad");
    gamesrv::GameServer srv;
    const uint16_t port = srv.Listen();
    if (port == 0) return ADD_FAILURE() << "no port for the server", run;
    const std::string url = http.Url("/ad");
    Frame reply = gamesrv::frames::LoginReply(8, 0);
    for (size_t i = 0; i < url.size(); ++i) reply[16 + i] = uint8_t(url[i]);
    srv.Expect(CMD_LOGIN).Send(reply);
    lobby.Clear();

    if (!Start(port, extraEnv, program)) return ADD_FAILURE() << "the client did not start", run;

    const auto keepAlivesSent = [&] {
      int n = 0;
      for (const auto& r : srv.Received()) n += r.bytes[3] == CMD_KEEP_ALIVE;
      return n;
    };
    const auto heardLogin = [&] {
      for (const auto& r : lobby.Records())
        if (r.message == LOBBY_STATUS) return true;
      return false;
    };
    if (!Serve([&] { return (srv.Done() && heardLogin()) || !(run.ended = Ended()).empty(); }, 30000)) {
      ADD_FAILURE() << "no login within 30 s: " << srv.Failure();
      return run;
    }
    run.lobbyHeardLogin = heardLogin();
    const int before = keepAlivesSent();
    Serve(
        [&] {
          if (!(run.ended = Ended()).empty()) return true;
          return keepAlivesSent() - before >= keepAlives && (!page || http.Hits("/ad") > hitsBefore);
        },
        60000);
    run.keepAlives = keepAlivesSent() - before;
    Stop();
    return run;
  }
  // Starts the client with the lobby's command line for a server on `port` and nothing in its
  // environment but what a login session gives every program (and `extraEnv`).
  bool Start(uint16_t port, const std::vector<std::string>& extraEnv = {}, const std::string& program = MJ_CLIENT) {
    const std::string line =
        "alice$pw$127.0.0.1$" + std::to_string(port) + "$成都麻将初级场$0$$0$$$0$$$0$0$1$" + folder + "$";
    std::vector<std::string> env{Env("PATH", "/usr/bin:/bin"), Env("HOME", "/"), "QT_QPA_PLATFORM=offscreen",
                                 "TMPDIR=" + QDir::tempPath().toStdString(), UserDataHome()};
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    // The web engine's own lines would bury the test's output.
    return Spawn(program, line, env, "/dev/null", pid);
  }
  // "" while the client runs; otherwise how it ended.
  std::string Ended() {
    int status = 0;
    if (pid <= 0) return "ended";
    if (waitpid(pid, &status, WNOHANG) != pid) return "";
    pid = 0;
    if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
    return "exited with status " + std::to_string(WEXITSTATUS(status));
  }
  void Stop() {
    if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    pid = 0;
  }

  TestLobby lobby{"Korvani山庄"};
  testsupport::HttpServer http;
  std::string folder;
  pid_t pid = 0;
};

// Whoever runs it (root included, as in containers and kiosks), the page of the login reply
// opens in the web box and the table lives on: the lobby hears the login, and keep-alives keep
// coming (two, 10 s).
TEST_F(ClientProcess, LoggedInWithAPageItStaysAliveAndSendsKeepAlives) {
  const Run run = LogInAndWatch(2, true);
  EXPECT_EQ(run.ended, "") << "the client did not outlive its web box";
  EXPECT_TRUE(run.lobbyHeardLogin);
  EXPECT_GE(http.Hits("/ad"), 1) << "the page was never asked for";
  EXPECT_GE(run.keepAlives, 2) << "keep-alives stopped after the login";
}

// A web engine that cannot start on this machine leaves the box empty; the table goes on.
TEST_F(ClientProcess, AWebEngineThatCannotStartLeavesTheTableRunning) {
  const std::string empty = QDir::tempPath().toStdString() + "/empty";
  QDir().mkpath(QString::fromStdString(empty));
  const struct {
    const char* name;
    std::string env;
  } cases[] = {
      {"helper program missing", "QTWEBENGINEPROCESS_PATH=" + empty + "/QtWebEngineProcess"},
      {"resources missing", "QTWEBENGINE_RESOURCES_PATH=" + empty},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Run run = LogInAndWatch(1, false, {c.env});
    EXPECT_EQ(run.ended, "");
    EXPECT_TRUE(run.lobbyHeardLogin);
    EXPECT_GE(run.keepAlives, 1);
  }
}

// The web engine is a plug-in beside the program: an installed client finds it in its folder and
// shows the page; a client whose folder has no plug-in, or a file that is not one, leaves the box
// empty and the table goes on.
TEST_F(ClientProcess, TheWebEnginePlugInIsLoadedFromBesideTheProgram) {
  namespace fs = std::filesystem;
  const fs::path alone = QDir::tempPath().toStdString() + "/alone", broken = QDir::tempPath().toStdString() + "/broken";
  const std::string prefix = QDir::tempPath().toStdString() + "/installed";
  ASSERT_EQ(std::system((std::string(MJ_CMAKE) + " --install '" + MJ_BUILD_DIR + "' --component client --prefix '" +
                         prefix + "' >/dev/null")
                            .c_str()),
            0);
  for (const fs::path& dir : {alone, broken}) {
    fs::create_directories(dir);
    fs::copy_file(MJ_CLIENT, dir / "mjclient", fs::copy_options::overwrite_existing);
  }
  std::ofstream(broken / "mjwebview.so") << "not a library";
  const struct {
    const char* name;
    std::string program;
    bool page;
  } cases[] = {
      {"installed", prefix + "/" MJ_INSTALL_DIR "/mjclient", true},
      {"no plug-in", (alone / "mjclient").string(), false},
      {"not a plug-in", (broken / "mjclient").string(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int hits = http.Hits("/ad");
    const Run run = LogInAndWatch(1, c.page, {}, c.program);
    EXPECT_EQ(run.ended, "");
    EXPECT_TRUE(run.lobbyHeardLogin);
    EXPECT_GE(run.keepAlives, 1);
    EXPECT_EQ(http.Hits("/ad") > hits, c.page);
  }
}

// A server that floods the table with chat for 20 s: the client takes what it can handle and the
// rest stays with the sender, so its memory stays near where it was, it lives on, and the frames
// it handled came in order.
TEST_F(ClientProcess, AFloodingServerNeitherGrowsTheClientNorStopsIt) {
  FloodServer srv;
  ASSERT_NE(srv.Port(), 0);
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer holds freed memory back from reuse (256 MB by default), which resident memory
  // would count as growth: a small hold keeps the measure about what the client keeps.
  const std::vector<std::string> env{"ASAN_OPTIONS=quarantine_size_mb=1"};
#else
  const std::vector<std::string> env;
#endif
  ASSERT_TRUE(Start(srv.Port(), env));
  const auto heardLogin = [&] {
    for (const auto& r : lobby.Records())
      if (r.message == LOBBY_STATUS) return true;
    return false;
  };
  std::string ended;
  ASSERT_TRUE(Serve([&] { return (srv.LoggedIn() && heardLogin()) || !(ended = Ended()).empty(); }, 30000))
      << "no login within 30 s";
  ASSERT_EQ(ended, "");
  Serve([] { return false; }, 2000);  // what the table loads after the login is no part of the growth
  const int64_t before = ResidentKb(pid);
  ASSERT_GT(before, 0);
  srv.Flood();
  constexpr int64_t kMostGrowthKb = 25 * 1024;
  int64_t most = before;
  // A client that stores the flood grows by gigabytes in these 20 s: the watch stops at the limit.
  Serve(
      [&] {
        most = std::max(most, ResidentKb(pid));
        return !(ended = Ended()).empty() || most - before >= kMostGrowthKb;
      },
      20000);
  EXPECT_EQ(ended, "") << "the client did not outlive the flood";
  EXPECT_FALSE(srv.ClientClosed());
  ASSERT_LT(most - before, kMostGrowthKb) << "resident memory grew from " << before << " kB to " << most << " kB";

  const std::vector<int> tokens = srv.KeepAliveTokens();
  ASSERT_GE(tokens.size(), 3u) << "keep-alives stopped during the flood";
  for (size_t i = 1; i < tokens.size(); ++i) EXPECT_GT(tokens[i], tokens[i - 1]) << "keep-alive " << i;
  // The flood outran the client: thousands of frames were sent beyond those it handled.
  EXPECT_GT(srv.FramesSent(), tokens.back() + 2000);
}

// How a run of the client that is meant to end by itself ended, and what it wrote on stderr.
struct Ending {
  bool ended = false;  // within the time allowed
  int signal = 0;      // the signal that ended it; 0 for an exit
  int status = -1;     // its exit status
  std::string err;
};

// A child with a plain environment that is left to end by itself: a start the client refuses.
// The lobby ("Korvani山庄") and the server are served in this process meanwhile; message boxes
// close themselves (MJ_MSGBOX_CLOSE_MS), as nobody is there to click them.
class RefusedStart : public ClientProcess {
 protected:
  // The plain environment with changes: "NAME=value" sets a variable, "NAME" takes it away.
  std::vector<std::string> PlainEnv(const std::vector<std::string>& changes = {}) const {
    std::vector<std::string> env{Env("PATH", "/usr/bin:/bin"),
                                 Env("HOME", "/"),
                                 "QT_QPA_PLATFORM=offscreen",
                                 "TMPDIR=" + QDir::tempPath().toStdString(),
                                 UserDataHome(),
                                 "MJ_MSGBOX_CLOSE_MS=100"};
    for (const std::string& change : changes) {
      const std::string name = change.substr(0, change.find('='));
      std::erase_if(env, [&](const std::string& e) { return e.rfind(name + "=", 0) == 0; });
      if (change.find('=') != std::string::npos) env.push_back(change);
    }
    return env;
  }
  // A lobby's line with these fields; field 12 (the lobby title) empty unless given.
  std::string Line(const std::string& account, const std::string& port, const std::string& title = "") const {
    return account + "$pw$127.0.0.1$" + port + "$成都麻将初级场$0$$0$$$0$" + title + "$$0$0$1$" + folder + "$";
  }

  Ending RunToEnd(const std::string& line, const std::vector<std::string>& env, int ms = 20000) {
    Ending end;
    const std::string errFile = QDir::tempPath().toStdString() + "/client-stderr";
    if (!Spawn(MJ_CLIENT, line, env, errFile, pid)) return ADD_FAILURE() << "the client did not start", end;
    int status = 0;
    end.ended = Serve([&] { return waitpid(pid, &status, WNOHANG) == pid; }, ms);
    if (end.ended) {
      pid = 0;
      end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
      end.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    Stop();
    std::ifstream in(errFile);
    end.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return end;
  }
};

// Every start the client refuses ends by itself, soon, by an exit (no abort) with the status of its
// kind and one line on stderr that names the reason; a box it shows (written on stderr as it
// closes itself here) stays as it was.
TEST_F(RefusedStart, EndsWithTheStatusOfItsKindAndSaysWhyOnStderr) {
  constexpr int kNoReply = -1;
  const std::string notAFolder = QDir::tempPath().toStdString() + "/plain-file";
  std::ofstream(notAFolder) << "not a folder";
  const std::string bad = "mjclient: the lobby's command line is not valid";
  // "PORT" in a line stands for the server's port.
  struct Case {
    const char* name;
    std::string line;
    int status;
    std::vector<std::string> said;      // on stderr
    std::vector<std::string> env = {};  // changes to the plain environment
    int loginResult = kNoReply;         // the server's answer to the login
    bool holdLock = false;              // this process holds the single-instance lock, as a running copy
  } cases[] = {
      {"five fields", "alice$pw$127.0.0.1$PORT$成都麻将初级场$", platform::kExitBadCommandLine, {bad}},
      {"fourteen fields", "alice$pw$127.0.0.1$PORT$成都麻将初级场$0$$0$$$0$$$0$", platform::kExitBadCommandLine, {bad}},
      {"port 70000", Line("alice", "70000"), platform::kExitBadCommandLine, {bad}},
      {"port abc", Line("alice", "abc"), platform::kExitBadCommandLine, {bad}},
      {"empty account", Line("", "PORT"), platform::kExitBadCommandLine, {bad}},
      {"no lobby",
       Line("alice", "PORT", "没有这个大厅"),
       platform::kExitNoLobby,
       {"mjclient: no lobby window titled \"没有这个大厅\" is open"}},
      {"start refused",
       Line("alice", "PORT"),
       platform::kExitStartRefused,
       {"mjclient: message box: : 启动游戏失败，请重新在大厅就座后进入游戏！",
        "mjclient: the game server refused to start the game"},
       {},
       2},
      {"verification failed",
       Line("alice", "PORT"),
       platform::kExitLoginRejected,
       {"mjclient: message box: : 验证错误，请重新登陆游戏！",
        "mjclient: the game server did not accept the account and password"},
       {},
       0},
      {"no display",
       Line("alice", "PORT"),
       platform::kExitNoDisplay,
       {"mjclient: no display: neither DISPLAY nor WAYLAND_DISPLAY nor QT_QPA_PLATFORM is set; "
        "QT_QPA_PLATFORM=offscreen runs the client without a screen"},
       {"QT_QPA_PLATFORM"}},
      {"a display named that is not there",
       Line("alice", "PORT"),
       platform::kExitNoDisplay,
       {"mjclient: the display named (DISPLAY=:9999) cannot be opened; "
        "QT_QPA_PLATFORM=offscreen runs the client without a screen"},
       {"QT_QPA_PLATFORM", "DISPLAY=:9999"}},
      {"temp folder a plain file",
       Line("alice", "PORT"),
       platform::kExitNoLockFolder,
       {"mjclient: message box: 警告: 临时文件夹“" + notAFolder + "”无法写入，Zelvara麻将游戏无法启动！",
        "mjclient: the single-instance lock cannot be made in the temp folder " + notAFolder},
       {"TMPDIR=" + notAFolder}},
      {"temp folder under a plain file",
       Line("alice", "PORT"),
       platform::kExitNoLockFolder,
       {"mjclient: message box: 警告: 临时文件夹“" + notAFolder + "/below”无法写入，Zelvara麻将游戏无法启动！"},
       {"TMPDIR=" + notAFolder + "/below"}},
      {"a live copy holds the lock",
       Line("alice", "PORT"),
       platform::kExitAlreadyRunning,
       {"mjclient: message box: 警告: Zelvara麻将游戏已经运行！", "mjclient: another copy of the client is running"},
       {},
       kNoReply,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gamesrv::GameServer srv;
    const uint16_t port = srv.Listen();
    ASSERT_NE(port, 0);
    if (c.loginResult != kNoReply) {
      Frame reply = gamesrv::frames::LoginReply(8, 0);
      reply[15] = uint8_t(c.loginResult);
      srv.Expect(CMD_LOGIN).Send(reply);
    }
    if (c.holdLock) {
      ASSERT_EQ(platform::AcquireSingleInstance("mjtable-client"), platform::InstanceLock::kTaken);
    }
    std::string line = c.line;
    if (const size_t at = line.find("PORT"); at != std::string::npos) line.replace(at, 4, std::to_string(port));
    const Ending end = RunToEnd(line, PlainEnv(c.env));
    platform::ReleaseSingleInstance();
    EXPECT_TRUE(end.ended) << "still running after 20 s; stderr:\n" << end.err;
    if (!end.ended) continue;
    EXPECT_EQ(end.signal, 0) << end.err;
    EXPECT_EQ(end.status, c.status) << end.err;
    for (const std::string& want : c.said) EXPECT_NE(end.err.find(want), std::string::npos) << want << "\n" << end.err;
    if (c.loginResult != kNoReply) {
      EXPECT_TRUE(srv.Done()) << srv.Failure();
    }
  }
}

// A start that is not refused and ends the way a table ends, the player leaving it: status 0.
TEST_F(RefusedStart, ThePlayersOwnLeaveEndsWithStatusZero) {
  gamesrv::GameServer srv;
  const uint16_t port = srv.Listen();
  ASSERT_NE(port, 0);
  FrameWriter leave;
  leave.u8(3, CMD_PLAYER_LEAVE).gbk(16, "alice", 16);
  srv.Expect(CMD_LOGIN).Send(gamesrv::frames::LoginReply(8, 0)).Send(leave.frame());
  const Ending end = RunToEnd(Line("alice", std::to_string(port)), PlainEnv(), 30000);
  ASSERT_TRUE(end.ended) << end.err;
  EXPECT_EQ(end.signal, 0) << end.err;
  EXPECT_EQ(end.status, 0) << end.err;
  EXPECT_TRUE(srv.Done()) << srv.Failure();
}

}  // namespace
