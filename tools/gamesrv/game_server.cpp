/*
 * A scripted test server for exercising a client. It listens on the loopback address, cuts each
 * connection's byte stream into fixed-size frames and records them, and plays through a queue of
 * steps that send frames, wait, switch clients, or expect frames with given fields. Run advances
 * the queue and is called on every event that can unblock a step: a new connection, arriving data,
 * the step timer and newly added steps. The first mismatch is stored in failure and halts the
 * script for good. StopListening can keep the port bound until the next Listen on it.
 */
#include "gamesrv/game_server.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/clock.h"
#include "platform/timer.h"

namespace gamesrv {

// The writer builds the frame; only the command, seat and four values are set here.
Frame MakeFrame(int cmd, uint8_t seat, std::array<int16_t, 4> values) {
  FrameWriter w;
  w.cmd(uint16_t(cmd)).seat(seat);
  for (int i = 0; i < 4; ++i) w.value(i, values[size_t(i)]);
  return w.frame();
}

namespace {
struct Conn {
  QTcpSocket* sock = nullptr;
  int id = 0;
  // Received bytes that do not yet make a whole frame, kept for the next read.
  std::vector<uint8_t> partial;
};
}  // namespace

struct GameServer::Impl {
  QTcpServer server;
  std::vector<std::unique_ptr<Conn>> conns;  // connected, in the order they were accepted
  int accepted = 0;
  int chosen = 0;  // client the script talks to; 0 the latest connected
  std::vector<Step> steps;
  // Index of the step to run next; steps before it are finished.
  size_t next = 0;
  bool timing = false;  // a wait or an expect-none span runs
  platform::Timer stepTimer;
  std::vector<ReceivedFrame> received;
  // Marks frames already taken by a step, so no two steps match the same frame.
  std::vector<bool> examined;  // by a script step, parallel to received
  std::set<int> ignored;
  std::set<int> relayed;
  std::string failure;
  void (*log)(const std::string&) = nullptr;
  // While it does not listen, the port stays bound to this socket: connections are refused, and
  // no other socket of the machine (a client's own attempt to this port above all, which would
  // connect to itself) can take the port before the server listens on it again.
  int heldFd = -1;
  uint16_t heldPort = 0;

  Impl() {
    QObject::connect(&server, &QTcpServer::newConnection, [this] { Accept(); });
    // Ends a wait or expect-none span. A wait step was already passed when its timer started,
    // while an expect-none step is checked here and only then passed.
    stepTimer.OnTimer = [this] {
      stepTimer.SetEnabled(false);
      timing = false;
      // An expect-none span that ran out without a frame is done.
      if (next < steps.size() && steps[next].kind == Step::kExpectNone && failure.empty()) {
        CheckNothingArrived(steps[next]);
        if (failure.empty()) ++next;
      }
      Run();
    };
  }

  void Log(const std::string& s) {
    if (log) log(s);
  }

  // With chosen 0 the most recent client still connected is the target; with an id that is not
  // connected there is none, so steps needing a client wait.
  Conn* Target() {
    if (conns.empty()) return nullptr;
    if (chosen == 0) return conns.back().get();
    for (auto& c : conns)
      if (c->id == chosen) return c.get();
    return nullptr;
  }
  int TargetId() {
    Conn* c = Target();
    // Without a live target the id stays at chosen, or at the last accepted id when chosen is 0,
    // so frames from a departed client can still be matched.
    return c ? c->id : (chosen ? chosen : accepted);
  }

  void Accept() {
    // Drains every pending connection. Ids start at 1 and are never reused.
    while (QTcpSocket* s = server.nextPendingConnection()) {
      auto c = std::make_unique<Conn>();
      c->sock = s;
      c->id = ++accepted;
      s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
      Log("client " + std::to_string(c->id) + " connected");
      Conn* raw = c.get();
      // raw stays valid while the Conn is in conns, and Gone cuts these signals before erasing it.
      QObject::connect(s, &QTcpSocket::readyRead, [this, raw] { Read(*raw); });
      QObject::connect(s, &QTcpSocket::disconnected, [this, raw] { Gone(raw); });
      conns.push_back(std::move(c));
      Run();
    }
  }

