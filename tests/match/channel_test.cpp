// The match channel's gates and the schedule messages (82, 74, 83, 81) as frames through the
// dispatcher: what each does to the scheduled matches, the buttons and the list, and the frames
// it drops.
#include <gtest/gtest.h>

#include "match/match_channel.h"
#include "match_fixture.h"
#include "platform/clock.h"
#include "support/frame_drops.h"

using namespace matchtest;

namespace {

class Channel : public PanelTest {
 protected:
  // Both buttons and the fold button on the screen, as after a list paint.
  void ButtonsShown() {
    W().ImgShowMatch.SetVisible(true);
    W().ImgShowMatch.SetEnabled(true);
    W().ImgShowSort.SetVisible(true);
    W().ImgShowSort.SetEnabled(true);
    W().ImgOpenMatchBtn.SetVisible(true);
    W().ImgOpenMatchBtn.SetEnabled(true);
  }
  bool ButtonsOff() {
    return !W().ImgShowMatch.Visible() && !W().ImgShowMatch.Enabled() && !W().ImgShowSort.Visible() &&
           !W().ImgShowSort.Enabled() && !W().ImgOpenMatchBtn.Visible() && !W().ImgOpenMatchBtn.Enabled();
  }
};

// 82 with records {id, start (-1: none), duration, multiplier}.
struct Rec82 {
  int32_t id;
  int64_t start;
  int32_t duration;
  uint16_t multiple;
};
Frame List82(const std::vector<Rec82>& recs, int n = -1) {
  FrameWriter w = ChannelFrame(82);
  w.u8(16, uint8_t(n < 0 ? int(recs.size()) : n));
  for (size_t i = 0; i < recs.size(); ++i) {
    const size_t at = 17 + 14 * i;
    w.i32le(at, recs[i].id).u32le(at + 4, recs[i].start < 0 ? 0xFFFFFFFFu : uint32_t(recs[i].start));
    w.i32le(at + 8, recs[i].duration).u16le(at + 12, recs[i].multiple);
  }
  return w.frame();
}
// 74 with records {id, start, state}.
struct Rec74 {
  int32_t id;
  int64_t start;
  uint8_t state;
};
Frame Signed74(const std::vector<Rec74>& recs, int n = -1) {
  FrameWriter w = ChannelFrame(74);
  w.u8(16, uint8_t(n < 0 ? int(recs.size()) : n));
  for (size_t i = 0; i < recs.size(); ++i) {
    const size_t at = 17 + 9 * i;
    w.i32le(at, recs[i].id).u32le(at + 4, uint32_t(recs[i].start)).u8(at + 8, recs[i].state);
  }
  return w.frame();
}
Frame Next83(int32_t id, int64_t next, int32_t duration) {
  FrameWriter w = ChannelFrame(83);
  w.i32le(16, id).u32le(20, next < 0 ? 0xFFFFFFFFu : uint32_t(next)).i32le(24, duration);
  return w.frame();
}

}  // namespace

TEST_F(Channel, GateTable) {
  SetDefinitions({Definition(7, "A")});
  struct Case {
    int cmd;
    bool enabled, listShown, downloading;
    bool switchedOff;
  };
  const Case cases[] = {// Gate A closed: 72 and 73 switch the feature off (all three flags), also while downloading.
                        {72, false, false, false, true},
                        {73, true, false, false, true},
                        {72, false, true, true, true},
                        {72, true, true, false, false},
                        // Gate B closed: 82 and 83 switch off; 74, 75, 77, 78, 79 and 81 are ignored.
                        {82, false, true, false, true},
                        {83, false, true, false, true},
                        {74, false, true, false, false},
                        {75, false, true, false, false},
                        {77, false, true, false, false},
                        {78, false, true, false, false},
                        {79, false, true, false, false},
                        {81, false, true, false, false},
                        // Gate B open through the download alone.
                        {83, false, false, true, false},
                        {81, false, false, true, false},
                        // Commands outside the table change nothing.
                        {76, false, true, true, false},
                        {84, false, true, true, false},
                        {96, false, true, true, false},
                        {99, false, true, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "command " << c.cmd);
    MatchConfigUrl = "http://h/m.xml";
    Md5_Server = "x";
    MatchEnabled = c.enabled ? kTrue : kFalse;
    MatchListShown = c.listShown ? kTrue : kFalse;
    MatchConfigDownloading = c.downloading ? kTrue : kFalse;
    SetSchedule({Scheduled(7, kNoon)});
    ServerTime = 0;
    ButtonsShown();
    FrameWriter w = ChannelFrame(c.cmd);
    w.u8(16, 1).i32le(17, 7).u32le(21, uint32_t(kNoon));  // a record for 74 and 82
    if (c.cmd == 81 || c.cmd == 83) w.i32le(16, c.cmd == 81 ? int32_t(kNoon) : 7);
    Deliver(w.frame());
    EXPECT_EQ(ButtonsOff(), c.switchedOff);
    if (c.switchedOff) {
      EXPECT_EQ(MatchEnabled, kFalse);
      EXPECT_EQ(MatchListShown, kFalse);
      EXPECT_EQ(MatchConfigDownloading, kFalse);
    } else {
      EXPECT_EQ(MatchListShown, c.listShown ? kTrue : kFalse);
      EXPECT_EQ(MatchConfigDownloading, c.downloading ? kTrue : kFalse);
    }
    const bool gateB = c.enabled || c.downloading;
    if (c.cmd == 81) {
      EXPECT_EQ(ServerTime, gateB ? kNoon : 0);
    }
    if (c.cmd == 74) {
      EXPECT_EQ(MatchSessionsReceived, gateB ? kTrue : kFalse);
    }
  }
}

