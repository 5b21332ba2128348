// The one program reset that every test starts from, and the window registry it unloads through.
#include <gtest/gtest.h>

#include "connection/net_controls.h"
#include "connection/other_exit_form.h"
#include "core/globals.h"
#include "core/program_reset.h"
#include "frame/dialog_windows.h"
#include "frame/speak_boxes.h"
#include "platform/clock.h"
#include "platform/lobby_link.h"
#include "platform/services.h"
#include "platform/window_registry.h"
#include "results/result_windows.h"
#include "support/test_lobby.h"
#include "table/main_form.h"
#include "table/xiayu_form.h"

namespace {

TEST(ProgramReset, PutsBackEveryPartOfTheProgram) {
  const std::string folder = platform::AppPath();
  const int screenWidth = platform::ScreenWidth();
  Net().TimerKeepAlive.SetEnabled(true);  // made on first use
  // Loading these windows and changing path, screen size, command line, scale and clock below
  // gives the reset something to put back in each part, so every check after it can fail.
  MainForm();
  frmOtherExit();
  Hero();
  NewSpeakBox(1);
  platform::SetAppPath("/nowhere");
  platform::SetScreenSize(800, 600);
  platform::SetCommandLine("a$b$");
  g_scale_x = 0.78125;
  platform::vclock::Advance(5000);
  // A live lobby link and a message handler: after the reset neither may survive.
  TestLobby lobby("reset lobby");
  g_lobby_title = lobby.Title();
  ASSERT_TRUE(platform::FindLobbyWindow(g_lobby_title));
  int heard = 0;
  platform::SetLobbyMessageHandler([&](uint32_t, uint32_t, uint32_t) { ++heard; });

  // Everything after this expects the state at program start: the original folder and screen
  // width, an empty command line, scale 1.0 and the clock at 0 despite the 5000 ms advance.
  ResetProgram();

  EXPECT_FALSE(NetControlsExist());
  EXPECT_TRUE(platform::LoadedWindows().empty());
  EXPECT_FALSE(MainFormLoaded());
  EXPECT_FALSE(frmOtherExitLoaded());
  EXPECT_FALSE(HeroLoaded());
  EXPECT_EQ(SpeakBoxCount(), 0);
  EXPECT_EQ(platform::AppPath(), folder);
  EXPECT_EQ(platform::ScreenWidth(), screenWidth);
  EXPECT_EQ(platform::CommandLine(), "");
  EXPECT_EQ(g_scale_x, 1.0);
  EXPECT_EQ(g_lobby_title, "");
  EXPECT_EQ(platform::MonotonicMs(), 0);
  // Pending events run first, so the lobby's client count reflects the dropped link.
  platform::vclock::RunUntilQuiet();
  EXPECT_EQ(lobby.Clients(), 0);  // the link was dropped
  // Sent after the reset, this message must reach no handler, so heard stays 0.
  lobby.Send(0x303);
  platform::vclock::RunUntilQuiet();
  EXPECT_EQ(heard, 0);
}

TEST(WindowRegistry, WindowsLoadOnFirstUseAndUnloadInShutdownOrder) {
  XiaYu();
  NewSpeakBox(0);
  MainForm();
  Talk();
  Hero();
  frmExit();
  frmOtherExit();
  // The list follows shutdown order, not load order: the table window comes last.
  EXPECT_EQ(platform::LoadedWindows(),
            (std::vector<std::string>{"frmExit", "frmOtherExit", "Hero", "Talk", "XiaYu", "speakbox", "MainForm"}));
  platform::UnloadWindows(1000);  // everything but the table window
  EXPECT_EQ(platform::LoadedWindows(), std::vector<std::string>{"MainForm"});
  EXPECT_FALSE(TalkLoaded());
  EXPECT_EQ(SpeakBoxCount(), 0);
  // The table window leaves only through its own unload, after the registry sweep.
  UnloadMainForm();
  EXPECT_TRUE(platform::LoadedWindows().empty());
  // An unloaded window loads afresh on its next use.
  frmExit().Label1.SetCaption("again");
  EXPECT_TRUE(frmExitLoaded());
}

}  // namespace
