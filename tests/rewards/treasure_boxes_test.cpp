// The treasure-box stage, started by the hand-end wait from the fake's score: who gets boxes,
// the countdown and the picks, the flights, the count-up and its lines, and the settlement that
// ends the stage exactly once.
#include "props_fixture.h"

#include <cmath>

#include "connection/tick_duties.h"
#include "platform/clock.h"

namespace propstest {
namespace {

class Boxes : public PropsTable {
 protected:
  void SetUp() override {
    PropsTable::SetUp();
    auto& l = Fake().layout;
    for (int m = 0; m < 15; ++m) l.pos[size_t(m)] = {100 + 60 * (m % 5), 400 - 70 * (m / 5)};
    l.centre = {400, 300};
    l.seatTarget = {{{380, 520}, {60, 300}, {380, 80}, {720, 300}}};
    l.labelPt = {400, 150};
    l.timing = {50, 10};
    l.closedSize = {40, 30};
    l.openSize = {50, 40};
    Start();
    SetPropsSettleObserver([this] { ++settled; });
  }
  void TearDown() override {
    SetPropsSettleObserver(nullptr);
    PropsTable::TearDown();
  }
  // A hand handed over with the fake's score ready: the next pass starts the stage.
  void HandOver(std::array<double, 4> gold, std::array<std::string, 4> names, std::array<std::string, 4> items) {
    Fake().score.gold = gold;
    Fake().score.names = names;
    Fake().score.boxItems = items;
    g_prop_settle = kTrue;
    g_prop_settle_since = platform::MonotonicMs();
    g_prop_score_ready = kTrue;
    Fake().calls.clear();
    PropsDuty();
  }
  // One second of master-tick passes; the caption's second line afterwards.
  std::string Second() {
    for (int i = 0; i < 20; ++i) PropsDuty();
    return Caption().substr(Caption().rfind('\n') + 1);
  }
  std::string Caption() { return MainForm().LbProp.Caption(); }
  platform::Image& Box(int m) { return MainForm().rewards.ImgProp[m]; }
  std::vector<int> Shown() {
    std::vector<int> out;
    for (int m = 0; m < 15; ++m)
      if (MainForm().rewards.ImgProp.Exists(m) && Box(m).Visible()) out.push_back(m);
    return out;
  }
  // The pick the client's random source gives next (it is then put back to that point).
  int NextPick(uint32_t seed) {
    platform::SeedRandom(seed);
    const int pick = int(std::nearbyint(platform::Rnd() * 4.0f));
    platform::SeedRandom(seed);
    return pick;
  }
  int settled = 0;
};

TEST_F(Boxes, OwnSeatChoosesAmongFiveAndGetsARandomBoxAtZero) {
  const int pick = NextPick(11);
  HandOver({300, 0, 0, 0}, {"安妮", "", "", ""}, {"", "", "", ""});
  EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_TRUE(Box(2).Enabled());
  EXPECT_EQ(Box(3).Left(), 280);
  EXPECT_EQ(Box(3).Width(), 40);
  EXPECT_EQ(Caption(), "请选择一个宝箱打开\r\n5");
  EXPECT_EQ(MainForm().LbProp.ForeColor(), 0x0000FFu);
  std::vector<std::string> counted;
  for (int s = 0; s < 4; ++s) counted.push_back(Second());
  EXPECT_EQ(counted, (std::vector<std::string>{"4", "3", "2", "1"}));
  EXPECT_EQ(Prop_BaoChs[0], -1);
  Second();  // 0: the pick opens and the label turns to the count-up
  EXPECT_EQ(Prop_BaoChs[0], pick);
  EXPECT_TRUE(Shown().empty());  // the pick flew to the centre, its group vanished
  EXPECT_TRUE(g_bao_counting);
  EXPECT_EQ(settled, 0);
  platform::vclock::Advance(3000);
  EXPECT_EQ(settled, 1);
  // The opened box rests at the own seat's target.
  EXPECT_TRUE(Box(pick).Visible());
  EXPECT_EQ(Box(pick).Left(), 380);
  EXPECT_EQ(Box(pick).Top(), 520);
  EXPECT_EQ(Box(pick).Width(), 50);
  EXPECT_EQ(Fake().Calls("ShowGif"), (std::vector<std::string>{"ShowGif 1 1", "ShowGif 1 0"}));
  const auto& c = Fake().calls;
  EXPECT_EQ(c.back(), "InitShowNext 0");  // after the settlement
  EXPECT_FALSE(MainForm().LbProp.Visible());
}

TEST_F(Boxes, OtherSeatsPicksOpenAtTwoSecondsLeftAndFlyToTheirSeats) {
  platform::SeedRandom(5);
  const int p1 = int(std::nearbyint(platform::Rnd() * 4.0f));
  const int p3 = 5 + int(std::nearbyint(platform::Rnd() * 4.0f));
  platform::SeedRandom(5);
  HandOver({0, 80, 0, 20}, {"", "左", "", "右"}, {"", "", "", ""});
  EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_FALSE(Box(7).Enabled());
  EXPECT_EQ(Prop_BaoChs[1], p1);
  EXPECT_EQ(Prop_BaoChs[3], p3);
  EXPECT_EQ(Second(), "4");
  EXPECT_EQ(Caption(), "请等待玩家打开宝箱\r\n4");
  Second();
  EXPECT_FALSE(g_bao_counting);
  Second();  // 2 seconds left: both picks open
  EXPECT_TRUE(g_bao_counting);
  EXPECT_TRUE(Shown().empty());
  platform::vclock::Advance(3000);
  EXPECT_EQ(settled, 1);
  EXPECT_EQ(Box(p1).Left(), 60);
  EXPECT_EQ(Box(p3).Left(), 720);
  EXPECT_EQ(Box(p3).Top(), 300);
}

TEST_F(Boxes, AClickOpensThatBoxAndOnlyTheFirstClickCounts) {
  HandOver({0, 0, 0, 0}, {"安妮", "", "", ""}, {"鲜花", "", "", ""});
  Box(3).OnClick();
  EXPECT_EQ(Prop_BaoChs[0], 3);
  EXPECT_TRUE(Shown().empty());
  Box(1).OnClick();
  EXPECT_EQ(Prop_BaoChs[0], 3);
  EXPECT_EQ(Fake().Calls("ShowGif 1 1").size(), 1u);
  platform::vclock::Advance(3000);
  EXPECT_EQ(settled, 1);
}

TEST_F(Boxes, ANameWithoutGoldOrItemsLeavesNoSecondChoiceAfterTheOthersOpen) {
  // The own seat takes part by its name alone: nothing of its own to open, so the others' picks
  // open at two seconds, and its boxes no longer take a click.
  HandOver({0, 50, 0, 0}, {"安妮", "左", "", ""}, {"", "", "", ""});
  for (int s = 0; s < 3; ++s) Second();
  EXPECT_TRUE(g_bao_counting);
  platform::vclock::Advance(3000);
  EXPECT_EQ(settled, 1);
  Box(2).OnClick();
  platform::vclock::Advance(3000);
  EXPECT_EQ(settled, 1);
  EXPECT_EQ(Fake().Calls("ShowGif 1 1").size(), 1u);
}

TEST_F(Boxes, NoSeatTakingPartSettlesAtOnce) {
  HandOver({0, 0, 0, 0}, {"", "", "", ""}, {"", "", "", ""});
  EXPECT_EQ(settled, 1);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(Fake().calls.back(), "InitShowNext 0");
}

TEST_F(Boxes, ResultLines) {
  struct Case {
    const char* name;
    std::array<double, 4> gold;
    std::array<std::string, 4> items;
    std::vector<std::string> counting;  // the caption at steps 1 and 2
    std::string final;
  } cases[] = {
      {"two seats' gold: the digits right-aligned in the widest",
       {1200, 0, 35, 0},
       {"", "", "", ""},
       {"甲   0金币\r\n丙   0金币", "甲 120金币\r\n丙   4金币"},
       "甲1200金币\r\n丙  35金币"},
      {"items only: an empty label until the end",
       {0, 0, 0, 0},
       {"鲜花|鸡蛋", "", "", "拖鞋"},
       {"", ""},
       "鲜花\r\n鸡蛋\r\n拖鞋"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_prop_gold = c.gold;
    g_bao_data[0] = {"甲", "", "丙", ""};
    g_bao_data[1] = c.items;
    g_bao_steps = 10;
    ShowBaoResult(-1);
    EXPECT_EQ(MainForm().LbProp.ForeColor(), 0x00FFFFu);
    ShowBaoResult(1);
    EXPECT_EQ(Caption(), c.counting[0]);
    ShowBaoResult(2);
    EXPECT_EQ(Caption(), c.counting[1]);
    ShowBaoResult(10);
    EXPECT_EQ(Caption(), c.final);
  }
  EXPECT_EQ(g_bao_digit_width, 1);
  EXPECT_EQ(History().back(), "拖鞋");
}

TEST_F(Boxes, CountUpInTenSteps) {
  g_prop_gold = {1000, 0, 0, 0};
  g_bao_data[0] = {"A", "", "", ""};
  g_bao_data[1] = {};
  g_bao_steps = 10;
  ShowBaoResult(-1);
  std::vector<std::string> shown;
  for (int16_t step = 1; step <= 10; ++step) {
    ShowBaoResult(step);
    shown.push_back(Caption());
  }
  EXPECT_EQ(shown.front(), "A   0金币");
  EXPECT_EQ(shown[1], "A 100金币");
  EXPECT_EQ(shown[8], "A 800金币");
  EXPECT_EQ(shown.back(), "A1000金币");
}

TEST_F(Boxes, AComponentWithoutStepsOrIntervalStillSettles) {
  Fake().layout.timing = {0, 0};
  ReleasePropDll();
  g_prop_state = 0;
  Start();
  HandOver({100, 0, 0, 0}, {"安妮", "", "", ""}, {"", "", "", ""});
  Box(0).OnClick();
  platform::vclock::Advance(3000);
  EXPECT_EQ(settled, 1);
}

TEST_F(Boxes, ClosedDuringTheStageTheHandIsSettledOnceWithoutIt) {
  HandOver({100, 0, 0, 0}, {"安妮", "", "", ""}, {"", "", "", ""});
  Second();
  int16_t code = 0;
  ExitPropDll(code);
  EXPECT_FALSE(g_bao_phase);
  EXPECT_TRUE(Shown().empty());
  PropsDuty();  // the wait, no longer polled
  EXPECT_EQ(settled, 1);
  platform::vclock::Advance(6000);
  for (int i = 0; i < 100; ++i) PropsDuty();
  EXPECT_EQ(settled, 1);
}

TEST_F(Boxes, TheNextDealHidesTheBoxesAndTellsTheComponent) {
  HandOver({100, 0, 0, 0}, {"安妮", "", "", ""}, {"", "", "", ""});
  Box(0).OnClick();
  platform::vclock::Advance(3000);
  ASSERT_FALSE(Shown().empty());
  g_prop_shown = kFalse;
  ResetPropShow();
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(Fake().calls.back(), "InitShowNext 1");
  EXPECT_EQ(g_prop_gold, (std::array<double, 4>{}));
}

}  // namespace
}  // namespace propstest
