// The sign-up and progress messages (72, 73, 75, 87, 88) as frames through the dispatcher: what
// each does to the current start of a scheduled match, the lines it shows, and the frames it
// drops.
#include <gtest/gtest.h>

#include <functional>

#include "gamesrv/match_frames.h"
#include "match_fixture.h"
#include "platform/clock.h"
#include "support/frame_drops.h"

using namespace matchtest;
namespace gm = gamesrv::match;

namespace {

constexpr uint32_t kStart = uint32_t(kNoon);
constexpr uint32_t kNext = kStart + 3600;

class Progress : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    Fill();
  }
  // One scheduled match 101 of definition 101, its start at kStart, multiplier 2, resolved.
  void Fill() {
    initMatchData();
    FeatureOn();
    SetDefinitions({Definition(101, "午间赛", {{"第1名", "500金币+翡翠奖励×5", "5"}, {"第2-3名", "200金币", ""}})});
    MatchSession s = Scheduled(101, kStart);
    s.matchIndex = 1;
    s.prizeMultiple = 2;
    SetSchedule({s});
    SetMatchPrize(CurMatch[1], 0, "");
    splitMatchInfo();
  }
  // A row with the following start at kNext (15 minutes long).
  static void WithNext(MatchSession& r) {
    r.NextTime = TimeNumToStr(kNext, -1);
    r.nextUnix = kNext;
    r.nextDurationSec = 900;
    r.NextStrDuration = TimeNumToStr(900, 0);
  }
};

struct StateCase {
  const char* name;
  std::function<void(MatchSession&)> before;  // the row before the message
  Frame frame;
  std::function<void(MatchSession&)> after;  // what the message changes on the row
  std::vector<std::string> lines;            // system lines shown
};

}  // namespace

