// The match panels painted from records filled directly: the one-time layout at three screens,
// the list's paging, the last-start rows, the detail and its sign-up button, the zoom, and the
// drag of the panel.
#include <gtest/gtest.h>

#include "connection/startup.h"
#include "match/match_senders.h"
#include "match_fixture.h"
#include "media/res_pic.h"
#include "platform/clock.h"
#include "platform/timer.h"
#include "support/same_pixels.h"
#include "wire/send_queue.h"

using namespace matchtest;

namespace {

// n scheduled matches of definitions 1.. (names A, B, ...), starts a minute apart.
void Schedule(int n, std::vector<int> lastStarts = {}) {
  std::vector<MatchInfo> defs;
  std::vector<MatchSession> rows;
  for (int i = 1; i <= n; ++i) {
    defs.push_back(Definition(i, std::string(1, char('A' + i - 1))));
    MatchSession s = Scheduled(i, kNoon + 60 * i);
    for (int l : lastStarts)
      if (l == i) WithLastStart(s, kNoon - 3600, "冠军" + std::to_string(i), "奖品" + std::to_string(i));
    rows.push_back(s);
  }
  SetDefinitions(defs);
  SetSchedule(rows);
}

}  // namespace

class MatchLayout : public ::testing::TestWithParam<std::pair<int, int>> {
 protected:
  void TearDown() override { UnloadMainForm(); }
};

// The layout on the three screens the client meets: buttons and strip scale with the table,
// the panels keep their pixels, the fold button keeps its 94-pixel distance.
TEST_P(MatchLayout, PlacesAtEachScreenAndBuildsOnce) {
  const auto [sw, sh] = GetParam();
  const ScreenFit fit = FitScreen(sw, sh);
  g_scale_x = g_scale_y = fit.scale;
  G_MatchType = 1;
  InitTableLayout();
  MainFormWindow& w = MainForm();
  initMatchUI();
  MatchPanels& m = w.match();
  const double s = fit.scale;
  EXPECT_DOUBLE_EQ(w.ImgShowMatch.Left(), 3 * s);
  EXPECT_DOUBLE_EQ(w.ImgShowMatch.Top(), 212 * s);
  EXPECT_DOUBLE_EQ(w.ImgShowSort.Top(), 212 * s + 25 + 3 * s);
  EXPECT_DOUBLE_EQ(w.ImgOpenMatchBtn.Left(), 3 * s + 94);
  EXPECT_DOUBLE_EQ(w.moveWord1.Left(), 156 * s);
  EXPECT_DOUBLE_EQ(w.moveWord1.Top(), 97 * s);
  EXPECT_DOUBLE_EQ(w.moveWord1.Width(), 728 * s);
  EXPECT_EQ(w.moveWord1.FontSize(), s < 1 ? 10 : 12);
  // Rows 65 apart; the countdown line 2 pixels lower on a low screen.
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(m.ImgMatch[k].Left(), 15);
    EXPECT_EQ(m.ImgMatch[k].Top(), 55 + 65 * k);
    EXPECT_EQ(m.LblMathName[k].Top(), 60 + 65 * k);
    EXPECT_EQ(m.LblMathLeft[k].Top(), (s < 1 ? 87 : 85) + 65 * k);
    EXPECT_EQ(m.LblMathStart[k].Left(), 202);
    EXPECT_FALSE(m.ImgMatch[k].Visible());
  }
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(m.LblShowTip[i].Top(), 53 + 18 * i);
    EXPECT_DOUBLE_EQ(m.LblShowInfo[i].Left(), m.LblShowTip[i].Left() + m.LblShowTip[i].Width());
  }
  // The note stays below the fee row on every screen.
  EXPECT_GE(m.LblNote.Top(), m.LblShowTip[3].Top() + m.LblShowTip[3].Height());
  EXPECT_DOUBLE_EQ(m.LblPrizeInfo[0].Top(), m.LblNote.Top() + m.LblNote.Height() + (s < 1 ? 11 : 9));
  EXPECT_EQ(m.LblshowPage[0].Caption(), "1/1");
  EXPECT_FALSE(m.ImgUppage[0].Enabled());
  EXPECT_EQ(m.ImgRefresh.Tag, "2");
  EXPECT_TRUE(Shows(m.ImgRefresh.GetPicture(), 554));
  EXPECT_TRUE(Shows(m.ImgCloseList[1].GetPicture(), 514));

  // A second call adds nothing and moves nothing inside the panels.
  const double nameTop = m.LblShowName.Top(), lineLeft = m.LblInfoLMatch[4].Left();
  m.LblShowName.SetCaption("x");
  w.ImgShowMatch.Move(500, 500);
  initMatchUI();
  EXPECT_EQ(m.ImgMatch.Count(), 5);
  EXPECT_EQ(m.LblShowTip.Count(), 4);
  EXPECT_EQ(m.LblShowInfo.Count(), 4);
  EXPECT_EQ(m.LblInfoLMatch.Count(), 7);
  EXPECT_EQ(m.LblShowName.Top(), nameTop);
  EXPECT_EQ(m.LblInfoLMatch[4].Left(), lineLeft);
  EXPECT_EQ(m.LblShowName.Caption(), "");
  EXPECT_DOUBLE_EQ(w.ImgShowMatch.Left(), 3 * s);
}

