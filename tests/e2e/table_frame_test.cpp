// The table window's road from one hand to the next and back to the lobby, against the test game
// server and an in-process lobby on virtual time: the ready button, the quit dialog, F1.
#include <gtest/gtest.h>

#include "connection/lobby_link.h"
#include "connection/net_controls.h"
#include "connection/startup.h"
#include "core/globals.h"
#include "e2e/server_fixture.h"
#include "frame/button_bar.h"
#include "frame/dialog_windows.h"
#include "frame/frame_events.h"
#include "frame/quit_dialog.h"
#include "frame/table_keys.h"
#include "gamesrv/game_server.h"
#include "platform/clock.h"
#include "platform/lobby_link.h"
#include "platform/timer.h"
#include "rewards/stake_shop.h"
#include "support/laid_table.h"
#include "support/test_lobby.h"
#include "table/main_form.h"

using gamesrv::MakeFrame;
using platform::vclock::Advance;

namespace {

class TableFrameE2E : public ServerTest {
 protected:
  static constexpr const char* kTitle = "Korvani山庄 frame";

  void SetUp() override {
    ServerTest::SetUp();
    laidtable::LayOut(1.0);
    InstallFrameEvents();
    InstallFrameHooks();
    g_lobby_title = kTitle;
    ASSERT_TRUE(FindLobbyWindow());
    InstallTableWndProc();
    LogIn();
    srv.SendNow(Bytes(MakeFrame(CMD_LOGIN, 0, {0, 4, 0, 1})));
    Advance(300);
    ASSERT_EQ(g_seated_flg, kTrue);
    custom[0].seat = 4;
    MainForm().form.Show();
    lobby.Clear();
  }
  void TearDown() override {
    RemoveTableWndProc();
    platform::CloseLobbyLink();
    ServerTest::TearDown();
  }
  static std::vector<uint8_t> Bytes(const Frame& f) { return {f.begin(), f.end()}; }
  std::vector<Frame> Of(int cmd) const {
    std::vector<Frame> out;
    for (auto& r : srv.Received())
      if (r.bytes[3] == cmd) out.push_back(r.bytes);
    return out;
  }
  std::vector<uint32_t> Heard() {
    platform::vclock::RunUntilQuiet();
    std::vector<uint32_t> out;
    for (auto& r : lobby.Records())
      if (r.message != LOBBY_CONNECT) out.push_back(r.message);
    lobby.Clear();
    return out;
  }
  TestLobby lobby{kTitle};
};

constexpr uint32_t kSysCommand = 0x112;

TEST_F(TableFrameE2E, ReadySendsTheContinueRequestOnce) {
  g_btn_down[2] = kFalse;
  AnNiu_Click(2);
  AnNiu_Click(2);
  Advance(500);
  Frame want{};
  want[3] = CMD_HAND_END;
  want[6] = 4;
  want[15] = 1;
  want[260] = g_session_token[0];
  want[261] = g_session_token[1];
  const auto sent = Of(CMD_HAND_END);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], want);
  EXPECT_EQ(g_ready_start_look, kFalse);
}

