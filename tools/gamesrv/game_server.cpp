#include "gamesrv/game_server.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <sstream>
#include <stdexcept>

#include "platform/clock.h"
#include "platform/timer.h"

namespace gamesrv {

Frame MakeFrame(int cmd, uint8_t seat, std::array<int16_t, 4> values) {
  FrameWriter w;
  w.cmd(uint16_t(cmd)).seat(seat);
  for (int i = 0; i < 4; ++i) w.value(i, values[size_t(i)]);
  return w.frame();
}

struct GameServer::Impl {
  QTcpServer server;
  QTcpSocket* client = nullptr;
  std::vector<Step> steps;
  size_t next = 0;
  bool waiting = false;
  platform::Timer waitTimer;
  std::vector<uint8_t> partial;
  std::vector<ReceivedFrame> received;
  size_t unmatched = 0;  // index into received of the first frame no Expect has looked at
  std::string failure;
  void (*log)(const std::string&) = nullptr;

  Impl() {
    QObject::connect(&server, &QTcpServer::newConnection, [this] { Accept(); });
    waitTimer.OnTimer = [this] {
      waitTimer.SetEnabled(false);
      waiting = false;
      Run();
    };
  }

  void Log(const std::string& s) {
    if (log) log(s);
  }

  void Accept() {
    while (QTcpSocket* s = server.nextPendingConnection()) {
      if (client) {
        // One client at a time. A client that connects again replaces its old connection, whose
        // close may not have been seen yet when the two arrive together.
        QTcpSocket* old = client;
        client = nullptr;
        QObject::disconnect(old, nullptr, nullptr, nullptr);
        old->abort();
        old->deleteLater();
        partial.clear();
        Log("client replaced");
      }
      client = s;
      s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
      Log("client connected");
      QObject::connect(s, &QTcpSocket::readyRead, [this] { Read(); });
      QObject::connect(s, &QTcpSocket::disconnected, [this, s] {
        Log("client disconnected");
        if (client == s) client = nullptr;
        s->deleteLater();
      });
      Run();
    }
  }

  void Read() {
    if (!client) return;
    QByteArray data = client->readAll();
    partial.insert(partial.end(), data.begin(), data.end());
    size_t off = 0;
    while (partial.size() - off >= kFrameSize) {
      ReceivedFrame rf;
      std::copy(partial.begin() + long(off), partial.begin() + long(off + kFrameSize), rf.bytes.begin());
      rf.atMs = platform::MonotonicMs();
      received.push_back(rf);
      Log("received command " + std::to_string(rf.bytes[3]));
      off += kFrameSize;
    }
    partial.erase(partial.begin(), partial.begin() + long(off));
    Run();
  }

  void Write(const std::vector<uint8_t>& b) {
    if (!client) return;
    client->write(reinterpret_cast<const char*>(b.data()), qint64(b.size()));
  }

  void Fail(const Step& s, const std::string& what) {
    if (failure.empty()) failure = "line " + std::to_string(s.line) + ": " + what;
    Log("mismatch: " + failure);
  }

  // Runs steps until one has to wait (for time, for a frame, or for a client).
  void Run() {
    while (!waiting && failure.empty() && next < steps.size()) {
      const Step& s = steps[next];
      if (s.kind != Step::kWait && !client) return;
      switch (s.kind) {
        case Step::kSend:
          Write(s.bytes);
          if (s.bytes.size() > 3) Log("sent command " + std::to_string(s.bytes[3]));
          ++next;
          break;
        case Step::kWait:
          waiting = true;
          waitTimer.SetInterval(int(s.ms > 0 ? s.ms : 1));
          waitTimer.SetEnabled(true);
          ++next;
          return;
        case Step::kClose:
          Log("closing the connection");
          client->disconnectFromHost();
          ++next;
          break;
        case Step::kExpect: {
          while (unmatched < received.size() && received[unmatched].bytes[3] != s.cmd) ++unmatched;
          if (unmatched >= received.size()) return;
          const Frame& f = received[unmatched].bytes;
          ++unmatched;
          for (const auto& m : s.fields) {
            uint32_t got = 0;
            if (m.offset + size_t(m.width) > kFrameSize) {
              Fail(s, "field beyond the frame");
              return;
            }
            if (m.width == 1) got = f[m.offset];
            else if (m.width == 2) got = uint32_t(f[m.offset] << 8 | f[m.offset + 1]);
            else for (int i = 3; i >= 0; --i) got = got << 8 | f[m.offset + size_t(i)];
            if (got != m.value) {
              Fail(s, "command " + std::to_string(s.cmd) + " offset " + std::to_string(m.offset) + ": expected " +
                          std::to_string(m.value) + ", got " + std::to_string(got));
              return;
            }
          }
          ++next;
          break;
        }
      }
    }
  }
};

GameServer::GameServer() : impl_(std::make_unique<Impl>()) {}
GameServer::~GameServer() {
  if (impl_->client) impl_->client->abort();
}

uint16_t GameServer::Listen(uint16_t port) {
  if (!impl_->server.listen(QHostAddress::LocalHost, port)) return 0;
  return impl_->server.serverPort();
}
uint16_t GameServer::Port() const { return impl_->server.serverPort(); }

void GameServer::AddSteps(const std::vector<Step>& steps) {
  impl_->steps.insert(impl_->steps.end(), steps.begin(), steps.end());
  impl_->Run();
}

GameServer& GameServer::Send(const Frame& f) { return SendBytes({f.begin(), f.end()}); }
GameServer& GameServer::SendBytes(const std::vector<uint8_t>& b) {
  Step s;
  s.kind = Step::kSend;
  s.bytes = b;
  AddSteps({s});
  return *this;
}
GameServer& GameServer::Expect(int cmd, std::vector<FieldMatch> fields) {
  Step s;
  s.kind = Step::kExpect;
  s.cmd = cmd;
  s.fields = std::move(fields);
  AddSteps({s});
  return *this;
}
GameServer& GameServer::Wait(int64_t ms) {
  Step s;
  s.kind = Step::kWait;
  s.ms = ms;
  AddSteps({s});
  return *this;
}
GameServer& GameServer::Close() {
  Step s;
  s.kind = Step::kClose;
  AddSteps({s});
  return *this;
}

void GameServer::SendNow(const std::vector<uint8_t>& b) { impl_->Write(b); }
void GameServer::CloseNow() {
  if (impl_->client) impl_->client->disconnectFromHost();
}
bool GameServer::ClientConnected() const { return impl_->client != nullptr; }
bool GameServer::Done() const { return impl_->next >= impl_->steps.size() && !impl_->waiting; }
const std::string& GameServer::Failure() const { return impl_->failure; }
const std::vector<ReceivedFrame>& GameServer::Received() const { return impl_->received; }
size_t GameServer::PartialBytes() const { return impl_->partial.size(); }
void GameServer::SetLog(void (*log)(const std::string&)) { impl_->log = log; }

}  // namespace gamesrv
