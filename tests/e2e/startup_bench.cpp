// startup_bench [ROUNDS [IDLE_SECONDS]]: the built client as a player starts it, beside a bare Qt
// widget program measured in the same run. A benchmark, not a timed test: it prints figures and
// fails only when the client does not get as far as it should.
//
//  1. Start-up, ROUNDS pairs (default 10), the client and the yardstick in turn: the client's
//     time from its start to the connect of the game server (a listener here; the socket connects
//     from the event loop, so the table window is loaded by then), against the bare program's
//     start, show and quit. Medians, and the median of the pair ratios. The login frame follows
//     the connect after four passes of the master tick, a wait of the protocol's, not work.
//  2. Goods pictures in the cache: a catalogue of twelve items whose cached pictures are plain
//     48 x 48 GIFs, against one whose pictures are a 26-byte GIF that a GIF reader makes a
//     4136 x 7684 picture of, and one of the same GIF with a colour table, ROUNDS starts each in
//     turn: the time from the start to the login frame, and the client's peak and resident
//     memory then.
//  3. Logged in and idle: the test game server seats the client at a table (seated.txt), then
//     nothing happens for IDLE_SECONDS (default 20): the client's processor time over them, as
//     a share of one core, and its peak resident memory at their end (no web page was opened),
//     beside the yardstick's peak.
// Every child runs under a private temp folder with a plain environment, offscreen on a
// 1280 x 1024 screen. MJ_BENCH_CLIENT=PROGRAM measures another build of the client in place of
// this tree's (an older one, for a before and after under the same load).
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/lobby_record.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

const char* Client() {
  const char* other = std::getenv("MJ_BENCH_CLIENT");
  return other && *other ? other : MJ_CLIENT;
}

double Since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "startup_bench: %s\n", why.c_str());
  std::exit(1);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Child {
  pid_t pid = -1;
  int out = -1;  // the read end of its output, when asked for
};

// Starts PROGRAM in its own folder with ENV and ARGS; its output goes to LOG, or to a pipe.
Child Start(const std::string& program, const std::vector<std::string>& args, const std::vector<std::string>& env,
            const std::string& log, bool pipeOut = false) {
  int fds[2] = {-1, -1};
  if (pipeOut && pipe(fds) != 0) Fail("no pipe");
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  const std::string dir = fs::path(program).parent_path().string();
  Child c;
  c.pid = fork();
  if (c.pid < 0) Fail("cannot fork");
  if (c.pid == 0) {
    int o = pipeOut ? fds[1] : open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (o >= 0) {
      dup2(o, 1);
      dup2(o, 2);
    }
    int in = open("/dev/null", O_RDONLY);
    if (in >= 0) dup2(in, 0);
    if (chdir(dir.c_str()) != 0) _exit(126);
    execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  if (pipeOut) {
    close(fds[1]);
    c.out = fds[0];
  }
  return c;
}

// Waits for the child; its peak resident memory in KiB.
long Reap(pid_t pid, int* status = nullptr) {
  struct rusage ru {};
  int st = 0;
  if (wait4(pid, &st, 0, &ru) < 0) return 0;
  if (status) *status = st;
  return ru.ru_maxrss;
}

void Stop(Child& c) {
  if (c.pid > 0) {
    kill(c.pid, SIGKILL);
    Reap(c.pid);
  }
  if (c.out >= 0) close(c.out);
  c = Child{};
}

// A listener on a free loopback port.
int Listen(uint16_t& port) {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  if (s < 0 || bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(s, 4) != 0 ||
      getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) != 0)
    Fail("cannot listen on the loopback");
  port = ntohs(a.sin_port);
  return s;
}

bool Readable(int fd, int ms) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, ms) == 1;
}

std::string ReadFile(const std::string& path) {
  std::ifstream f(path);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Processor time (user + system) of a running process, in seconds.
double CpuSeconds(pid_t pid) {
  std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
  size_t p = stat.rfind(')');
  if (p == std::string::npos) return 0;
  std::istringstream in(stat.substr(p + 2));
  std::string field;
  double utime = 0, stime = 0;
  for (int i = 3; i <= 15 && in >> field; ++i) {
    if (i == 14) utime = std::atof(field.c_str());
    if (i == 15) stime = std::atof(field.c_str());
  }
  return (utime + stime) / double(sysconf(_SC_CLK_TCK));
}

// A field of /proc/PID/status in KiB (VmHWM, VmRSS).
long StatusKiB(pid_t pid, const std::string& key) {
  std::istringstream in(ReadFile("/proc/" + std::to_string(pid) + "/status"));
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(key + ":", 0) == 0) return std::atol(line.c_str() + key.size() + 1);
  return 0;
}

