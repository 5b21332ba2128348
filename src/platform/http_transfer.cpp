/*
 * Performs a GET either over a shared network manager or, when UseHttpPeer has installed a peer,
 * from the peer's in-memory answer delivered by a timer after its delay. Execute clears the last
 * results, starts the time limit and either arms the peer timer or connects the reply's signals,
 * which fill the status, rebuilt header text, content length and body. Every ending passes through
 * Finish, which stops both timers and drops the reply before OnStateChanged; Fail stores ErrorText
 * first. The body is then read out in pieces with GetChunk.
 */
#include "platform/http_transfer.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>
#include <algorithm>

#include "platform/program_reset.h"
#include "platform/timer.h"

namespace platform {

namespace {

// Reads null once the reset step deletes the manager, so the next Manager call makes a new one and
// adds another reset step.
QPointer<QNetworkAccessManager> g_manager;
// While set, Execute sends nothing over the network; the reset step clears it.
HttpPeer g_peer;

// The manager is deleted by the program reset while the event loop still runs: its network thread
// then takes down what an aborted transfer left there, which it cannot do once the loop is gone.
QNetworkAccessManager& Manager() {
  if (!g_manager) {
    g_manager = new QNetworkAccessManager(QCoreApplication::instance());
    AddResetStep("http transfer manager", [] {
      // Posted deferred deletes, those of dropped replies among them, are sent before the manager
      // itself is deleted.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      delete g_manager.data();
    });
  }
  return *g_manager;
}

// An answer whose status line arrived and whose body is whole counts as complete, error status
// or not; transport and protocol failures do not.
bool AnswerArrived(QNetworkReply::NetworkError e) {
  // The ranges are Qt's content errors (403, 404 and the like) and server errors (5xx): a 404 with
  // its body completes, while a refused connection or a TLS failure does not.
  return e == QNetworkReply::NoError ||
         (e >= QNetworkReply::ContentAccessDenied && e <= QNetworkReply::UnknownContentError) ||
         (e >= QNetworkReply::InternalServerError && e <= QNetworkReply::UnknownServerError);
}

}  // namespace

struct HttpTransfer::Impl {
  HttpTransfer* self = nullptr;
  QPointer<QNetworkReply> reply;
  std::optional<HttpPeerAnswer> peerAnswer;  // the in-memory peer's, until it arrives
  Timer peerArrival;
  Timer limit;
  int64_t limitMs = 30000;
  // 2 MiB by default: 2 << 20 is 2,097,152 bytes.
  size_t maxBody = size_t(2) << 20;
  QByteArray body;
  qsizetype readPos = 0;
  int status = 0;
  QByteArray headers;
  int64_t contentLength = -1;
  std::string error;

  void Drop() {
    limit.SetEnabled(false);
    peerArrival.SetEnabled(false);
    peerAnswer.reset();
    if (!reply) return;
    QNetworkReply* r = reply;
    reply = nullptr;
    r->disconnect();
    // A finished reply is only scheduled for deletion; an unfinished one is aborted first, its
    // signals already cut so the abort reports nothing.
    if (!r->isFinished()) r->abort();
    r->deleteLater();
  }

  void Forget() {
    // Execute calls this right after Drop, so an Execute that refuses its arguments leaves no
    // trace of the previous answer.
    body.clear();
    readPos = 0;
    status = 0;
    headers.clear();
    contentLength = -1;
    error.clear();
  }

  // Ends the transfer and reports the state. The handler may destroy the control, so nothing of
  // it is touched after the call.
  void Finish(int state) {
    Drop();
    if (auto cb = self->OnStateChanged) cb(state);
  }

  void Fail(const std::string& why) {
    error = why;
    Finish(kStateError);
  }

  void TakeHeaders(QNetworkReply* r) {
    status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status <= 0) return;
    // The header text is always labelled HTTP/1.1, one CRLF-ended line each, such as "HTTP/1.1 404
    // Not Found\r\n".
    headers = "HTTP/1.1 " + QByteArray::number(status) + " " +
              r->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray() + "\r\n";
    for (const auto& [name, value] : r->rawHeaderPairs()) headers += name + ": " + value + "\r\n";
    bool ok = false;
    const qlonglong n = r->rawHeader("Content-Length").trimmed().toLongLong(&ok);
    // A missing, negative or unparsable header gives -1, which skips the length comparison when
    // the reply finishes.
    contentLength = ok && n >= 0 ? n : -1;
  }

  void PeerAnswerArrives() {
    const HttpPeerAnswer a = *peerAnswer;
    status = a.status;
    // The peer gives no reason phrase, so the status line ends in a space: "HTTP/1.1 200
    // \r\nContent-Length: 5\r\n".
    headers = "HTTP/1.1 " + QByteArray::number(a.status) +
              " \r\nContent-Length: " + QByteArray::number(qsizetype(a.body.size())) + "\r\n";
    contentLength = int64_t(a.body.size());
    if (a.body.size() > maxBody) return Fail("the answer announces a body over the limit");
    body = QByteArray(reinterpret_cast<const char*>(a.body.data()), qsizetype(a.body.size()));
    Finish(kStateResponseCompleted);
  }
};

