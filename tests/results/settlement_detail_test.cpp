// The detail columns of the settlement board: headings, the block of every recorded win, and
// the end checks, read side by side.
#include "results/settlement_detail.h"
#include "results_fixture.h"

namespace {

using Lines = std::vector<std::string>;
const std::string D21(21, '-'), D22(22, '-'), D23(23, '-'), D24(24, '-'), D25(25, '-');

class Detail_ : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    g_hu_base = 100;
    // Every seat has won or is not ready unless a test says otherwise: no ready-check lines.
    for (auto& f : g_end_flags) f = {0, 1};
    g_won = {1, 1, 1, 0};  // won count 3: the not-ready check is off as well
  }
  // Records a win: units, roots, dealt-in and self-draw per seat, the event name and the
  // per-seat names of several winners.
  struct Seat {
    int units = 0, roots = 0;
    bool dealtIn = false, selfDraw = false;
  };
  void Event(std::array<Seat, 4> seats, const std::string& name, std::array<std::string, 4> multi = {}) {
    HuItems items{};
    for (size_t s = 0; s < 4; ++s) {
      items[s][1] = seats[s].units;
      items[s][7] = seats[s].roots;
      items[s][6] = seats[s].dealtIn ? 1 : 0;
      items[s][10] = seats[s].selfDraw ? 1 : 0;
    }
    g_hu_items_log.push_back(items);
    g_hu_names.push_back(name);
    g_hu_names_multi.push_back(multi);
    ++g_hu_event_no;
  }
  // Column s after its four heading lines.
  Lines Body(int s) {
    Lines all = Lines_(s);
    return Lines(all.begin() + 4, all.end());
  }
  Lines Lines_(int s) { return ListLines(score().State[s]); }
};

TEST_F(Detail_, HeadingsThenTheEndChecksWhenNoWinWasRecorded) {
  MainForm().Cash[1].SetCaption("36200金币");
  g_room_base = 500;
  custom[2].banker = kTrue;
  BuildSettlementDetail();
  EXPECT_EQ(Lines_(1), (Lines{"初始：36200金币", "房间底金: 500金币", " -------------------  ", " ", D21, "", ""}));
  EXPECT_EQ(Lines_(2)[3], "         庄家   ");
  EXPECT_EQ(Body(3), (Lines{D21}));            // no won mark, not ready, won count 3: nothing more
  EXPECT_EQ(score().ID[0].ForeColor(), 255u);  // the seats with a won mark are red
  EXPECT_NE(score().ID[3].ForeColor(), 255u);
}

TEST_F(Detail_, OneWinnerOnADiscardWithAndWithoutRoots) {
  Event({Seat{-4, 0, true}, Seat{}, Seat{4}, Seat{}}, "平胡  ");
  Event({Seat{-4, 0, true}, Seat{}, Seat{4, 2}, Seat{}}, "平胡  ");
  BuildSettlementDetail();
  EXPECT_EQ(Body(2), (Lines{"     吃炮 ", " 平胡:400金币", D24,  //
                            "     吃炮 ", " 平胡:400金币 ", "           (带2根)", D24, D21, "", ""}));
  EXPECT_EQ(Body(0), (Lines{"     放炮 ", " 平胡:-400金币", D22,  //
                            "     放炮 ", " 平胡:-400金币", " ", D22, D21, "", ""}));
  EXPECT_EQ(Body(3), (Lines{" ", " ", D22, " ", " ", " ", D22, D21}));
}

TEST_F(Detail_, TwoWinnersOnOneDiscardCarryTheirOwnNames) {
  Event({Seat{-8, 0, true}, Seat{4}, Seat{}, Seat{4}}, "平胡  ", {"", "清一色", "", "平胡"});
  BuildSettlementDetail();
  EXPECT_EQ(Body(1)[1], " 清一色:400金币");
  EXPECT_EQ(Body(3)[1], " 平胡:400金币");
  EXPECT_EQ(Body(0)[1], " 一炮多响:-800金币");
}

TEST_F(Detail_, SelfDrawnWin) {
  Event({Seat{-2}, Seat{6, 1, false, true}, Seat{}, Seat{-2}}, "门清  ");
  BuildSettlementDetail();
  EXPECT_EQ(Body(1), (Lines{"     自摸", " 门清:600金币", "            (带1根）", D23, D21, "", ""}));
  EXPECT_EQ(Body(0), (Lines{"     自摸 ", " 门清:-200金币", " ", D22, D21, "", ""}));
  EXPECT_EQ(Body(2), (Lines{" ", " ", " ", D24, D21, "", ""}));
}

