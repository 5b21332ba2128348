// The ranking panel (slices of command 79, the page printer, the ranking and refresh buttons,
// the page arrows) and the score, result and champion messages (77, 78, 89).
#include <gtest/gtest.h>

#include "gamesrv/match_frames.h"
#include "match/match_channel.h"
#include "match_fixture.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/timer.h"
#include "play/claim_prompt.h"
#include "play/discard_display.h"
#include "support/frame_drops.h"
#include "table/table_services.h"

using namespace matchtest;
namespace gm = gamesrv::match;

namespace {

constexpr uint32_t kMatchStart = uint32_t(kNoon);
const char* const kMe = "东风不败";

// Entries for places first.. of a slice: nicknames P<place>, scores falling by 10 from 1000.
std::vector<gm::Ranked> Entries(int first, int count, int mePlace = 0) {
  std::vector<gm::Ranked> v;
  for (int p = first; p < first + count; ++p)
    v.push_back({p == mePlace ? kMe : "P" + std::to_string(p), 1000 - 10 * p});
  return v;
}

class Ranking : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    FeatureOn();
    Detail[0].username = kMe;
    MatchInfo def =
        Definition(101, "午间赛", {{"第1名", "1000金币", ""}, {"第2名", "500金币", ""}, {"第3-5名", "200金币", ""}});
    SetDefinitions({def});
    MatchSession s = Scheduled(101, kMatchStart);
    s.matchIndex = 1;
    s.CPstate = 1;
    s.CMstate = 1;
    s.signCount = 24;
    s.prizeTable = def.prizeTable;
    SetSchedule({s});
    splitMatchInfo();
    M().ListSort.Tag = "101";
  }
  void Slice(int first, int count, int mePlace = 0) {
    Deliver(gm::Ranking(101, kMatchStart, uint16_t(first), Entries(first, count, mePlace)));
  }
  // The places printed on the panel, in order (the first column of the rows).
  std::vector<std::string> PrintedPlaces() {
    std::vector<std::string> out;
    for (const auto& t : W().Pic_sortDetail.Printed())
      if (t.x == SortLeft && t.text != "名次") out.push_back(t.text);
    return out;
  }
  bool ArrowsShown() {
    return M().ImgUppage[1].Visible() && M().ImgDownpage[1].Visible() && M().ImgUppage[1].Enabled() &&
           M().ImgDownpage[1].Enabled() && M().LblshowPage[1].Visible();
  }
  MatchSession& Row() { return CurMatch[1]; }
};

std::vector<std::string> Places(int from, int to) {
  std::vector<std::string> v;
  for (int p = from; p <= to; ++p) v.push_back(std::to_string(p));
  return v;
}

}  // namespace

// Slices 1-6, 7-12, 13-18 with the panel open: page 1 after the first two (1/2 after the second),
// the third keeps the page on show; a later slice from place 1 cuts the ranking back.
TEST_F(Ranking, SlicesMergeAndRedrawPageOne) {
  W().Pic_sortDetail.SetVisible(true);
  Slice(1, 6, 8);
  EXPECT_EQ(PrintedPlaces(), Places(1, 6));
  EXPECT_FALSE(ArrowsShown());
  Slice(7, 6, 8);
  EXPECT_EQ(PrintedPlaces(), Places(1, 10));
  EXPECT_TRUE(ArrowsShown());
  EXPECT_EQ(M().LblshowPage[1].Caption(), "1/2");
  EXPECT_EQ(M().LblSortInfo[0].Tag, "1");
  EXPECT_EQ(Row().myPlace, 8);
  EXPECT_EQ(M().LblSortInfo[0].Caption(), "8/24");
  EXPECT_EQ(M().LblSortInfo[1].Caption(), "920");
  EXPECT_EQ(M().LblSortInfo[2].Caption(), "70");  // 990 - 920
  Slice(13, 6, 8);
  EXPECT_EQ(PrintedPlaces(), Places(1, 10));
  EXPECT_EQ(M().LblshowPage[1].Caption(), "1/2");
  ASSERT_EQ(Row().ranking.size(), 19u);
  EXPECT_EQ(Row().ranking[18].nick, "P18");

  // The next and previous arrows page through it.
  ImgDownpage_Click(1);
  EXPECT_EQ(PrintedPlaces(), Places(11, 18));
  EXPECT_EQ(M().LblshowPage[1].Caption(), "2/2");
  ImgDownpage_Click(1);  // the last page again
  EXPECT_EQ(PrintedPlaces(), Places(11, 18));
  ImgUppage_Click(1);
  EXPECT_EQ(PrintedPlaces(), Places(1, 10));
  EXPECT_EQ(M().LblshowPage[1].Caption(), "1/2");
  ImgUppage_Click(1);  // page 1: nothing
  EXPECT_EQ(M().LblshowPage[1].Caption(), "1/2");

  Slice(1, 6, 8);
  EXPECT_EQ(Row().ranking.size(), 7u);
  EXPECT_FALSE(ArrowsShown());
  EXPECT_EQ(Row().myPlace, 8) << "the own place stays until the own entry comes again";
}

