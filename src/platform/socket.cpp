#include "platform/socket.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>
#include <memory>
#include <vector>

#include "platform/log.h"
#include "platform/program_reset.h"

namespace platform {

namespace {
// The platform's error numbers for the failures a client socket reports.
int ErrorNumber(QAbstractSocket::SocketError e) {
  switch (e) {
    case QAbstractSocket::ConnectionRefusedError: return 10061;
    case QAbstractSocket::HostNotFoundError: return 11001;
    case QAbstractSocket::SocketTimeoutError: return 10060;
    case QAbstractSocket::NetworkError: return 10065;
    case QAbstractSocket::SocketAccessError: return 10013;
    case QAbstractSocket::SocketResourceError: return 10055;
    case QAbstractSocket::RemoteHostClosedError: return 10054;
    default: return 10053;
  }
}
bool memory_peer = false;
}  // namespace

void UseMemoryPeer(bool on) {
  if (on) AddResetStep("memory peer", [] { memory_peer = false; });
  memory_peer = on;
}

struct TcpSocket::Impl {
  TcpSocket* owner;
  // One Qt socket per connection. An event handler may open a new connection from inside an
  // event of the old one (a message box shown in its data event lets the lobby's reconnect order
  // run): the old Qt socket is then still inside its own event, where it would hold back the new
  // connection's data events and, once back, tear down what was built on it. So the old one is
  // cut loose (its signals off, aborted) and kept until a later connect made when none of this
  // socket's events runs: by then no event of it is under way.
  std::unique_ptr<QTcpSocket> sock;
  std::vector<std::unique_ptr<QTcpSocket>> retired;
  int inEvent = 0;  // depth of this socket's event handlers running
  int state = kClosed;
  int64_t readLimit = 0;
  // Connected to the in-memory peer: its bytes wait in `peer` (read first), nothing touches sock.
  bool onPeer = false;
  QByteArray peer;
  int64_t sentToPeer = 0;
  QObject guard;  // owns the queued connect event, so that a socket gone first never gets it

  explicit Impl(TcpSocket* o) : owner(o) { Fresh(); }

  // Runs an event handler of the owner.
  template <class F>
  void Raise(F&& handler) {
    ++inEvent;
    handler();
    --inEvent;
  }

  // A new Qt socket for the next connection; the current one is cut loose.
  void Fresh() {
    if (inEvent == 0) retired.clear();
    if (sock) {
      QObject::disconnect(sock.get(), nullptr, nullptr, nullptr);
      sock->abort();
      if (inEvent == 0) sock.reset();
      else retired.push_back(std::move(sock));
    }
    sock = std::make_unique<QTcpSocket>();
    QTcpSocket* s = sock.get();
    s->setReadBufferSize(readLimit);
    QObject::connect(s, &QAbstractSocket::stateChanged, [this](QAbstractSocket::SocketState st) {
      if (st == QAbstractSocket::HostLookupState) state = kResolvingHost;
      else if (st == QAbstractSocket::ConnectingState) state = kConnecting;
    });
    QObject::connect(s, &QAbstractSocket::connected, [this, s] {
      // Frames are small and time-driven: send each at once rather than wait for an ACK.
      s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
      state = kConnected;
      Raise([this] {
        if (owner->OnConnect) owner->OnConnect();
      });
    });
    QObject::connect(s, &QIODevice::readyRead, [this, s] {
      Raise([this, s] {
        if (owner->OnDataArrival) owner->OnDataArrival(s->bytesAvailable());
      });
    });
    QObject::connect(s, &QAbstractSocket::disconnected, [this] {
      // The peer ended the connection: the control waits in "closing" until the client closes it.
      if (state != kConnected) return;
      state = kClosing;
      Raise([this] {
        if (owner->OnClose) owner->OnClose();
      });
    });
    QObject::connect(s, &QAbstractSocket::errorOccurred, [this, s](QAbstractSocket::SocketError e) {
      if (e == QAbstractSocket::RemoteHostClosedError) return;  // reported as the close event
      if (state == kClosed) return;
      state = kError;
      LogDebug("mj.platform", "socket error " + s->errorString().toStdString());
      Raise([this, s, e] {
        if (owner->OnError) owner->OnError(ErrorNumber(e), s->errorString().toStdString());
      });
    });
  }
};

TcpSocket::TcpSocket() : impl_(std::make_unique<Impl>(this)) {}
TcpSocket::~TcpSocket() {
  impl_->state = kClosed;
  QObject::disconnect(impl_->sock.get(), nullptr, nullptr, nullptr);
  impl_->sock->abort();
}

bool TcpSocket::Connect() {
  if (impl_->state != kClosed) return false;
  impl_->state = kConnecting;
  if (memory_peer) {
    impl_->onPeer = true;
    impl_->peer.clear();
    impl_->sentToPeer = 0;
    QTimer::singleShot(0, &impl_->guard, [this] {
      if (impl_->state != kConnecting || !impl_->onPeer) return;
      impl_->state = kConnected;
      impl_->Raise([this] {
        if (OnConnect) OnConnect();
      });
    });
    return true;
  }
  impl_->Fresh();
  impl_->sock->connectToHost(QString::fromStdString(RemoteHost), RemotePort);
  return true;
}

void TcpSocket::Close() {
  impl_->state = kClosed;
  impl_->onPeer = false;
  impl_->peer.clear();
  impl_->sock->abort();
}

void TcpSocket::PeerSend(const std::vector<uint8_t>& bytes) {
  if (!impl_->onPeer || impl_->state != kConnected || bytes.empty()) return;
  impl_->peer.append(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
  impl_->Raise([this] {
    if (OnDataArrival) OnDataArrival(impl_->peer.size());
  });
}

int64_t TcpSocket::PeerReceivedCount() const { return impl_->sentToPeer; }

int TcpSocket::State() const { return impl_->state; }

bool TcpSocket::SendData(const std::vector<uint8_t>& bytes) {
  if (impl_->state != kConnected) return false;
  if (impl_->onPeer) {
    impl_->sentToPeer += int64_t(bytes.size());
    return true;
  }
  const char* p = reinterpret_cast<const char*>(bytes.data());
  qint64 n = impl_->sock->write(p, qint64(bytes.size()));
  return n == qint64(bytes.size());
}

void TcpSocket::SetReadLimit(int64_t bytes) {
  impl_->readLimit = bytes > 0 ? bytes : 0;
  impl_->sock->setReadBufferSize(impl_->readLimit);
}

int64_t TcpSocket::BytesReceived() const { return impl_->onPeer ? impl_->peer.size() : impl_->sock->bytesAvailable(); }

std::vector<uint8_t> TcpSocket::GetData(int64_t maxLen) {
  if (impl_->onPeer) {
    const qsizetype n = maxLen >= 0 && maxLen < impl_->peer.size() ? qsizetype(maxLen) : impl_->peer.size();
    std::vector<uint8_t> out(impl_->peer.begin(), impl_->peer.begin() + n);
    impl_->peer.remove(0, n);
    return out;
  }
  int64_t n = impl_->sock->bytesAvailable();
  if (maxLen >= 0 && maxLen < n) n = maxLen;
  std::vector<uint8_t> out(size_t(n > 0 ? n : 0));
  if (n > 0) {
    qint64 got = impl_->sock->read(reinterpret_cast<char*>(out.data()), n);
    out.resize(size_t(got > 0 ? got : 0));
  }
  return out;
}

}  // namespace platform
