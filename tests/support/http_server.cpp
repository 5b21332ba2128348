/*
 * Serves canned HTTP answers on the loopback interface. Each connection collects bytes until the
 * request header ends, takes the path from the request line, counts it and writes the answer that
 * Serve or Misbehave stored for it. A fault replaces the normal reply with a stalled, closed, cut,
 * chunked, wrongly sized or slow one. Every reply ends by closing the connection.
 */
#include "support/http_server.h"

#include <QByteArray>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <map>
#include <optional>

namespace testsupport {

namespace {

// With no fault set, the answer is a normal reply with a full Content-Length.
struct Answer {
  int status = 200;
  std::string contentType;
  QByteArray body;
  std::optional<HttpServer::Fault> fault;
};

// The status line needs a reason phrase; any status other than these three gets "Status".
const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

}  // namespace

struct HttpServer::Impl {
  QTcpServer server;
  std::map<std::string, Answer> answers;
  // Counted per path, including unknown paths answered with 404 and faulted ones.
  std::map<std::string, int> hits;

  void OnConnection(QTcpSocket* s) {
    // Each socket gets its own buffer, which grows across readyRead calls until the header is
    // complete.
    auto request = std::make_shared<QByteArray>();
    QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, request] {
      request->append(s->readAll());
      const qsizetype end = request->indexOf("\r\n\r\n");
      // Only the header is awaited; a request body is never read.
      if (end < 0) return;
      // The second word of the request line is the path, e.g. "GET /x.gif HTTP/1.1" gives
      // "/x.gif"; any query string stays part of the path.
      const QList<QByteArray> first = request->left(request->indexOf("\r\n")).split(' ');
      request->clear();
      const std::string path = first.size() >= 2 ? first[1].toStdString() : "/";
      ++hits[path];
      Respond(s, path);
    });
    QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
  }

  void Respond(QTcpSocket* s, const std::string& path) {
    auto it = answers.find(path);
    Answer a;
    if (it != answers.end()) {
      a = it->second;
    } else {
      a.status = 404;
      a.contentType = "text/html";
      a.body = "<html><body><h1>404 Not Found</h1></body></html>";
    }
    // Stall leaves the socket open and silent until the client gives up.
    if (a.fault == Fault::Stall) return;
    if (a.fault == Fault::Close) {
      s->abort();
      s->deleteLater();
      return;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(a.status) + " " + Reason(a.status) + "\r\n";
    head += "Content-Type: " + QByteArray::fromStdString(a.contentType) + "\r\n";
    // Chunked omits the length, ShortLength announces half (64 bytes give 32), NoLength announces
    // none, and all other cases, CutBody and Slow included, announce the full size.
    if (a.fault == Fault::Chunked) head += "Transfer-Encoding: chunked\r\n";
    else if (a.fault == Fault::ShortLength) head += "Content-Length: " + QByteArray::number(a.body.size() / 2) + "\r\n";
    else if (a.fault != Fault::NoLength) head += "Content-Length: " + QByteArray::number(a.body.size()) + "\r\n";
    // Every answer is fresh: a web engine that served a page from its cache would hide what a test
    // changed on the server.
    head += "Cache-Control: no-store\r\n";
    head += "Connection: close\r\n\r\n";
    s->write(head);
    if (a.fault == Fault::Chunked) {
      // Pieces of 100 bytes, then the closing zero-length chunk.
      for (qsizetype i = 0; i < a.body.size(); i += 100) {
        const QByteArray piece = a.body.mid(i, 100);
        // The chunk size is in hex: a 250-byte body goes out as "64", "64" and "32" (100, 100 and
        // 50 bytes).
        s->write(QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n");
      }
      s->write("0\r\n\r\n");
    } else if (a.fault == Fault::Slow) {
      SendSlowly(s, a.body, 0);
      return;
    } else {
      // CutBody sends the first half, rounded down: 65 bytes send 32.
      s->write(a.fault == Fault::CutBody ? a.body.left(a.body.size() / 2) : a.body);
    }
    s->disconnectFromHost();
  }

  static void SendSlowly(QTcpSocket* s, const QByteArray& body, int piece) {
    // Rounding up lets four pieces cover the body: 10 bytes go as 3, 3, 3 and 1.
    const qsizetype size = (body.size() + 3) / 4;
    s->write(body.mid(piece * size, size));
    if (piece == 3) {
      s->disconnectFromHost();
      return;
    }
    // The socket may be deleted between pieces once the client disconnects, so the next piece is
    // sent only while it still exists.
    QPointer<QTcpSocket> alive(s);
    QTimer::singleShot(40, s, [alive, body, piece] {
      if (alive) SendSlowly(alive, body, piece + 1);
    });
  }
};

HttpServer::HttpServer() : impl_(std::make_unique<Impl>()) {
  impl_->server.listen(QHostAddress::LocalHost, 0);
  // Takes every pending connection at each signal, not just one.
  QObject::connect(&impl_->server, &QTcpServer::newConnection, &impl_->server, [this] {
    while (QTcpSocket* s = impl_->server.nextPendingConnection()) impl_->OnConnection(s);
  });
}

HttpServer::~HttpServer() = default;

uint16_t HttpServer::Port() const { return impl_->server.serverPort(); }

std::string HttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(Port()) + path;
}

void HttpServer::Serve(const std::string& path, std::vector<uint8_t> body, int status, const std::string& contentType) {
  Answer a;
  a.status = status;
  a.contentType = contentType;
  a.body = QByteArray(reinterpret_cast<const char*>(body.data()), qsizetype(body.size()));
  // Replaces any earlier answer for the path, fault included, so Misbehave must come after Serve
  // to keep the body.
  impl_->answers[path] = a;
}

void HttpServer::Serve(const std::string& path, const std::string& body, int status, const std::string& contentType) {
  Serve(path, std::vector<uint8_t>(body.begin(), body.end()), status, contentType);
}

void HttpServer::Misbehave(const std::string& path, Fault fault) {
  // An unknown path is created as a 200 answer; a body set earlier is kept, otherwise 64 'x' bytes
  // are used.
  Answer& a = impl_->answers[path];
  if (a.contentType.empty()) a.contentType = "application/octet-stream";
  if (a.body.isEmpty()) a.body = QByteArray(64, 'x');
  a.fault = fault;
}

int HttpServer::Hits(const std::string& path) const {
  auto it = impl_->hits.find(path);
  return it == impl_->hits.end() ? 0 : it->second;
}

// Asks the system for a free port, then closes the listener, so a connection to that port is
// refused.
uint16_t HttpServer::ClosedPort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  const uint16_t port = probe.serverPort();
  probe.close();
  return port;
}

}  // namespace testsupport
