/*
 * Builds the client's command line by appending each setting in a fixed field order. A Builder
 * carries the line and the first error; once an error is set, every later Text or Number call does
 * nothing, so the message names the first bad field.
 */
#include "launch_line.h"

namespace {

struct Builder {
  std::string line, error;
  void Text(const char* what, const std::string& v) {
    if (!error.empty()) return;
    // A "$" inside a text would close its field early and shift every later field.
    if (v.find('$') != std::string::npos) {
      error = std::string(what) + " must not contain \"$\"";
      return;
    }
    line += v + "$";
  }
  // The client reads these fields as 16-bit numbers (signed unless they are ports).
  void Number(const char* what, int v, int lo = -32768, int hi = 32767) {
    if (!error.empty()) return;
    // Example: a server port of 0 fails its 1..65535 range, while a proxy port of 0 passes.
    if (v < lo || v > hi) {
      error = std::string(what) + " must lie in " + std::to_string(lo) + ".." + std::to_string(hi);
      return;
    }
    line += std::to_string(v) + "$";
  }
};

}  // namespace

std::string BuildLaunchLine(const LaunchSettings& s, std::string* error) {
  Builder b;
  b.Text("account", s.account);
  b.Text("password", s.password);
  b.Text("server address", s.serverHost);
  b.Number("server port", s.serverPort, 1, 65535);
  b.Text("room name", s.roomName);
  b.Number("connection type", s.connType);
  b.Text("proxy address", s.proxyHost);
  b.Number("proxy port", s.proxyPort, 0, 65535);
  b.Text("proxy user", s.proxyUser);
  b.Text("proxy password", s.proxyPass);
  b.Number("caption mode", s.captionMode);
  b.Text("lobby title", s.title);
  b.Text("caption", s.captionText);
  b.Number("props switch", s.propsSwitch);
  b.Number("props parameter", s.propsParam);
  b.Number("site number", s.site);
  b.Text("data folder", s.dataFolder);
  // Checked only while no earlier field has failed, so the first error is the one kept.
  if (!s.watchedId.empty() && b.error.empty()) {
    if (s.watchedId.find_first_not_of("0123456789") != std::string::npos) b.error = "watched id must be decimal digits";
    else b.line += s.watchedId;
  }
  if (error) *error = b.error;
  return b.error.empty() ? b.line : std::string();
}

std::string ShownLaunchLine(const LaunchSettings& s, std::string* error) {
  // Validates the real settings first; the masked rebuild then cannot fail, since "******" holds
  // no "$".
  if (BuildLaunchLine(s, error).empty()) return {};
  LaunchSettings shown = s;
  for (std::string* secret : {&shown.password, &shown.proxyPass})
    if (!secret->empty()) *secret = "******";
  return BuildLaunchLine(shown, nullptr);
}
