// What every fuzz target shares: the application the client's windows and pictures need (made
// once per process, offscreen, on the virtual clock, as in the test programs), a program that
// never ends, waits for a click or plays a sound while an input runs, and the check that marks a
// finding.
#pragma once
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/browser.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "platform/sound_device.h"
#include "platform/web_browser.h"

// A property of the target that an input broke: named on stderr, then the run stops, so that
// libFuzzer keeps the input and a replay fails.
#define FUZZ_CHECK(cond, what)                                                      \
  do {                                                                              \
    if (!(cond)) {                                                                  \
      std::fprintf(stderr, "fuzz finding: %s (%s:%d)\n", what, __FILE__, __LINE__); \
      std::abort();                                                                 \
    }                                                                               \
  } while (0)

namespace fuzzapp {

// The application and a private temp folder, made once; a test program that made its own keeps
// it, and its user's folder. Returns the temp folder.
inline const std::string& Ensure() {
  static const std::string tmp = [] {
    const bool own = !QCoreApplication::instance();
    if (own) {
      setenv("QT_QPA_PLATFORM", "offscreen", 1);
      static int argc = 1;
      static char name[] = "mj-fuzz";
      static char* argv[] = {name, nullptr};
      platform::PrepareWebEngine();
      new QApplication(argc, argv);
      platform::vclock::Enable();
      // The offscreen platform names every opacity and mask it cannot set: hundreds of lines an
      // input (each fade step of a bubble), whose writes took a few percent of a run. Every other
      // message goes on as before.
      static QtMessageHandler next = nullptr;
      next = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& where, const QString& text) {
        if (type == QtWarningMsg && text.startsWith(QLatin1String("This plugin does not support setting window ")))
          return;
        if (next) next(type, where, text);
      });
    }
    static QTemporaryDir* dir = new QTemporaryDir(QDir::tempPath() + "/mjfuzz-XXXXXX");
    // What the client writes (a settled hand's archive) stays in the run's own folder.
    if (own) setenv("XDG_DATA_HOME", (dir->path() + "/data").toLocal8Bit().constData(), 1);
    return dir->path().toStdString();
  }();
  return tmp;
}

// Counts the program's ends and message boxes of one input; the handlers answer as a player
// who clicks the first button would.
struct Quiet {
  int ended = 0;
  int boxes = 0;
};

// The program's start state for one input, with ends, message boxes and sound made harmless.
// The counts live until the next call.
inline Quiet& QuietProgram() {
  static Quiet q;
  q = {};
  platform::SetEndProgramHandler([](int) { ++q.ended; });
  platform::SetMsgBoxHandler([](const std::string&, int, const std::string&) {
    ++q.boxes;
    return 1;
  });
  platform::SetSoundDeviceFactory([] { return std::unique_ptr<platform::SoundDevice>(); });
  platform::SetBrowserHandler([](const std::string&) { return true; });
  return q;
}

}  // namespace fuzzapp
