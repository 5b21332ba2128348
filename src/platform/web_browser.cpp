// The web browser box over the platform's web engine view.
#include "platform/web_browser.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QLibraryInfo>
#include <QPointer>

#include "platform/controls_qt.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/timer.h"
#include "platform/web_engine_plugin.h"

namespace platform {

namespace {
int g_load_timeout_ms = 30000;

// The engine ends the whole program when it cannot find its helper program or its resources.
// Where the user's environment names them, the engine looks there alone; otherwise in Qt's
// folders or beside the program. Looked up once: a box without them never starts the engine.
bool EngineFilesPresent() {
  static const bool present = [] {
    const auto anyExists = [](const char* variable, const QStringList& fallbacks, const QString& file) {
      const QString set = qEnvironmentVariable(variable);
      const QStringList places = set.isEmpty() ? fallbacks : QStringList{set};
      for (const QString& p : places)
        if (QFileInfo(file.isEmpty() ? p : p + "/" + file).isFile()) return true;
      LogWarning("mj.platform", std::string("web engine: ") + (file.isEmpty() ? "helper program" : "resources") +
                                    " not found (" + places.join(", ").toStdString() + ")");
      return false;
    };
    const QString app = QCoreApplication::applicationDirPath();
    const QString helper = "QtWebEngineProcess";
    const bool helperFound =
        anyExists("QTWEBENGINEPROCESS_PATH",
                  {QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + "/" + helper, app + "/" + helper}, "");
    const bool resourcesFound =
        anyExists("QTWEBENGINE_RESOURCES_PATH",
                  {QLibraryInfo::path(QLibraryInfo::DataPath) + "/resources", app, app + "/resources"},
                  "qtwebengine_resources.pak");
    return helperFound && resourcesFound;
  }();
  return present;
}

std::string& PluginPathSet() {
  static std::string path;
  return path;
}

// The engine's plug-in, loaded at the first navigation and kept for the rest of the run (its
// views may outlive any loader). One that cannot be loaded is tried again only under another
// path: until then every navigation fails at once, and the log says why once.
CreateWebEngineViewFn LoadEnginePlugin() {
  static std::string tried;
  static CreateWebEngineViewFn create = nullptr;
  const std::string path = WebEnginePluginPath();
  if (path == tried) return create;
  tried = path;
  create = nullptr;
  if (!QFileInfo(QString::fromStdString(path)).isFile()) {
    LogWarning("mj.platform", "web engine: no plug-in file " + path);
    return nullptr;
  }
  QLibrary lib(QString::fromStdString(path));
  create = reinterpret_cast<CreateWebEngineViewFn>(lib.resolve(kCreateWebEngineViewSymbol));
  if (!create) LogWarning("mj.platform", "web engine: plug-in not loaded: " + lib.errorString().toStdString());
  return create;
}
}  // namespace

// The plug-in is the program's code, not its data: it lies beside the executable itself, also
// where tests point the program folder elsewhere.
std::string WebEnginePluginPath() {
  if (!PluginPathSet().empty()) return PluginPathSet();
  return QCoreApplication::applicationDirPath().toStdString() + "/" MJ_WEB_ENGINE_PLUGIN_FILE;
}
void SetWebEnginePluginPath(const std::string& file) { PluginPathSet() = file; }

void PrepareWebEngine() {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  // The engine's helper will not run as root with its sandbox on, and its refusal takes the
  // whole program down with it. A value the user set is kept, whatever it says.
  if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  // The boxes show small pages: drawn without a GPU, they run on every machine (one with no GPU,
  // no display or a broken driver), and the engine asks nothing of the network on its own.
  if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-background-networking");
}

void WebBrowser::SetLoadTimeoutMs(int ms) { g_load_timeout_ms = ms > 0 ? ms : 30000; }

struct WebBrowser::Web {
  // The engine's view and its widget: `view` is valid while `widget` is (the box's widget owns it).
  QPointer<QWidget> widget;
  WebEngineView* view = nullptr;
  std::string url;
  Timer timeout;
  // The navigation being loaded; a report for an older one (a page replaced by a new address
  // before it finished) is not passed on.
  bool loading = false;
};

WebBrowser::WebBrowser(Container* parent) : CustomControl(parent), web_(std::make_unique<Web>()) {
  web_->timeout.OnTimer = [this] {
    if (!web_->loading) return web_->timeout.SetEnabled(false);
    if (web_->widget) web_->view->Stop();
    EndFailed(0, web_->widget ? "web page took too long" : "no web engine to show the page");
  };
}

void WebBrowser::EndFailed(int status, const std::string& why) {
  web_->loading = false;
  web_->timeout.SetEnabled(false);
  LogWarning("mj.platform", why + ": " + web_->url);
  if (OnNavigateError) OnNavigateError(web_->url, status);
}

WebBrowser::~WebBrowser() {
  // The view goes first, so that nothing of it reports into a half-destroyed box.
  if (web_->widget) delete web_->widget.data();
}

bool WebBrowser::EngineCreated() const { return web_->widget != nullptr; }
const std::string& WebBrowser::LocationURL() const { return web_->url; }

void WebBrowser::HandleResize() {
  if (web_->widget && impl_->w) web_->widget->setGeometry(0, 0, impl_->w->width(), impl_->w->height());
  CustomControl::HandleResize();
}

void WebBrowser::Navigate(const std::string& url) {
  CreateWebEngineViewFn create = nullptr;
  if (!web_->widget && (!EngineFilesPresent() || !(create = LoadEnginePlugin()))) {
    // No engine can run here: the box stays empty, and the navigation ends as a failed one
    // from the event loop, as every failure does.
    web_->url = url;
    web_->loading = true;
    web_->timeout.SetInterval(1);
    web_->timeout.SetEnabled(true);
    return;
  }
  if (!web_->widget) {
    WebEngineEvents events;
    events.loadEnded = [this](bool succeeded, int httpStatus, int code, const QString& page) {
      if (!web_->loading) return;
      if (succeeded && httpStatus < 400) {
        web_->loading = false;
        web_->timeout.SetEnabled(false);
        if (OnDownloadComplete) OnDownloadComplete();
        if (OnDocumentComplete) OnDocumentComplete(page.toStdString());
        return;
      }
      EndFailed(httpStatus, "web page failed (" + std::to_string(code) + ")");
    };
    // A page's process that crashes or is killed leaves the box empty; the program goes on, and
    // the next navigation starts a new one. A load it cuts short ends as a failed one.
    events.processEnded = [this](bool normal, int status, int code) {
      if (normal) return;
      const std::string why =
          "web page's process ended (status " + std::to_string(status) + ", code " + std::to_string(code) + ")";
      if (web_->loading) EndFailed(0, why);
      else LogWarning("mj.platform", why + ": " + web_->url);
    };
    web_->view = create(impl_->w, events);
    web_->widget = web_->view->Widget();
    web_->widget->setGeometry(0, 0, impl_->w->width(), impl_->w->height());
  }
  web_->url = url;
  web_->loading = true;
  web_->timeout.SetInterval(g_load_timeout_ms);
  web_->timeout.SetEnabled(true);
  web_->view->Load(QString::fromStdString(url));
}

}  // namespace platform
