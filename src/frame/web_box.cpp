#include "frame/web_box.h"

#include "core/globals.h"
#include "platform/log.h"
#include "platform/web_browser.h"
#include "table/main_form.h"

namespace {
// Only web pages: http:// or https:// followed by printable ASCII, nothing else (no blanks,
// control or high bytes, no other scheme).
bool WebAddress(const std::string& url) {
  const bool http = url.rfind("http://", 0) == 0 && url.size() > 7;
  const bool https = url.rfind("https://", 0) == 0 && url.size() > 8;
  if (!http && !https) return false;
  for (unsigned char c : url)
    if (c < 0x21 || c > 0x7E) return false;
  return true;
}
}  // namespace

void OpenAdvertisingBox(const std::string& url) {
  if (!WebAddress(url)) {
    platform::LogWarning("mj.frame", "advertising address is not an http or https address: ignored");
    return;
  }
  g_web_url2 = url + ".gamead";
  auto& box = MainForm().WebBrowser1;
  box.Navigate(url);
  box.SetVisible(true);
}

void ShowSeatChangeWebBox() {
  auto& w = MainForm();
  auto& box = w.WebBrowser2;
  const auto& pic = w.ImgShuffle;
  box.Move(pic.Left(), pic.Top() + pic.Height(), pic.Width(), 2 * pic.Height());
  if (!WebAddress(g_web_url2)) return;
  box.Navigate(g_web_url2);
  box.ZOrder(0);
  box.SetVisible(true);
}

void InstallWebBoxEvents() {
  auto& w = MainForm();
  // Every page completed (frames too) puts box 1 back over Bird, unless it failed once.
  w.WebBrowser1.OnDocumentComplete = [](const std::string&) {
    if (g_web_closed) return;
    auto& m = MainForm();
    m.WebBrowser1.Move(m.Bird.Left() + 2, m.Bird.Top() + 2);
    m.WebBrowser1.ZOrder(0);
    m.WebBrowser1.SetVisible(true);
  };
  w.WebBrowser1.OnNavigateError = [](const std::string&, int) {
    MainForm().WebBrowser1.SetVisible(false);
    g_web_closed = kTrue;
  };
  w.WebBrowser2.OnNavigateError = [](const std::string&, int) { MainForm().WebBrowser2.SetVisible(false); };
}
