// The web engine's view, built as the plug-in library that the web browser box loads on its
// first navigation (web_engine_plugin.h). Only this file links the engine.
#include "platform/web_engine_plugin.h"

#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace platform {
namespace {

class View final : public QWebEngineView, public WebEngineView {
 public:
  View(QWidget* parent, const WebEngineEvents& events) : QWebEngineView(parent) {
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(page(), &QWebEnginePage::loadingChanged, this, [events](const QWebEngineLoadingInfo& info) {
      if (info.status() != QWebEngineLoadingInfo::LoadSucceededStatus &&
          info.status() != QWebEngineLoadingInfo::LoadFailedStatus)
        return;  // started, or stopped by a new navigation
      const bool http = info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain;
      events.loadEnded(info.status() == QWebEngineLoadingInfo::LoadSucceededStatus, http ? info.errorCode() : 0,
                       info.errorCode(), info.url().toString());
    });
    connect(page(), &QWebEnginePage::renderProcessTerminated, this,
            [events](QWebEnginePage::RenderProcessTerminationStatus status, int code) {
              events.processEnded(status == QWebEnginePage::NormalTerminationStatus, int(status), code);
            });
  }
  QWidget* Widget() override { return this; }
  void Load(const QString& url) override { load(QUrl(url)); }
  void Stop() override { stop(); }
};

}  // namespace
}  // namespace platform

extern "C" __attribute__((visibility("default"))) platform::WebEngineView* mj_create_web_engine_view(
    QWidget* parent, const platform::WebEngineEvents& events) {
  auto* v = new platform::View(parent, events);
  v->show();
  return v;
}