TEST_F(Channel, ScheduleListReplacesTheRows) {
  FeatureOn();
  SetSchedule({Scheduled(1, kNoon)});
  CurMatch[1].CPstate = 1;
  Deliver(List82({{300, kNoon + 600, 1800, 0x012C}, {301, -1, 600, 0}, {302, kNoon, 90061, 32767}}));
  ASSERT_EQ(CurMatch.Num(), 3);
  EXPECT_EQ(CurMatch[1].CId, 300);
  EXPECT_EQ(CurMatch[1].StratTime, "12:10:00");
  EXPECT_EQ(CurMatch[1].startUnix, kNoon + 600);
  EXPECT_EQ(CurMatch[1].durationText, "30分");
  EXPECT_EQ(CurMatch[1].prizeMultiple, 300);
  EXPECT_EQ(CurMatch[1].CPstate, 0);
  EXPECT_EQ(CurMatch[1].matchIndex, 0);
  EXPECT_EQ(CurMatch[1].ranking.size(), 1u);
  EXPECT_EQ(CurMatch[1].lastPrizeTable.size(), 1u);
  EXPECT_EQ(CurMatch[2].StratTime, "");  // FF FF FF FF: no current start
  EXPECT_EQ(CurMatch[3].durationText, "1天1小时1分1秒");
  EXPECT_EQ(CurMatch[3].prizeMultiple, 32767);
  EXPECT_EQ(CurMatchShow.Num(), 0);  // shown by the next list paint only

  // More records than the frame holds: only the 17 inside it.
  std::vector<Rec82> many;
  for (int i = 0; i < 17; ++i) many.push_back({1000 + i, kNoon, 60, 1});
  Deliver(List82(many, 200));
  EXPECT_EQ(CurMatch.Num(), 17);
  EXPECT_EQ(CurMatch[17].CId, 1016);

  // No records: the feature goes off.
  Deliver(List82({}));
  EXPECT_EQ(MatchEnabled, kFalse);
  EXPECT_EQ(MatchListShown, kFalse);
  EXPECT_EQ(CurMatch.Num(), 17);  // the rows stay
}

TEST_F(Channel, FieldsWithoutMeaningDropTheFrame) {
  FeatureOn();
  SetSchedule({Scheduled(5, kNoon)});
  ExpectFrameDrops drops;
  Deliver(List82({{300, kNoon, 60, 1}, {-5, kNoon, 60, 1}}));        // an id with its top bit
  Deliver(List82({{300, kNoon, -1, 1}}));                            // a duration with its top bit
  Deliver(List82({{300, kNoon, 60, 0x8000}}));                       // a multiplier above 32767
  Deliver(Signed74({{5, kNoon, 0}, {6, int64_t(0x80000000u), 0}}));  // a signed-up start with its top bit
  Deliver(Next83(5, kNoon, -3));
  FrameWriter t = ChannelFrame(81);
  t.u32le(16, 0x80000001u);
  Deliver(t.frame());
  EXPECT_EQ(drops.Count(), 6);
  // Nothing of any of them was applied.
  ASSERT_EQ(CurMatch.Num(), 1);
  EXPECT_EQ(CurMatch[1].CId, 5);
  EXPECT_EQ(CurMatch[1].CPstate, 0);
  EXPECT_EQ(CurMatch[1].NextTime, "");
  EXPECT_EQ(MatchSessionsReceived, kFalse);
  EXPECT_EQ(ServerTime, 0);
  EXPECT_EQ(MatchEnabled, kTrue);
}

