// Web browser box: a control that shows a web page. The browser engine behind it is heavy, so it
// is created on the first navigation, never before; a box that never navigates costs nothing.
// Its pages offer no context menu.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/controls.h"

namespace platform {

// Call before the application object exists (the engine shares its drawing contexts).
void PrepareWebEngine();

class WebBrowser : public CustomControl {
 public:
  explicit WebBrowser(Container* parent);
  ~WebBrowser() override;

  // Loads the address (the engine is created on the first call). Every navigation ends in
  // exactly one of OnDocumentComplete (after OnDownloadComplete) or OnNavigateError, raised from
  // the event loop: a failed connection, an HTTP status of 400 or more, or a page still loading
  // after the load timeout is an error.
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
  struct Web;
  std::unique_ptr<Web> web_;
};

}  // namespace platform
