// The end-of-hand reward display on virtual time: the jade count, the bonus roll, the board they
// hold back, and the continue button's short cut.
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "prize_fixture.h"
#include "results/result_windows.h"
#include "rewards/reward_display.h"

using namespace prizetest;
using platform::vclock::Advance;

namespace {

class Rewards : public Prize {
 protected:
  void SetUp() override {
    Prize::SetUp();
    initJadeUI();
  }
  // One pass of the master tick's reward steps, 50 ms after the last.
  void Tick() {
    Advance(50);
    if (g_bonus_roll) RollBonusDigits();
    if (g_jade_show) JadeTimerStep();
    if (g_score_pending) ScoreFormWaitStep();
    if (g_finish_on) FinishRewardShowStep();
  }
  // Ticks until the board shows; the ms that took.
  int64_t UntilBoard(int limit = 400) {
    const int64_t from = platform::MonotonicMs();
    for (int i = 0; i < limit && !score().form.Visible(); ++i) Tick();
    return platform::MonotonicMs() - from;
  }
  void Settle() {
    g_score_pending = kTrue;
    g_score_time = platform::MonotonicMs();
  }
  std::string BonusShown() {
    std::string s;
    for (int i = 0; i <= 10; ++i)
      if (R().APNG_prizenum[i].Visible()) s += char('0' + R().APNG_prizenum[i].Frame() % 10);
    return s;
  }
  int ContinuesSent() {
    int n = 0;
    for (const Frame& f : Sent()) n += Cmd(f) == 16 && f[15] == 1;
    return n;
  }
};

}  // namespace

TEST_F(Rewards, WithoutJadeOrBonusTheBoardComesAfterTwoSeconds) {
  RewardAmountsArrived("0;999;0;0");  // a bonus below 1000 is none
  EXPECT_FALSE(g_bonus_pending);
  Settle();
  EXPECT_EQ(UntilBoard(), 2050);
}

TEST_F(Rewards, JadeDigitsStandByTheirCountThenTheBoard) {
  const struct {
    const char* jade;
    std::vector<int> offsets;
  } cases[] = {{"7", {190}}, {"12", {180, 200}}, {"12345", {140, 156, 172, 188, 204}}};
  for (const auto& c : cases) {
    initJadeUI();
    score().form.Hide();
    Settle();
    RewardAmountsArrived(std::string("0;0;0;") + c.jade);
    ASSERT_TRUE(g_jade_show) << c.jade;
    const double left = R().APNG_JadeKuang.Left();
    for (size_t j = 0; j < c.offsets.size(); ++j) {
      EXPECT_DOUBLE_EQ(R().APNG_JadeNum[int(j)].Left() - left, c.offsets[j] * g_scale_x) << c.jade << " " << j;
      EXPECT_EQ(R().APNG_JadeNum[int(j)].Frame() % 10, c.jade[j] - '0');
      EXPECT_TRUE(R().APNG_JadeNum[int(j)].Visible());
    }
    EXPECT_EQ(UntilBoard(), 5000) << c.jade;  // the badge's five seconds, then the board at once
    EXPECT_FALSE(R().APNG_Jadefinish.Visible());
  }
}

TEST_F(Rewards, LongJadeAndBonusTextsStayOnTheirSprites) {
  RewardAmountsArrived("0;123456789012345;0;98765432109876543210");
  EXPECT_EQ(R().APNG_JadeNum.Count(), kMaxJadeDigits);
  initJadeUI();  // a table reset in the middle of the display leaves no digit behind
  EXPECT_EQ(R().APNG_JadeNum.Count(), 1);
  RewardAmountsArrived("0;123456789012345;0;98765432109876543210");
  Settle();
  for (int i = 0; i < 120; ++i) Tick();  // the jade's five seconds, then the roll
  EXPECT_EQ(BonusShown().size(), 11u);   // the last eleven digits
}