INSTANTIATE_TEST_SUITE_P(Screens, MatchLayout,
                         ::testing::Values(std::make_pair(1024, 768), std::make_pair(800, 600),
                                           std::make_pair(1024, 600)));

class MatchList : public PanelTest {};

TEST_F(MatchList, PagingTable) {
  struct Case {
    int rows;
    int16_t page;
    int16_t shown;
    const char* text;
    int visibleRows;
    bool arrows;
  };
  const Case cases[] = {{7, 1, 1, "1/2", 5, true},  {6, 3, 2, "2/2", 1, true},   {7, 0, 1, "1/2", 5, true},
                        {5, 1, 1, "1/1", 5, false}, {5, -4, 1, "1/1", 5, false}, {1, 2, 1, "1/1", 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rows << " rows, page " << c.page);
    Schedule(c.rows);
    int16_t page = c.page;
    ASSERT_TRUE(InitCurMatchShow(page));
    EXPECT_EQ(page, c.shown);
    EXPECT_EQ(W().Pic_matchDetail.Tag, std::to_string(c.shown));
    EXPECT_EQ(M().LblshowPage[0].Caption(), c.text);
    EXPECT_EQ(M().LblshowPage[0].Visible(), c.arrows);
    EXPECT_EQ(M().ImgUppage[0].Visible(), c.arrows);
    EXPECT_EQ(M().ImgDownpage[0].Enabled(), c.arrows);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(M().ImgMatch[k].Visible(), k < c.visibleRows) << k;
    const int first = (c.shown - 1) * 5 + 1;
    EXPECT_EQ(M().LblMathStart[0].Tag, std::to_string(first));
    EXPECT_EQ(M().LblMathName[0].Caption(), std::string("Mirvo") + char('A' + first - 1));
    EXPECT_EQ(M().LblMathStart[0].Caption(), "今天" + TimeNumToStr(kNoon + 60 * first, -1));
    // The previous-page arrow on page 1 does nothing.
    ImgUppage_Click(0);
    EXPECT_EQ(W().Pic_matchDetail.Tag, std::to_string(c.shown > 1 ? c.shown - 1 : 1));
    for (int i = 1; i <= CurMatch.Num(); ++i) CurMatch[i].matchIndex = 0;  // the next list resolves anew
  }
}

TEST_F(MatchList, ResolutionOnceAndItsFailure) {
  SetDefinitions({Definition(1, "甲赛"), Definition(2, "乙赛")});
  SetSchedule({Scheduled(1, kNoon), Scheduled(2, kNoon), Scheduled(3, kNoon)});  // 3 has no definition
  int16_t page = 1;
  EXPECT_FALSE(InitCurMatchShow(page));
  EXPECT_EQ(CurMatch[1].matchIndex, 1);
  EXPECT_EQ(CurMatch[2].matchIndex, 2);
  EXPECT_EQ(CurMatch[3].matchIndex, 0);
  EXPECT_EQ(W().ImgShowMatch.iCaption(), "Mirvo乙赛");  // the names set for the rows before it
  EXPECT_EQ(M().ImgMatchListName.iCaption(), "乙赛");
  EXPECT_FALSE(M().ImgMatch[0].Visible());
  EXPECT_EQ(CurMatchShow.Num(), 0);

  // Row 1 is resolved, so a later paint skips the resolution; the unresolved row is an empty
  // row whose click does nothing, and no definition is read for it.
  splitMatchInfo();
  page = 1;
  ASSERT_TRUE(InitCurMatchShow(page));
  EXPECT_TRUE(M().ImgMatch[2].Visible());
  EXPECT_EQ(M().LblMathName[2].Caption(), "");
  EXPECT_EQ(M().LblMathStart[2].Tag, "");
  ShowMatchDetail(3);
  EXPECT_EQ(M().LblShowName.Caption(), "");
  LblMathStart_Click(2);
  EXPECT_EQ(M().LblShowName.Tag, "");
  LblMathStart_Click(1);
  EXPECT_EQ(M().LblShowName.Caption(), "Mirvo乙赛");
}

