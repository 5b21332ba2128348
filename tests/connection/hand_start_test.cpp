// The commands that open a hand, through the dispatcher: the hand start's banker, walls, shuffle,
// dice and wall ends (on virtual time), the lobby's notice, the table-rule indicators and report
// data; the start countdown; the banker and dice of a hand being restored.
#include <gtest/gtest.h>

#include <string>

#include "connection/lobby_link.h"
#include "connection/master_tick.h"
#include "connection/startup.h"
#include "connection/table_fixture.h"
#include "core/seat_bits.h"
#include "frame/button_bar.h"
#include "media/res_pic.h"
#include "platform/clock.h"
#include "results/result_windows.h"
#include "rewards/prize_panel.h"
#include "rewards/reward_display.h"
#include "support/frame_drops.h"
#include "support/laid_table.h"
#include "table/hand_start.h"
#include "table/table_hooks.h"
#include "table/walls.h"
#include "wire/commands.h"

using laidtable::Pic;

namespace {

class HandStart : public TableFixture {
 protected:
  void SetUp() override {
    g_scale_x = g_scale_y = 1.0;
    media::InitResIds();
    TableFixture::SetUp();
    Seat(2);
    ClearTable();
    BuildWalls();
    ResetRoundData();
    lobby.Clear();
  }
  // The local player at seat index own; the others by relative seat.
  static void Seat(int own) {
    for (int r = 0; r < 4; ++r) custom[size_t(r)].seat = IndexToBit(uint8_t((own - r + 4) % 4));
  }
  static Frame Start(uint8_t banker, int d0, int d1, uint8_t doubling = 0) {
    FrameWriter w;
    w.cmd(CMD_HAND_START).seat(banker).value(0, int16_t(d0)).value(1, int16_t(d1)).u8(20, doubling);
    return w.frame();
  }
  // Delivers a frame and gives the virtual milliseconds its handling took.
  static int64_t Timed(const Frame& f) {
    const int64_t t0 = platform::MonotonicMs();
    Deliver(f);
    return platform::MonotonicMs() - t0;
  }
  std::vector<uint32_t> Messages() {
    std::vector<uint32_t> out;
    for (auto& r : Heard()) out.push_back(r.message);
    return out;
  }
};

TEST_F(HandStart, TheBankersWallsStandFaceDownAndTheDiceFixTheWallEnds) {
  const uint8_t banker = custom[1].seat;
  const int64_t ms = Timed(Start(banker, 6, 6));
  for (int r = 0; r < 4; ++r) EXPECT_EQ(custom[size_t(r)].banker, r == 1 ? kTrue : kFalse) << r;
  EXPECT_EQ(g_hand_no, 1);
  EXPECT_EQ(g_in_game_flg, kTrue);
  EXPECT_EQ(g_blink_on, kTrue);
  EXPECT_EQ(g_wall_head, 12);  // the bottom wall has 13 stacks with the banker on the left
  EXPECT_EQ(g_wall_tail, 10);
  const WallLayout layout = WallLayoutOf();
  for (int side = 0; side < 4; ++side) {
    const int first = WallFirst(layout, side);
    for (int i = 0; i < 2 * WallStacks(layout, side); ++i) {
      ASSERT_TRUE(Pic(first + i).Visible()) << first + i;
      ASSERT_TRUE(laidtable::Shows(first + i, 201 + LyingBack(side))) << first + i;
    }
  }
  auto& w = MainForm();
  EXPECT_FALSE(w.Sai_Image[0].Visible());
  EXPECT_FALSE(w.Sai_Image[1].Visible());
  EXPECT_TRUE(w.Host.Visible());
  EXPECT_TRUE(w.ZhiNan.Visible());
  EXPECT_EQ(Messages(), std::vector<uint32_t>{LOBBY_HAND_STARTED});
  // Thirteen waits of more than 10 ms for the walls, 21-25 dice frames of more than 2 ms and
  // the dice held 0.6 s, all on virtual time.
  EXPECT_GE(ms, 13 * 11 + 21 * 3 + 600);
  EXPECT_LE(ms, 13 * 20 + 25 * 10 + 600 + 50);
}

TEST_F(HandStart, WallEndsFromBankerAndDice) {
  struct Case {
    int bankerRel, d0, d1, head, tail;
  } cases[] = {
      {0, 3, 5, 6, 4},
      {1, 6, 6, 12, 10},
      {3, 1, 2, 56, 54},
      {2, 2, 4, 86, 84},
      {0, 1, 1, 2, 0},
      {1, 3, 5, 32, 30},
      {0, 6, 6, 94, 92},
      {2, 1, 2, 30, 28},
      {0, 0, 3, 54, 52},  // a die of 0 counts as 0 stacks: the
                          // side's first stack
      {0, 9, 2, 86, 84},  // a die past 6 counts as 6
  };
  for (auto& c : cases) {
    SCOPED_TRACE("banker " + std::to_string(c.bankerRel) + ", dice " + std::to_string(c.d0) + " " +
                 std::to_string(c.d1));
    Deliver(Start(custom[size_t(c.bankerRel)].seat, c.d0, c.d1));
    EXPECT_EQ(g_wall_head, c.head);
    EXPECT_EQ(g_wall_tail, c.tail);
  }
}

TEST_F(HandStart, WithoutABankerNoWallShowsAndNoDiceRollButTheLobbyHears) {
  g_wall_head = 77;
  g_wall_tail = 75;
  for (auto& c : custom) c.seat = 0;  // nobody seated: a banker bit of 0 must not match them
  const int64_t ms = Timed(Start(0, 3, 4));
  for (auto& c : custom) EXPECT_EQ(c.banker, kFalse);
  for (int i = 0; i < kTilePool; ++i) ASSERT_FALSE(Pic(i).Visible()) << i;
  EXPECT_EQ(g_wall_head, 77);
  EXPECT_EQ(g_wall_tail, 75);
  EXPECT_EQ(Messages(), std::vector<uint32_t>{LOBBY_HAND_STARTED});
  EXPECT_LT(ms, 13 * 20 + 10);  // only the shuffle's waits
  Seat(2);
  Deliver(Start(8, 3, 4));  // a banker bit nobody has
  for (auto& c : custom) EXPECT_EQ(c.banker, c.seat == 8 ? kTrue : kFalse);
}

TEST_F(HandStart, ABankerByteThatIsNoSeatBitDropsTheFrame) {
  ExpectFrameDrops drops;
  Deliver(Start(3, 2, 2));
  EXPECT_EQ(drops.Count(), 1);
  EXPECT_EQ(g_hand_no, 0);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(HandStart, RoomBaseIsSignedAndTheReportDataIsTakenOnlyWhenValid) {
  Frame f = Start(custom[0].seat, 2, 3);
  f[16] = 0x80, f[17] = 0, f[18] = 0, f[19] = 5;
  Deliver(f);
  EXPECT_EQ(g_room_base, int32_t(0x80000005u));
  EXPECT_EQ(g_report_open, kFalse);

  FrameWriter w(Start(custom[0].seat, 2, 3));
  w.u8(239, 1).u8(240, 1).u8(241, custom[0].seat).u8(242, 1).u8(243, 8).u8(244, 0).u8(247, 10).u8(255, 1);
  Deliver(w.frame());
  EXPECT_EQ(g_report_fee, 10.0);
  EXPECT_EQ(g_can_report, kTrue);
  EXPECT_EQ(g_report_open, kTrue);
  EXPECT_EQ(g_reporter, -1);
  EXPECT_EQ(g_room_base, 0);

  g_report_fee = 3;
  w.u8(255, 0);
  Deliver(w.frame());
  EXPECT_EQ(g_report_fee, 3.0);  // not written; the walls closed the reports of the new hand
  EXPECT_EQ(g_report_open, kFalse);
}

TEST_F(HandStart, DiceDoublingShowsTheDiceAndADieNoFaceHasIsHidden) {
  auto& w = MainForm();
  Deliver(Start(custom[0].seat, 0, 5, 1));
  EXPECT_EQ(g_dice_mult, 1);
  EXPECT_EQ(w.lblDifen.Caption(), "6");  // the 0 shows as 1
  EXPECT_TRUE(w.lblDifen.Visible());
  EXPECT_TRUE(w.imgBeishu.Visible());
  EXPECT_TRUE(laidtable::SamePixels(w.imgsezi[0].GetPicture(), laidtable::Gif(600)));
  EXPECT_TRUE(laidtable::SamePixels(w.imgsezi[1].GetPicture(), laidtable::Gif(604)));
  EXPECT_TRUE(w.imgsezi[0].Visible());
  EXPECT_EQ(g_wall_head, ComputeWallEnds(0, 0, 5).head);  // counted with the 0

  Deliver(Start(custom[0].seat, 9, 2, 1));
  EXPECT_FALSE(w.imgsezi[0].Visible());
  EXPECT_TRUE(w.imgsezi[1].Visible());
  EXPECT_EQ(w.lblDifen.Caption(), "11");

  Deliver(Start(custom[0].seat, 4, 2, 0));
  EXPECT_FALSE(w.lblDifen.Visible());
  EXPECT_FALSE(w.imgsezi[1].Visible());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(w.lbfont[i].Visible());
}

// Props frames parked since the last hand go out as the own seat's, once each; one whose hold is
// still on waits.
TEST_F(HandStart, ParkedPropsFramesGoOutOnce) {
  g_prop_hold_buf1.fill(0);
  g_prop_hold_buf1[3] = 45;
  g_prop_hold_buf1[20] = 7;
  g_prop_hold1 = kFalse;
  g_prop_hold_buf2.fill(0);
  g_prop_hold_buf2[3] = 44;
  g_prop_hold2 = kTrue;
  const int32_t before = g_send_write;
  Deliver(Start(custom[0].seat, 2, 3));
  ASSERT_EQ((g_send_write - before + kRingSize) % kRingSize, kFrameSize);
  const Frame sent = wiretest::QueuedFrame(0);
  EXPECT_EQ(sent[3], 45);
  EXPECT_EQ(sent[6], custom[0].seat);
  EXPECT_EQ(sent[20], 7);
  EXPECT_EQ(g_prop_hold_buf1[3], 0);
  EXPECT_EQ(g_prop_hold_buf2[3], 44);
  Deliver(Start(custom[0].seat, 2, 3));
  EXPECT_EQ((g_send_write - before + kRingSize) % kRingSize, kFrameSize);
}

TEST_F(HandStart, TheCountdownShowsThreeTwoOneAndEnds) {
  auto& w = MainForm();
  auto shown = [&] {
    std::string s;
    for (int i = 0; i < 3; ++i) s += w.Picture_ani[i].Visible() ? char('3' - i) : '-';
    return s;
  };
  Deliver(wiretest::MakeFrame(CMD_START_COUNTDOWN, 0, {1, 0, 0, 0}));
  EXPECT_EQ(shown(), "---");
  EXPECT_EQ(g_start_anim, kFalse);
  Deliver(wiretest::MakeFrame(CMD_START_COUNTDOWN, 0, {2, 0, 0, 0}));
  EXPECT_EQ(shown(), "3--");
  EXPECT_EQ(g_start_anim, kTrue);
  platform::vclock::Advance(1500);
  EXPECT_EQ(shown(), "-2-");
  platform::vclock::Advance(1500);
  EXPECT_EQ(shown(), "--1");
  platform::vclock::Advance(1500);
  EXPECT_EQ(shown(), "---");
  EXPECT_EQ(g_start_anim, kFalse);
  EXPECT_FALSE(w.Timer_ani.Enabled());
  EXPECT_TRUE(Messages().empty());
}

TEST_F(HandStart, BankerAndDiceOfARunningHandPrepareTheTableWithoutAnimation) {
  auto& w = MainForm();
  custom[2].tiles[6] = HandSlot{1, 0x21, 0, 40, 0};
  custom[2].concealedCount = 9;
  Pic(40).SetVisible(true);
  const int64_t ms = Timed(wiretest::MakeFrame(CMD_BANKER_DICE, 8, {3, 4, 1, 0x25}));
  EXPECT_EQ(ms, 0);
  EXPECT_EQ(w.Zhuang.Caption(), "东");
  EXPECT_TRUE(w.Zhuang.Visible());
  EXPECT_TRUE(w.Host.Visible());
  EXPECT_EQ(g_banker_bit, 8);
  EXPECT_EQ(g_deal_stage, 1);
  EXPECT_EQ(g_raised_tile, 0x25);
  EXPECT_EQ(g_table_dice[0], 3);
  EXPECT_EQ(g_table_dice[1], 4);
  EXPECT_EQ(g_table_cleared, kTrue);
  EXPECT_EQ(custom[2].concealedCount, 0);
  EXPECT_EQ(custom[2].tiles[6].image, -1);
  EXPECT_FALSE(Pic(40).Visible());
  for (int i = 0; i <= 2; ++i) EXPECT_EQ(g_btn_down[size_t(i)], kTrue);
  // The banker's seat (bit 8, on the right) is marked and the walls are laid out for it, hidden
  // until a snapshot re-lays them; the wall's ends follow the dice as at a hand start.
  for (int r = 0; r < 4; ++r) EXPECT_EQ(custom[size_t(r)].banker, r == 3 ? kTrue : kFalse) << r;
  EXPECT_EQ(g_wall_head, 6);
  EXPECT_EQ(g_wall_tail, 4);
  EXPECT_TRUE(Messages().empty());
}

// A restored hand is a hand in play, and its button bar is the one a hand in play shows: a
// returning player's ready button pressed in its continue look (even after a fresh start, where
// the login showed the start look), send and chat usable; a spectator's three buttons grey and
// disabled.
TEST_F(HandStart, BankerAndDiceOfARunningHandPutTheHandInPlayAndTheBarAsAHandShowsIt) {
  auto& w = MainForm();
  for (bool watching : {false, true}) {
    SCOPED_TRACE(watching ? "spectator" : "player");
    g_watch_flg = watching ? kTrue : kFalse;
    g_in_game_flg = kFalse;
    g_hand_no = 0;
    g_ready_start_look = kTrue;
    for (int i = 0; i <= 2; ++i) {
      w.AnNiu[i].SetEnabled(true);
      media::LoadResPic(g_annu_pics[size_t(2 * i)], "GIF", w.AnNiu[i]);
    }
    Deliver(wiretest::MakeFrame(CMD_BANKER_DICE, 8, {3, 4, 1, 0x25}));
    EXPECT_EQ(g_in_game_flg, kTrue);
    for (int i = 0; i <= 2; ++i) {
      const size_t entry = watching ? size_t(2 * i + 1) : i == 2 ? 6 : size_t(2 * i);
      EXPECT_TRUE(laidtable::SamePixels(w.AnNiu[i].GetPicture(), laidtable::Gif(std::stoi(g_annu_pics[entry])))) << i;
      EXPECT_EQ(w.AnNiu[i].Enabled(), !watching) << i;
    }
  }
  g_watch_flg = kFalse;
}

}  // namespace

namespace {
TEST_F(HandStart, AScoreAnnouncementLeftFromTheLastHandIsNotThisHands) {
  g_prop_score_ready = kTrue;
  Deliver(Start(custom[1].seat, 3, 4));
  EXPECT_EQ(g_prop_score_ready, kFalse);
}

// The last hand's first settlement announced new seats (byte 11 of its end was 1), but the next
// hand started instead: left armed, the reseat would drop all four seats at a later ready.
TEST_F(HandStart, AnAnnouncedReseatThatDidNotComeEndsWithTheNextHand) {
  g_reseat_flg = kTrue;
  g_seat_change_flg = kTrue;
  Deliver(Start(custom[1].seat, 3, 4));
  EXPECT_EQ(g_reseat_flg, kFalse);
  EXPECT_EQ(g_seat_change_flg, kFalse);
}

TEST_F(HandStart, EachBankerBitShowsItsWind) {
  const struct {
    uint8_t bit;
    const char* wind;
  } cases[] = {{1, "南"}, {2, "西"}, {4, "北"}, {8, "东"}};
  for (const auto& c : cases) {
    Deliver(wiretest::MakeFrame(CMD_BANKER_DICE, c.bit, {3, 4, 1, 0x25}));
    EXPECT_EQ(MainForm().Zhuang.Caption(), c.wind) << int(c.bit);
  }
  EXPECT_EQ(BankerWind(128), "");  // a seat index past the wind row
}
}  // namespace

namespace {

// The last hand's boards at the next hand's start, or at the restore of a hand in play: the
// settlement board still waiting in the reward display (behind its two seconds, the jade, the
// bonus roll or the finishing steps of a continue), or open with the history. Both go when the
// hand comes, and the master tick's display never brings the board back over the hand. A board
// the player opened during a hand in play is not the last hand's: a restore that goes on with
// that hand keeps it open, one that brings another hand puts it away.
class HandStartBoards : public TableFixture, public ::testing::WithParamInterface<double> {
 protected:
  void SetUp() override {
    g_scale_x = g_scale_y = GetParam();
    media::InitResIds();
    TableFixture::SetUp();
    initPrizeChipUI();
    initJadeUI();
    InstallTableHooks();  // as start-up does
    for (int r = 0; r < 4; ++r) custom[size_t(r)].seat = IndexToBit(uint8_t((2 - r + 4) % 4));
    ClearTable();
    BuildWalls();
    ResetRoundData();
    StartMasterTick();
  }
  void TearDown() override {
    StopMasterTick();
    TableHooks() = TableHookSet{};
    UnloadScore();
    UnloadHero();
    g_watch_flg = kFalse;
    TableFixture::TearDown();
  }
  static bool BoardOpen() { return scoreLoaded() && score().form.Visible(); }
  static bool HistoryOpen() { return HeroLoaded() && Hero().form.Visible(); }
  // Runs the master tick for ms of virtual time; false when the board or the history was not as
  // given at any tick.
  static bool Stays(int ms, bool board, bool history) {
    bool same = true;
    for (int t = 0; t < ms; t += 50) {
      platform::vclock::Advance(50);
      same = same && BoardOpen() == board && HistoryOpen() == history;
    }
    return same;
  }
  static Frame HandStartFrame() {
    FrameWriter w;
    w.cmd(CMD_HAND_START).seat(custom[1].seat).value(0, 3).value(1, 4);
    return w.frame();
  }
};

TEST_P(HandStartBoards, TheLastHandsBoardsGoAndAWaitingBoardNeverComesOverTheHand) {
  // The hand starts name custom[1] the banker; a restore of the hand in play names the same
  // banker, any other restore another one.
  enum How { kHandStart, kRestore, kRestoreOfTheHandInPlay };
  const struct {
    const char* what;
    const char* rewards;  // the type-7 reward text, "" for none
    int msBeforeTheHand;  // from the settlement
    bool continuePressed, opened;
    How how;
    bool openAtTheStart;   // else still waiting in the display
    bool watching;         // a spectator's client
    int pressedInTheHand;  // the score (5) or history (6) button, pressed during a hand begun before the restore
  } cases[] = {
      {"waiting its two seconds", "", 1000, false, false, kHandStart, false, false, 0},
      {"behind the jade", "0;0;0;7", 3000, false, false, kHandStart, false, false, 0},
      {"behind the bonus roll", "0;1500;0;0", 4000, false, false, kHandStart, false, false, 0},
      {"in the finishing steps of a continue", "0;1500;0;0", 3000, true, false, kHandStart, false, false, 0},
      {"opened with the history", "", 3000, false, true, kHandStart, true, false, 0},
      {"a spectator's, behind the jade", "0;0;0;7", 1000, false, false, kHandStart, false, true, 0},
      {"a spectator's, shown by the display", "", 3000, false, false, kHandStart, true, true, 0},
      {"at a restore, behind the bonus roll", "0;1500;0;0", 4000, false, false, kRestore, false, false, 0},
      {"at a restore, opened with the history", "", 3000, false, true, kRestore, true, false, 0},
      {"a spectator joining mid-hand, opened with the history", "", 3000, false, true, kRestore, true, true, 0},
      {"the score button in the hand that is restored", "0;1500;0;0", 1000, false, false, kRestoreOfTheHandInPlay,
       false, false, 5},
      {"the history button in the hand that is restored", "", 3000, false, true, kRestoreOfTheHandInPlay, true, false,
       6},
      {"a spectator's score button in the hand that is restored", "", 1000, false, false, kRestoreOfTheHandInPlay,
       false, true, 5},
      {"the score button in a hand the restore does not go on with", "", 1000, false, false, kRestore, false, false, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    initJadeUI();
    g_finish_on = kFalse;
    g_watch_flg = c.watching ? kTrue : kFalse;
    // The settlement ends the hand and marks the board pending; the reward text comes with it.
    g_in_game_flg = kFalse;
    g_score_pending = kTrue;
    g_score_time = platform::MonotonicMs();
    if (*c.rewards) RewardAmountsArrived(c.rewards);
    for (int t = 0; t < c.msBeforeTheHand; t += 50) platform::vclock::Advance(50);
    if (c.continuePressed) SkipRewardShow();
    if (c.opened) {
      ShowScoreOverTable();
      Hero().form.Show();
    }
    EXPECT_EQ(BoardOpen(), c.openAtTheStart);
    EXPECT_EQ(g_score_pending != 0 || g_finish_on != 0, !c.openAtTheStart);
    if (c.pressedInTheHand != 0) {
      // The next hand is dealt and played a while; the player opens a board, and the connection
      // drops.
      Deliver(HandStartFrame());
      EXPECT_TRUE(Stays(3000, false, false));
      AnNiu_Click(c.pressedInTheHand);
      ASSERT_EQ(BoardOpen(), c.pressedInTheHand == 5);
      ASSERT_EQ(HistoryOpen(), c.pressedInTheHand == 6);
    }
    bool board = false, history = false;
    switch (c.how) {
      case kHandStart: Deliver(HandStartFrame()); break;
      case kRestore: Deliver(wiretest::MakeFrame(CMD_BANKER_DICE, custom[3].seat, {3, 4, 1, 0x25})); break;
      case kRestoreOfTheHandInPlay:
        Deliver(wiretest::MakeFrame(CMD_BANKER_DICE, custom[1].seat, {3, 4, 1, 0x25}));
        board = c.pressedInTheHand == 5;
        history = c.pressedInTheHand == 6;
        break;
    }
    EXPECT_EQ(BoardOpen(), board);
    EXPECT_EQ(HistoryOpen(), history);
    EXPECT_TRUE(Stays(20000, board, history));
    EXPECT_EQ(g_in_game_flg, kTrue);
    HideHandBoards();
  }
}

INSTANTIATE_TEST_SUITE_P(BothScales, HandStartBoards, ::testing::Values(1.0, 0.78125),
                         [](const auto& p) { return p.param < 1 ? "Small" : "Full"; });

}  // namespace