TEST_F(Rewards, BonusRollsLandsAndGivesWayToTheCentredBoard) {
  RewardAmountsArrived("0;1500;0;0");
  ASSERT_TRUE(g_bonus_pending);
  Settle();
  for (int i = 0; i < 42; ++i) Tick();  // the roll starts in the first tick after 2 s
  EXPECT_TRUE(g_bonus_roll);
  EXPECT_TRUE(R().APNG_prize.Visible());
  EXPECT_EQ(BonusShown().size(), 4u);
  EXPECT_TRUE(R().APNG_prizenum[10].Visible() && R().APNG_prizenum[7].Visible());
  EXPECT_FALSE(R().APNG_prizenum[6].Visible());
  for (int i = 0; i < 64; ++i) Tick();  // about 3 s into the roll: landed
  EXPECT_EQ(BonusShown(), "1500");
  EXPECT_FALSE(R().APNG_prizenum[10].Running());
  EXPECT_FALSE(score().form.Visible());
  EXPECT_EQ(UntilBoard(), 5000);  // about 8 s into the roll
  EXPECT_FALSE(R().APNG_prize.Visible());
  EXPECT_EQ(BonusShown(), "");
}

TEST_F(Rewards, ContinueCutsTheRollShort) {
  RewardAmountsArrived("0;1500;0;0");
  Settle();
  for (int i = 0; i < 45; ++i) Tick();
  SkipRewardShow();
  EXPECT_EQ(BonusShown(), "1500");  // at once
  EXPECT_EQ(UntilBoard(), 2000);
  EXPECT_EQ(ContinuesSent(), 0);
  for (int i = 0; i < 40; ++i) Tick();
  EXPECT_EQ(ContinuesSent(), 1);  // the display's own second continue message
  EXPECT_FALSE(R().APNG_prize.Visible());
  EXPECT_FALSE(g_finish_on);
}

TEST_F(Rewards, ContinueWithNothingShownSendsTheSecondMessage) {
  score().form.Show();
  SkipRewardShow();
  for (int i = 0; i < 39; ++i) Tick();
  EXPECT_EQ(ContinuesSent(), 0);
  Tick();
  EXPECT_EQ(ContinuesSent(), 1);
}

TEST_F(Rewards, ContinueDuringTheJadeShowsItsDigitsThenTheBonus) {
  RewardAmountsArrived("0;2000;0;35");
  Settle();
  Tick();
  SkipRewardShow();
  EXPECT_FALSE(g_jade_digits_on);
  EXPECT_TRUE(g_finish_on);
  for (int i = 0; i < 40; ++i) Tick();
  EXPECT_EQ(BonusShown(), "2000");  // the bonus was still to come: its final digits
  EXPECT_FALSE(R().APNG_Jadefinish.Visible());
  EXPECT_EQ(UntilBoard(), 2000);
}

// Each jade display lays out the digits of its own text; an amount without jade changes the text
// and not the display. Continue then shows no digit the display does not have.
TEST_F(Rewards, ContinueAfterAnAmountWithoutJadeKeepsTheDigitsShown) {
  RewardAmountsArrived("0;0;0;12345");
  RewardAmountsArrived("0;0;0;12");   // two digits of the five stay laid out
  RewardAmountsArrived("0;0;0;000");  // no jade
  ASSERT_TRUE(g_jade_digits_on);
  SkipRewardShow();
  EXPECT_TRUE(R().APNG_JadeNum[0].Visible() && R().APNG_JadeNum[1].Visible());
  EXPECT_EQ(R().APNG_JadeNum[1].Frame() % 10, 2);
  Settle();
  EXPECT_EQ(UntilBoard(), 5000);  // the display's own five seconds, then the board
}

TEST_F(Rewards, ShortRewardTextsAndStaleBonuses) {
  RewardAmountsArrived("0;5000");  // no jade field: no jade
  EXPECT_FALSE(g_jade_show);
  EXPECT_TRUE(g_bonus_pending);
  // The board of that hand never showed (table minimised): a new hand drops the bonus before
  // its roll begins, so it never rolls after a later settlement as if won then.
  DropStaleBonus();
  EXPECT_FALSE(g_bonus_pending);
  Settle();
  EXPECT_EQ(UntilBoard(), 2050);
  RewardAmountsArrived("");
  EXPECT_FALSE(g_bonus_pending);
  EXPECT_FALSE(g_jade_show);
}