TEST_F(MatchList, NextPageArrowPagesOnAndHovers) {
  Schedule(7);
  int16_t page = 1;
  ASSERT_TRUE(InitCurMatchShow(page));
  ImgDownpage_MouseMove(0);
  EXPECT_TRUE(Shows(M().ImgDownpage[0].GetPicture(), 539));
  Pic_matchDetail_MouseMove(0, 10, 10);
  EXPECT_TRUE(Shows(M().ImgDownpage[0].GetPicture(), 538));
  EXPECT_EQ(M().ImgDownpage[0].Tag, "0");

  M().ImgDownpage[0].OnClick();
  EXPECT_EQ(W().Pic_matchDetail.Tag, "2");
  EXPECT_EQ(M().LblshowPage[0].Caption(), "2/2");
  EXPECT_EQ(M().LblShowName.Tag, "6");  // the detail of the page's first row
  EXPECT_EQ(M().LblShowName.Caption(), "MirvoF");
  EXPECT_TRUE(M().ImgMatch[1].Visible());
  EXPECT_FALSE(M().ImgMatch[2].Visible());
  M().ImgDownpage[0].OnClick();  // the last page: nothing
  EXPECT_EQ(W().Pic_matchDetail.Tag, "2");
  M().ImgUppage[0].OnClick();
  EXPECT_EQ(W().Pic_matchDetail.Tag, "1");
  EXPECT_EQ(M().LblShowName.Tag, "1");
}