TEST_F(Channel, SignedListMarksRowsAndPaintsOnceParsed) {
  FeatureOn();
  MatchListShown = kFalse;
  SetDefinitions({Definition(1, "A"), Definition(2, "B"), Definition(3, "C")});
  SetSchedule({Scheduled(1, kNoon + 3600), Scheduled(2, kNoon), Scheduled(3, -1)});
  // Row 1's listed start is later than the signed one; row 2's is earlier; row 3 has none.
  Deliver(Signed74({{1, kNoon + 600, 0}, {2, kNoon + 600, 2}, {3, kNoon + 60, 0}, {99, kNoon, 0}}));
  EXPECT_EQ(MatchSessionsReceived, kTrue);
  EXPECT_EQ(CurMatch[1].StratTime, "12:10:00");
  EXPECT_EQ(CurMatch[1].NextTime, "13:00:00");
  EXPECT_EQ(CurMatch[1].nextUnix, kNoon + 3600);
  EXPECT_EQ(CurMatch[1].nextDurationSec, 1800);
  EXPECT_EQ(CurMatch[2].StratTime, "12:00:00");
  EXPECT_EQ(CurMatch[2].NextTime, "12:10:00");
  EXPECT_EQ(CurMatch[3].StratTime, "12:01:00");
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(CurMatch[i].CPstate, 1);
    EXPECT_TRUE(CurMatch[i].signPending);
  }
  EXPECT_EQ(CurMatch[1].CMstate, 0);
  EXPECT_EQ(CurMatch[2].CMstate, 1);
  // The running start shows the ranking button for its match.
  EXPECT_TRUE(W().ImgShowSort.Visible());
  EXPECT_EQ(M().ListSort.Tag, "2");
  // The list is painted: match and fold buttons shown.
  EXPECT_EQ(MatchListShown, kTrue);
  EXPECT_TRUE(W().ImgShowMatch.Visible());
  EXPECT_TRUE(W().ImgShowMatch.Enabled());
  EXPECT_TRUE(W().ImgOpenMatchBtn.Visible());
  EXPECT_EQ(W().ImgOpenMatchBtn.Tag, "0");
  EXPECT_EQ(CurMatchShow.Num(), 3);
  EXPECT_EQ(W().Pic_matchDetail.Tag, "1");

  // A second running start does not take the ranking button while it is shown.
  Deliver(Signed74({{3, kNoon + 60, 2}}));
  EXPECT_EQ(M().ListSort.Tag, "2");
}

TEST_F(Channel, SignedListWaitsForTheFileAndItsFailure) {
  FeatureOn();
  MatchListShown = kFalse;
  MatchConfigDownloading = kTrue;
  SetDefinitions({Definition(1, "A")});
  SetSchedule({Scheduled(1, kNoon)});
  Deliver(Signed74({}));
  EXPECT_EQ(MatchSessionsReceived, kTrue);
  EXPECT_EQ(MatchListShown, kFalse);  // the end of the download paints it
  EXPECT_FALSE(W().ImgShowMatch.Visible());

  // Parsed, but the scheduled match has no definition: the paint fails and the feature is off.
  MatchConfigDownloading = kFalse;
  SetSchedule({Scheduled(9, kNoon)});
  Deliver(Signed74({}));
  EXPECT_EQ(MatchEnabled, kFalse);
  EXPECT_EQ(MatchListShown, kFalse);

  // Without an announced file: switched off.
  FeatureOn();
  Md5_Server.clear();
  W().ImgShowMatch.SetVisible(true);
  Deliver(Signed74({}));
  EXPECT_FALSE(W().ImgShowMatch.Visible());
  EXPECT_EQ(MatchEnabled, kFalse);
}