// The continue request carries the stake again unless the prize panel asked to skip it once, from
// the button and from the ready clock alike. The button also cuts the reward display short, whose
// finishing step sends the second continue request two seconds later.
TEST_F(TableFrameE2E, ReadyResendsTheStakeUnlessSkippedOnce) {
  InstallTableHooks();
  g_my_goods = {OwnedGoods{}, OwnedGoods{kCigaretteId, 5, 1}};
  std::vector<int> order;
  const auto sent = [&] {
    order.clear();
    for (auto& r : srv.Received()) {
      if (r.bytes[3] == CMD_HAND_END && r.bytes[15] == 1) order.push_back(16);  // a continue request
      if (r.bytes[3] == 93) {
        order.push_back(93);
        EXPECT_EQ(r.bytes[16], 3);  // the stake
        EXPECT_EQ(r.bytes[17], kCigaretteId);
        EXPECT_EQ(r.bytes[21], 1);
      }
    }
    return order;
  };
  g_btn_down[2] = kFalse;
  AnNiu_Click(2);
  Advance(500);
  EXPECT_EQ(g_finish_on, kTrue);
  EXPECT_EQ(sent(), (std::vector<int>{93, 16}));
  Advance(2000);
  EXPECT_EQ(g_finish_on, kFalse);
  EXPECT_EQ(sent(), (std::vector<int>{93, 16, 16}));
  for (int16_t skip : {kTrue, kFalse}) {
    g_btn_down[2] = kFalse;
    g_skip_prize_once = skip;
    g_ready_clock_on = kTrue;
    g_secs_left = 1;
    Advance(2500);
    EXPECT_EQ(g_ready_clock_on, kFalse);
    EXPECT_EQ(g_skip_prize_once, kFalse);
  }
  EXPECT_EQ(sent(), (std::vector<int>{93, 16, 16, 16, 93, 16}));
}

TEST_F(TableFrameE2E, ReadyAfterTheTableClosedReturnsToTheLobby) {
  g_table_closed = kTrue;
  g_btn_down[2] = kFalse;
  AnNiu_Click(2);
  Advance(500);
  EXPECT_TRUE(Of(CMD_HAND_END).empty());
  const auto heard = lobby.Records();
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back().message, kSysCommand);
  EXPECT_EQ(heard.back().wParam, 0xF120u);  // restore
  EXPECT_EQ(MainForm().form.WindowState(), 1);
  EXPECT_EQ(ended, 0);
}

TEST_F(TableFrameE2E, QuitDuringAHandLeavesOnceAndGoesBackToTheLobby) {
  g_in_game_flg = kTrue;
  AnNiu_Click(8);
  EXPECT_TRUE(frmExit().Label2.Visible());
  // A second confirm while the first one waits for its frame to leave does nothing.
  platform::Timer again;
  again.SetInterval(100);
  again.OnTimer = [&] {
    again.SetEnabled(false);
    pbCloseMe_Click();
  };
  again.SetEnabled(true);
  pbCloseMe_Click();
  Advance(1000);
  const auto leaves = Of(CMD_HAND_END);
  ASSERT_EQ(leaves.size(), 1u);
  Frame want{};
  want[3] = CMD_HAND_END;
  want[6] = 4;
  EXPECT_EQ(leaves[0], want);
  EXPECT_NE(Net().Winsock1.State(), platform::TcpSocket::kConnected);
  const auto heard = lobby.Records();
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back().message, kSysCommand);
  EXPECT_EQ(heard.back().wParam, 0xF120u);
  EXPECT_EQ(MainForm().form.WindowState(), 1);
  EXPECT_FALSE(frmExitLoaded());
  EXPECT_EQ(g_quit_flg, kTrue);
  EXPECT_EQ(ended, 0);
}

TEST_F(TableFrameE2E, WithoutTheLobbyWindowQuitAndReadyEndTheProgram) {
  lobby.Close();
  Advance(100);
  AnNiu_Click(8);
  pbCloseMe_Click();
  Advance(1000);
  EXPECT_GE(ended, 1);
}

TEST_F(TableFrameE2E, F1MinimisesTheLobbyAndRestoreGivesEightSeconds) {
  g_turn_secs = 12;
  int key = 112;
  Pic1_KeyDown(key, 0);
  Advance(100);
  const auto heard = lobby.Records();
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back().wParam, 0xF020u);  // minimise
  EXPECT_EQ(g_turn_secs, 0);
  EXPECT_EQ(MainForm().form.WindowState(), 1);
  // A hand starts while hidden: the flag goes, the zero turn time must not stay.
  g_autoplay_flg = kFalse;
  MainForm().form.SetWindowState(0);
  EXPECT_EQ(g_turn_secs, 8);
}

}  // namespace
