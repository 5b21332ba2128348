// Match records and their services: the reset, the lookups, the list built from the scheduled
// matches, the prize table of a start, the prize of a place, and the clock and duration texts.
#include <gtest/gtest.h>

#include "match_fixture.h"

using namespace matchtest;

namespace {
// Clock texts as an ordinary room writes them.
class MatchRecords : public ::testing::Test {
 protected:
  // Every test of this fixture starts with G_MatchType at 1, the value the type lookups below
  // expect for an id with no definition.
  void SetUp() override { G_MatchType = 1; }
};
}  // namespace

TEST_F(MatchRecords, ResetEmptiesTablesGoodsAndTicks) {
  SetDefinitions({Definition(7, "A")});
  SetSchedule({Scheduled(300, kNoon)});
  g_my_goods.push_back({3, 20, 1});
  g_bag.push_back({3, 20, 1});
  ServerTime = 99;
  TimeSynced = true;
  AutoSignWindow = 60;
  MatchButtonTexts = {"a", "b", "c"};
  SortRankColors = {};
  // Every field was first given a value other than its default, so each expectation below shows
  // that the reset itself wrote it.
  initMatchData();
  EXPECT_EQ(AllMatch.Num(), 0);
  EXPECT_EQ(CurMatch.Num(), 0);
  // The goods and bag lists are outside the reset, so their single entry survives it.
  EXPECT_EQ(g_my_goods.size(), 1u);
  EXPECT_EQ(g_bag.size(), 1u);
  EXPECT_EQ(ServerTime, 0);
  EXPECT_FALSE(TimeSynced);
  EXPECT_EQ(AutoSignWindow, 0);
  EXPECT_EQ(MatchButtonTexts, std::vector<std::string>{""});
  EXPECT_EQ(SortRankColors, (std::array<platform::Color, 4>{0xE5FF, 0xFF03, 0xFFFE00, 0xFFFFFF}));
  EXPECT_EQ(SortHeaderColor, 0xFFFE00u);
  EXPECT_EQ(GetMatchType(0), 1);
}

TEST_F(MatchRecords, LookupsTakeTheFirstRowAndNeverMatchIdZero) {
  MatchInfo zero = Definition(0, "zero");
  zero.mtype = 3;
  MatchInfo two = Definition(5, "room");
  two.mtype = 2;
  SetDefinitions({zero, two, Definition(5, "second five")});
  MatchSession z = Scheduled(0, kNoon);
  SetSchedule({z, Scheduled(9, kNoon), Scheduled(9, kNoon + 60)});
  // Row 1 of both tables holds id 0, yet the index lookups answer 0, the not-found value, for it.
  EXPECT_EQ(GetAllMatchIndex(0), 0);
  EXPECT_EQ(GetCurMatchIndex(0), 0);
  // Definition rows 2 and 3 both carry id 5, and row 2 is answered. In the schedule, id 9 at rows
  // 2 and 3 likewise gives 2.
  EXPECT_EQ(GetAllMatchIndex(5), 2);
  EXPECT_EQ(GetCurMatchIndex(9), 2);
  EXPECT_EQ(GetAllMatchIndex(6), 0);
  EXPECT_EQ(GetMatchType(5), 2);
  EXPECT_EQ(GetMatchType(0), 3);  // the type lookup does not set id 0 apart
  EXPECT_EQ(GetMatchType(42), 1);
}

TEST_F(MatchRecords, ListRowsFollowTheScheduleCurrentThenLast) {
  SetDefinitions({Definition(1, "A"), Definition(2, "B")});
  MatchSession a = Scheduled(1, kNoon), b = Scheduled(2, kNoon + 600), none = Scheduled(1, -1),
               lastOnly = Scheduled(2, -1), unlisted = Scheduled(1, kNoon);
  WithLastStart(a, kNoon - 3600, "甲", "100金币");
  WithLastStart(b, kNoon - 7200, "乙", "50金币");
  WithLastStart(lastOnly, kNoon - 60, "丙", "");
  unlisted.LStratTime = "10:00:00";  // a last start that is not to be listed (flag 0)
  a.CPstate = 1;
  a.CMstate = 1;
  a.signCount = 12;
  // Five schedule rows give six list rows. a and b each add a current row and then a last-start
  // row, none adds nothing, lastOnly adds only its last-start row and unlisted only its current
  // row.
  SetSchedule({a, none, b, lastOnly, unlisted});
  splitMatchInfo();
  ASSERT_EQ(CurMatchShow.Num(), 6);
  struct Want {
    int32_t id;
    std::string start;
    int16_t last;
  };
  // CLastFlg 0 marks a current-start row and -1 a last-start row. Starts are offsets from kNoon,
  // so kNoon - 3600 reads 11:00:00.
  const Want want[6] = {{1, "12:00:00", 0},  {1, "11:00:00", -1}, {2, "12:10:00", 0},
                        {2, "10:00:00", -1}, {2, "11:59:00", -1}, {1, "12:00:00", 0}};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(CurMatchShow[i + 1].CId, want[i].id);
    EXPECT_EQ(CurMatchShow[i + 1].StratTime, want[i].start);
    EXPECT_EQ(CurMatchShow[i + 1].CLastFlg, want[i].last);
  }
  // A last-start copy carries none of the current start's sign-up state.
  EXPECT_EQ(CurMatchShow[2].CPstate, 0);
  EXPECT_EQ(CurMatchShow[2].CMstate, 0);
  EXPECT_EQ(CurMatchShow[2].signCount, 0);
  EXPECT_EQ(CurMatchShow[1].signCount, 12);
  EXPECT_EQ(CurMatchShow[0].CId, 0);  // row 0 holds nothing
}

