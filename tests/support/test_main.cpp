#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "core/program_reset.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/sound_device.h"
#include "platform/web_browser.h"
#include "support/frame_drops.h"
#include "wire/frame_drop.h"

namespace {
// Every test starts from the program's start state. Ending the program or a message box that a
// test did not expect fails the test instead of ending the run or waiting for a click; so does a
// dropped frame (support/frame_drops.h).
class ProgramReset : public ::testing::EmptyTestEventListener {
 public:
  explicit ProgramReset(std::string tmp) : tmp_(std::move(tmp)) {}

 private:
  void OnTestStart(const ::testing::TestInfo&) override {
    // Every case has a user's folder of its own, empty, under the process's temp folder: what the
    // client writes never reaches the real one of whoever runs the tests, nor the next case.
    setenv("XDG_DATA_HOME", (tmp_ + "/data-" + std::to_string(++cases_)).c_str(), 1);
    ResetProgram();
    // No audio output, as on a machine without one; sound tests install their own device.
    platform::SetSoundDeviceFactory([] { return std::unique_ptr<platform::SoundDevice>(); });
    platform::SetEndProgramHandler(
        [](int) { ADD_FAILURE() << "the program was ended, and the test did not expect it"; });
    SetFrameDropHook(ExpectFrameDrops::OnDrop);
    platform::SetWarningHook({});
    platform::SetMsgBoxHandler([](const std::string& prompt, int, const std::string& title) {
      ADD_FAILURE() << "unexpected message box: " << title << ": " << prompt;
      return 1;
    });
  }
  std::string tmp_;
  int cases_ = 0;
};
}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // A temp folder per test process: local-socket endpoints, scratch files and the user's folders
  // of tests running in parallel never meet.
  QTemporaryDir tmp(QDir::tempPath() + "/mjtest-XXXXXX");
  if (!tmp.isValid()) {
    std::fprintf(stderr, "no temp folder for the tests: %s\n", qPrintable(tmp.errorString()));
    return 1;
  }
  setenv("TMPDIR", tmp.path().toLocal8Bit().constData(), 1);
  setenv("XDG_DATA_HOME", (tmp.path() + "/data").toLocal8Bit().constData(), 1);  // each case gets its own
  platform::PrepareWebEngine();
  platform::SetWebEnginePluginPath(MJ_WEB_ENGINE_PLUGIN);
  QApplication app(argc, argv);
  platform::vclock::Enable();
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ProgramReset(tmp.path().toStdString()));
  const int failed = RUN_ALL_TESTS();
  ResetProgram();  // what the last test left goes while the application still exists
  return failed;
}