TEST_F(MatchList, LastStartRowsAndTheOverlay) {
  // Four scheduled matches, the first with a listed last start: five rows.
  Schedule(4, {1});
  MatchSession& first = CurMatch[1];
  first.lastPlayedTime = first.LStratTime;
  first.myPlace = 5;
  first.lastPrizeTable = {{"第1名", "一千金币", ""}, {"第2-3名", "五百金币", ""}, {"第4-10名", "一百金币", ""}};
  first.matchIndex = 1;  // resolved already, so the paint keeps this prize table
  for (int i = 2; i <= 4; ++i) CurMatch[i].matchIndex = int16_t(i);
  splitMatchInfo();
  int16_t page = 1;
  ASSERT_TRUE(InitCurMatchShow(page));
  ASSERT_EQ(CurMatchShow.Num(), 5);
  // The finished start has a row of its own; nothing covers the rows after it.
  EXPECT_FALSE(M().LMatchShow.Visible());
  EXPECT_EQ(M().LblMathName[1].Caption(), "MirvoA");
  EXPECT_EQ(M().LblMathStart[1].Caption(), "今天11:00:00");
  EXPECT_EQ(M().LblMathLeft[1].Caption(), "已结束");
  EXPECT_EQ(M().LblMathNum[1].Caption(), "冠军：冠军1");
  EXPECT_EQ(M().LblMathStart[1].Tag, "");
  for (int k = 0; k < 5; ++k) EXPECT_TRUE(M().LblMathName[k].Visible()) << k;
  // The fifth row (list index 5, while four matches are scheduled) opens the fourth match.
  LblMathStart_Click(4);
  EXPECT_EQ(M().LblShowName.Caption(), "MirvoD");
  EXPECT_EQ(M().LblShowName.Tag, "5");
  // A click on the finished start opens its overlay over the list, leaving the detail alone.
  M().LblMathLeft.OnClick(1);
  EXPECT_TRUE(M().LMatchShow.Visible());
  EXPECT_EQ(M().LMatchShow.Top(), M().ImgMatch[1].Top());
  const char* lines[7] = {"MirvoA", "今天11:00:00", "已结束", "第5名", "一百金币", "冠军1", "奖品1"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(M().LblInfoLMatch[i].Caption(), lines[i]) << i;
  EXPECT_EQ(M().LblInfoLMatch[1].Tag, "2");
  EXPECT_EQ(M().LblShowName.Caption(), "MirvoD");
  M().LblInfoLMatch.OnClick(3);  // a click on the overlay puts it away
  EXPECT_FALSE(M().LMatchShow.Visible());

  // Place 11 has no prize; a start the player did not play reads "未参赛".
  struct Case {
    int16_t place;
    bool played;
    const char* placeText;
    const char* prize;
  };
  const Case cases[] = {{11, true, "第11名", "无"}, {1, true, "第1名", "一千金币"}, {3, false, "未参赛", "未参赛"}};
  for (const Case& c : cases) {
    CurMatch[1].myPlace = c.place;
    CurMatch[1].lastPlayedTime = c.played ? CurMatch[1].LStratTime : "09:00:00";
    splitMatchInfo();
    page = 1;
    InitCurMatchShow(page);
    LblMathStart_Click(1);
    EXPECT_EQ(M().LblInfoLMatch[3].Caption(), c.placeText);
    EXPECT_EQ(M().LblInfoLMatch[4].Caption(), c.prize);
  }
}

TEST_F(MatchList, OverlayStaysInsideTheList) {
  // Rows: A, B, C, D current and D's last start on the page's fifth line.
  Schedule(4, {4});
  for (int i = 1; i <= 4; ++i) CurMatch[i].matchIndex = int16_t(i);
  splitMatchInfo();
  int16_t page = 1;
  ASSERT_TRUE(InitCurMatchShow(page));
  LblMathStart_Click(4);
  ASSERT_TRUE(M().LMatchShow.Visible());
  EXPECT_EQ(M().LMatchShow.Top() + M().LMatchShow.Height(), M().ImgMatch[4].Top() + M().ImgMatch[4].Height());
  EXPECT_EQ(M().LblInfoLMatch[0].Caption(), "MirvoD");
  // A repaint puts the overlay away.
  InitCurMatchShow(page);
  EXPECT_FALSE(M().LMatchShow.Visible());
}

TEST_F(MatchList, CountdownTexts) {
  Schedule(3);
  CurMatch[1].leftSec = 0;
  CurMatch[2].leftSec = 61;
  CurMatch[2].signCount = 12;
  CurMatch[3].leftSec = 3600;
  CurMatch[3].CMstate = 1;
  CurMatch[3].signCount = 40;
  int16_t page = 1;
  ASSERT_TRUE(InitCurMatchShow(page));
  EXPECT_EQ(M().LblMathLeft[0].Caption(), "");
  EXPECT_EQ(M().LblMathNum[0].Caption(), "");
  EXPECT_EQ(M().LblMathLeft[1].Caption(), "距离开赛时间：1分1秒");
  EXPECT_EQ(M().LblMathNum[1].Caption(), "12人已报名");
  EXPECT_EQ(M().LblMathLeft[2].Caption(), "距离结束时间：1小时");
  EXPECT_EQ(M().LblMathNum[2].Caption(), "40人已报名");
}

class MatchDetail : public PanelTest {};

TEST_F(MatchDetail, SignStateTable) {
  struct Case {
    uint8_t cp, cm;
    int stamp;    // picture of ImgShowSign, 0 hidden
    bool button;  // ImgSign shown with 527
  };
  const Case cases[] = {{1, 0, 526, false}, {1, 1, 526, false}, {1, 7, 526, false}, {0, 0, 0, true},
                        {0, 1, 542, false}, {0, 2, 543, false}, {0, 5, 0, false},   {2, 0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.cp) << "/" << int(c.cm));
    Schedule(1);
    CurMatch[1].CPstate = c.cp;
    CurMatch[1].CMstate = c.cm;
    CurMatch[1].matchIndex = 1;
    splitMatchInfo();
    ShowMatchDetail(1);
    EXPECT_EQ(M().LblShowName.Caption(), "MirvoA");
    EXPECT_EQ(M().LblShowInfo[0].Caption(), "12:01:00");
    EXPECT_EQ(M().LblShowInfo[1].Caption(), "4-100");
    EXPECT_EQ(M().LblShowInfo[2].Caption(), "30分");
    EXPECT_EQ(M().LblShowInfo[3].Caption(), "100金币");
    EXPECT_EQ(M().ImgShowSign.Visible(), c.stamp != 0);
    if (c.stamp) {
      EXPECT_TRUE(Shows(M().ImgShowSign.GetPicture(), c.stamp));
    }
    EXPECT_EQ(M().ImgSign.Visible(), c.button);
    if (c.button) {
      EXPECT_TRUE(Shows(M().ImgSign.GetPicture(), 527));
      EXPECT_TRUE(M().ImgSign.Enabled());
    }
  }
}