  void Gone(Conn* c) {
    Log("client " + std::to_string(c->id) + " disconnected");
    auto it = std::find_if(conns.begin(), conns.end(), [c](const auto& p) { return p.get() == c; });
    if (it == conns.end()) return;
    QObject::disconnect(c->sock, nullptr, nullptr, nullptr);
    // deleteLater, because this runs from the socket's own signal.
    c->sock->deleteLater();
    conns.erase(it);
  }

  void Read(Conn& c) {
    QByteArray data = c.sock->readAll();
    c.partial.insert(c.partial.end(), data.begin(), data.end());
    size_t off = 0;
    // For example, 2.5 frames' worth of bytes records two frames and keeps the half frame in
    // partial.
    while (c.partial.size() - off >= kFrameSize) {
      ReceivedFrame rf;
      std::copy(c.partial.begin() + long(off), c.partial.begin() + long(off + kFrameSize), rf.bytes.begin());
      rf.atMs = platform::MonotonicMs();
      rf.client = c.id;
      received.push_back(rf);
      examined.push_back(false);
      Log("received command " + std::to_string(rf.bytes[3]) + " from client " + std::to_string(c.id));
      // A relayed command is both recorded and echoed to every connection, the sender included.
      if (relayed.count(rf.bytes[3])) {
        for (const auto& to : conns)
          to->sock->write(reinterpret_cast<const char*>(rf.bytes.data()), qint64(kFrameSize));
        Log("relayed command " + std::to_string(rf.bytes[3]) + " to every client");
      }
      off += kFrameSize;
    }
    c.partial.erase(c.partial.begin(), c.partial.begin() + long(off));
    Run();
  }

  void Write(const std::vector<uint8_t>& b) {
    Conn* c = Target();
    // With no target the bytes are dropped.
    if (!c) return;
    c->sock->write(reinterpret_cast<const char*>(b.data()), qint64(b.size()));
  }

  void Fail(const Step& s, const std::string& what) {
    // Only the first failure message is kept, but every call logs.
    if (failure.empty()) failure = "line " + std::to_string(s.line) + ": " + what;
    Log("mismatch: " + failure);
  }

  // The script client's next frame no step has looked at; -1 while none.
  long NextUnexamined() {
    const int id = TargetId();
    for (size_t i = 0; i < received.size(); ++i)
      if (!examined[i] && received[i].client == id) return long(i);
    return -1;
  }

  bool FieldsMatch(const Step& s, const Frame& f) {
    for (const auto& m : s.fields) {
      // Width 1 reads one byte and width 2 reads big-endian; any other width reads four bytes
      // little-endian, so bytes 01 02 03 04 give 0x04030201.
      if (m.offset + size_t(m.width) > kFrameSize) {
        Fail(s, "field beyond the frame");
        return false;
      }
      uint32_t got = 0;
      if (m.width == 1) got = f[m.offset];
      else if (m.width == 2) got = uint32_t(f[m.offset] << 8 | f[m.offset + 1]);
      else
        for (int i = 3; i >= 0; --i) got = got << 8 | f[m.offset + size_t(i)];
      if (got != m.value) {
        Fail(s, "command " + std::to_string(f[3]) + " offset " + std::to_string(m.offset) + ": expected " +
                    std::to_string(m.value) + ", got " + std::to_string(got));
        return false;
      }
    }
    return true;
  }

  // Frames that arrived during an expect-none span, ignored commands apart, fail it.
  void CheckNothingArrived(const Step& s) {
    // Every frame from the target is consumed, so a span that passes leaves nothing for later
    // steps to match.
    for (long i = NextUnexamined(); i >= 0; i = NextUnexamined()) {
      examined[size_t(i)] = true;
      if (!ignored.count(received[size_t(i)].bytes[3])) {
        Fail(s, "command " + std::to_string(received[size_t(i)].bytes[3]) + " arrived where none may");
        return;
      }
    }
  }

