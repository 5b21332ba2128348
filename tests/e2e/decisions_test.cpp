// The local player's decisions against the practice table: a hand in which the client lets every
// clock run out (the exchange pick, the discards, the passes), and hands in which the player
// claims through the buttons. The table refuses anything out of turn or not offered, and plays
// for the client when no answer comes, so its log shows every move the client got wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "connection/login_frame.h"
#include "connection/net_controls.h"
#include "connection/table_windows.h"
#include "core/globals.h"
#include "e2e/hand_fixture.h"
#include "gamesrv/practice_server.h"
#include "platform/clock.h"
#include "play/claim_prompt.h"
#include "table/main_form.h"
#include "wire/commands.h"

using platform::vclock::Advance;

namespace {

class PracticeDecisions : public ::testing::Test {
 protected:
  void TearDown() override {
    srv_.reset();
    laidtable::TearDown();
    UnloadTableWindows();
    DestroyNetControls();
    platform::SetEndProgramHandler(nullptr);
  }
  void Start(uint64_t seed) {
    gamesrv::PracticeOptions o;
    o.seed = seed;
    o.playerSeat = 2;
    o.turnSecs = 3;
    o.robotDelayMs = 100;
    srv_ = std::make_unique<gamesrv::PracticeServer>(o);
    const uint16_t port = srv_->Listen();
    ASSERT_NE(port, 0);
    platform::SetEndProgramHandler([](int) { ADD_FAILURE() << "the client ended"; });
    g_server_host = "127.0.0.1";
    g_server_port = port;
    custom[0].name = "alice";
    ASSERT_TRUE(BuildLoginFrame("alice", "secret"));
    InitNetControls();
    handtable::LayOut();
    ConnectToServer();
  }
  // Notes of the table that mean the client's move was missing or wrong.
  std::vector<std::string> Complaints() const {
    std::vector<std::string> out;
    for (const auto& l : srv_->Log().Lines())
      if (l.find("refused") != std::string::npos || l.find("timeout: the table gives") != std::string::npos ||
          l.find("timeout: the table discards") != std::string::npos ||
          l.find("timeout: the table passes") != std::string::npos)
        out.push_back(l);
    return out;
  }
  std::vector<Frame> FromClient(int cmd) const {
    std::vector<Frame> out;
    for (const auto& f : srv_->Received())
      if (f[3] == cmd) out.push_back(f);
    return out;
  }
  const gamesrv::SeatView& MyView() const { return srv_->Table()->Sent().back().view.seats[2]; }

  std::unique_ptr<gamesrv::PracticeServer> srv_;
};

TEST_F(PracticeDecisions, TheClientTimesOutEveryMoveOfAHand) {
  Start(5);
  for (int t = 0; t < 900000 && !srv_->Finished(); t += 50) Advance(50);
  ASSERT_TRUE(srv_->Finished()) << "the hand did not end";
  EXPECT_TRUE(Complaints().empty()) << Complaints().front();

  const auto picks = FromClient(CMD_EXCHANGE_THREE);
  ASSERT_EQ(picks.size(), 1u);
  EXPECT_EQ(picks[0][11], 1);
  EXPECT_EQ(picks[0][16] >> 4, picks[0][17] >> 4);
  EXPECT_EQ(picks[0][17] >> 4, picks[0][18] >> 4);
  EXPECT_FALSE(FromClient(CMD_DISCARD).empty());
  EXPECT_FALSE(FromClient(CMD_CLAIM).empty());
  EXPECT_GT(g_timeout_num, 2);

  std::vector<int> want(MyView().concealed.begin(), MyView().concealed.end());
  std::sort(want.begin(), want.end());
  EXPECT_EQ(handtable::Concealed(0), want);
}

// Whenever the table offers the player a claim, the player takes it with a click (hu before kong
// before peng; the first kong picture when there are several); every other move times out.
TEST_F(PracticeDecisions, ThePlayerClaimsByClicks) {
  int claimed = 0;
  for (uint64_t seed = 1; seed <= 6 && claimed == 0; ++seed) {
    if (srv_) {
      // The next seed's table meets a client in its start state, as a test's first one does.
      TearDown();
      ResetGlobals();
    }
    Start(seed);
    auto& w = MainForm();
    for (int t = 0; t < 900000 && !srv_->Finished(); t += 50) {
      Advance(50);
      if (g_action_state == 1 && w.Gang[0].Visible()) {
        w.Gang[0].OnClick();
        continue;
      }
      if (g_action_state != 0 || !g_own_clock || !g_turn_clock_on) continue;
      for (int b : {3, 2, 1})
        if (g_op_btn_state[size_t(b)] == 2) {
          w.Operation[b].OnClick();
          break;
        }
    }
    ASSERT_TRUE(srv_->Finished()) << "seed " << seed;
    EXPECT_TRUE(Complaints().empty()) << "seed " << seed << ": " << Complaints().front();
    claimed = int(MyView().melds.size()) + MyView().winCount;
    EXPECT_EQ((custom[0].meldCursor - 3) / 3, int(MyView().melds.size())) << "seed " << seed;
    std::vector<int> want(MyView().concealed.begin(), MyView().concealed.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(handtable::Concealed(0), want) << "seed " << seed;
  }
  EXPECT_GT(claimed, 0);
}

}  // namespace
