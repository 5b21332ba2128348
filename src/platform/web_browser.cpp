// The web browser box over the platform's web engine view.
#include "platform/web_browser.h"

#include <QCoreApplication>
#include <QUrl>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "platform/controls_qt.h"
#include "platform/log.h"
#include "platform/timer.h"

namespace platform {

namespace {
int g_load_timeout_ms = 30000;
}

void PrepareWebEngine() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

void WebBrowser::SetLoadTimeoutMs(int ms) { g_load_timeout_ms = ms > 0 ? ms : 30000; }

struct WebBrowser::Web {
  QPointer<QWebEngineView> view;
  std::string url;
  Timer timeout;
  // The navigation being loaded; a report for an older one (a page replaced by a new address
  // before it finished) is not passed on.
  bool loading = false;
};

WebBrowser::WebBrowser(Container* parent) : CustomControl(parent), web_(std::make_unique<Web>()) {
  web_->timeout.OnTimer = [this] {
    web_->timeout.SetEnabled(false);
    if (!web_->loading) return;
    web_->loading = false;
    LogWarning("mj.platform", "web page took too long: " + web_->url);
    if (web_->view) web_->view->stop();
    if (OnNavigateError) OnNavigateError(web_->url, 0);
  };
}

WebBrowser::~WebBrowser() {
  // The view goes first, so that nothing of it reports into a half-destroyed box.
  if (web_->view) delete web_->view.data();
}

bool WebBrowser::EngineCreated() const { return web_->view != nullptr; }
const std::string& WebBrowser::LocationURL() const { return web_->url; }

void WebBrowser::HandleResize() {
  if (web_->view && impl_->w) web_->view->setGeometry(0, 0, impl_->w->width(), impl_->w->height());
  CustomControl::HandleResize();
}

void WebBrowser::Navigate(const std::string& url) {
  if (!web_->view) {
    auto* v = new QWebEngineView(impl_->w);
    v->setContextMenuPolicy(Qt::NoContextMenu);
    v->setGeometry(0, 0, impl_->w->width(), impl_->w->height());
    v->show();
    QObject::connect(v->page(), &QWebEnginePage::loadingChanged, v, [this](const QWebEngineLoadingInfo& info) {
      if (!web_->loading) return;
      switch (info.status()) {
        case QWebEngineLoadingInfo::LoadSucceededStatus:
          if (info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain && info.errorCode() >= 400) break;
          web_->loading = false;
          web_->timeout.SetEnabled(false);
          if (OnDownloadComplete) OnDownloadComplete();
          if (OnDocumentComplete) OnDocumentComplete(info.url().toString().toStdString());
          return;
        case QWebEngineLoadingInfo::LoadFailedStatus: break;
        default: return;  // started, or stopped by a new navigation
      }
      web_->loading = false;
      web_->timeout.SetEnabled(false);
      const int status = info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain ? info.errorCode() : 0;
      LogWarning("mj.platform", "web page failed (" + std::to_string(info.errorCode()) + "): " + web_->url);
      if (OnNavigateError) OnNavigateError(web_->url, status);
    });
    web_->view = v;
  }
  web_->url = url;
  web_->loading = true;
  web_->timeout.SetInterval(g_load_timeout_ms);
  web_->timeout.SetEnabled(true);
  web_->view->load(QUrl(QString::fromStdString(url)));
}

}  // namespace platform