  // Runs steps until one has to wait (for time, for a frame, or for a client).
  void Run() {
    while (failure.empty() && next < steps.size()) {
      const Step& s = steps[next];
      // Frames arriving during the span are checked at once, so the step fails without waiting for
      // the timer.
      if (s.kind == Step::kExpectNone && timing) {
        CheckNothingArrived(s);
        return;
      }
      if (timing) return;
      // Wait, ignore, client and relay steps run without a client; every other step waits until
      // one is connected.
      const bool needsClient =
          s.kind != Step::kWait && s.kind != Step::kIgnore && s.kind != Step::kClient && s.kind != Step::kRelay;
      if (needsClient && !Target()) return;
      switch (s.kind) {
        case Step::kSend:
          Write(s.bytes);
          if (s.bytes.size() > 3) Log("sent command " + std::to_string(s.bytes[3]));
          ++next;
          break;
        case Step::kWait:
        case Step::kExpectNone:
          timing = true;
          // A zero or negative time still waits one millisecond.
          stepTimer.SetInterval(int(s.ms > 0 ? s.ms : 1));
          stepTimer.SetEnabled(true);
          // Expect-none stays the current step until the timer ends it.
          if (s.kind == Step::kWait) ++next;
          break;
        case Step::kClose:
          // Target is non-null here because needsClient was checked above.
          Log("closing the connection of client " + std::to_string(Target()->id));
          Target()->sock->disconnectFromHost();
          ++next;
          break;
        case Step::kIgnore:
          ignored.insert(s.cmd);
          ++next;
          break;
        case Step::kClient:
          chosen = s.client;
          ++next;
          break;
        case Step::kRelay:
          relayed.insert(s.cmd);
          ++next;
          break;
        case Step::kExpect: {
          long i = NextUnexamined();
          // Frames of other commands that come before the expected one are consumed and lost to
          // later steps. If no match has arrived yet, the step waits for more frames.
          for (; i >= 0 && received[size_t(i)].bytes[3] != s.cmd; i = NextUnexamined()) examined[size_t(i)] = true;
          if (i < 0) return;
          examined[size_t(i)] = true;
          if (!FieldsMatch(s, received[size_t(i)].bytes)) return;
          ++next;
          break;
        }
        case Step::kExpectNext: {
          long i = NextUnexamined();
          // Only ignored commands may come first; any other first frame fails the step.
          for (; i >= 0 && ignored.count(received[size_t(i)].bytes[3]); i = NextUnexamined())
            examined[size_t(i)] = true;
          if (i < 0) return;
          examined[size_t(i)] = true;
          const Frame& f = received[size_t(i)].bytes;
          if (f[3] != s.cmd) {
            Fail(s, "expected command " + std::to_string(s.cmd) + " next, got " + std::to_string(f[3]));
            return;
          }
          if (!FieldsMatch(s, f)) return;
          ++next;
          break;
        }
      }
    }
  }
};

GameServer::GameServer() : impl_(std::make_unique<Impl>()) {}
GameServer::~GameServer() {
  // Signals are cut before abort so that Gone does not run during destruction.
  for (auto& c : impl_->conns) {
    QObject::disconnect(c->sock, nullptr, nullptr, nullptr);
    c->sock->abort();
    delete c->sock;
  }
  if (impl_->heldFd >= 0) ::close(impl_->heldFd);
}

uint16_t GameServer::Listen(uint16_t port) {
  Impl& m = *impl_;
  // On the held port, listen() is called on the held socket with a backlog of 50 and the socket is
  // handed to QTcpServer; if either fails, the socket is closed and 0 returned.
  if (m.heldFd >= 0 && port != 0 && port == m.heldPort) {
    // The held socket itself starts to listen, so the port is never free in between.
    const int fd = m.heldFd;
    m.heldFd = -1;
    if (::listen(fd, 50) == 0 && m.server.setSocketDescriptor(fd)) return m.server.serverPort();
    ::close(fd);
    return 0;
  }
  if (m.heldFd >= 0) {
    ::close(m.heldFd);
    m.heldFd = -1;
  }
  // Port 0 lets the system choose, and the return value tells which port it picked; 0 means
  // failure.
  if (!m.server.listen(QHostAddress::LocalHost, port)) return 0;
  return m.server.serverPort();
}
uint16_t GameServer::Port() const { return impl_->server.serverPort(); }
void GameServer::StopListening() {
  Impl& m = *impl_;
  if (!m.server.isListening()) return;
  const uint16_t port = m.server.serverPort();
  m.server.close();
  // The new socket is bound but never listens, so connection attempts are refused.
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  const int on = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // If the bind fails, nothing is held and the port is left free.
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
    ::close(fd);
    return;
  }
  m.heldFd = fd;
  m.heldPort = port;
}

