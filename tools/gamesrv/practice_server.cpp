#include "gamesrv/practice_server.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include "wire/commands.h"

namespace gamesrv {

struct PracticeServer::Impl {
  PracticeOptions opt;
  QTcpServer server;
  QTcpSocket* client = nullptr;
  std::vector<uint8_t> partial;
  std::vector<Frame> received;
  FrameLog log;
  std::unique_ptr<PracticeTable> table;
  std::unique_ptr<MatchChannel> match;

  explicit Impl(const PracticeOptions& o) : opt(o) {
    QObject::connect(&server, &QTcpServer::newConnection, [this] { Accept(); });
  }

  ~Impl() {
    match.reset();
    table.reset();
    if (client) {
      QObject::disconnect(client, nullptr, nullptr, nullptr);
      client->abort();
      delete client;
    }
  }

  void Accept() {
    while (QTcpSocket* s = server.nextPendingConnection()) {
      if (client) {
        // One client at a time: a new connection replaces the old one and its table.
        QObject::disconnect(client, nullptr, nullptr, nullptr);
        client->abort();
        client->deleteLater();
        partial.clear();
        if (table) table->Stop();
        if (match) match->Stop();
        log.Note("client replaced");
      }
      client = s;
      s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
      log.Note("client connected");
      QObject::connect(s, &QTcpSocket::readyRead, [this] { Read(); });
      QObject::connect(s, &QTcpSocket::disconnected, [this, s] {
        if (client != s) return;
        log.Note("client disconnected");
        client = nullptr;
        if (table) table->Stop();
        if (match) match->Stop();
        s->deleteLater();
      });
    }
  }

  void Write(const Frame& f) {
    if (client) client->write(reinterpret_cast<const char*>(f.data()), qint64(f.size()));
  }

  void Read() {
    if (!client) return;
    QByteArray data = client->readAll();
    partial.insert(partial.end(), data.begin(), data.end());
    size_t off = 0;
    while (partial.size() - off >= kFrameSize) {
      Frame f;
      std::copy(partial.begin() + long(off), partial.begin() + long(off + kFrameSize), f.begin());
      off += kFrameSize;
      received.push_back(f);
      log.Received(f);
      OnFrame(f);
    }
    partial.erase(partial.begin(), partial.begin() + long(off));
  }

  void OnFrame(const Frame& f) {
    if (f[3] == CMD_LOGIN) {
      if (table) {
        table->Stop();
        log.Note("a new login starts the table over");
      }
      // The account goes back to the client byte for byte: it finds its own seat by comparing them.
      std::string account;
      for (size_t i = 16; i < 32 && f[i]; ++i) account += char(f[i]);
      table = std::make_unique<PracticeTable>(
          opt, [this](const Frame& out) { Write(out); }, &log);
      table->Seat(account);
      match = std::make_unique<MatchChannel>(
          opt.match, [this](const Frame& out) { Write(out); }, &log);
      match->Start(table->Players()[size_t(table->PlayerSeat())].nickname);
      return;
    }
    if (match && match->OnClientFrame(f)) return;
    if (!table) {
      log.Note("not seated yet: " + CommandName(f[3]) + " dropped");
      return;
    }
    table->OnClientFrame(f);
  }
};

PracticeServer::PracticeServer(const PracticeOptions& o) : impl_(std::make_unique<Impl>(o)) {}
PracticeServer::~PracticeServer() = default;

uint16_t PracticeServer::Listen(uint16_t port) {
  if (!impl_->server.listen(QHostAddress::LocalHost, port)) return 0;
  return impl_->server.serverPort();
}

bool PracticeServer::OpenLog(const std::string& path) { return impl_->log.OpenFile(path); }
const FrameLog& PracticeServer::Log() const { return impl_->log; }
PracticeTable* PracticeServer::Table() const { return impl_->table.get(); }
MatchChannel* PracticeServer::Match() const { return impl_->match.get(); }
const std::vector<Frame>& PracticeServer::Received() const { return impl_->received; }
bool PracticeServer::ClientConnected() const { return impl_->client != nullptr; }
bool PracticeServer::Finished() const { return impl_->table && impl_->table->Finished(); }

}  // namespace gamesrv