TEST_F(Channel, NextStartTable) {
  SetDefinitions({Definition(1, "A", {{"第1名", "翡翠奖励×2", "2"}})});
  struct Case {
    int16_t lastState;
    int64_t next;
    const char* start;
    const char* nextText;
  };
  const Case cases[] = {{1, kNoon + 3600, "12:00:00", "13:00:00"},  // a start is running: only the next
                        {0, kNoon + 3600, "13:00:00", ""},          // the next start is current at once
                        {2, kNoon + 3600, "13:00:00", ""},
                        {0, -1, "", ""}};  // no next start: none current
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastState);
    FeatureOn();
    MatchSession s = Scheduled(1, kNoon);
    s.matchIndex = 1;
    s.prizeMultiple = 3;
    s.CPstate = 1;
    s.signCount = 9;
    s.signPending = true;
    SetSchedule({s});
    MatchLastState = c.lastState;
    Deliver(Next83(1, c.next, 600));
    const MatchSession& r = CurMatch[1];
    EXPECT_EQ(r.StratTime, c.start);
    EXPECT_EQ(r.NextTime, c.nextText);
    EXPECT_EQ(MatchLastState, 0);
    if (c.lastState == 1) {
      EXPECT_EQ(r.nextDurationSec, 600);
      EXPECT_EQ(r.NextStrDuration, "10分");
      EXPECT_EQ(r.CPstate, 1);
      EXPECT_EQ(r.signCount, 9);
    } else {
      EXPECT_EQ(r.durationSec, 600);
      EXPECT_EQ(r.CPstate, 0);
      EXPECT_EQ(r.signCount, 0);
      EXPECT_FALSE(r.signPending);
      EXPECT_EQ(r.prizeTable[0].reward, "6个翡翠");  // the row's own multiplier
    }
  }
  Deliver(Next83(77, kNoon, 60));  // no such row: nothing
  EXPECT_EQ(CurMatch[1].CId, 1);
}

TEST_F(Channel, ServerTimeAnswer) {
  FeatureOn();
  TimeRequestPending = true;
  FrameWriter w = ChannelFrame(81);
  w.i32le(16, int32_t(kNoon));
  Deliver(w.frame());
  EXPECT_EQ(ServerTime, kNoon);
  EXPECT_FALSE(TimeRequestPending);
  EXPECT_TRUE(TimeSynced);
  EXPECT_TRUE(ClockFresh);
  EXPECT_EQ(TimeSyncTick, platform::TickCount());
}

// With the panel open, a change of a scheduled match repaints the page and shows the detail
// again: the same row when it belongs to that match, nothing when it shows another still listed,
// the page's first row when the row is gone.
TEST_F(Channel, RefreshFindsTheDetailAgain) {
  FeatureOn();
  SetDefinitions({Definition(1, "A"), Definition(2, "B")});
  SetSchedule({Scheduled(1, kNoon), Scheduled(2, kNoon + 60)});
  for (int i = 1; i <= 2; ++i) CurMatch[i].matchIndex = int16_t(i);
  splitMatchInfo();
  int16_t page = 1;
  InitCurMatchShow(page);
  W().Pic_matchDetail.SetVisible(true);
  ShowMatchDetail(2);
  MatchLastState = 1;
  Deliver(Next83(2, kNoon + 7200, 60));
  EXPECT_EQ(M().LblShowName.Caption(), "MirvoB");
  MatchLastState = 1;
  Deliver(Next83(1, kNoon + 7200, 60));  // another match: the detail half stays empty
  EXPECT_EQ(M().LblShowName.Caption(), "");
  ShowMatchDetail(2);
  MatchLastState = 0;
  Deliver(Next83(2, kNoon + 7200, 60));  // B's start moved: the page's first row
  EXPECT_EQ(M().LblShowName.Caption(), "MirvoA");
}

TEST(ChannelText, LeadBytesAtTheEndsAreDropped) {
  struct Case {
    std::vector<uint8_t> bytes;
    size_t last;  // offset of the field's last byte, from 16
    const char* text;
  };
  const Case cases[] = {
      {{'a', 'b', 0, 'c'}, 10, "ab"},    {{'a', 0xC4, 0xE3, 'b'}, 10, "a你b"},
      {{'a', 0xC4, 0x00, 'b'}, 10, "a"},  // a lead byte followed by zero ends the text
      {{'a', 'b', 0xC4, 0xE3}, 2, "ab"},  // a lead byte in the field's last byte is dropped
      {{'a', 'b', 'c', 'd'}, 1, "ab"},
  };
  for (const Case& c : cases) {
    FrameWriter w;
    w.bytes(16, c.bytes);
    const Frame f = w.frame();
    EXPECT_EQ(ChannelText(FrameReader(f), 16, 16 + c.last), c.text);
  }
}
