#include "platform/lobby_link.h"

#include <poll.h>

#include <QLocalSocket>
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/log.h"

namespace platform {

namespace {

// A lobby that listens takes a local connect at once; the wait only covers a lobby whose
// backlog is full, which is as good as absent for a client waiting on its UI thread.
constexpr int kConnectWaitMs = 200;
constexpr int kWriteWaitMs = 1000;

struct Conn {
  std::string name;
  QLocalSocket* sock = nullptr;  // deleted later by Drop, never while a signal of it runs
  LobbyRecordReader reader;
  bool retired = false;  // peer gone: only its remaining records are still delivered
  bool dropped = false;
  bool deliveryPosted = false;
};

struct LinkState {
  std::vector<std::shared_ptr<Conn>> conns;
  LobbyMessageHandler handler;
};

LinkState& L() {
  static LinkState s;
  return s;
}

void Drop(const std::shared_ptr<Conn>& c) {
  if (c->dropped) return;
  c->dropped = true;
  QObject::disconnect(c->sock, nullptr, nullptr, nullptr);
  c->sock->abort();
  c->sock->deleteLater();
  auto& v = L().conns;
  v.erase(std::remove(v.begin(), v.end(), c), v.end());
}

// Moves the socket's buffered bytes into the record reader.
void Pull(Conn& c) {
  const QByteArray bytes = c.sock->readAll();
  if (!bytes.isEmpty()) c.reader.Append(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
}

// Hands every whole record to the handler. The handler may let events run, send, look the lobby
// up again or close the link, so the loop re-checks the connection after every call.
void Deliver(const std::shared_ptr<Conn>& c) {
  for (;;) {
    if (c->dropped) return;
    Pull(*c);
    LobbyRecord r;
    if (!c->reader.Next(r)) return;
    auto handler = L().handler;
    if (handler) handler(r.message, r.wParam, r.lParam);
  }
}

// The lobby has closed its end (or the connection failed) while no event has told us yet.
bool PeerGone(Conn& c) {
  if (c.retired || c.sock->state() != QLocalSocket::ConnectedState) return true;
  pollfd p{};
  p.fd = int(c.sock->socketDescriptor());
  if (p.fd < 0) return true;
#ifdef POLLRDHUP
  p.events = POLLRDHUP;
  const short gone = POLLRDHUP | POLLHUP | POLLERR | POLLNVAL;
#else
  p.events = POLLIN;
  const short gone = POLLHUP | POLLERR | POLLNVAL;
#endif
  return ::poll(&p, 1, 0) > 0 && (p.revents & gone);
}

std::shared_ptr<Conn> Connect(const std::string& name) {
  auto c = std::make_shared<Conn>();
  c->name = name;
  c->sock = new QLocalSocket;
  c->sock->connectToServer(QString::fromStdString(name));
  if (c->sock->state() != QLocalSocket::ConnectedState && !c->sock->waitForConnected(kConnectWaitMs)) {
    delete c->sock;
    return nullptr;
  }
  std::weak_ptr<Conn> weak = c;
  // The records are handed over from a posted event, not from the socket's own data event: a
  // handler may let events run for long (a message box), and the socket tells of no new data
  // while its data event runs, so records sent meanwhile would wait for the handler to return.
  // From a posted event they are handled as they come, in a nested run of the handler.
  QObject::connect(c->sock, &QLocalSocket::readyRead, [weak] {
    auto conn = weak.lock();
    if (!conn || conn->dropped) return;
    Pull(*conn);
    if (conn->deliveryPosted) return;
    conn->deliveryPosted = true;
    QMetaObject::invokeMethod(
        conn->sock,
        [weak] {
          if (auto posted = weak.lock()) {
            posted->deliveryPosted = false;
            Deliver(posted);
          }
        },
        Qt::QueuedConnection);
  });
  QObject::connect(c->sock, &QLocalSocket::disconnected, [weak] {
    auto conn = weak.lock();
    if (!conn) return;
    Deliver(conn);  // what the lobby wrote before it closed still counts
    if (conn->reader.Waiting() > 0) LogDebug("mj.platform", "lobby link: partial record dropped at close");
    Drop(conn);
  });
  L().conns.push_back(c);
  return c;
}

// The live connection for this title, connecting when none is held.
std::shared_ptr<Conn> Lookup(const std::string& title) {
  const std::string name = LobbyWindowName(title);
  for (const auto& c : std::vector<std::shared_ptr<Conn>>(L().conns)) {
    if (c->name != name || c->retired) continue;
    if (!PeerGone(*c)) return c;
    // Left for the event loop, which delivers what it still holds and then drops it.
    c->retired = true;
  }
  return Connect(name);
}

bool Write(const std::string& title, uint32_t message, uint32_t wParam, uint32_t lParam, bool wait) {
  auto c = Lookup(title);
  if (!c) return false;
  const auto bytes = EncodeLobbyRecord({message, wParam, lParam});
  if (c->sock->write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) != qint64(bytes.size()))
    return false;
  c->sock->flush();
  if (!wait) return true;
  // waitForBytesWritten may see the lobby close the connection meanwhile (its records still
  // reach the handler from the event loop).
  while (c->sock->bytesToWrite() > 0) {
    if (c->dropped || !c->sock->waitForBytesWritten(kWriteWaitMs)) return false;
  }
  return true;
}

}  // namespace

bool FindLobbyWindow(const std::string& title) { return Lookup(title) != nullptr; }

bool SendLobbyMessage(const std::string& title, uint32_t message, uint32_t wParam, uint32_t lParam) {
  return Write(title, message, wParam, lParam, true);
}

bool PostLobbyRecord(const std::string& title, uint32_t message, uint32_t wParam, uint32_t lParam) {
  return Write(title, message, wParam, lParam, false);
}

void SetLobbyMessageHandler(LobbyMessageHandler handler) { L().handler = std::move(handler); }

void CloseLobbyLink() {
  for (const auto& c : std::vector<std::shared_ptr<Conn>>(L().conns)) Drop(c);
}

}  // namespace platform