TEST_F(MatchDetail, PrizeRowsGrowNeverShrinkAndFallBack) {
  Schedule(1);
  CurMatch[1].matchIndex = 1;
  auto show = [&](PrizeTable rows) {
    CurMatch[1].prizeTable = std::move(rows);
    splitMatchInfo();
    ShowMatchDetail(1);
  };
  show({{"第1名", "a", ""}, {"第2名", "b", ""}});
  EXPECT_EQ(M().LblPrizeInfo.Count(), 2);
  EXPECT_EQ(M().LblPrizeInfo[1].Caption(), "第2名: b");
  show({{"第1名", "a", ""}, {"第2名", "b", ""}, {"第3名", "c", ""}, {"第4名", "d", ""}, {"第5名", "e", ""}});
  ASSERT_EQ(M().LblPrizeInfo.Count(), 5);
  for (int r = 2; r <= 4; ++r)
    EXPECT_DOUBLE_EQ(M().LblPrizeInfo[r].Top(), M().LblPrizeInfo[r - 1].Top() + M().LblPrizeInfo[r - 1].Height() + 2);
  show({{"第1名", "a", ""}, {"第2名", "b", ""}, {"第3名", "c", ""}, {"", "", ""}});
  EXPECT_EQ(M().LblPrizeInfo.Count(), 5);
  EXPECT_EQ(M().LblPrizeInfo[2].Caption(), "第3名: c");
  EXPECT_EQ(M().LblPrizeInfo[3].Caption(), "");
  EXPECT_EQ(M().LblPrizeInfo[4].Caption(), "");
  // No filled first row: the definition's rows, all of them, unscaled.
  AllMatch[1].prizeTable = {{"第1名", "翡翠奖励×5", "5"}, {"", "", ""}, {"第3名", "z", ""}};
  show({{"", "", ""}, {"第2名", "b", ""}});
  EXPECT_EQ(M().LblPrizeInfo[0].Caption(), "第1名: 翡翠奖励×5");
  EXPECT_EQ(M().LblPrizeInfo[1].Caption(), ": ");
  EXPECT_EQ(M().LblPrizeInfo[2].Caption(), "第3名: z");
}

TEST_F(MatchDetail, EmptyForRowsItCannotShow) {
  Schedule(2, {1});
  CurMatch[1].matchIndex = 1;
  CurMatch[2].matchIndex = 7;  // beyond the definitions
  splitMatchInfo();
  for (int16_t i : {int16_t(0), int16_t(2), int16_t(3), int16_t(4), int16_t(-1)}) {
    ShowMatchDetail(1);
    ShowMatchDetail(i);
    EXPECT_EQ(M().LblShowName.Caption(), "") << i;
    EXPECT_EQ(M().LblShowName.Tag, "") << i;
    EXPECT_FALSE(M().ImgSign.Visible()) << i;
  }
}