// A slice from place 11 while page 1 of a one-page ranking shows: the second page it makes
// shows its arrows and page text, on page 1 (also right after a request emptied the page).
TEST_F(Ranking, ALaterSliceThatMakesASecondPageShowsTheArrows) {
  W().Pic_sortDetail.SetVisible(true);
  Slice(1, 6);
  M().LblSortInfo[0].Tag = "";  // as a request leaves it
  Slice(11, 6);
  EXPECT_TRUE(ArrowsShown());
  EXPECT_EQ(M().LblshowPage[1].Caption(), "1/2");
  EXPECT_EQ(M().LblshowPage[1].Tag, "2");
  EXPECT_EQ(M().LblSortInfo[0].Tag, "1");
  EXPECT_EQ(PrintedPlaces(), Places(1, 6));
}

TEST_F(Ranking, SliceEdgeCases) {
  // Closed panel: merged, nothing drawn, the button shows.
  Slice(1, 3, 1);
  EXPECT_TRUE(W().Pic_sortDetail.Printed().empty());
  EXPECT_TRUE(W().ImgShowSort.Visible());
  EXPECT_EQ(Row().myPlace, 1);

  W().Pic_sortDetail.SetVisible(true);
  Slice(1, 3, 1);
  EXPECT_EQ(M().LblSortInfo[2].Caption(), "0") << "the leader is behind nobody";
  Slice(1, 4, 3);
  EXPECT_EQ(M().LblSortInfo[2].Caption(), "20");

  // First place 0: the entry lands on place 0, never drawn; the own entry there means no place.
  Deliver(gm::Ranking(101, kMatchStart, 0, {{kMe, 5}, {"X", 4}}));
  EXPECT_EQ(Row().myPlace, 0);
  EXPECT_EQ(M().LblSortInfo[0].Caption(), "无排名");
  EXPECT_EQ(Row().ranking.size(), 2u);
  EXPECT_EQ(PrintedPlaces(), Places(1, 1));

  // Another start, another match: nothing.
  const auto before = Row().ranking;
  M().ListSort.Tag = "7";
  Deliver(gm::Ranking(101, kMatchStart + 60, 1, Entries(1, 6)));
  Deliver(gm::Ranking(999, kMatchStart, 1, Entries(1, 6)));
  EXPECT_EQ(Row().ranking, before);
  EXPECT_EQ(M().ListSort.Tag, "7");
  // A slice of no entries only says which match the panel ranks.
  Deliver(gm::Ranking(101, kMatchStart, 1, {}));
  EXPECT_EQ(M().ListSort.Tag, "101");
  EXPECT_EQ(Row().ranking, before);
}

// A count beyond the frame reads the six entries inside it; a slice reaching past place 32767
// or a score with its top bit is dropped whole.
TEST_F(Ranking, SlicesAreReadInsideTheFrame) {
  FrameWriter many = ChannelFrame(79);
  many.i32le(16, 101).u32le(20, kMatchStart).u16le(24, 1).u16le(26, 65535);
  for (int k = 0; k < 6; ++k) {
    many.gbk(28 + 36 * size_t(k), "N" + std::to_string(k + 1));
    many.i32le(60 + 36 * size_t(k), 7);
  }
  Deliver(many.frame());
  ASSERT_EQ(Row().ranking.size(), 7u);
  EXPECT_EQ(Row().ranking[6].nick, "N6");

  ExpectFrameDrops drops;
  Deliver(gm::Ranking(101, kMatchStart, 32765, Entries(1, 4)));
  Deliver(gm::Ranking(101, kMatchStart, 65535, Entries(1, 1)));
  FrameWriter neg = ChannelFrame(79);
  neg.i32le(16, 101).u32le(20, kMatchStart).u16le(24, 1).u16le(26, 1).u32le(60, 0x80000000u);
  neg.gbk(28, "A");
  Deliver(neg.frame());
  EXPECT_EQ(drops.Count(), 3);
  EXPECT_EQ(Row().ranking.size(), 7u);
  Deliver(gm::Ranking(101, kMatchStart, 32762, Entries(1, 6)));  // the last place is 32767
  EXPECT_EQ(Row().ranking.size(), 32768u);
}

