// The match clock on virtual time: its steps, the countdown values, the automatic sign-up, the
// ranking refresh lock, the match button's texts and the clock's resync.
#include <gtest/gtest.h>

#include "match_fixture.h"
#include "platform/clock.h"
#include "wire/rings.h"

using namespace matchtest;
using platform::vclock::Advance;

namespace {

class Clock : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    FeatureOn();
    g_seated_flg = kTrue;
    W().ImgShowMatch.SetEnabled(true);
  }
  // A server-time answer of t, as command 81 gives it.
  void Answer(int64_t t) {
    FrameWriter w = ChannelFrame(81);
    w.i32le(16, int32_t(t));
    Deliver(w.frame());
  }
  // Runs the clock as the master tick does: a call every 50 ms for ms milliseconds.
  void Run(int64_t ms) {
    for (int64_t t = 0; t < ms; t += 50) {
      Advance(50);
      refreshLeftTime();
    }
  }
  // Frames queued with command cmd.
  int Sent(int cmd) {
    int n = 0;
    for (int32_t at = g_send_read; at != g_send_write; at = (at + kFrameSize) % kRingSize)
      if (g_send_ring[size_t(at) + 3] == cmd) ++n;
    return n;
  }
};

}  // namespace

TEST_F(Clock, StepsCountWholeSecondsFromTheAnswer) {
  Answer(kNoon);
  refreshLeftTime();  // the first call after an answer steps at once, adding nothing
  EXPECT_EQ(ServerTime, kNoon);
  EXPECT_EQ(M().LblServerTime.Caption(), "2026-06-01 12:00:00");
  Advance(999);
  refreshLeftTime();
  EXPECT_EQ(ServerTime, kNoon);
  Advance(1301);  // 2300 ms since the answer
  refreshLeftTime();
  EXPECT_EQ(ServerTime, kNoon + 2);
  Advance(1000);  // 3300 ms
  refreshLeftTime();
  EXPECT_EQ(ServerTime, kNoon + 3);

  // No clock before the first answer, while unseated or with the list never painted.
  for (int gate = 0; gate < 3; ++gate) {
    Answer(kNoon);
    if (gate == 0) TimeSynced = false;
    if (gate == 1) g_seated_flg = kFalse;
    if (gate == 2) MatchListShown = kFalse;
    Advance(5000);
    refreshLeftTime();
    EXPECT_EQ(ServerTime, kNoon) << gate;
    TimeSynced = true;
    g_seated_flg = kTrue;
    MatchListShown = kTrue;
  }
}

// An hour of ticks that do not divide a second, with the panel closed (no resync): the clock is
// within a second of the server's, where dropping each step's part-second would lose a minute.
TEST_F(Clock, AnHourLaterWithinASecond) {
  Answer(kNoon);
  const int64_t t0 = platform::MonotonicMs();
  for (int i = 0; i < 3600 * 1000 / 70; ++i) {
    Advance(70);
    refreshLeftTime();
  }
  const int64_t truth = kNoon + (platform::MonotonicMs() - t0) / 1000;
  EXPECT_LE(std::abs(ServerTime - truth), 1);
  EXPECT_EQ(Sent(81), 0);
}

TEST_F(Clock, CountdownValues) {
  struct Case {
    uint8_t state;
    int64_t elapsed;
    int32_t duration;
    int32_t left;
  };
  const Case cases[] = {{0, -90, 600, 90}, {0, 0, 600, 0},    {0, 5, 600, 3},    // past its start: 3
                        {1, 0, 600, 600},  {1, 599, 600, 1},  {1, 601, 600, 3},  // past its end: 3
                        {1, -1, 600, 3},   {7, -20, 600, 20}, {7, 100, 600, 500}, {7, 700, 600, 100}};
  Answer(kNoon);
  SetDefinitions({Definition(1, "A")});
  for (const Case& c : cases) {
    MatchSession s = Scheduled(1, kNoon - c.elapsed, c.duration);
    s.CMstate = c.state;
    s.matchIndex = 1;
    SetSchedule({s});
    splitMatchInfo();
    ClockFresh = true;
    refreshLeftTime();
    EXPECT_EQ(CurMatchShow[1].leftSec, c.left) << int(c.state) << " " << c.elapsed;
  }
}

