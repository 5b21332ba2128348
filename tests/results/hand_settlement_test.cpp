// The settlement of a hand: the lines it adds to the board, balances and counters, the history
// row and totals, the props results, the report fee, and the hand-over to the reward display and
// the ready clock.
#include "results/hand_settlement.h"
#include "platform/clock.h"
#include "results/hand_archive.h"
#include "results_fixture.h"
#include "table/report_fee.h"

namespace {

using Lines = std::vector<std::string>;
const std::string kSep(28, '=');

class Settlement : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    g_hand_no = 3;
    g_hu_base = 100;
    for (auto& it : g_hu_items) it[13] = 1;  // "金币"
    g_board_seat = {BoardSeat{"东风", "0"}, BoardSeat{"南风", "12"}, BoardSeat{"西风", "x"}, BoardSeat{"北风", "20"}};
  }
  Lines Column(int k) { return ListLines(score().State[k]); }
};

TEST_F(Settlement, DoublingLinesWhenDiceOrWealthDoublingIsOn) {
  struct Case {
    int16_t dice;
    uint32_t wealth;
    Lines first;
  };
  MainForm().lblDifen.SetCaption("4");
  g_wealth_text = "20";
  g_seat_amount[0] = 5000000000;
  g_hu_items[0][13] = 0;  // this seat's amounts say "金条"; the subtotal says "金币" all the same
  // Every column is the longest here, so one blank row stands before its separator.
  const Case cases[] = {
      {0, 0, {"", kSep}},
      {2, 0, {"小计:5000000000金币", "骰子加倍 ×4", "", kSep}},
      {0, 20, {"小计:5000000000金币", "财富加倍 ×20", "", kSep}},
      {2, 20, {"小计:5000000000金币", "骰子加倍 ×4", "财富加倍 ×20", "", kSep}},
  };
  for (const auto& c : cases) {
    for (int k = 0; k < 8; ++k) score().State[k].Clear();
    g_dice_mult = c.dice;
    g_wealth_mult = c.wealth;
    ShowHandSettlement();
    const Lines col = Column(0);
    EXPECT_EQ(Lines(col.begin(), col.begin() + long(c.first.size())), c.first) << c.dice << " " << c.wealth;
  }
}

TEST_F(Settlement, BalancesCountersAndTheHistory) {
  struct Seat {
    double extra, coins, ucoin, points;
    double ucoinAfter, pointsAfter;
    int won, lost;
  };
  const Seat seats[4] = {
      {5, 500, 1000, 10, 1500, 510, 1, 0},
      {0, 0, 1000, 10, 1000, 10, 0, 1},  // nothing moved: a lost hand
      {0, 200, 50, 10, 250, 210, 1, 0},  // no win, coins gained: a won hand
      {-7, -700, 300, 100, 0, 1, 0, 1},  // the balance stops at 0, points at 1
  };
  for (size_t s = 0; s < 4; ++s) {
    g_seat_extra[s] = seats[s].extra;
    custom[s].handCoins = seats[s].coins;
    Detail[s].ucoin = seats[s].ucoin;
    Detail[s].points = seats[s].points;
  }
  g_hu_items[3][13] = 0;
  g_seat_totals[0] = 250;
  ShowHandSettlement();
  for (size_t s = 0; s < 4; ++s) {
    EXPECT_EQ(Detail[s].ucoin, seats[s].ucoinAfter) << s;
    EXPECT_EQ(Detail[s].points, seats[s].pointsAfter) << s;
    EXPECT_EQ(Detail[s].stat3, seats[s].won) << s;
    EXPECT_EQ(Detail[s].stat4, seats[s].lost) << s;
  }
  auto& h = Hero();
  EXPECT_EQ(ListLines(h.Num), (Lines{"           3"}));
  EXPECT_EQ(ListLines(h.Grade[0]), (Lines{"      500金币"}));
  EXPECT_EQ(ListLines(h.Grade[3]), (Lines{"     -700金条"}));
  EXPECT_EQ(h.sunScore[0].Caption(), "750金币");
  EXPECT_EQ(MainForm().Cash[3].Caption(), "0金条");
  EXPECT_EQ(ListLines(score().State[7]), (Lines{" ", "最终分：-700金条"}));
  // Names and portraits from the profiles; an index outside 0-19 shows no new picture.
  EXPECT_EQ(score().ID[1].Caption(), "南风");
  EXPECT_FALSE(score().Tou[1].GetPicture().IsNull());
  EXPECT_TRUE(score().Tou[2].GetPicture().IsNull());
  EXPECT_TRUE(score().Tou[3].GetPicture().IsNull());
}