// The lobby's end of the window link: a local socket under the client's temp folder that takes
// every connection and reads whatever the client sends. Without it the client would end at its
// first restore of the lobby window, as it should.
class LobbyStandIn {
 public:
  explicit LobbyStandIn(const std::string& tmp) {
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    const std::string path = tmp + "/" + platform::LobbyWindowName(kLobbyTitle);
    std::snprintf(a.sun_path, sizeof a.sun_path, "%s", path.c_str());
    listener_ = socket(AF_UNIX, SOCK_STREAM, 0);
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(listener_, 8) != 0)
      Fail("cannot open the lobby's socket " + path);
    thread_ = std::thread([this] { Serve(); });
  }
  ~LobbyStandIn() {
    stop_ = true;
    thread_.join();
    for (int fd : fds_) close(fd);
    close(listener_);
  }
  static constexpr const char* kLobbyTitle = "Korvani山庄";

 private:
  void Serve() {
    while (!stop_) {
      std::vector<pollfd> p{{listener_, POLLIN, 0}};
      for (int fd : fds_) p.push_back({fd, POLLIN, 0});
      if (poll(p.data(), p.size(), 50) <= 0) continue;
      if (p[0].revents & POLLIN) {
        int c = accept(listener_, nullptr, nullptr);
        if (c >= 0) fds_.push_back(c);
      }
      char buf[256];
      for (size_t i = 1; i < p.size(); ++i)
        if (p[i].revents & (POLLIN | POLLHUP) && read(p[i].fd, buf, sizeof buf) <= 0) {
          close(p[i].fd);
          fds_.erase(std::find(fds_.begin(), fds_.end(), p[i].fd));
        }
    }
  }
  int listener_ = -1;
  std::vector<int> fds_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

struct Setup {
  std::string work, data, env_tmp;
  std::vector<std::string> env;
};

Setup MakeSetup() {
  const char* base = std::getenv("TMPDIR");
  std::string tmpl = std::string(base && *base ? base : "/tmp") + "/startup-bench-XXXXXX";
  if (!mkdtemp(tmpl.data())) Fail("cannot make a temp folder");
  Setup s;
  s.work = tmpl;
  s.data = s.work + "/lobbydata";
  fs::copy(MJ_LOBBY_DATA, s.data, fs::copy_options::recursive);
  const std::string runtime = s.work + "/runtime";
  fs::create_directory(runtime);
  fs::permissions(runtime, fs::perms::owner_all);
  std::ofstream(s.work + "/screens.json")
      << R"({"screens":[{"name":"main","x":0,"y":0,"width":1280,"height":1024,"logicalDpi":96,"dpr":1}]})";
  s.env = {"PATH=/usr/bin:/bin", "HOME=" + s.work, "LANG=C.UTF-8", "XDG_RUNTIME_DIR=" + runtime,
           "QT_QPA_PLATFORM=offscreen:configfile=" + s.work + "/screens.json"};
  return s;
}

// Each client run gets a temp folder of its own: a killed client's lock never meets the next.
std::string RunTmp(const Setup& s, int run) {
  const std::string tmp = s.work + "/run" + std::to_string(run);
  fs::create_directories(tmp);
  return tmp;
}

std::vector<std::string> RunEnv(const Setup& s, int run) {
  const std::string tmp = RunTmp(s, run);
  std::vector<std::string> env = s.env;
  env.push_back("TMPDIR=" + tmp);
  return env;
}

std::string LaunchLine(const std::string& data, uint16_t port, const std::string& account) {
  return account + "$secret$127.0.0.1$" + std::to_string(port) + "$bench$0$$0$$$0$" + LobbyStandIn::kLobbyTitle +
         "$$0$0$1$" + data + "$";
}

// Start to login frame of one client run on a lobby data folder; the client's peak and resident
// memory at the login frame, in KiB.
struct LoginRun {
  double connect = 0, login = 0;
  long peakKiB = 0, rssKiB = 0;
};

