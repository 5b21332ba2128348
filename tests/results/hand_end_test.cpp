// The hand-end command: the settlement case settles each hand once (also after a hand closed
// without movement), hands the hand to the props component and settles it without its answer
// after a bound; the leave and coin-shortage cases.
#include "connection/other_exit_form.h"
#include "platform/clock.h"
#include "results_fixture.h"
#include "rewards/rewards_services.h"

namespace {

class HandEnd : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    g_hand_no = 1;
    const char* names[4] = {"我", "左家", "对家", "右家"};
    for (size_t s = 0; s < 4; ++s) {
      Detail[s].username = names[s];
      custom[s].seat = Bit(int(s));
    }
    custom[0].name = "me";
  }
  // Four seat results: the own seat wins coins unless the hand was quiet.
  void SeatResults(bool quiet) {
    for (int r = 0; r < 4; ++r) Deliver(SeatResultFrame(Bit(r), quiet ? 0 : (r == 0 ? 300 : -100)));
  }
};

TEST_F(HandEnd, SettlesOnceAndArmsTheHoldOnce) {
  SeatResults(false);
  Deliver(HandEndFrame(0, 0, /*byte11*/ 0));
  EXPECT_EQ(g_round_done, kTrue);
  EXPECT_EQ(Hero().Num.ListCount(), 1);
  EXPECT_EQ(Detail[0].ucoin, 300);
  EXPECT_EQ(g_hold_quit, kFalse);  // the settlement released it

  g_prop_hold1 = kFalse;
  Deliver(HandEndFrame(0, 0, 1));  // the same hand once more
  EXPECT_EQ(Hero().Num.ListCount(), 1);
  EXPECT_EQ(Detail[0].ucoin, 300);
  EXPECT_EQ(g_prop_hold1, kFalse);
  EXPECT_EQ(g_hold_quit, kFalse);
  EXPECT_EQ(g_round_done, kTrue);  // byte 11 = 1 does not clear it

  SeatResults(false);  // the next hand's results: it settles again
  Deliver(HandEndFrame(0));
  EXPECT_EQ(Hero().Num.ListCount(), 2);
}

TEST_F(HandEnd, AQuietHandIsClosedByItsSeatResultsAndNotSettledAgain) {
  SeatResults(true);
  auto& b = score();
  EXPECT_TRUE(b.form.Visible());  // shown at once, with names and empty lists
  EXPECT_EQ(b.ID[1].Caption(), "");
  EXPECT_EQ(MainForm().Sysmsg[0].List(0), "请点击【继续】按钮继续游戏！");
  EXPECT_EQ(g_ready_clock_on, kTrue);
  Deliver(HandEndFrame(0));
  EXPECT_EQ(Hero().Num.ListCount(), 0);  // no history row, no balance, no archive
  EXPECT_EQ(Detail[1].stat4, 0);
  EXPECT_FALSE(platform::FileExists(ArchivePath()));
  EXPECT_EQ(b.State[0].ListCount(), 0);
  EXPECT_EQ(g_hold_quit, kFalse);
}

// The bound on a component that never answers is the props poll's (tested with a fake there);
// a component that is not running gives the hand it was handed back at the next poll.
TEST_F(HandEnd, AHandHandedToThePropsComponentIsSettledByThePropsPoll) {
  g_prop_state = 1;
  SeatResults(false);
  Deliver(HandEndFrame(0));
  EXPECT_EQ(g_prop_settle, kTrue);
  EXPECT_EQ(g_prop_hand_state, 1);
  EXPECT_EQ(g_hold_quit, kTrue);  // a player's leave waits for the settlement
  EXPECT_EQ(Hero().Num.ListCount(), 0);
  PropHandEndWait();
  EXPECT_EQ(g_prop_settle, kFalse);
}

TEST_F(HandEnd, PlayersLeftReadTheLowFourBitsOfTheSeatByte) {
  Deliver(HandEndFrame(1, 0xFF));  // every seat stays: nothing happens
  EXPECT_EQ(frmOtherExit().Label1.Caption(), "");
  Deliver(HandEndFrame(1, 0xF5));  // bits 2 and 8 gone (relative seats 3 and 1), high bits ignored
  EXPECT_EQ(frmOtherExit().Label1.Caption(), "玩家右家、左家退出了游戏！游戏结束！");
  EXPECT_EQ(g_table_closed, kTrue);
}

TEST_F(HandEnd, TheLocalPlayerLeavingEndsTheProgram) {
  int ended = 0;
  platform::SetEndProgramHandler([&](int) { ++ended; });
  Deliver(HandEndFrame(1, 14));
  EXPECT_EQ(ended, 1);
}

TEST_F(HandEnd, CoinShortage) {
  SeatResults(false);
  Deliver(HandEndFrame(5, uint8_t(15 & ~Bit(2))));  // the opposite seat lacks coins
  EXPECT_EQ(MainForm().Sysmsg[0].List(0), "玩家对家金币不够，退出游戏！");
  EXPECT_EQ(Hero().Num.ListCount(), 1);  // settled like a hand end
  EXPECT_EQ(g_ready_clock_on, kFalse);
  EXPECT_EQ(g_score_pending, kTrue);
  EXPECT_EQ(Detail[2].username, "对家");  // the table goes on: nothing emptied for another seat

  SeatResults(false);
  Deliver(HandEndFrame(5, uint8_t(15 & ~(Bit(0) | Bit(3))), Bit(0)));  // the own seat too
  EXPECT_EQ(frmOtherExit().Label1.Caption(), "玩家右家您的金币不够，请更换房间或充值后继续游戏！");
  EXPECT_TRUE(frmOtherExit().form.Visible());
  EXPECT_EQ(Detail[3].username, "");
  EXPECT_EQ(MainForm().Sysmsg[0].ListCount(), 0);  // emptying the seats cleared the line
  EXPECT_EQ(g_bCanRecon, kFalse);
}

}  // namespace