// The page printer: which places, the header and the columns, the colours and the rows' heights.
TEST_F(Ranking, DrawSortPagePrintsPagesOfTen) {
  struct Case {
    int places;
    int16_t start;
    int16_t startAfter;
    std::string page;
    bool several;
    int from, to;
  } cases[] = {
      {25, 21, 21, "3/3", true, 21, 25}, {25, 25, 21, "3/3", true, 21, 25},  // the last place: its page
      {25, 5, 21, "3/3", true, 21, 25},                                      // not a page's first place: the last page
      {25, 11, 11, "2/3", true, 11, 20}, {10, 1, 1, "1/1", false, 1, 10},
      {11, 1, 1, "1/2", true, 1, 10},    {1, 1, 1, "1/1", false, 1, 1},
  };
  auto& box = W().Pic_sortDetail;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.places) + " places from " + std::to_string(c.start));
    std::vector<RankEntry> ranking(size_t(c.places) + 1);
    for (int p = 1; p <= c.places; ++p) ranking[size_t(p)] = {"N" + std::to_string(p), 100 - p};
    std::string cur, count, text;
    int16_t start = c.start;
    EXPECT_EQ(DrawSortPage(box, ranking, cur, count, text, start), c.several);
    EXPECT_EQ(start, c.startAfter);
    EXPECT_EQ(text, c.page);
    EXPECT_EQ(PrintedPlaces(), Places(c.from, c.to));
  }

  std::vector<RankEntry> ranking(6);
  for (int p = 1; p <= 5; ++p) ranking[size_t(p)] = {"N" + std::to_string(p), 50 * p};
  std::string cur = "k", count = "k", text = "k";
  int16_t start = 1;
  DrawSortPage(box, ranking, cur, count, text, start);
  const auto& t = box.Printed();
  ASSERT_EQ(t.size(), 3u + 5 * 3);
  // Header: three titles in the header colour at x 25, 80 and 240, in 12-point type.
  const char* titles[3] = {"名次", "昵称", "积分"};
  const double xs[3] = {25, 80, 240};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(t[size_t(i)].text, titles[i]);
    EXPECT_EQ(t[size_t(i)].x, xs[i]);
    EXPECT_EQ(t[size_t(i)].color, 0xFFFE00u);
    EXPECT_EQ(t[size_t(i)].font.size, 12);
  }
  // Rows: place, nickname and score, one row every 28 pixels under the header, each place in
  // its colour (places 1-3 their own, later ones white).
  const platform::Color colours[5] = {0xE5FF, 0xFF03, 0xFFFE00, 0xFFFFFF, 0xFFFFFF};
  for (int j = 0; j < 5; ++j) {
    const auto& place = t[size_t(3 + 3 * j)];
    const auto& nick = t[size_t(4 + 3 * j)];
    const auto& score = t[size_t(5 + 3 * j)];
    EXPECT_EQ(place.text, std::to_string(j + 1));
    EXPECT_EQ(nick.text, "N" + std::to_string(j + 1));
    EXPECT_EQ(score.text, std::to_string(50 * (j + 1)));
    EXPECT_EQ(nick.x, 80);
    EXPECT_EQ(score.x, 240);
    EXPECT_EQ(place.color, colours[j]);
    EXPECT_EQ(score.color, colours[j]);
    EXPECT_EQ(place.font.size, 11);
    if (j > 0) {
      EXPECT_DOUBLE_EQ(place.y - t[size_t(3 * j)].y, 28);
    }
  }
  EXPECT_GT(t[3].y, t[0].y + 20);

  // No place at all: the box is cleared and the texts stay.
  std::vector<RankEntry> none(1);
  EXPECT_FALSE(DrawSortPage(box, none, cur, count, text, start));
  EXPECT_TRUE(box.Printed().empty());
  EXPECT_EQ(text, "1/1");
}

