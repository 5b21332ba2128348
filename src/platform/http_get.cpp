/*
 * Runs one GET through a single QNetworkAccessManager made on first use and owned by the
 * application object. Start drops any reply still held, sends the request with the stall timeout
 * and keeps the reply in a guarded pointer; the reply's finished signal clears that pointer and
 * then calls OnFailure or OnComplete. Drop cuts the reply's signals before aborting, so a
 * cancelled or replaced transfer reports nothing.
 */
#include "platform/http_get.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

namespace platform {

namespace {

// Shared by every HttpGet and read only in Start, so a change affects later transfers, not one
// already running.
int stall_ms = 30000;

QNetworkAccessManager& Manager() {
  static QPointer<QNetworkAccessManager> m;
  // The QPointer reads null once the manager is deleted, so the next call makes a new one.
  if (!m) m = new QNetworkAccessManager(QCoreApplication::instance());
  return *m;
}

}  // namespace

struct HttpGet::Impl {
  QPointer<QNetworkReply> reply;

  void Drop() {
    if (!reply) return;
    QNetworkReply* r = reply;
    reply = nullptr;
    // Disconnecting before abort keeps the finished signal that abort emits from reaching the
    // handler.
    r->disconnect();
    r->abort();
    r->deleteLater();
  }
};

HttpGet::HttpGet() : impl_(std::make_unique<Impl>()) {}
HttpGet::~HttpGet() { impl_->Drop(); }

void HttpGet::SetStallTimeoutMs(int ms) { stall_ms = ms > 0 ? ms : 30000; }

bool HttpGet::Running() const { return impl_->reply != nullptr; }

void HttpGet::Cancel() { impl_->Drop(); }

bool HttpGet::Start(const std::string& url) {
  impl_->Drop();
  const QUrl u(QString::fromStdString(url), QUrl::StrictMode);
  if (!u.isValid() || (u.scheme() != "http" && u.scheme() != "https") || u.host().isEmpty()) return false;
  QNetworkRequest req(u);
  // As the platform's download with its cache option: a cached copy serves when there is one.
  req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferNetwork);
  req.setTransferTimeout(stall_ms);
  QNetworkReply* reply = Manager().get(req);
  impl_->reply = reply;
  QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply] {
    if (impl_->reply != reply) return;
    impl_->reply = nullptr;
    reply->deleteLater();
    // A reply carrying no HTTP status gives 0, which falls outside 200 to 299 and so is reported
    // as a failure.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
      const std::string why = reply->error() != QNetworkReply::NoError ? reply->errorString().toStdString()
                                                                       : "HTTP status " + std::to_string(status);
      // Copies: the handler may destroy this object.
      if (auto cb = OnFailure) cb(why);
      return;
    }
    const QByteArray body = reply->readAll();
    if (auto cb = OnComplete) cb(std::vector<uint8_t>(body.begin(), body.end()));
  });
  return true;
}

}  // namespace platform
