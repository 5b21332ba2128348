// The display check around the making of the application object: Qt ends a program that finds
// no display with an abort (and a core dump), which tells whoever started it nothing useful.
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/services.h"

namespace platform {

namespace {
const char* const kDisplayVariables[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
const char* const kOffscreenHint = "QT_QPA_PLATFORM=offscreen runs the client without a screen";

QtMessageHandler previous_handler = nullptr;

bool IsSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

[[noreturn]] void NoDisplay(const std::string& what) {
  std::fprintf(stderr, "mjclient: %s; %s\n", what.c_str(), kOffscreenHint);
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(kExitNoDisplay);
}

// While the application object is made, a fatal message is the platform plug-in giving up on the
// display named: the program ends with its status instead of aborting. Every other message goes
// on as before.
void FatalMeansNoDisplay(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    if (previous_handler) previous_handler(type, context, message);
    return;
  }
  std::string named;
  for (const char* name : kDisplayVariables)
    if (IsSet(name)) named += std::string(named.empty() ? "" : ", ") + name + "=" + std::getenv(name);
  NoDisplay("the display named (" + named + ") cannot be opened");
}
}  // namespace

bool DisplayNamed() {
  bool named = false;
  for (const char* name : kDisplayVariables) named = named || IsSet(name);
  if (!named) {
    std::fprintf(stderr, "mjclient: no display: neither DISPLAY nor WAYLAND_DISPLAY nor QT_QPA_PLATFORM is set; %s\n",
                 kOffscreenHint);
    return false;
  }
  previous_handler = qInstallMessageHandler(FatalMeansNoDisplay);
  return true;
}

void DisplayOpened() {
  qInstallMessageHandler(previous_handler);
  previous_handler = nullptr;
}

}  // namespace platform