// The ranking button: a running start asks for its ranking once while a request is pending, the
// refresh stays locked, page 1 is drawn after the zoom; a press during the zoom is ignored.
TEST_F(Ranking, ButtonOpensAsksAndLocksTheRefresh) {
  Slice(1, 6, 2);
  W().ImgShowSort.SetVisible(true);
  W().Pic_matchDetail.SetVisible(true);
  int pressesDuringZoom = 0;
  platform::Timer t;
  t.SetInterval(30);
  t.OnTimer = [&] {
    if (pressesDuringZoom++ == 0) ImgShowSort_MouseDown();
  };
  t.SetEnabled(true);
  ImgShowSort_MouseDown();
  t.SetEnabled(false);
  EXPECT_GT(pressesDuringZoom, 0);
  EXPECT_TRUE(W().Pic_sortDetail.Visible());
  EXPECT_FALSE(W().Pic_matchDetail.Visible());
  EXPECT_EQ(W().Pic_sortDetail.Width(), 620);
  const auto frames = Queued();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0][3], 79);
  EXPECT_EQ(frames[0][16], 101);
  EXPECT_TRUE(SortRequestPending);
  EXPECT_TRUE(M().ImgRefresh.Visible());
  EXPECT_FALSE(M().ImgRefresh.Enabled());
  EXPECT_EQ(M().ImgRefresh.Tag, "2");
  EXPECT_EQ(M().LblSortTime.Caption(), TimeNumToStr(kMatchStart, -1));
  EXPECT_EQ(M().LblSortInfo[4].Caption(), "比赛规则：打满八局，按积分排名。");
  EXPECT_EQ(M().LblSortInfo[2].Caption(), "10");
  EXPECT_EQ(PrintedPlaces(), Places(1, 6));

  // Closed and opened again while the request is pending: no second request.
  ImgShowSort_MouseDown();
  EXPECT_FALSE(W().Pic_sortDetail.Visible());
  ImgShowSort_MouseDown();
  EXPECT_EQ(Queued().size(), 1u);

  // The clock unlocks the refresh; a click asks again and locks it.
  SortRequestPending = false;
  M().ImgRefresh.SetEnabled(true);
  M().ImgRefresh.Tag = "0";
  ImgRefresh_Click();
  EXPECT_EQ(Queued().size(), 2u);
  EXPECT_FALSE(M().ImgRefresh.Enabled());
  EXPECT_EQ(M().LblSortInfo[0].Tag, "");

  // An ended start: the kept results, no request, no refresh button.
  ImgShowSort_MouseDown();
  Row().CMstate = 0;
  Row().lastPlayedTime = "11:00:00";
  ImgShowSort_MouseDown();
  EXPECT_TRUE(W().Pic_sortDetail.Visible());
  EXPECT_EQ(Queued().size(), 2u);
  EXPECT_FALSE(M().ImgRefresh.Visible());
  EXPECT_EQ(M().LblSortTime.Caption(), "11:00:00");
  ImgRefresh_Click();
  EXPECT_EQ(Queued().size(), 2u);

  // No scheduled match to rank: the panel stays closed.
  ImgShowSort_MouseDown();
  M().ListSort.Tag = "55";
  ImgShowSort_MouseDown();
  EXPECT_FALSE(W().Pic_sortDetail.Visible());
}

// A panel the player opened stands over the table's play: the claim buttons a prompt brings up
// and another seat's discard, in the centre and then laid in its row, lie below it while it is
// open. Both panels.
TEST_F(Ranking, AnOpenPanelStandsOverTheClaimButtonsAndTheDiscards) {
  InitTableControls();  // the claim buttons and the tile pool
  Slice(1, 6, 2);
  W().ImgShowSort.SetVisible(true);
  W().ImgShowMatch.SetVisible(true);
  custom[0].seat = 1;
  custom[1].seat = 8;  // the left seat
  struct Case {
    const char* name;
    void (*open)();
    platform::PictureBox& panel;
  } cases[] = {{"ranking panel", ImgShowSort_MouseDown, W().Pic_sortDetail},
               {"match panel", ImgShowMatch_MouseDown, W().Pic_matchDetail}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.open();
    ASSERT_TRUE(c.panel.Visible());
    ShowActionPrompt(1, 7, 8 | 128, 10);
    for (int i = 0; i <= 4; ++i) {
      ASSERT_TRUE(W().Operation[i].Visible()) << i;
      EXPECT_LT(W().Operation[i].StackIndex(), c.panel.StackIndex()) << "claim button " << i;
    }
    auto& left = custom[1];
    left.firstConcealed = 4;
    left.concealedCount = 1;
    left.tiles[4].image = 10;
    left.tiles[4].code = 0x21;
    W().MJ_Image[10].SetVisible(true);  // standing in its hand
    ShowDiscard(8, 0x21);
    ASSERT_TRUE(W().MJ_Image[10].Visible());
    EXPECT_LT(W().MJ_Image[10].StackIndex(), c.panel.StackIndex()) << "the discard in the centre";
    LayLastDiscard();
    EXPECT_LT(W().MJ_Image[10].StackIndex(), c.panel.StackIndex()) << "the discard in its row";
    c.open();  // closes it
    ASSERT_FALSE(c.panel.Visible());
  }
}