// The sign-up goes out for the row the detail shows, and for no other: after a rebuild of the
// list the held index may name another row or none.
TEST_F(MatchDetail, SignUpSendsOnlyForTheRowShown) {
  Schedule(3, {1});
  for (int i = 1; i <= 3; ++i) CurMatch[i].matchIndex = int16_t(i);
  CurMatch[2].CId = 300;
  splitMatchInfo();
  // Row 3 of the list is match B: the last-start row of A comes before it.
  ShowMatchDetail(3);
  ASSERT_EQ(M().LblShowName.Caption(), "MirvoB");
  M().ImgSign.OnClick();
  auto frames = Queued();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0][3], 72);
  EXPECT_EQ(frames[0][16], 0x2C);
  EXPECT_EQ(frames[0][17], 0x01);
  EXPECT_FALSE(M().ImgSign.Enabled());
  EXPECT_EQ(M().ImgSign.Tag, "2");
  EXPECT_TRUE(Shows(M().ImgSign.GetPicture(), 544));

  // The list is rebuilt without A's last start: index 3 is now match C.
  ShowMatchDetail(3);
  CurMatch[1].CLastFlg = 0;
  splitMatchInfo();
  M().ImgSign.OnClick();
  EXPECT_EQ(Queued().size(), 1u);
  EXPECT_EQ(M().LblShowName.Tag, "2");  // the detail found B again, at its new index
  EXPECT_EQ(M().LblShowName.Caption(), "MirvoB");

  // An index beyond the list: nothing sent, the detail refilled from the row shown.
  M().LblShowName.Tag = "9";
  M().ImgSign.OnClick();
  EXPECT_EQ(Queued().size(), 1u);
  EXPECT_EQ(M().LblShowName.Tag, "2");
  // B's start moved: no row shows the detail's texts any more, so the held row is shown anew
  // (with its new start) and nothing is sent.
  CurMatch[2].StratTime = "18:00:00";
  splitMatchInfo();
  M().ImgSign.OnClick();
  EXPECT_EQ(Queued().size(), 1u);
  EXPECT_EQ(M().LblShowName.Caption(), "MirvoB");
  EXPECT_EQ(M().LblShowInfo[0].Caption(), "18:00:00");
  for (const char* tag : {"", "0", "-3", "x"}) {
    M().LblShowName.Tag = tag;
    ImgSign_Click();
  }
  EXPECT_EQ(Queued().size(), 1u);
}

TEST_F(MatchDetail, HoverAndItsResetOnTheBarePanel) {
  Schedule(1);
  int16_t page = 1;
  InitCurMatchShow(page);
  ShowMatchDetail(1);
  M().ImgSign.OnMouseMove(0, 0, 1, 1);
  EXPECT_EQ(M().ImgSign.Tag, "1");
  EXPECT_TRUE(Shows(M().ImgSign.GetPicture(), 528));
  ImgMatch_MouseMove(0);
  EXPECT_TRUE(Shows(M().ImgMatch[0].GetPicture(), 523));
  ImgCloseList_MouseMove(0);
  Pic_matchDetail_MouseMove(0, 300, 300);
  EXPECT_EQ(M().ImgSign.Tag, "0");
  EXPECT_TRUE(Shows(M().ImgSign.GetPicture(), 527));
  EXPECT_TRUE(Shows(M().ImgMatch[0].GetPicture(), 522));
  EXPECT_TRUE(Shows(M().ImgCloseList[0].GetPicture(), 514));
}

class MatchZoom : public PanelTest {};

namespace {
struct Step {
  double left, top, width, height;
  bool visible;
};
// Records every new geometry of the panel while a zoom runs (a 1 ms timer).
struct Recorder {
  explicit Recorder(platform::PictureBox& p) : panel(p) {
    timer.SetInterval(1);
    timer.OnTimer = [this] {
      Step s{panel.Left(), panel.Top(), panel.Width(), panel.Height(), panel.Visible()};
      if (steps.empty() || s.left != steps.back().left || s.top != steps.back().top || s.width != steps.back().width)
        steps.push_back(s);
      if (onTick) onTick();
    };
    timer.SetEnabled(true);
  }
  platform::PictureBox& panel;
  platform::Timer timer;
  std::vector<Step> steps;
  std::function<void()> onTick;
};
}  // namespace

TEST_F(MatchZoom, TenStepsOnVirtualTime) {
  auto& panel = W().Pic_sortDetail;
  Recorder rec(panel);
  const int64_t t0 = platform::MonotonicMs();
  ZoomShowPanel(panel, 620, 400, 200, 100, 100, 600);
  EXPECT_GE(platform::MonotonicMs() - t0, 200);
  EXPECT_TRUE(panel.Visible());
  EXPECT_EQ(panel.Left(), 200);
  EXPECT_EQ(panel.Top(), 100);
  EXPECT_EQ(panel.Width(), 620);
  EXPECT_EQ(panel.Height(), 400);
  // The start at a tenth of the size, then (110, 550) ... (190, 150), (200, 100).
  ASSERT_EQ(rec.steps.size(), 11u);
  EXPECT_FALSE(rec.steps[0].visible);
  EXPECT_EQ(rec.steps[0].left, 100);
  EXPECT_DOUBLE_EQ(rec.steps[0].width, 62);
  for (int i = 1; i <= 10; ++i) {
    EXPECT_DOUBLE_EQ(rec.steps[size_t(i)].left, 100 + 10 * i) << i;
    EXPECT_DOUBLE_EQ(rec.steps[size_t(i)].top, 600 - 50 * i) << i;
    EXPECT_DOUBLE_EQ(rec.steps[size_t(i)].width, 62.0 * i) << i;
  }
}

