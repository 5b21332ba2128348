// What the X-server tests (run by support/on_xvfb.sh) share: the event loop run in real time while
// the X server and the window manager act, the output of the X tools they ask, the window that
// holds the keys, and the widget that stands for one of the program's windows.
#pragma once
#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "platform/controls.h"

namespace xtest {

// Runs the event loop in real time until `done` or `ms` have passed; whether it is done. Timers
// stay on the virtual clock: only a test's Advance moves them.
inline bool PumpReal(const std::function<bool()>& done, int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 10);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Runs the event loop itself for `ms` of real time: every event is handled as it comes, as in the
// program. Timers stay on the virtual clock.
inline void RunEventLoop(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// What a command (xprop, xwininfo, xdotool) writes on its standard output.
inline std::string Shell(const std::string& cmd) {
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[512];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

// The window the window manager names active (it has the keys), 0 for none.
inline unsigned long ActiveWindow() {
  const std::string out = Shell("xprop -root _NET_ACTIVE_WINDOW 2>/dev/null");
  const size_t at = out.find("# ");
  return at == std::string::npos ? 0 : std::strtoul(out.c_str() + at + 2, nullptr, 16);
}

// The top-level widget of a window: its caption and size (shown only, when `shownOnly`), and
// among several the one at the window's place.
inline QWidget* WidgetOf(const platform::Form& f, bool shownOnly = true) {
  QWidget* found = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if ((shownOnly && !w->isVisible()) || w->windowTitle().toStdString() != f.Caption() ||
        w->size() != QSize(int(std::lround(f.Width())), int(std::lround(f.Height()))))
      continue;
    if (w->pos() == QPoint(int(std::lround(f.Left())), int(std::lround(f.Top())))) return w;
    found = w;
  }
  return found;
}

}  // namespace xtest