TEST_F(Clock, AutomaticSignUpAtTheWindowsEdges) {
  Answer(kNoon);
  AutoSignWindow = 60;
  struct Case {
    int64_t ahead;
    uint8_t cp, cm;
    bool pending;
    bool signs;
  };
  const Case cases[] = {{60, 0, 0, false, true},  {61, 0, 0, false, false}, {1, 0, 0, false, true},
                        {0, 0, 0, false, false},  {-5, 0, 0, false, false}, {30, 1, 0, false, false},
                        {30, 0, 1, false, false}, {30, 0, 0, true, false}};
  std::vector<MatchSession> rows;
  for (size_t i = 0; i < std::size(cases); ++i) {
    MatchSession s = Scheduled(int32_t(100 + i), kNoon + cases[i].ahead);
    s.CPstate = cases[i].cp;
    s.CMstate = cases[i].cm;
    s.signPending = cases[i].pending;
    rows.push_back(s);
  }
  SetSchedule(rows);
  refreshLeftTime();
  EXPECT_EQ(Sent(72), 2);  // every row that qualifies, in one pass
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(CurMatch[int(i) + 1].signPending, cases[i].signs || cases[i].pending) << i;
  Run(3000);
  EXPECT_EQ(Sent(72), 3);  // the start 61 s ahead has come into the window
  Run(3000);
  EXPECT_EQ(Sent(72), 3);  // each row once: a signed row is not considered again
  AutoSignWindow = 0;
  CurMatch[2].signPending = false;
  Run(2000);
  EXPECT_EQ(Sent(72), 3);
}

// A start just after midnight, seen just before it, is two minutes ahead, not long past.
TEST_F(Clock, MidnightIsCountedOnTheDate) {
  const int64_t beforeMidnight = kNoon + 12 * 3600 - 60;  // 23:59:00
  Answer(beforeMidnight);
  AutoSignWindow = 180;
  SetDefinitions({Definition(1, "A")});
  MatchSession s = Scheduled(1, beforeMidnight + 120);  // 00:01:00
  s.matchIndex = 1;
  SetSchedule({s});
  splitMatchInfo();
  refreshLeftTime();
  EXPECT_EQ(CurMatch[1].StratTime, "00:01:00");
  EXPECT_EQ(CurMatchShow[1].leftSec, 120);
  EXPECT_EQ(Sent(72), 1);
}

TEST_F(Clock, RankingRefreshUnlocksAfter15500) {
  Answer(kNoon);
  refreshLeftTime();
  auto& refresh = M().ImgRefresh;
  for (bool open : {true, false}) {
    SCOPED_TRACE(open);
    W().Pic_sortDetail.SetVisible(open);
    refresh.SetVisible(true);
    refresh.SetEnabled(false);
    refresh.Tag = "2";
    SortRequestPending = true;
    SortRequestTick = platform::TickCount();
    // Steps fall on whole seconds after the answer; the lock ends at the first step 15500 ms on.
    int64_t locked = 0;
    while (SortRequestPending && locked < 20000) {
      Advance(50);
      locked += 50;
      refreshLeftTime();
    }
    EXPECT_GE(locked, 15500);
    EXPECT_LT(locked, 16550);
    EXPECT_EQ(refresh.Enabled(), open);
    EXPECT_EQ(refresh.Tag, open ? "0" : "2");
  }
}

TEST_F(Clock, ResyncOnlyWhileTheListIsWatched) {
  Answer(kNoon);
  SetDefinitions({Definition(1, "A")});
  SetSchedule({Scheduled(1, kNoon + 7200)});
  int16_t page = 1;
  InitCurMatchShow(page);
  Run(185000);
  EXPECT_EQ(Sent(81), 0);  // panel closed
  W().Pic_matchDetail.SetVisible(true);
  W().Pic_sortDetail.SetVisible(true);
  Run(2000);
  EXPECT_EQ(Sent(81), 0);  // the ranking panel open
  W().Pic_sortDetail.SetVisible(false);
  Run(2000);
  EXPECT_EQ(Sent(81), 1);
  EXPECT_TRUE(TimeRequestPending);
  Run(5000);
  EXPECT_EQ(Sent(81), 1);  // never while one is pending
  Answer(kNoon + 200);
  Run(5000);
  EXPECT_EQ(Sent(81), 1);
  EXPECT_GE(ServerTime, kNoon + 204);  // counted on from the new answer
  EXPECT_EQ(M().LblMathLeft[0].Caption(), "距离开赛时间：" + TimeNumToStr(kNoon + 7200 - ServerTime, 0));
}