TEST_F(MatchRecords, PrizeTableIsCopiedAfreshAndJadeScaled) {
  SetDefinitions({Definition(7, "A",
                             {{"第1名", "500金币+翡翠奖励×5", "5"},
                              {"第2名", "翡翠奖励×2.5", "2.5"},
                              {"第3-5名", "200金币", ""},
                              {"第6名", "翡翠奖励×0", "0"}})});
  MatchSession s = Scheduled(300, kNoon);
  s.matchIndex = 1;
  // matchIndex ties the start to definition row 1, the row whose prize table is copied.
  s.prizeMultiple = 4;
  SetSchedule({s});
  struct Case {
    int32_t multiplier;
    std::string first, second;
  };
  // Multiplier 0 takes the row's own (4); 3 x 2.5 = 7.5 shows 7.
  const Case cases[] = {
      {0, "500金币+20个翡翠", "10个翡翠"}, {3, "500金币+15个翡翠", "7个翡翠"}, {1, "500金币+5个翡翠", "2个翡翠"}};
  // The cases share one row, and multiplier 1 after multiplier 3 still yields 5 jade. So each call
  // starts from the definition's text rather than from the last scaled one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.multiplier);
    ASSERT_TRUE(SetMatchPrize(CurMatch[1], c.multiplier, ""));
    const PrizeTable& t = CurMatch[1].prizeTable;
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0].reward, c.first);
    EXPECT_EQ(t[1].reward, c.second);
    EXPECT_EQ(t[2].reward, "200金币");
    // A jade count of 0 leaves the reward text as written.
    EXPECT_EQ(t[3].reward, "翡翠奖励×0");
    EXPECT_EQ(t[0].jade, "5");  // the jade column keeps the unscaled count
  }
  EXPECT_EQ(AllMatch[1].prizeTable[0].reward, "500金币+翡翠奖励×5");
}

TEST_F(MatchRecords, PrizeTableRefusals) {
  SetDefinitions({Definition(7, "A", {{"第1名", "翡翠奖励×1", "1"}})});
  MatchSession resolved = Scheduled(300, kNoon), unresolved = Scheduled(301, kNoon), beyond = Scheduled(302, kNoon);
  resolved.matchIndex = 1;
  beyond.matchIndex = 2;  // beyond the definitions
  SetSchedule({resolved, unresolved, beyond});
  const PrizeTable before = CurMatch[1].prizeTable;
  EXPECT_FALSE(SetMatchPrize(CurMatch[1], 2, "13:00:00"));  // another start
  EXPECT_EQ(CurMatch[1].prizeTable.size(), before.size());
  EXPECT_EQ(CurMatch[1].prizeTable[0].reward, before[0].reward);
  EXPECT_TRUE(SetMatchPrize(CurMatch[1], 2, "12:00:00"));
  // Row 2 was left without a matchIndex and row 3 points past the single definition, so both are
  // refused.
  EXPECT_FALSE(SetMatchPrize(CurMatch[2], 2, ""));
  EXPECT_FALSE(SetMatchPrize(CurMatch[3], 2, ""));
  // Sessions outside the schedule, with id 999 or id 0, are refused as well.
  EXPECT_FALSE(SetMatchPrize(Scheduled(999, kNoon), 2, ""));
  EXPECT_FALSE(SetMatchPrize(Scheduled(0, kNoon), 2, ""));
  EXPECT_EQ(DefinitionOf(CurMatch[3]), nullptr);
}

