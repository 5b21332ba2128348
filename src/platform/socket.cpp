#include "platform/socket.h"

#include <QHostAddress>
#include <QTcpSocket>

#include "platform/log.h"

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
}  // namespace

struct TcpSocket::Impl {
  TcpSocket* owner;
  QTcpSocket sock;
  int state = kClosed;

  explicit Impl(TcpSocket* o) : owner(o) {
    QObject::connect(&sock, &QAbstractSocket::stateChanged, [this](QAbstractSocket::SocketState s) {
      if (s == QAbstractSocket::HostLookupState) state = kResolvingHost;
      else if (s == QAbstractSocket::ConnectingState) state = kConnecting;
    });
    QObject::connect(&sock, &QAbstractSocket::connected, [this] {
      // Frames are small and time-driven: send each at once rather than wait for an ACK.
      sock.setSocketOption(QAbstractSocket::LowDelayOption, 1);
      state = kConnected;
      if (owner->OnConnect) owner->OnConnect();
    });
    QObject::connect(&sock, &QIODevice::readyRead, [this] {
      if (owner->OnDataArrival) owner->OnDataArrival(sock.bytesAvailable());
    });
    QObject::connect(&sock, &QAbstractSocket::disconnected, [this] {
      // The peer ended the connection: the control waits in "closing" until the client closes it.
      if (state == kConnected) {
        state = kClosing;
        if (owner->OnClose) owner->OnClose();
      }
    });
    QObject::connect(&sock, &QAbstractSocket::errorOccurred, [this](QAbstractSocket::SocketError e) {
      if (e == QAbstractSocket::RemoteHostClosedError) return;  // reported as the close event
      if (state == kClosed) return;
      state = kError;
      LogDebug("mj.platform", "socket error " + sock.errorString().toStdString());
      if (owner->OnError) owner->OnError(ErrorNumber(e), sock.errorString().toStdString());
    });
  }
};

TcpSocket::TcpSocket() : impl_(std::make_unique<Impl>(this)) {}
TcpSocket::~TcpSocket() {
  impl_->state = kClosed;
  impl_->sock.abort();
}

bool TcpSocket::Connect() {
  if (impl_->state != kClosed) return false;
  impl_->state = kConnecting;
  impl_->sock.connectToHost(QString::fromStdString(RemoteHost), RemotePort);
  return true;
}

void TcpSocket::Close() {
  impl_->state = kClosed;
  impl_->sock.abort();
}

int TcpSocket::State() const { return impl_->state; }

bool TcpSocket::SendData(const std::vector<uint8_t>& bytes) {
  if (impl_->state != kConnected) return false;
  const char* p = reinterpret_cast<const char*>(bytes.data());
  qint64 n = impl_->sock.write(p, qint64(bytes.size()));
  return n == qint64(bytes.size());
}

int64_t TcpSocket::BytesReceived() const { return impl_->sock.bytesAvailable(); }

std::vector<uint8_t> TcpSocket::GetData(int64_t maxLen) {
  int64_t n = impl_->sock.bytesAvailable();
  if (maxLen >= 0 && maxLen < n) n = maxLen;
  std::vector<uint8_t> out(size_t(n > 0 ? n : 0));
  if (n > 0) {
    qint64 got = impl_->sock.read(reinterpret_cast<char*>(out.data()), n);
    out.resize(size_t(got > 0 ? got : 0));
  }
  return out;
}

}  // namespace platform
