// The announcement of a win after its fourth frame: the event names, the log, the score bubbles
// of the seats it touches, and the group counting.
#include "results_fixture.h"

namespace {

class HuResults : public ResultsTest {
 protected:
  // A win: one line per relative seat 0-3.
  void Win(std::array<HuLine, 4> lines) {
    for (int r = 0; r < 4; ++r) Deliver(HuFrame(Bit(r), lines[size_t(r)]));
  }
};

TEST_F(HuResults, AWinOnADiscardShowsTheWinnerAndThePayerAndRecordsTheWin) {
  g_won = {0, 0, 1, 0};
  g_hu_winners = {Bit(2), 0, 0};
  HuLine winner{.units = 4, .total = 4, .pattern = 0x00000002};
  HuLine payer{.units = -4, .total = -4, .dealtIn = true};
  for (int i = 0; i < 3; ++i) Deliver(HuFrame(Bit(i), i == 2 ? winner : i == 1 ? payer : HuLine{}));
  EXPECT_TRUE(shown.empty());  // nothing before the fourth frame
  EXPECT_EQ(g_hu_event_no, 0);
  Deliver(HuFrame(Bit(3), HuLine{}));

  EXPECT_EQ(g_hu_event_no, 1);
  ASSERT_EQ(g_hu_items_log.size(), 1u);
  EXPECT_EQ(g_hu_items_log[0][2][1], 4);
  EXPECT_EQ(g_hu_items_log[0][1][1], -4);
  EXPECT_EQ(g_hu_names[0], "碰碰胡   ");
  EXPECT_EQ(g_hu_names_multi[0][2], "");  // one winner named by the claim: no per-seat names
  // The payer's case asks the winner, then the payer; the winner's case asks it, then every other
  // seat, of which only the payer changed.
  EXPECT_EQ(ShownSlots(), (std::vector<int>{6, 5, 6, 5}));
  EXPECT_EQ(shown[0].picture.Height(), 66);  // a gain, with the pattern picture
  EXPECT_EQ(shown[1].picture.Height(), 26);  // a loss
  EXPECT_EQ(g_won, (PerSeat{}));
  EXPECT_EQ(g_hu_winners, (HuWinners{}));
  EXPECT_EQ(g_hu_msg_count, 0);
}

TEST_F(HuResults, SelfDrawnWinAsksTheWinnerThenEverySeat) {
  Win({HuLine{.units = -2}, HuLine{.units = -2}, HuLine{.units = 6, .pattern = 0x00000011, .selfDraw = true},
       HuLine{.units = -2}});
  EXPECT_EQ(ShownSlots(), (std::vector<int>{6, 4, 5, 7}));
  EXPECT_EQ(g_hu_names[0], "门清    ");  // "门清" needs the self-draw, which it has
}

TEST_F(HuResults, TwoWinnersOnOneDiscardKeepTheirOwnNames) {
  g_hu_winners = {Bit(1), Bit(3), 0};
  Win({HuLine{.units = -8, .dealtIn = true}, HuLine{.units = 4, .pattern = 0x00000101}, HuLine{},
       HuLine{.units = 4, .pattern = 0x00000001}});
  EXPECT_EQ(g_hu_names_multi[0][1], "清一色");
  EXPECT_EQ(g_hu_names_multi[0][3], "平胡");
  EXPECT_EQ(g_hu_names[0], "平胡    ");  // the later seat's name stands
  // Seat by seat: the payer's case (both winners, then the payer), then each winner's case.
  EXPECT_EQ(ShownSlots(), (std::vector<int>{5, 7, 4, 5, 4, 7, 7, 4, 5}));
}

TEST_F(HuResults, TheThirtySecondWinIsShownAndRecordedAndTheNextHandStartsAFreshLog) {
  for (int e = 0; e < 33; ++e)
    Win({HuLine{.units = 1, .pattern = 0x00000001, .selfDraw = true}, HuLine{.units = -1}, HuLine{}, HuLine{}});
  EXPECT_EQ(g_hu_event_no, 33);
  EXPECT_EQ(g_hu_items_log.size(), 33u);
  EXPECT_EQ(g_hu_names.size(), 33u);
  EXPECT_EQ(g_hu_names[32], "平胡    ");

  // A new hand: the event number goes back, and the names of a longer earlier hand go with it.
  g_hu_event_no = 0;
  g_hu_items_log = {};
  g_hu_winners = {Bit(1), Bit(2), 0};
  Win({HuLine{.units = -2, .dealtIn = true}, HuLine{.units = 1, .pattern = 0x00000002}, HuLine{.units = 1}, HuLine{}});
  g_hu_winners = {};
  Win({HuLine{.units = -1}, HuLine{.units = 1, .pattern = 0x00000001, .selfDraw = true}, HuLine{}, HuLine{}});
  ASSERT_EQ(g_hu_names_multi.size(), 2u);
  EXPECT_EQ(g_hu_names_multi[0][1], "碰碰胡");
  EXPECT_EQ(g_hu_names_multi[1][1], "");  // not the first win's per-seat name
}

TEST_F(HuResults, SeatResultsBetweenTheFramesOfAWinDoNotCompleteItsGroup) {
  Deliver(HuFrame(Bit(0), HuLine{.units = 2, .selfDraw = true}));
  Deliver(HuFrame(Bit(1), HuLine{.units = -2}));
  for (int r = 0; r < 2; ++r) Deliver(SeatResultFrame(Bit(r), 0));
  EXPECT_EQ(g_hu_event_no, 0);
  EXPECT_EQ(g_hu_msg_count, 2);
  EXPECT_EQ(g_seat_msg_count, 2);
  Deliver(HuFrame(Bit(2), HuLine{}));
  Deliver(HuFrame(Bit(3), HuLine{}));
  EXPECT_EQ(g_hu_event_no, 1);
  EXPECT_EQ(g_seat_msg_count, 2);
}

TEST_F(HuResults, WithTheTableWindowMinimisedTheBubbleIsPaintedButNotShown) {
  MainForm().form.SetWindowState(1);
  Win({HuLine{.units = 3, .selfDraw = true}, HuLine{.units = -3}, HuLine{}, HuLine{}});
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(resets, (std::vector<int>{4, 5}));  // the older bubbles of both slots stay hidden
}

}  // namespace
