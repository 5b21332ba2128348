/*
 * Implements the test lobby with a QLocalServer that listens under the name
 * platform::LobbyWindowName gives for the title. Each accepted socket gets a Client with its own
 * record reader. Both readyRead and disconnected drain the socket: the bytes go to one shared raw
 * log, and each complete record goes, stamped with platform::MonotonicMs, to one shared heard
 * list, so records from several clients interleave in read order. Close stops the server and
 * aborts every socket, and Send writes the encoded record to each connected client.
 */
#include "test_lobby.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

#include "platform/clock.h"

struct TestLobby::Impl {
  QLocalServer server;
  struct Client {
    // QPointer turns null once Qt deletes the socket; Read and the senders check it for that
    // reason.
    QPointer<QLocalSocket> sock;
    // One reader per client, so a record split across reads is completed only from its own stream.
    platform::LobbyRecordReader reader;
  };
  std::vector<std::unique_ptr<Client>> clients;
  std::vector<Heard> heard;
  std::vector<uint8_t> raw;

  Impl() {
    // Loops because several connections may be pending by the time the signal is handled.
    QObject::connect(&server, &QLocalServer::newConnection, [this] {
      while (QLocalSocket* s = server.nextPendingConnection()) Accept(s);
    });
  }

  void Accept(QLocalSocket* s) {
    auto c = std::make_unique<Client>();
    c->sock = s;
    // The raw pointer stays valid while the unique_ptr in clients owns it; Forget disconnects the
    // socket's signals before erasing, so neither lambda runs on a freed Client.
    Client* cp = c.get();
    QObject::connect(s, &QLocalSocket::readyRead, [this, cp] { Read(*cp); });
    QObject::connect(s, &QLocalSocket::disconnected, [this, cp] {
      // Takes in what arrived before the disconnect, then drops the client.
      Read(*cp);
      Forget(cp);
    });
    clients.push_back(std::move(c));
  }

  void Read(Client& c) {
    if (!c.sock) return;
    const QByteArray b = c.sock->readAll();
    const auto* p = reinterpret_cast<const uint8_t*>(b.constData());
    // Kept before parsing, so RawBytes also shows bytes that form no complete record.
    raw.insert(raw.end(), p, p + b.size());
    c.reader.Append(p, size_t(b.size()));
    platform::LobbyRecord r;
    while (c.reader.Next(r)) heard.push_back({r, platform::MonotonicMs()});
  }

  void Forget(Client* cp) {
    for (auto it = clients.begin(); it != clients.end(); ++it) {
      if (it->get() != cp) continue;
      if ((*it)->sock) {
        // Disconnects every signal of the socket from every receiver, so the lambdas holding cp
        // cannot fire after the erase.
        QObject::disconnect((*it)->sock, nullptr, nullptr, nullptr);
        (*it)->sock->deleteLater();
      }
      clients.erase(it);
      return;
    }
  }

  bool Listen(const std::string& title) {
    const QString name = QString::fromStdString(platform::LobbyWindowName(title));
    // listen fails when the name is already taken, including by a file a dead lobby left behind.
    if (server.listen(name)) return true;
    // A socket file left by a lobby that died: take it over unless a lobby still answers there.
    QLocalSocket probe;
    probe.connectToServer(name);
    // A connection within 100 ms means a live lobby owns the name, so it is left alone and false
    // is returned.
    if (probe.state() == QLocalSocket::ConnectedState || probe.waitForConnected(100)) return false;
    QLocalServer::removeServer(name);
    return server.listen(name);
  }

  void CloseAll() {
    server.close();
    while (!clients.empty()) {
      // The socket pointer is copied before Forget erases the client; deleteLater has not run yet,
      // so abort can still close it at once.
      QPointer<QLocalSocket> s = clients.back()->sock;
      Forget(clients.back().get());
      if (s) s->abort();
    }
  }
};

TestLobby::TestLobby(std::string title) : title_(std::move(title)), impl_(std::make_unique<Impl>()) {
  impl_->Listen(title_);
}

TestLobby::~TestLobby() { impl_->CloseAll(); }

bool TestLobby::Listening() const { return impl_->server.isListening(); }

// Tries to listen again only when not already listening.
bool TestLobby::Open() { return Listening() || impl_->Listen(title_); }

void TestLobby::Close() { impl_->CloseAll(); }

int TestLobby::Clients() const {
  int n = 0;
  // Counts only sockets that still exist and are connected; a client whose socket has closed but
  // has not yet been forgotten adds nothing.
  for (const auto& c : impl_->clients) n += c->sock && c->sock->state() == QLocalSocket::ConnectedState;
  return n;
}

const std::vector<TestLobby::Heard>& TestLobby::HeardRecords() const { return impl_->heard; }

std::vector<platform::LobbyRecord> TestLobby::Records() const {
  std::vector<platform::LobbyRecord> out;
  for (const auto& h : impl_->heard) out.push_back(h.record);
  return out;
}

const std::vector<uint8_t>& TestLobby::RawBytes() const { return impl_->raw; }

void TestLobby::Clear() {
  impl_->heard.clear();
  impl_->raw.clear();
}

bool TestLobby::Send(uint32_t message, uint32_t wParam, uint32_t lParam) {
  const auto b = platform::EncodeLobbyRecord({message, wParam, lParam});
  return SendBytes({b.begin(), b.end()});
}

bool TestLobby::SendBytes(const std::vector<uint8_t>& bytes) {
  bool any = false;
  for (const auto& c : impl_->clients) {
    if (!c->sock || c->sock->state() != QLocalSocket::ConnectedState) continue;
    c->sock->write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    // Pushes the bytes to the socket now rather than at the next event-loop pass.
    c->sock->flush();
    any = true;
  }
  return any;
}