TEST_F(Ranking, DragHoverAndEsc) {
  auto& panel = W().Pic_sortDetail;
  panel.SetVisible(true);
  panel.Move(100, 100, 620, 400);
  M().ImgRefresh.SetVisible(true);
  M().ImgRefresh.SetEnabled(true);
  ImgRefresh_MouseMove();
  EXPECT_EQ(M().ImgRefresh.Tag, "1");
  Pic_sortDetail_MouseDown(1, 50, 50);
  Pic_sortDetail_MouseMove(1, 53, 54);  // inside the dead zone: no move, no hover reset
  EXPECT_EQ(panel.Left(), 100);
  EXPECT_EQ(M().ImgRefresh.Tag, "1");
  Pic_sortDetail_MouseMove(1, 55, 50);
  EXPECT_EQ(panel.Left(), 105);
  EXPECT_EQ(M().ImgRefresh.Tag, "0");
  Pic_sortDetail_MouseUp(1, 52, 51);
  EXPECT_EQ(panel.Left(), 107);
  EXPECT_EQ(panel.Top(), 101);
  EXPECT_EQ(panel.Tag, "");
  Pic_sortDetail_KeyDown(13);
  EXPECT_TRUE(panel.Visible());
  Pic_sortDetail_KeyDown(27);
  EXPECT_FALSE(panel.Visible());
}

// 77 and 78: the place and score of the current start into the row and the summary labels.
TEST_F(Ranking, ScoreAndResultSummaries) {
  struct Case {
    const char* name;
    int cmd;
    int16_t placeBefore;
    int place, score;
    int16_t placeAfter;
    std::string placeText, behind;
  } cases[] = {
      {"77 without a place keeps it", 77, 4, 0, 120, 4, "4/24", "870"},
      {"77 without a place, none before", 77, 0, 0, 120, 0, "无排名", "870"},
      {"78 with place 0", 78, 4, 0, 120, 0, "无排名", "870"},
      {"77 in first place", 77, 0, 1, 990, 1, "1/24", "0"},
      {"78 in third place", 78, 0, 3, 120, 3, "3/24", "870"},
  };
  Slice(1, 3);  // the leader has 990
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Row().myPlace = c.placeBefore;
    W().ImgShowSort.SetVisible(false);
    M().ListSort.Tag = "";
    Deliver(c.cmd == 77 ? gm::Score(101, kMatchStart, c.place, c.score)
                        : gm::Result(101, kMatchStart, c.place, c.score));
    EXPECT_EQ(Row().myPlace, c.placeAfter);
    EXPECT_EQ(Row().myScore, c.score);
    EXPECT_EQ(M().LblSortInfo[0].Caption(), c.placeText);
    EXPECT_EQ(M().LblSortInfo[1].Caption(), std::to_string(c.score));
    EXPECT_EQ(M().LblSortInfo[2].Caption(), c.behind);
    EXPECT_TRUE(M().LblSortInfo[2].Visible());
    EXPECT_TRUE(W().ImgShowSort.Visible());
    EXPECT_EQ(M().ListSort.Tag, "101");
  }
  // No ranking yet: behind nobody.
  Row().ranking.assign(1, RankEntry{});
  Deliver(gm::Score(101, kMatchStart, 2, 50));
  EXPECT_EQ(M().LblSortInfo[2].Caption(), "0");

  // Another start or another match: nothing.
  const MatchSession before = Row();
  ExpectFrameDrops drops;
  Deliver(gm::Score(101, kMatchStart + 1, 9, 9));
  Deliver(gm::Result(77, kMatchStart, 9, 9));
  Deliver(gm::Result(101, kMatchStart, 40000, 9));  // a place past 16 bits: dropped
  Deliver(gm::Score(101, kMatchStart, 2, -5));      // a score with its top bit: dropped
  EXPECT_EQ(drops.Count(), 2);
  EXPECT_TRUE(Row() == before);
}

