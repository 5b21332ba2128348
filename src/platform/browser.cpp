/*
 * Validates an address as strict http or https with a host, then opens it through a set handler if
 * any, else the desktop browser.
 */
#include "platform/browser.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

namespace {
BrowserHandler& Handler() {
  static BrowserHandler h;
  return h;
}
}  // namespace

void SetBrowserHandler(BrowserHandler h) { Handler() = std::move(h); }

bool OpenInBrowser(const std::string& url) {
  const QUrl u(QString::fromStdString(url), QUrl::StrictMode);
  if (!u.isValid() || (u.scheme() != "http" && u.scheme() != "https") || u.host().isEmpty()) return false;
  // The handler receives the unparsed text, and its answer is returned.
  if (Handler()) return Handler()(url);
  return QDesktopServices::openUrl(u);
}

}  // namespace platform