// Each message of the table against a row as it stands before, compared as whole rows: what the
// message must change, and nothing else.
TEST_F(Progress, StateTable) {
  const std::string t0 = TimeNumToStr(kStart, -1), t1 = TimeNumToStr(kNext, -1);
  const auto signedUp = [](MatchSession& r) {
    r.CPstate = 1;
    r.signPending = true;
  };
  const auto now = [] { return platform::TickCount(); };
  const StateCase cases[] = {
      {"72 accepted, current start",
       nullptr,
       gm::SignUpAnswer(101, kStart, 1, 9, 3, "报名成功"),
       [&](MatchSession& r) {
         r.CPstate = 1;
         r.signCount = 9;
         r.signPending = true;
         r.signTick = now();
         r.prizeTable[0].reward = "500金币+15个翡翠";  // multiplier 3 of the message
       },
       {"报名(" + t0 + ")：报名成功"}},
      // The following start becomes the current one with its own duration, and is no longer the
      // following one.
      {"72 accepted, following start",
       WithNext,
       gm::SignUpAnswer(101, kNext, 1, 4, 2, "好"),
       [&](MatchSession& r) {
         r.StratTime = t1;
         r.startUnix = kNext;
         r.durationSec = 900;
         r.durationText = TimeNumToStr(900, 0);
         r.NextTime.clear();
         r.nextUnix = 0;
         r.nextDurationSec = 0;
         r.NextStrDuration.clear();
         r.CPstate = 1;
         r.signCount = 4;
         r.signPending = true;
         r.signTick = now();
         r.prizeTable[0].reward = "500金币+10个翡翠";
       },
       {"报名(" + t1 + ")：好"}},
      {"72 accepted, a later start",
       nullptr,
       gm::SignUpAnswer(101, kNext + 60, 1, 4, 2, "好"),
       [&](MatchSession& r) {
         r.StratTime = TimeNumToStr(kNext + 60, -1);
         r.startUnix = kNext + 60;
         r.CPstate = 1;
         r.signCount = 4;
         r.signPending = true;
         r.signTick = now();
         r.prizeTable[0].reward = "500金币+10个翡翠";
       },
       {"报名(" + TimeNumToStr(kNext + 60, -1) + ")：好"}},
      {"72 refused",
       nullptr,
       gm::SignUpAnswer(101, kStart, 0, 9, 3, "人数已满"),
       nullptr,
       {"报名(" + t0 + ")：人数已满"}},
      {"72 accepted without a current start",
       [](MatchSession& r) { r.StratTime.clear(); },
       gm::SignUpAnswer(101, kNext, 1, 9, 3, "好"),
       nullptr,
       {"报名(" + t1 + ")：好"}},
      {"72 for an earlier start",
       nullptr,
       gm::SignUpAnswer(101, kStart - 60, 1, 9, 3, "好"),
       nullptr,
       {"报名(" + TimeNumToStr(kStart - 60, -1) + ")：好"}},
      {"72 unknown match", nullptr, gm::SignUpAnswer(999, kStart, 1, 9, 3, "好"), nullptr, {}},
      {"73 withdrawn",
       signedUp,
       gm::Withdrawn(101, kStart, 1, "已退赛"),
       [&](MatchSession& r) {
         r.CPstate = 0;
         r.signTick = now();
       },
       {"已退赛"}},
      {"73 not withdrawn", signedUp, gm::Withdrawn(101, kStart, 0, "退赛失败"), nullptr, {"退赛失败"}},
      {"75 started, signed up",
       [&](MatchSession& r) {
         signedUp(r);
         r.ranking.resize(4);
         r.lastPlayedTime = "11:00:00";
         r.LStratTime = "11:00:00";
         r.championName = "东风";
         r.CLastFlg = kTrue;
       },
       gm::State(101, kStart, 1, "祝您好运"),
       [&](MatchSession& r) {
         r.CMstate = 1;
         r.ranking.assign(1, RankEntry{});
         r.lastPlayedTime.clear();
         r.LStratTime.clear();
         r.championName.clear();
         r.CLastFlg = 0;
       },
       {t0 + "比赛开始了！", "祝您好运"}},
      {"75 started, not signed up",
       nullptr,
       gm::State(101, kStart, 1, "开始"),
       [&](MatchSession& r) {
         r.CMstate = 1;
         r.StratTime.clear();
         r.startUnix = 0;
       },
       {t0 + "比赛开始了！", "开始"}},
      {"75 ended, results kept",
       [&](MatchSession& r) {
         signedUp(r);
         r.CMstate = 1;
         r.signCount = 12;
       },
       gm::State(101, kStart, 2, "结束"),
       [&](MatchSession& r) {
         r.CPstate = 0;
         r.CMstate = 0;
         r.signCount = 0;
         r.StratTime.clear();
         r.startUnix = 0;
         r.lastPlayedTime = t0;
         r.lastPrizeTable = r.prizeTable;
       },
       {t0 + "比赛结束了！", "结束"}},
      {"75 ended, results kept, next start",
       [&](MatchSession& r) {
         signedUp(r);
         r.CMstate = 1;
         WithNext(r);
       },
       gm::State(101, kStart, 2, "结束"),
       [&](MatchSession& r) {
         r.CPstate = 0;
         r.CMstate = 0;
         r.signPending = false;
         r.lastPlayedTime = t0;
         r.lastPrizeTable = r.prizeTable;
         r.StratTime = t1;
         r.startUnix = kNext;
         r.durationSec = 900;
         r.durationText = r.NextStrDuration;
         r.NextTime.clear();
         r.nextUnix = 0;
         r.nextDurationSec = 0;
         r.NextStrDuration.clear();
       },
       {t0 + "比赛结束了！", "结束"}},
      {"75 ended, results dropped",
       [&](MatchSession& r) {
         signedUp(r);
         r.CMstate = 1;
         r.signCount = 12;
         r.lastPlayedTime = "11:00:00";
         r.ranking.resize(3);
       },
       gm::State(101, kStart, 3, "作废"),
       [&](MatchSession& r) {
         r.CPstate = 0;
         r.CMstate = 0;
         r.signCount = 0;
         r.lastPlayedTime.clear();
         r.ranking.assign(1, RankEntry{});
       },
       {"作废"}},
      {"75 another start", signedUp, gm::State(101, kNext, 2, "别场"), nullptr, {"别场"}},
      {"75 unknown match", signedUp, gm::State(999, kStart, 1, "未知"), nullptr, {"未知"}},
      {"87 current start",
       nullptr,
       gm::Count(101, kStart, 33, 4),
       [&](MatchSession& r) {
         r.signCount = 33;
         r.prizeTable[0].reward = "500金币+20个翡翠";
       },
       {}},
      {"87 another start", nullptr, gm::Count(101, kNext, 33, 4), nullptr, {}},
      {"88 current start",
       nullptr,
       gm::Multiple(101, kStart, 5),
       [&](MatchSession& r) { r.prizeTable[0].reward = "500金币+25个翡翠"; },
       {}},
      {"88 another start", nullptr, gm::Multiple(101, kNext, 5), nullptr, {}},
  };
  for (const StateCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fill();
    if (c.before) c.before(CurMatch[1]);
    MatchSession expected = CurMatch[1];
    if (c.after) c.after(expected);
    ClearSysLines();
    Deliver(c.frame);
    EXPECT_TRUE(CurMatch[1] == expected);
    EXPECT_EQ(SysLines(), c.lines);
  }
}

// Counts and places past 16 bits, 32-bit fields with the top bit set: the frame is dropped and
// nothing of it is applied, the line neither.
TEST_F(Progress, FieldsOutOfRangeDropTheFrame) {
  ExpectFrameDrops drops;
  const MatchSession before = CurMatch[1];
  FrameWriter big = ChannelFrame(72);
  big.i32le(16, 101).u32le(20, kStart).u8(24, 1).u16le(25, 0x8000).i32le(27, 2);
  Deliver(big.frame());
  FrameWriter sign = ChannelFrame(72);
  sign.i32le(16, 101).u32le(20, kStart).u8(24, 1).u16le(25, 3).u32le(27, 0x80000000u);
  Deliver(sign.frame());
  FrameWriter count = ChannelFrame(87);
  count.i32le(16, 101).u32le(20, kStart).u16le(24, 40000).i32le(26, 2);
  Deliver(count.frame());
  Deliver(gm::State(int32_t(0x80000065), kStart, 1, "x"));
  Deliver(gm::State(101, 0x80000000u, 1, "x"));
  EXPECT_EQ(drops.Count(), 5);
  EXPECT_TRUE(CurMatch[1] == before);
  EXPECT_TRUE(SysLines().empty());
}

