// The built client as a lobby starts it: a child process with a plain environment (PATH, HOME,
// the offscreen platform and a temp folder, nothing else), a lobby and a game server on loopback
// in this process, and a login reply that carries the address of a page served here.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "connection/lobby_link.h"
#include "gamesrv/game_server.h"
#include "gamesrv/table_frames.h"
#include "platform/clock.h"
#include "support/http_server.h"
#include "support/test_lobby.h"
#include "wire/commands.h"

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

    const std::string line =
        "alice$pw$127.0.0.1$" + std::to_string(port) + "$成都麻将初级场$0$$0$$$0$$$0$0$1$" + folder + "$";
    std::vector<std::string> env{Env("PATH", "/usr/bin:/bin"), Env("HOME", "/"), "QT_QPA_PLATFORM=offscreen",
                                 "TMPDIR=" + QDir::tempPath().toStdString()};
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<std::string> args{program, line};
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    // The web engine's own lines would bury the test's output.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) return ADD_FAILURE() << "the client did not start", run;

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

}  // namespace