TEST_F(Settlement, SeparatorsLineUpAndWinnersGetTheNote) {
  const int before[4] = {5, 7, 6, 7};
  for (int s = 0; s < 4; ++s)
    for (int i = 0; i < before[s]; ++i) score().State[s].AddItem("d" + std::to_string(i));
  g_seat_extra = {3, 2, 0, -5};
  g_settle_note = "好运";
  g_seat_flag[1] = 1;
  ShowHandSettlement();
  for (int s = 0; s < 4; ++s) {
    const Lines col = Column(s);
    ASSERT_GE(col.size(), 9u);
    EXPECT_EQ(col[8], kSep) << s;
    EXPECT_EQ(col[7], "") << s;  // the blank rows stand right before the separator
    EXPECT_EQ(col[size_t(before[s]) - 1], "d" + std::to_string(before[s] - 1)) << s;
  }
  const Lines one = Column(1), three = Column(3);
  EXPECT_EQ(Lines(one.begin() + 9, one.end()), (Lines{"总分:200金币", "灵活封顶", "好运", "", "最终分：0金币"}));
  EXPECT_EQ(Lines(three.begin() + 9, three.end()), (Lines{"总分:-500金币", "", " ", "", "最终分：0金币"}));
  EXPECT_EQ(score().ID[0].ForeColor(), 255u);
  EXPECT_EQ(score().ID[1].ForeColor(), 255u);
  EXPECT_NE(score().ID[2].ForeColor(), 255u);
}

TEST_F(Settlement, PropsGoldAndLines) {
  custom[1].handCoins = 100;
  Detail[1].ucoin = 1000;
  g_prop_gold[1] = 50;
  // The last part whose tail is a colour in range colours the column; a tail that is no number
  // leaves the part whole and the colour as it was.
  g_prop_items[1] = "鸡蛋x2&H0000FF|鲜花00065280|谢谢";
  ShowHandSettlement();
  const Lines col = Column(1);
  const Lines tail(col.end() - 6, col.end());
  EXPECT_EQ(tail, (Lines{"最终分：100金币", "", "鸡蛋x2", "鲜花", "谢谢", ""}));
  EXPECT_EQ(score().State[1].ForeColor(), 65280u);
  EXPECT_EQ(ListLines(score().State[5]), (Lines{" ", "最终分：150金币"}));
  EXPECT_EQ(Detail[1].ucoin, 1150);
  EXPECT_EQ(g_seat_totals[1], 150);
  EXPECT_EQ(g_prop_gold[1], 0);
  EXPECT_EQ(g_prop_items[1], "");
}

TEST_F(Settlement, ReportFeeFromTheReporterWhoCanPay) {
  g_reported = kTrue;
  g_reporter = 2;
  g_report_fee = 300;
  Detail[2].ucoin = 1000;
  ShowHandSettlement();
  EXPECT_EQ(Detail[2].ucoin, 700);
  EXPECT_EQ(MainForm().Cash[2].Caption(), "700金币");
  EXPECT_EQ(g_reported, kFalse);
  EXPECT_EQ(g_reporter, -1);
  // A reporter index from outside 0-3 takes nothing and breaks nothing.
  g_reported = kTrue;
  g_reporter = 9;
  ShowHandSettlement();
  EXPECT_EQ(g_reporter, -1);
  // The server's charge notice took the fee first: the settlement of the same report takes none.
  ClearReportFees();
  Detail[2].ucoin = 1000;
  ASSERT_TRUE(TakeReportFee(2));
  g_reported = kTrue;
  g_reporter = 2;
  ShowHandSettlement();
  EXPECT_EQ(Detail[2].ucoin, 700);
}

TEST_F(Settlement, HandOverPromptClockAndArchive) {
  g_hold_quit = kTrue;
  g_in_game_flg = kTrue;
  ShowHandSettlement();
  auto& w = MainForm();
  EXPECT_EQ(g_score_pending, kTrue);
  EXPECT_FALSE(score().form.Visible());  // the reward display shows it
  EXPECT_EQ(w.Sysmsg[0].List(0), "请点击【继续】按钮继续游戏！");
  EXPECT_EQ(w.Sysmsg[1].List(0), "游戏将在15秒内开始");
  EXPECT_EQ(g_ready_clock_on, kTrue);
  EXPECT_EQ(g_secs_left, 15);
  EXPECT_EQ(w.Number.Caption(), "15");
  EXPECT_TRUE(w.Number.Visible());
  EXPECT_EQ(g_hold_quit, kFalse);
  EXPECT_EQ(g_in_game_flg, kFalse);
  EXPECT_EQ(g_prop_hand_state, 2);
  EXPECT_EQ(g_coin_unit_flg, 1);
  EXPECT_TRUE(platform::FileExists(ArchivePath()));

  g_prop_exit_later = kTrue;
  g_prop_state = 1;
  ShowHandSettlement();
  EXPECT_EQ(propsExits, 1);
  EXPECT_EQ(g_prop_hand_state, 0);
}

TEST_F(Settlement, MinimisedOrWatchingChangesWhatIsShown) {
  MainForm().form.SetWindowState(1);
  g_watch_flg = kTrue;
  ShowHandSettlement();
  EXPECT_EQ(g_score_pending, kFalse);
  EXPECT_EQ(g_ready_clock_on, kFalse);
  EXPECT_TRUE(platform::FileExists(ArchivePath()));  // filled and archived all the same
  EXPECT_EQ(Hero().Num.ListCount(), 1);
}

}  // namespace