// The controls a sign-up and a start reach: the detail shown anew with the stamp, the ranking
// button and what it ranks, an open ranking panel closed with its refresh ready again.
TEST_F(Progress, SignUpAndStartReachTheirControls) {
  W().Pic_matchDetail.SetVisible(true);
  int16_t page = 1;
  ASSERT_TRUE(InitCurMatchShow(page));
  ShowMatchDetail(1);
  ASSERT_TRUE(M().ImgSign.Visible());

  Deliver(gm::SignUpAnswer(101, kStart, 1, 9, 2, "报名成功"));
  EXPECT_FALSE(M().ImgSign.Visible());
  EXPECT_TRUE(M().ImgShowSign.Visible());
  EXPECT_TRUE(Shows(M().ImgShowSign.GetPicture(), 526));

  W().Pic_sortDetail.SetVisible(true);
  M().ImgRefresh.SetVisible(false);
  SortRequestPending = true;
  Deliver(gm::State(101, kStart, 1, "开始"));
  EXPECT_TRUE(W().ImgShowSort.Visible());
  EXPECT_TRUE(W().ImgShowSort.Enabled());
  EXPECT_EQ(M().ListSort.Tag, "101");
  EXPECT_FALSE(W().Pic_sortDetail.Visible());
  EXPECT_TRUE(M().ImgRefresh.Visible());
  EXPECT_TRUE(M().ImgRefresh.Enabled());
  EXPECT_EQ(M().ImgRefresh.Tag, "0");
  EXPECT_FALSE(SortRequestPending);
  EXPECT_EQ(M().LblSortTime.Caption(), TimeNumToStr(kStart, -1));
  EXPECT_EQ(MatchLastState, 1);
  // The running start shows its stamp in the detail, found again after the repaint.
  EXPECT_TRUE(Shows(M().ImgShowSign.GetPicture(), 526));

  // Ended with its results dropped: the ranking button goes.
  Deliver(gm::State(101, kStart, 3, "作废"));
  EXPECT_FALSE(W().ImgShowSort.Visible());
  EXPECT_FALSE(W().ImgShowSort.Enabled());
  EXPECT_EQ(MatchLastState, 3);
}

// A detail of another scheduled match, still listed, stays empty after the repaint; when the row
// it showed is gone, the first row of the page is shown.
TEST_F(Progress, StateMessageRepaintsTheDetail) {
  SetDefinitions({Definition(101, "午间赛"), Definition(102, "夜场赛")});
  MatchSession a = Scheduled(101, kStart), b = Scheduled(102, kNext);
  a.matchIndex = 1;
  b.matchIndex = 2;
  SetSchedule({a, b});
  splitMatchInfo();
  W().Pic_matchDetail.SetVisible(true);
  int16_t page = 1;
  InitCurMatchShow(page);
  ShowMatchDetail(2);
  ASSERT_EQ(M().LblShowName.Caption(), "Mirvo夜场赛");

  Deliver(gm::State(101, kStart, 2, "结束"));
  EXPECT_EQ(M().LblShowName.Caption(), "");
  EXPECT_EQ(M().LblMathName[0].Caption(), "Mirvo夜场赛");  // the ended start left the list

  ShowMatchDetail(1);
  CurMatch[2].CPstate = 0;
  Deliver(gm::State(102, kNext, 1, "开始"));  // not signed up: it leaves the list
  EXPECT_EQ(CurMatchShow.Num(), 0);
  EXPECT_EQ(M().LblShowName.Caption(), "Mirvo夜场赛") << "an empty list keeps the panel as it was";
}

// The sign-up count repaints the list and the row the page starts with; the multiplier only
// rebuilds the prize rows of the detail.
TEST_F(Progress, CountAndMultiplierRepaint) {
  W().Pic_matchDetail.SetVisible(true);
  int16_t page = 1;
  InitCurMatchShow(page);
  ShowMatchDetail(1);
  CurMatch[1].leftSec = CurMatchShow[1].leftSec = 600;
  Deliver(gm::Count(101, kStart, 37, 2));
  EXPECT_EQ(M().LblMathNum[0].Caption(), "37人已报名");
  EXPECT_EQ(M().LblShowName.Caption(), "Mirvo午间赛");
  Deliver(gm::Multiple(101, kStart, 4));
  EXPECT_EQ(M().LblPrizeInfo[0].Caption(), "第1名: 500金币+20个翡翠");
}