TEST_F(Detail_, AnyOtherWinAndTheBaseOfTheLatestFrame) {
  Event({Seat{-3}, Seat{3, 1}, Seat{}, Seat{}}, "抢杠  ");
  g_hu_base = 200;  // every event is shown at the latest base
  BuildSettlementDetail();
  EXPECT_EQ(Body(1), (Lines{" 抢杠:600金币", "            (带1根)", D25, D21, "", ""}));
  EXPECT_EQ(Body(0), (Lines{" 抢杠:-600金币", " ", D25, D21, "", ""}));
  EXPECT_EQ(Body(2), (Lines{"  ", " ", D23, D21, "", ""}));
}

TEST_F(Detail_, FlowerPigs) {
  struct Case {
    std::array<bool, 4> pigs;
    std::array<Lines, 4> bodies;
  };
  const std::string pig = " 花猪: ×3";
  const Case cases[] = {
      {{false, true, false, false}, {Lines{D21, " "}, Lines{D21, pig}, Lines{D21, " "}, Lines{D21, " "}}},
      {{true, true, false, false}, {Lines{D21, pig}, Lines{D21, pig}, Lines{D21, " "}, Lines{D21, " "}}},
      {{true, true, true, true}, {Lines{D21}, Lines{D21}, Lines{D21}, Lines{D21}}},
  };
  for (const auto& c : cases) {
    for (int s = 0; s < 4; ++s) {
      score().State[s].Clear();
      g_end_flags[size_t(s)] = {int16_t(c.pigs[size_t(s)] ? 1 : 0), 1};
    }
    BuildSettlementDetail();
    for (int s = 0; s < 4; ++s) {
      Lines expected = c.bodies[size_t(s)];
      if (s < 3) expected.insert(expected.end(), {"", ""});  // seats 0-2 have won
      EXPECT_EQ(Body(s), expected) << s;
    }
  }
}

TEST_F(Detail_, TheReadyCheck) {
  g_won = {};
  g_hu_base = 200;
  g_end_flags = {{{0, 1}, {0, 0}, {0, 0}, {1, 0}}};  // 0 not ready; 1, 2 ready; 3 a flower pig
  g_end_amount = {{{0, 3}, {1, 5}, {7, 1}, {0, 4}}};
  g_ready_pattern[1] = {0, 0, 1, 1};     // 清一色
  g_ready_pattern[2] = {0x80, 0, 0, 1};  // a first byte of 128 names a hand like any other
  g_hu_items[1][7] = 2;                  // roots of the latest frame
  BuildSettlementDetail();
  const std::string check12 = "--------查叫" + std::string(12, '-'), check13 = "--------查叫" + std::string(13, '-');
  EXPECT_EQ(Body(0), (Lines{D21, " ", "", check13, " 未下叫", "", " 输:-600金币"}));
  // With a flower pig at the table a ready seat's line reads "查花猪", with its own sign; an
  // unknown sign byte keeps the sign of the line before.
  EXPECT_EQ(Body(1), (Lines{D21, " ", "", check12, " 下叫牌型:清一色", "           (带2根)", " 查花猪:1000金币"}));
  EXPECT_EQ(Body(2), (Lines{D21, " ", "", check13, " 下叫牌型:平胡", "", " 查花猪:200金币"}));
  EXPECT_EQ(Body(3), (Lines{D21, " 花猪: ×3", "", check12, "", "", " 查花猪:-800金币"}));
}

TEST_F(Detail_, EndCheckAmountsBeyondThirtyTwoBitsAreWrittenWhole) {
  g_won = {};
  g_hu_base = 2147483647;
  g_end_flags = {{{0, 1}, {0, 0}, {0, 1}, {0, 1}}};
  g_end_amount = {{{0, 65535}, {1, 65535}, {0, 1}, {0, 1}}};
  BuildSettlementDetail();
  EXPECT_EQ(Body(0).back(), " 输:-140735340806145金币");
  EXPECT_EQ(Body(1).back(), " 赢:140735340806145金币");
  EXPECT_EQ(Body(3).back(), " 输:-2147483647金币");  // the lines after it are all there
}

TEST_F(Detail_, WonCountOfThreeLeavesOutTheReadyChecks) {
  g_end_flags = {{{0, 1}, {0, 0}, {0, 1}, {0, 1}}};
  BuildSettlementDetail();
  EXPECT_EQ(Body(0), (Lines{D21, "", ""}));  // won, not ready
  EXPECT_EQ(Body(1), (Lines{D21}));          // ready, but three have won
  EXPECT_EQ(Body(3), (Lines{D21}));          // no won mark
}

}  // namespace