TEST_F(Clock, MatchButtonTextsRotate) {
  Answer(kNoon);
  CurMatchName = "周赛";
  SetDefinitions({Definition(1, "周赛", {{"第1名", "10000金币+翡翠奖励×5", "5"}})});
  SetSchedule({Scheduled(1, kNoon + 3600)});
  refreshLeftTime();
  EXPECT_EQ(MatchButtonTexts, (std::vector<std::string>{"Mirvo周赛", " 10000..", "点击报名"}));
  EXPECT_EQ(W().ImgShowMatch.iCaption(), "Mirvo周赛");
  Run(14000);
  EXPECT_EQ(W().ImgShowMatch.iCaption(), "Mirvo周赛");
  Run(1000);
  EXPECT_EQ(W().ImgShowMatch.iCaption(), " 10000..");

  // Signing up changes the kind: shown at once from the first text.
  CurMatch[1].CPstate = 1;
  CurMatch[1].signCount = 37;
  Run(1000);
  EXPECT_EQ(W().ImgShowMatch.iCaption(), "Mirvo周赛");
  EXPECT_EQ(MatchButtonTexts[1], "37人已报名");
  EXPECT_EQ(MatchButtonTexts[2], "剩60分开始");  // 59 minutes and some seconds, rounded up
  EXPECT_EQ(MatchButtonTexts.size(), 4u);

  struct Case {
    int64_t left;
    const char* text;
  };
  const Case cases[] = {{61, "剩2分结束"}, {60, "剩1分结束"}, {0, "剩1分结束"}, {-30, "剩1分结束"}};
  CurMatch[1].CMstate = 1;
  CurMatch[1].myScore = 125;
  CurMatch[1].myPlace = 3;
  for (const Case& c : cases) {
    CurMatch[1].startUnix = ServerTime - (CurMatch[1].durationSec - c.left);
    ClockFresh = true;
    refreshLeftTime();
    ASSERT_EQ(MatchButtonTexts.size(), 5u);
    EXPECT_EQ(MatchButtonTexts[3], c.text) << c.left;
  }
  EXPECT_EQ(MatchButtonTexts[1], "125积分");
  EXPECT_EQ(MatchButtonTexts[2], "第3名");
  EXPECT_EQ(MatchButtonTexts[4], " 点击查看排名");
}

// The match time line belongs to the match room's information panel: at an ordinary table, where
// the panel is hidden, nothing of it shows on the table, however the clock sets it for a start the
// player signed up to; in a match room it shows inside the panel with the panel's look.
namespace {

class MatchTimeLine : public Clock, public ::testing::WithParamInterface<double> {
 protected:
  void SetUp() override {
    g_scale_x = g_scale_y = GetParam();
    Clock::SetUp();
    W().form.Show();
  }
  // A start the player signed up to, before it begins, with the clock stepped once over it.
  void SignedUpAndStepped() {
    Answer(kNoon);
    SetDefinitions({Definition(1, "A")});
    MatchSession s = Scheduled(1, kNoon + 600);
    s.CPstate = 1;
    s.CMstate = 0;
    s.matchIndex = 1;
    SetSchedule({s});
    splitMatchInfo();
    ClockFresh = true;
    refreshLeftTime();
  }
};

TEST_P(MatchTimeLine, ShowsOnlyInTheMatchRoomsPanelWithItsLook) {
  auto& line = W().lbl_matchtime;
  ShowMainFormByMatchType();
  SignedUpAndStepped();
  ASSERT_TRUE(line.Visible());  // set by the clock
  EXPECT_FALSE(line.OnScreen());

  G_MatchType = 2;
  ShowMainFormByMatchType();
  SignedUpAndStepped();
  auto& panel = W().pic_matchinfo;
  const auto& first = W().lbl_matchinfo[0];
  EXPECT_TRUE(line.OnScreen());
  EXPECT_EQ(line.Parent(), &panel);
  EXPECT_GE(line.Left(), 0);
  EXPECT_GE(line.Top(), 0);
  EXPECT_LE(line.Left() + line.Width(), panel.Width());
  EXPECT_LE(line.Top() + line.Height(), panel.Height());
  EXPECT_EQ(line.BackStyle(), first.BackStyle());
  EXPECT_EQ(line.ForeColor(), first.ForeColor());
  EXPECT_EQ(line.GetFont().size, first.GetFont().size);
}

INSTANTIATE_TEST_SUITE_P(BothScales, MatchTimeLine, ::testing::Values(1.0, 0.78125),
                         [](const auto& p) { return p.param < 1 ? "Small" : "Full"; });

}  // namespace