// 78's prize of the place: the congratulation lines when a prize row covers it, and the last-start
// overlay's prize line filled with "无" when empty.
TEST_F(Ranking, ResultCongratulatesOnAPrize) {
  struct Case {
    int place;
    std::vector<std::string> lines;
  } cases[] = {
      {4, {"恭喜您在" + TimeNumToStr(kMatchStart, -1) + "开始的比赛中取得第4名!", "获得200金币!"}},
      {2, {"恭喜您在" + TimeNumToStr(kMatchStart, -1) + "开始的比赛中取得第2名!", "获得500金币!"}},
      {6, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    ClearSysLines();
    SortRequestPending = true;
    M().ImgRefresh.SetVisible(true);
    M().LblInfoLMatch[4].SetCaption("");
    Deliver(gm::Result(101, kMatchStart, c.place, 300));
    EXPECT_EQ(SysLines(), c.lines);
    EXPECT_FALSE(SortRequestPending);
    EXPECT_FALSE(M().ImgRefresh.Visible());
    EXPECT_EQ(M().LblInfoLMatch[4].Caption(), "无");
  }
  // A row of an empty place field ("第名") covers nothing.
  Row().prizeTable = {{"第名", "9金币", ""}, {"第6名", "1金币", ""}};
  ClearSysLines();
  Deliver(gm::Result(101, kMatchStart, 6, 300));
  EXPECT_EQ(SysLines().back(), "获得1金币!");
}

// 89: the champion's lines and strip texts, and the finished start listed as a last-start row.
TEST_F(Ranking, ChampionLinesStripAndList) {
  const std::string t0 = TimeNumToStr(kMatchStart, -1), t1 = TimeNumToStr(kMatchStart + 3600, -1);
  // The start ended with its results kept and the next start is current.
  Row().CPstate = 0;
  Row().CMstate = 0;
  Row().lastPlayedTime = t0;
  Row().StratTime = t1;
  Row().startUnix = kMatchStart + 3600;
  splitMatchInfo();
  W().Pic_matchDetail.SetVisible(true);
  int16_t page = 1;
  InitCurMatchShow(page);

  Deliver(gm::Champion(101, kMatchStart, "九筒王", "10000金币"));
  EXPECT_EQ(Row().LStratTime, t0);
  EXPECT_EQ(Row().championName, "九筒王");
  EXPECT_EQ(Row().LFirstPri, "10000金币");
  EXPECT_EQ(Row().CLastFlg, kTrue);
  // The ticker keeps the last two of the three lines.
  EXPECT_EQ(SysLines(), (std::vector<std::string>{"冠军奖励：10000金币", "下一场比赛开始接受报名!"}));
  EXPECT_EQ(W().moveWord1.QueuedTexts(),
            (std::vector<std::string>{t0 + "的比赛已经结束，玩家九筒王夺得了冠军，获得了10000金币奖励！",
                                      t1 + "的比赛开始接受报名，请大家点击左上按钮参与报名！"}));
  ASSERT_EQ(CurMatchShow.Num(), 2);
  EXPECT_EQ(M().LblMathLeft[1].Caption(), "已结束");
  EXPECT_EQ(M().LblMathStart[1].Caption(), "今天" + t0);
  EXPECT_EQ(M().LblShowName.Caption(), "Mirvo午间赛");

  // A champion of a start the player did not play: one strip line; with the panel closed the
  // list rows are rebuilt but not painted.
  W().Pic_matchDetail.SetVisible(false);
  Row().lastPlayedTime.clear();
  Row().CLastFlg = 0;
  CurMatchShow.Clear();
  const int queued = int(W().moveWord1.QueuedTexts().size());
  Deliver(gm::Champion(101, kMatchStart, "小竹子", ""));
  EXPECT_EQ(int(W().moveWord1.QueuedTexts().size()), queued + 1);
  EXPECT_EQ(CurMatchShow.Num(), 2);
  EXPECT_EQ(SysLines().front(), "冠军奖励：");

  // No such match: nothing at all.
  ClearSysLines();
  Deliver(gm::Champion(999, kMatchStart, "X", "Y"));
  EXPECT_TRUE(SysLines().empty());
}