TEST_F(MatchRecords, PrizeOfAPlace) {
  const PrizeTable t = {{"第1名", "冠军奖", ""},
                        {"第名", "无名", ""},
                        {"第2-3名", "二三名", ""},
                        {"第4-10名", "安慰奖", ""},
                        {"第1-2-3名", "三段", ""}};
  struct Case {
    int place;
    const char* reward;
  };
  const Case cases[] = {{1, "冠军奖"}, {2, "二三名"}, {3, "二三名"}, {5, "安慰奖"}, {10, "安慰奖"}, {11, ""}, {0, ""}};
  // Places 0 and 11 fit no label and give an empty text. The label without a number, 第名, never
  // yields its reward here.
  for (const Case& c : cases) EXPECT_EQ(PrizeOfPlace(t, c.place), c.reward) << c.place;
  EXPECT_EQ(PrizeOfPlace({{"第", "x", ""}, {"", "y", ""}}, 1), "");
}

TEST(MatchText, ClockAndDurationTexts) {
  // A plain TEST skips the fixture's SetUp, so the type is set here. The month-day form below is
  // asked for under type 2 with mode 1.
  G_MatchType = 1;
  EXPECT_EQ(TimeNumToStr(kNoon, -1), "12:00:00");
  // Twelve hours less one second after kNoon reads 23:59:59, so mode -1 shows the time of day.
  EXPECT_EQ(TimeNumToStr(kNoon + 12 * 3600 - 1, -1), "23:59:59");
  EXPECT_EQ(TimeNumToStr(0, -1), "00:00:00");
  G_MatchType = 2;
  EXPECT_EQ(TimeNumToStr(kNoon + 61, 1), "06-01 12:01:01");
  G_MatchType = 1;
  const std::pair<int64_t, const char*> durations[] = {{90061, "1天1小时1分1秒"},
                                                       {7260, "2小时1分"},
                                                       {3600, "1小时"},
                                                       {86400, "1天0秒"},
                                                       {0, "0秒"},
                                                       {-5, "0秒"},
                                                       {61, "1分1秒"},
                                                       {59, "59秒"},
                                                       {120, "2分"}};
  // Mode 0 writes a length in units and leaves out most zero units, so 7260 gives 2小时1分. A
  // negative length shows as 0秒.
  for (auto [t, text] : durations) EXPECT_EQ(TimeNumToStr(t, 0), text) << t;
  const std::pair<int64_t, const char*> clocks[] = {{0, "00:00:00"},  {-3, "00:00:00"},   {59, "00:00:59"},
                                                    {61, "00:01:01"}, {3600, "01:00:00"}, {360000, "100:00:00"}};
  // StrDuration does not wrap at a day: 360000 seconds reads as 100 hours, and negative values
  // read as zero.
  for (auto [t, text] : clocks) EXPECT_EQ(StrDuration(t), text) << t;
  EXPECT_EQ(ServerDateTimeText(kNoon), "2026-06-01 12:00:00");
}

TEST(MatchText, NumbersFromTextsAndTags) {
  // Leading spaces are skipped and the number at the front is read. Text that does not open with a
  // number gives 0.
  EXPECT_EQ(LeadingNumber("  12.5abc"), 12.5);
  EXPECT_EQ(LeadingNumber("-3"), -3);
  EXPECT_EQ(LeadingNumber("x3"), 0);
  EXPECT_EQ(LeadingNumber(""), 0);
  EXPECT_EQ(TagNumber("17"), std::optional<int16_t>(17));
  EXPECT_EQ(TagNumber(" -2 "), std::optional<int16_t>(-2));
  // TagNumber takes only a whole int16 integer, with spaces allowed around it. 32768 is one past
  // the range, and fractions or trailing letters are refused.
  for (const char* bad : {"", "abc", "1a", "32768", "99999999", "-", "1.5"})
    EXPECT_EQ(TagNumber(bad), std::nullopt) << bad;
  EXPECT_EQ(TagValue("abc"), 0);
  // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. A value
  // outside int32, such as 3e10, gives no result.
  EXPECT_EQ(RoundEven32(2.5), std::optional<int32_t>(2));
  EXPECT_EQ(RoundEven32(3.5), std::optional<int32_t>(4));
  EXPECT_EQ(RoundEven32(-2.5), std::optional<int32_t>(-2));
  EXPECT_EQ(RoundEven32(3e10), std::nullopt);
  // The pattern is matched regardless of case, so both %D and %d are replaced.
  EXPECT_EQ(ReplaceNoCase("a%D b%d", "%d", "7"), "a7 b7");
}