LoginRun RunToLogin(const Setup& s, const std::string& data, int run) {
  uint16_t port = 0;
  int listener = Listen(port);
  LobbyStandIn lobby(RunTmp(s, run));
  const auto t0 = Clock::now();
  Child client = Start(Client(), {LaunchLine(data, port, "bench")}, RunEnv(s, run), s.work + "/client.log");
  if (!Readable(listener, 60000)) Fail("the client did not connect within 60 s (see " + s.work + "/client.log)");
  LoginRun r;
  r.connect = Since(t0);
  int conn = accept(listener, nullptr, nullptr);
  char frame[272];
  size_t got = 0;
  while (got < sizeof frame && Readable(conn, 30000)) {
    ssize_t n = read(conn, frame + got, sizeof frame - got);
    if (n <= 0) break;
    got += size_t(n);
  }
  r.login = Since(t0);
  if (got != sizeof frame) Fail("no login frame from the client");
  r.peakKiB = StatusKiB(client.pid, "VmHWM");
  r.rssKiB = StatusKiB(client.pid, "VmRSS");
  Stop(client);
  close(conn);
  close(listener);
  return r;
}

struct StartFigures {
  std::vector<double> bare, connect, login, ratio;
  long barePeakKiB = 0;
};

void TimeStartUps(const Setup& s, int rounds, StartFigures& f) {
  for (int r = 0; r < rounds; ++r) {
    const auto t0 = Clock::now();
    Child bare = Start(MJ_BARE_WINDOW, {}, RunEnv(s, 2 * r), s.work + "/bare.log");
    int status = 0;
    f.barePeakKiB = std::max(f.barePeakKiB, Reap(bare.pid, &status));
    const double b = Since(t0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail("the bare window program failed");
    const LoginRun run = RunToLogin(s, s.data, 2 * r + 1);
    f.bare.push_back(b);
    f.connect.push_back(run.connect);
    f.login.push_back(run.login);
    f.ratio.push_back(run.connect / b);
  }
}

// A lobby data folder whose catalogue has twelve items, each with PICTURE in the picture cache.
// The picture address is a closed port: what start-up refuses is asked for there, in vain.
std::string GoodsFolder(const Setup& s, const std::string& name, const std::string& picture) {
  const std::string data = s.work + "/" + name;
  fs::create_directories(data + "/site1");
  fs::create_directories(data + "/res");
  std::ofstream xml(data + "/site1/iteminfo.xml");
  xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<goods><download res=\"http://127.0.0.1:9/goods/\"/><item "
         "n=\"12\">";
  for (int k = 1; k <= 12; ++k) {
    const std::string n = std::to_string(k);
    xml << "<i" << n << " id=\"" << n << "\" na=\"item" << n << "\" des=\"d\" un=\"u\" sid1=\"g" << n
        << "\" qlt=\"1\" exchange=\"0\" price1=\"1\"/>";
    fs::copy_file(picture, data + "/res/g" + n + ".gif");
  }
  xml << "</item></goods>";
  return data;
}

constexpr int kGoodsKinds = 3;

struct GoodsFigures {
  std::vector<double> login[kGoodsKinds];
  long peakKiB[kGoodsKinds] = {}, rssKiB[kGoodsKinds] = {};
};

void TimeGoodsPictures(const Setup& s, int rounds, GoodsFigures& f) {
  const std::string folders[kGoodsKinds] = {GoodsFolder(s, "goods-plain", MJ_GOODS_PICS "/plain-48.gif"),
                                            GoodsFolder(s, "goods-large", MJ_GOODS_PICS "/goods-pic-canvas-3d97b603"),
                                            GoodsFolder(s, "goods-coloured", MJ_GOODS_PICS "/canvas-with-table")};
  for (int r = 0; r < rounds; ++r)
    for (int k = 0; k < kGoodsKinds; ++k) {
      const LoginRun run = RunToLogin(s, folders[k], 5000 + kGoodsKinds * r + k);
      f.login[k].push_back(run.login);
      f.peakKiB[k] = std::max(f.peakKiB[k], run.peakKiB);
      f.rssKiB[k] = std::max(f.rssKiB[k], run.rssKiB);
    }
}

struct IdleFigures {
  double cpuShare = 0;
  long peakKiB = 0, rssKiB = 0;
};

// Reads the server's output until a line holds WANT for the COUNTth time.
bool AwaitLine(int fd, const std::string& want, int count, int ms, std::string* lineOut = nullptr) {
  std::string buf;
  const auto t0 = Clock::now();
  int seen = 0;
  while (Since(t0) * 1000 < ms) {
    if (!Readable(fd, 100)) continue;
    char c;
    if (read(fd, &c, 1) != 1) return false;
    if (c != '\n') {
      buf += c;
      continue;
    }
    if (buf.find(want) != std::string::npos && ++seen == count) {
      if (lineOut) *lineOut = buf;
      return true;
    }
    buf.clear();
  }
  return false;
}

IdleFigures MeasureIdle(const Setup& s, int idleSeconds) {
  Child server = Start(MJ_GAMESRV, {"--port", "0", MJ_SEATED_SCRIPT}, s.env, "", true);
  std::string line;
  if (!AwaitLine(server.out, "listening on 127.0.0.1:", 1, 10000, &line)) Fail("the test game server did not start");
  const uint16_t port = uint16_t(std::atoi(line.substr(line.rfind(':') + 1).c_str()));
  LobbyStandIn lobby(RunTmp(s, 9999));
  Child client = Start(Client(), {LaunchLine(s.data, port, "player1")}, RunEnv(s, 9999), s.work + "/idle-client.log");
  // The script's last frames are the four seat profiles; then the table waits.
  if (!AwaitLine(server.out, "sent command 20", 4, 30000)) Fail("the client was not seated");
  std::this_thread::sleep_for(std::chrono::seconds(2));  // the profiles drawn
  IdleFigures f;
  const double cpu0 = CpuSeconds(client.pid);
  const auto t0 = Clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
  f.cpuShare = (CpuSeconds(client.pid) - cpu0) / Since(t0);
  f.peakKiB = StatusKiB(client.pid, "VmHWM");
  f.rssKiB = StatusKiB(client.pid, "VmRSS");
  if (f.peakKiB == 0) Fail("the client ended while idle (see " + s.work + "/idle-client.log)");
  // MJ_BENCH_SMAPS=FILE keeps the idle client's memory map, mapping by mapping, for a closer look.
  if (const char* keep = std::getenv("MJ_BENCH_SMAPS"))
    std::ofstream(keep) << ReadFile("/proc/" + std::to_string(client.pid) + "/smaps");
  Stop(client);
  Stop(server);
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  const int idleSeconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
  Setup s = MakeSetup();

  StartFigures st;
  TimeStartUps(s, rounds, st);
  std::printf("start-up, %d pairs (median s, min s)\n", rounds);
  std::printf("  bare Qt widget program, start-show-quit  %.3f  %.3f\n", Median(st.bare),
              *std::min_element(st.bare.begin(), st.bare.end()));
  std::printf("  client, start to connect                 %.3f  %.3f\n", Median(st.connect),
              *std::min_element(st.connect.begin(), st.connect.end()));
  std::printf("  client, start to login frame             %.3f  %.3f\n", Median(st.login),
              *std::min_element(st.login.begin(), st.login.end()));
  std::printf("  ratio client connect / bare program      %.2fx (median of the pairs)\n", Median(st.ratio));

  GoodsFigures goods;
  TimeGoodsPictures(s, rounds, goods);
  std::printf(
      "twelve goods pictures in the cache, %d starts each (median s, min s; peak and resident memory at the login "
      "frame)\n",
      rounds);
  const char* kinds[kGoodsKinds] = {"plain 48 x 48 GIFs           ", "26 bytes asking 4136 x 7684  ",
                                    "the same, with a colour table"};
  for (int k = 0; k < kGoodsKinds; ++k)
    std::printf("  %s  start to login frame %.3f  %.3f; %.1f MiB, %.1f MiB\n", kinds[k], Median(goods.login[k]),
                *std::min_element(goods.login[k].begin(), goods.login[k].end()), goods.peakKiB[k] / 1024.0,
                goods.rssKiB[k] / 1024.0);

  IdleFigures idle = MeasureIdle(s, idleSeconds);
  std::printf("seated at a table, idle %d s\n", idleSeconds);
  std::printf("  processor                                %.2f %% of a core\n", idle.cpuShare * 100);
  std::printf("  peak resident memory                     %.1f MiB (now %.1f MiB)\n", idle.peakKiB / 1024.0,
              idle.rssKiB / 1024.0);
  std::printf("  bare Qt widget program's peak            %.1f MiB\n", st.barePeakKiB / 1024.0);
  std::printf("  ratio client peak / bare program peak    %.2fx\n", double(idle.peakKiB) / st.barePeakKiB);

  if (!std::getenv("MJ_BENCH_KEEP")) fs::remove_all(s.work);
  return 0;
}