TEST_F(MatchZoom, QuitAbortsAndClearsTheDrawing) {
  auto& panel = W().Pic_sortDetail;
  panel.Print("x", 1, 1, platform::Font{}, 0xFFFFFF);
  Recorder rec(panel);
  const int64_t t0 = platform::MonotonicMs();
  rec.onTick = [&] {
    if (platform::MonotonicMs() - t0 >= 70) g_quit_flg = kTrue;
  };
  ZoomShowPanel(panel, 620, 400, 200, 100, 100, 600);
  EXPECT_FALSE(panel.Visible());
  EXPECT_LT(platform::MonotonicMs() - t0, 150);
  EXPECT_TRUE(panel.Printed().empty());
}

TEST_F(MatchZoom, SecondPressDuringTheZoomIsIgnored) {
  Schedule(2);
  int16_t page = 1;
  InitCurMatchShow(page);
  W().Pic1.Move(0, 0, 1024, 768);
  Recorder rec(W().Pic_matchDetail);
  int presses = 0;
  rec.onTick = [&] {
    if (presses++ < 3) W().ImgShowMatch.OnMouseDown(1, 0, 5, 5);
  };
  W().ImgShowMatch.OnMouseDown(1, 0, 5, 5);
  EXPECT_TRUE(W().Pic_matchDetail.Visible());
  EXPECT_EQ(W().Pic_matchDetail.Left(), 202);
  EXPECT_EQ(W().Pic_matchDetail.Top(), 184);
  EXPECT_FALSE(MatchPanelBusy);
  EXPECT_EQ(M().LblShowName.Caption(), "MirvoA");  // the page's first row in the detail
  // Pressed again, the panel closes; the page survives closing and reopening.
  rec.onTick = nullptr;
  W().ImgShowMatch.OnMouseDown(1, 0, 5, 5);
  EXPECT_FALSE(W().Pic_matchDetail.Visible());
}

TEST_F(MatchList, DragDeadZoneAndRelease) {
  auto& panel = W().Pic_matchDetail;
  panel.Move(100, 100);
  Pic_matchDetail_MouseDown(1, 50, 50);
  EXPECT_EQ(M().ImgShowSign.Tag, "1");
  Pic_matchDetail_MouseMove(1, 53, 53);
  EXPECT_EQ(panel.Left(), 100);
  EXPECT_EQ(panel.Top(), 100);
  Pic_matchDetail_MouseMove(1, 55, 50);
  EXPECT_EQ(panel.Left(), 105);
  EXPECT_EQ(panel.Top(), 100);
  Pic_matchDetail_MouseMove(2, 80, 80);  // not the left button
  EXPECT_EQ(panel.Left(), 105);
  Pic_matchDetail_MouseUp(1, 52, 51);
  EXPECT_EQ(panel.Left(), 107);
  EXPECT_EQ(panel.Top(), 101);
  EXPECT_EQ(M().ImgShowSign.Tag, "");
  Pic_matchDetail_MouseMove(1, 90, 90);  // released: no drag
  EXPECT_EQ(panel.Left(), 107);
}