void GameServer::AddSteps(const std::vector<Step>& steps) {
  impl_->steps.insert(impl_->steps.end(), steps.begin(), steps.end());
  // Running at once lets steps that need nothing, or whose frames have already arrived, go ahead
  // before the call returns.
  impl_->Run();
}

namespace {
Step Make(Step::Kind kind) {
  Step s;
  s.kind = kind;
  return s;
}
}  // namespace

// Each builder appends one step, runs the script, and returns the server for chaining.
GameServer& GameServer::Send(const Frame& f) { return SendBytes({f.begin(), f.end()}); }
GameServer& GameServer::SendBytes(const std::vector<uint8_t>& b) {
  Step s = Make(Step::kSend);
  s.bytes = b;
  AddSteps({s});
  return *this;
}
GameServer& GameServer::Expect(int cmd, std::vector<FieldMatch> fields) {
  Step s = Make(Step::kExpect);
  s.cmd = cmd;
  s.fields = std::move(fields);
  AddSteps({s});
  return *this;
}
GameServer& GameServer::ExpectNext(int cmd, std::vector<FieldMatch> fields) {
  Step s = Make(Step::kExpectNext);
  s.cmd = cmd;
  s.fields = std::move(fields);
  AddSteps({s});
  return *this;
}
GameServer& GameServer::ExpectNone(int64_t ms) {
  Step s = Make(Step::kExpectNone);
  s.ms = ms;
  AddSteps({s});
  return *this;
}
GameServer& GameServer::Ignore(int cmd) {
  Step s = Make(Step::kIgnore);
  s.cmd = cmd;
  AddSteps({s});
  return *this;
}
GameServer& GameServer::Relay(int cmd) {
  Step s = Make(Step::kRelay);
  s.cmd = cmd;
  AddSteps({s});
  return *this;
}
GameServer& GameServer::Wait(int64_t ms) {
  Step s = Make(Step::kWait);
  s.ms = ms;
  AddSteps({s});
  return *this;
}
GameServer& GameServer::Close() {
  AddSteps({Make(Step::kClose)});
  return *this;
}
GameServer& GameServer::Client(int n) {
  Step s = Make(Step::kClient);
  s.client = n;
  AddSteps({s});
  return *this;
}

// Sends outside the script, to the current target.
void GameServer::SendNow(const std::vector<uint8_t>& b) { impl_->Write(b); }
void GameServer::CloseNow() {
  if (Conn* c = impl_->Target()) c->sock->disconnectFromHost();
}
bool GameServer::ClientConnected() const { return !impl_->conns.empty(); }
int GameServer::Clients() const { return int(impl_->conns.size()); }
int GameServer::ClientsAccepted() const { return impl_->accepted; }
// A pending timer keeps the script unfinished even after every step is taken.
bool GameServer::Done() const { return impl_->next >= impl_->steps.size() && !impl_->timing; }
const std::string& GameServer::Failure() const { return impl_->failure; }
const std::vector<ReceivedFrame>& GameServer::Received() const { return impl_->received; }
size_t GameServer::PartialBytes() const {
  Conn* c = impl_->Target();
  return c ? c->partial.size() : 0;
}
void GameServer::SetLog(void (*log)(const std::string&)) { impl_->log = log; }

}  // namespace gamesrv