void UseHttpPeer(HttpPeer peer) {
  AddResetStep("http peer", [] { g_peer = nullptr; });
  g_peer = std::move(peer);
}

HttpTransfer::HttpTransfer() : impl_(std::make_unique<Impl>()) {
  impl_->self = this;
  impl_->limit.OnTimer = [this] { impl_->Fail("no whole answer within the time limit"); };
  impl_->peerArrival.OnTimer = [this] { impl_->PeerAnswerArrives(); };
}

HttpTransfer::~HttpTransfer() { impl_->Drop(); }

void HttpTransfer::SetTimeLimitMs(int64_t ms) { impl_->limitMs = ms > 0 ? ms : 30000; }
void HttpTransfer::SetMaxBodyBytes(size_t bytes) { impl_->maxBody = bytes; }

// A transfer runs exactly while its time limit counts, whether the network or the peer answers it.
bool HttpTransfer::StillExecuting() const { return impl_->limit.Enabled(); }
void HttpTransfer::Cancel() { impl_->Drop(); }
int HttpTransfer::StatusCode() const { return impl_->status; }
std::string HttpTransfer::GetHeader() const { return impl_->headers.toStdString(); }
int64_t HttpTransfer::ContentLength() const { return impl_->contentLength; }
const std::string& HttpTransfer::ErrorText() const { return impl_->error; }

std::string HttpTransfer::GetHeader(const std::string& name) const {
  const QByteArray want = QByteArray::fromStdString(name).toLower();
  for (const QByteArray& line : impl_->headers.split('\n')) {
    // Names match case-insensitively, the first matching line wins, and trimming drops the
    // trailing "\r"; the status line has no colon and never matches.
    const qsizetype colon = line.indexOf(':');
    if (colon > 0 && line.left(colon).trimmed().toLower() == want) return line.mid(colon + 1).trimmed().toStdString();
  }
  return {};
}

std::vector<uint8_t> HttpTransfer::GetChunk(size_t size) {
  const qsizetype left = impl_->body.size() - impl_->readPos;
  // Each chunk is capped at 1 GiB (1 << 30) and at what is left unread; once the body is read out,
  // the result is empty.
  const qsizetype n = std::min<qsizetype>(left, qsizetype(std::min<size_t>(size, size_t(1) << 30)));
  std::vector<uint8_t> out(impl_->body.begin() + impl_->readPos, impl_->body.begin() + impl_->readPos + n);
  impl_->readPos += n;
  return out;
}

bool HttpTransfer::Execute(const std::string& url, const std::string& operation) {
  impl_->Drop();
  impl_->Forget();
  if (operation != "GET") return false;
  const QUrl u(QString::fromStdString(url), QUrl::StrictMode);
  if (!u.isValid() || (u.scheme() != "http" && u.scheme() != "https") || u.host().isEmpty()) return false;
  impl_->limit.SetInterval(int(std::min<int64_t>(impl_->limitMs, INT32_MAX)));
  // With a peer, no request is sent; a null answer leaves only the time limit running, so the
  // transfer then fails with the limit's text.
  if (g_peer) {
    impl_->peerAnswer = g_peer(url);
    impl_->limit.SetEnabled(true);
    if (impl_->peerAnswer) {
      // A zero or negative delay becomes 1 ms, so the answer still comes through the timer.
      impl_->peerArrival.SetInterval(int(std::clamp<int64_t>(impl_->peerAnswer->delayMs, 1, INT32_MAX)));
      impl_->peerArrival.SetEnabled(true);
    }
    return true;
  }
  QNetworkRequest req(u);
  req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  // The body is kept as sent, so that its length can be held against the announced one.
  req.setRawHeader("Accept-Encoding", "identity");
  QNetworkReply* r = Manager().get(req);
  impl_->reply = r;
  impl_->limit.SetEnabled(true);
  Impl* d = impl_.get();
  QObject::connect(r, &QNetworkReply::metaDataChanged, r, [d, r] {
    d->TakeHeaders(r);
    if (d->contentLength > 0 && size_t(d->contentLength) > d->maxBody)
      d->Fail("the answer announces a body over the limit");
  });
  QObject::connect(r, &QNetworkReply::readyRead, r, [d, r] {
    d->body += r->readAll();
    if (size_t(d->body.size()) > d->maxBody) d->Fail("the body passes the limit");
  });
  QObject::connect(r, &QNetworkReply::finished, r, [d, r] {
    if (d->reply != r) return;
    d->TakeHeaders(r);
    d->body += r->readAll();
    if (size_t(d->body.size()) > d->maxBody) return d->Fail("the body passes the limit");
    const QNetworkReply::NetworkError e = r->error();
    // No status means no answer arrived at all; an error status whose body came whole still
    // completes, with StatusCode telling which.
    if (d->status <= 0 || !AnswerArrived(e)) return d->Fail(r->errorString().toStdString());
    // With 1000 bytes announced and 900 received, the transfer fails even though Qt reported no
    // error.
    if (d->contentLength >= 0 && d->body.size() != d->contentLength)
      return d->Fail("the body's length differs from the announced length");
    d->Finish(kStateResponseCompleted);
  });
  return true;
}

}  // namespace platform