TEST_F(MatchList, FoldButtonCloseAndEsc) {
  W().ImgShowMatch.SetVisible(true);
  W().ImgOpenMatchBtn.OnMouseMove(0, 0, 1, 1);
  EXPECT_TRUE(Shows(W().ImgOpenMatchBtn.GetPicture(), 565));
  W().ImgOpenMatchBtn.OnMouseUp(1, 0, 1, 1);
  EXPECT_FALSE(W().ImgShowMatch.Visible());
  EXPECT_TRUE(Shows(W().ImgOpenMatchBtn.GetPicture(), 562));
  EXPECT_DOUBLE_EQ(W().ImgOpenMatchBtn.Left(), 3);
  W().ImgOpenMatchBtn.OnMouseUp(1, 0, 1, 1);
  EXPECT_TRUE(W().ImgShowMatch.Visible());
  EXPECT_DOUBLE_EQ(W().ImgOpenMatchBtn.Left(), 97);
  EXPECT_TRUE(Shows(W().ImgOpenMatchBtn.GetPicture(), 564));

  W().Pic_matchDetail.SetVisible(true);
  int key = 13;
  W().Pic_matchDetail.OnKeyDown(key, 0);
  EXPECT_TRUE(W().Pic_matchDetail.Visible());
  key = 27;
  W().Pic_matchDetail.OnKeyDown(key, 0);
  EXPECT_FALSE(W().Pic_matchDetail.Visible());
  W().Pic_sortDetail.SetVisible(true);
  M().ImgCloseList[1].OnClick();
  EXPECT_FALSE(W().Pic_sortDetail.Visible());
}

// The room's kind follows the type of the room's match once the definitions are known: the match
// room's layout and, back to an ordinary match, the ordinary one; the starts already listed are
// told again in the form of the room's kind, so that messages keep finding them.
TEST_F(PanelTest, RoomKindFollowsTheRoomsMatch) {
  const platform::Picture ordinaryTable = W().Pic1.GetPicture();
  MatchInfo roomMatch = Definition(101, "积分赛");
  roomMatch.mtype = 2;
  SetDefinitions({Definition(7, "午间赛"), roomMatch});
  MatchSession row = Scheduled(101, kNoon);
  row.NextTime = TimeNumToStr(kNoon + 3600, -1);
  row.nextUnix = kNoon + 3600;
  SetSchedule({row});
  splitMatchInfo();
  ASSERT_EQ(CurMatch[1].StratTime.size(), 8u);

  // No match named by the lobby: the room stays ordinary whatever the definitions say.
  RoomTypeFromDefinitions();
  EXPECT_EQ(G_MatchType, 1);
  EXPECT_FALSE(W().pic_matchinfo.Visible());

  G_MatchID = 101;
  RoomTypeFromDefinitions();
  EXPECT_EQ(G_MatchType, 2);
  EXPECT_TRUE(SamePixels(W().Pic1.GetPicture(), media::GetResPic(777, "GIF")));
  EXPECT_FALSE(W().rewards.Pic_prize.Visible());
  EXPECT_TRUE(W().pic_matchinfo.Visible());
  EXPECT_EQ(W().lbl_matchinfo[0].Caption(), "Mirvo积分赛");
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(W().lbl_score[i].Visible() && W().lbl_sort[i].Visible()) << i;
    EXPECT_FALSE(W().Cash[i].Visible() || W().Level[i].Visible()) << i;
  }
  EXPECT_EQ(CurMatch[1].StratTime, TimeNumToStr(kNoon, -1));
  EXPECT_EQ(CurMatch[1].StratTime.size(), 14u);
  EXPECT_EQ(CurMatch[1].NextTime, TimeNumToStr(kNoon + 3600, -1));
  EXPECT_EQ(CurMatchShow[1].StratTime, CurMatch[1].StratTime);

  // On the small layout the panel takes the prize area's scaled place, on the window.
  g_scale_x = g_scale_y = 0.78125;
  ShowMainFormByMatchType();
  EXPECT_DOUBLE_EQ(W().pic_matchinfo.Left(), 105 * 0.78125);
  EXPECT_DOUBLE_EQ(W().pic_matchinfo.Top(), 654 * 0.78125);
  EXPECT_LE(W().pic_matchinfo.Top() + W().pic_matchinfo.Height(), 724 * 0.78125);  // above the own seat's labels
  g_scale_x = g_scale_y = 1;

  // A later file makes the room's match an ordinary one.
  AllMatch[2].mtype = 1;
  RoomTypeFromDefinitions();
  EXPECT_EQ(G_MatchType, 1);
  EXPECT_TRUE(SamePixels(W().Pic1.GetPicture(), ordinaryTable));
  EXPECT_TRUE(W().rewards.Pic_prize.Visible());
  EXPECT_FALSE(W().pic_matchinfo.Visible());
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(W().Cash[i].Visible() && !W().lbl_score[i].Visible()) << i;
  EXPECT_EQ(CurMatch[1].StratTime.size(), 8u);
}
