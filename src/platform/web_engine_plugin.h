// The seam between the web browser box and the web engine. The engine's view lives in a plug-in
// library (web_engine_plugin.cpp), loaded on the first navigation of a web box: its libraries
// are most of the program's memory, and a client that never opens a page never maps them. Both
// sides are built from this header in the same build; the plug-in exports one C function.
#pragma once
#include <functional>

class QString;
class QWidget;

namespace platform {

struct WebEngineEvents {
  // A navigation ended. httpStatus: the status of an HTTP answer that reported one (0 for none,
  // such as a refused connection); code: the engine's own error code (0 for none).
  std::function<void(bool succeeded, int httpStatus, int code, const QString& url)> loadEnded;
  // The page's process ended; `normal` when the engine ended it on purpose.
  std::function<void(bool normal, int status, int exitCode)> processEnded;
};

// A view is a widget of its parent: the parent's destruction or a delete of Widget() ends it.
class WebEngineView {
 public:
  virtual QWidget* Widget() = 0;
  virtual void Load(const QString& url) = 0;
  virtual void Stop() = 0;

 protected:
  ~WebEngineView() = default;
};

// The plug-in's one export: a new view inside `parent`, shown, without a context menu.
using CreateWebEngineViewFn = WebEngineView* (*)(QWidget* parent, const WebEngineEvents& events);
inline constexpr char kCreateWebEngineViewSymbol[] = "mj_create_web_engine_view";

}  // namespace platform
