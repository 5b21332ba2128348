// The match panels against the test game server over a real loopback socket: the sign-up
// button's frame and the match table's roster.
#include <gtest/gtest.h>

#include "core/globals.h"
#include "e2e/server_fixture.h"
#include "gamesrv/game_server.h"
#include "match/match_panels_ui.h"
#include "match/match_records.h"
#include "match/match_text.h"
#include "media/res_pic.h"
#include "platform/clock.h"
#include "support/frame_drops.h"
#include "table/main_form.h"
#include "table/table_services.h"
#include "wire/commands.h"

using gamesrv::MakeFrame;
using platform::vclock::Advance;

namespace {

class MatchWire : public ServerTest {
 protected:
  void SetUp() override {
    ServerTest::SetUp();
    G_MatchType = 1;
    media::InitResIds();
    InitTableLayout();
    InitTableControls();
    initMatchUI();
    LogIn();
    Frame reply = MakeFrame(CMD_LOGIN, 1, {0, 4, 0, 1});
    reply[260] = 0x5A;
    reply[261] = 0xA5;
    srv.Send(reply);  // admits the client and gives it the token
    Advance(300);
    ASSERT_EQ(g_session_token, (std::array<uint8_t, 2>{0x5A, 0xA5}));
  }
  std::vector<gamesrv::ReceivedFrame> Of(int cmd) const {
    std::vector<gamesrv::ReceivedFrame> out;
    for (auto& r : srv.Received())
      if (r.bytes[3] == cmd) out.push_back(r);
    return out;
  }
};

// Definitions and a schedule as the match channel leaves them: match 300's row comes after
// another match's current and last-start rows, so its list index (3) is not its schedule index.
void FillSchedule() {
  const int64_t noon = 1780315200;
  MatchInfo a, b;
  a.MId = 7;
  a.MName = "甲级赛";
  b.MId = 8;
  b.MName = "乙级赛";
  a.prizeTable = b.prizeTable = {{"第1名", "500金币", ""}};
  AllMatch.Clear();
  AllMatch.Append(a);
  AllMatch.Append(b);
  MatchSession first, second;
  first.CId = 12;
  first.StratTime = TimeNumToStr(noon, -1);
  first.LStratTime = TimeNumToStr(noon - 3600, -1);
  first.CLastFlg = kTrue;
  first.matchIndex = 1;
  second.CId = 300;
  second.StratTime = TimeNumToStr(noon + 600, -1);
  second.matchIndex = 2;
  CurMatch.Clear();
  CurMatch.Append(first);
  CurMatch.Append(second);
  splitMatchInfo();
}

TEST_F(MatchWire, SignUpClickReachesTheServerByteForByte) {
  FillSchedule();
  ShowMatchDetail(3);
  ASSERT_EQ(MainForm().match().LblShowName.Caption(), "Mirvo乙级赛");
  srv.Expect(72);
  MainForm().match().ImgSign.OnClick();
  for (int i = 0; i < 20 && !srv.Done(); ++i) Advance(50);
  ASSERT_TRUE(srv.Done()) << srv.Failure();
  auto signs = Of(72);
  ASSERT_EQ(signs.size(), 1u);
  Frame want{};
  want[3] = 72;
  want[16] = 0x2C;
  want[17] = 0x01;
  want[260] = 0x5A;
  want[261] = 0xA5;
  EXPECT_EQ(signs[0].bytes, want);
}

TEST_F(MatchWire, MatchTableRosterRestartsTheSeating) {
  g_seat_count = 3;
  custom[1].seat = 2;
  g_seat_names[2] = "bob";
  Frame roster = MakeFrame(CMD_MATCH_TABLE);
  roster[16] = 0x2C;  // id 300
  roster[17] = 0x01;
  srv.Send(roster);
  Advance(300);
  EXPECT_EQ(MainForm().lbl_matchinfo[2].Caption(), "300");
  EXPECT_EQ(g_seat_count, 0);
  EXPECT_EQ(custom[1].seat, 0);
  EXPECT_EQ(g_seat_names[2], "");

  // An id or a count out of range: the frame is dropped, nothing changes.
  g_seat_count = 2;
  Frame badId = MakeFrame(CMD_MATCH_TABLE);
  badId[16] = 0x41;
  badId[17] = 0x9C;  // 40001
  Frame badCount = MakeFrame(CMD_MATCH_TABLE);
  badCount[16] = 5;
  badCount[24] = 5;
  ExpectFrameDrops drops;
  srv.Send(badId).Send(badCount);
  Advance(300);
  ASSERT_EQ(drops.Count(), 2);
  EXPECT_EQ(drops.Drops()[0].cmd, CMD_MATCH_TABLE);
  EXPECT_EQ(MainForm().lbl_matchinfo[2].Caption(), "300");
  EXPECT_EQ(g_seat_count, 2);
}

}  // namespace
