#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>

#include "core/program_reset.h"
#include "platform/clock.h"
#include "platform/controls.h"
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
  void OnTestStart(const ::testing::TestInfo&) override {
    ResetProgram();
    // No audio output, as on a machine without one; sound tests install their own device.
    platform::SetSoundDeviceFactory([] { return std::unique_ptr<platform::SoundDevice>(); });
    platform::SetEndProgramHandler(
        [](int) { ADD_FAILURE() << "the program was ended, and the test did not expect it"; });
    SetFrameDropHook(ExpectFrameDrops::OnDrop);
    platform::SetMsgBoxHandler([](const std::string& prompt, int, const std::string& title) {
      ADD_FAILURE() << "unexpected message box: " << title << ": " << prompt;
      return 1;
    });
  }
};
}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // A temp folder per test process: local-socket endpoints and scratch files of tests running in
  // parallel never meet.
  QTemporaryDir tmp(QDir::tempPath() + "/mjtest-XXXXXX");
  if (tmp.isValid()) setenv("TMPDIR", tmp.path().toLocal8Bit().constData(), 1);
  platform::PrepareWebEngine();
  platform::SetWebEnginePluginPath(MJ_WEB_ENGINE_PLUGIN);
  QApplication app(argc, argv);
  platform::vclock::Enable();
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ProgramReset);
  const int failed = RUN_ALL_TESTS();
  ResetProgram();  // what the last test left goes while the application still exists
  return failed;
}
