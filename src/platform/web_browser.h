// Web browser box: a control that shows a web page. The browser engine behind it is heavy, so it
// is loaded (a plug-in library beside the program) and created on the first navigation, never
// before; a box that never navigates costs nothing. Its pages offer no context menu.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/controls.h"

namespace platform {

// Call before the application object exists: the engine shares its drawing contexts, and its
// set-up for this machine (the sandbox off for root, drawing without a GPU) goes into the
// environment it reads, where a value the user set stays as it is.
void PrepareWebEngine();

// The engine's plug-in library: beside the program, unless a test program (which lies
// elsewhere in the build tree) names the built one.
std::string WebEnginePluginPath();
void SetWebEnginePluginPath(const std::string& file);

class WebBrowser : public CustomControl {
 public:
  explicit WebBrowser(Container* parent);
  ~WebBrowser() override;

  // Loads the address (the engine is created on the first call). Every navigation ends in
  // exactly one of OnDocumentComplete (after OnDownloadComplete) or OnNavigateError, raised from
  // the event loop: a failed connection, an HTTP status of 400 or more, a page still loading
  // after the load timeout, a page whose process crashed or was killed while it loaded, and an
  // engine that cannot run on this machine (its plug-in, helper program or resources missing or
  // not loadable) are errors.
  // Nothing of the engine ends the program: a page's process lost after its page completed
  // leaves the box empty, and the next navigation starts a new one.
  void Navigate(const std::string& url);
  bool EngineCreated() const;
  // The address of the last navigation.
  const std::string& LocationURL() const;

  std::function<void()> OnDownloadComplete;
  std::function<void(const std::string& url)> OnDocumentComplete;
  // status: the HTTP status of an answer of 400 or more, else 0.
  std::function<void(const std::string& url, int status)> OnNavigateError;

  // Longest time a page may take to load, on the program's clock (30 s by default).
  static void SetLoadTimeoutMs(int ms);

  void HandleResize() override;

 private:
  void EndFailed(int status, const std::string& why);
  struct Web;
  std::unique_ptr<Web> web_;
};

}  // namespace platform
