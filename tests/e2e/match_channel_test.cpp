// The match channel end to end: the test game server announces the configuration file, which a
// loopback HTTP server serves, then the schedule, the sign-ups and its clock; the client fetches
// the file, paints the list, shows the match button and signs up by itself before a start.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <thread>

#include "../media/temp_dir.h"
#include "core/globals.h"
#include "e2e/server_fixture.h"
#include "gamesrv/match_frames.h"
#include "gamesrv/table_frames.h"
#include "match/match_panels_ui.h"
#include "match/match_services.h"
#include "match/match_text.h"
#include "media/res_pic.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "support/http_server.h"
#include "support/same_pixels.h"
#include "table/main_form.h"
#include "table/table_services.h"

using gamesrv::MakeFrame;
namespace gm = gamesrv::match;

namespace {

std::string Md5Sum(const std::string& path) {
  std::FILE* p = popen(("md5sum '" + path + "'").c_str(), "r");
  char buf[64] = {};
  const size_t n = p ? std::fread(buf, 1, 32, p) : 0;
  if (p) pclose(p);
  return std::string(buf, n);
}

const char* const kConfig =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><root><matchinfo n=\"1\">"
    "<m1 id=\"101\" na=\"午间快速赛\" rm=\"\" mtype=\"1\" ex=\"g:100\" ut=\"100\" utl=\"4\" des=\"四局积分\" "
    "rl=\"积分排名\" "
    "pz=\"1;g:1000|2-3;g:300\"/></matchinfo></root>";

class MatchChannelE2E : public ServerTest {
 protected:
  void SetUp() override {
    ServerTest::SetUp();
    platform::SetAppPath(dir.path());
    G_MatchType = 1;
    media::InitResIds();
    InitTableLayout();
    InitTableControls();
    std::ofstream(dir.File("probe.xml"), std::ios::binary) << kConfig;
    md5 = Md5Sum(dir.File("probe.xml"));
    http.Serve("/cfg/match.xml", kConfig, 200, "text/xml");
    LogIn();
    srv.Send(MakeFrame(CMD_LOGIN, 1, {0, 4, 0, 1}));
    Run(300);
  }
  // Virtual time for the client and the game server, real moments for the HTTP server: while a
  // fetch runs the virtual clock stands still, so a loaded machine cannot push the transfer past
  // its time limit or the checks past the answer.
  void Run(int64_t ms) {
    for (int64_t t = 0; t < ms; t += 50) {
      platform::vclock::Advance(50);
      std::this_thread::sleep_for(std::chrono::microseconds(300));
      platform::vclock::RunUntilQuiet();
      const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (MainForm().Inet1.StillExecuting() && std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        platform::vclock::RunUntilQuiet();
      }
    }
  }
  uint32_t Now() const { return uint32_t(platform::UnixTime()); }
  void Announce() {
    srv.Send(gm::Config(md5, http.Url("/cfg/match.xml")))
        .Send(gm::Schedule({{101, Now() + 600, 1800, 2}}))
        .Send(gm::SignedList({}))
        .Send(gm::ServerTime(Now()));
  }

  TempDir dir;
  testsupport::HttpServer http;
  std::string md5;
};

TEST_F(MatchChannelE2E, FetchesTheFileAndShowsTheMatchButton) {
  Announce();
  Run(3000);
  EXPECT_EQ(http.Hits("/cfg/match.xml"), 1);
  EXPECT_EQ(Md5Sum(platform::UserDataFile("match.xml")), md5);
  EXPECT_EQ(MatchEnabled, kTrue);
  EXPECT_EQ(MatchListShown, kTrue);
  MainFormWindow& w = MainForm();
  EXPECT_TRUE(w.ImgShowMatch.Visible());
  EXPECT_TRUE(w.ImgOpenMatchBtn.Visible());
  EXPECT_EQ(CurMatchShow.Num(), 1);
  EXPECT_EQ(w.match().LblMathName[0].Caption(), "Mirvo午间快速赛");
  EXPECT_EQ(w.match().LblServerTime.Caption().size(), 19u);  // the clock runs

  // Announced again (after a reconnection): the kept file is good, nothing is fetched.
  srv.Send(MakeFrame(CMD_LOGIN, 1, {0, 4, 0, 1}));
  Announce();
  Run(3000);
  EXPECT_EQ(http.Hits("/cfg/match.xml"), 1);
  EXPECT_EQ(MatchListShown, kTrue);
  EXPECT_TRUE(w.ImgShowMatch.Visible());
}

TEST_F(MatchChannelE2E, SignsUpByItselfBeforeAStart) {
  srv.Send(gm::Config(md5, http.Url("/cfg/match.xml")))
      .Send(gm::Schedule({{101, Now() + 75, 1800, 2}}))
      .Send(gm::SignedList({}))
      .Send(gm::ServerTime(Now()))
      .Send(gm::AutoSign(60));
  srv.Expect(72, {{16, 4, 101}});
  Run(12000);
  EXPECT_FALSE(srv.Done());  // 75 s ahead: outside the window for now
  Run(10000);
  ASSERT_TRUE(srv.Done()) << srv.Failure();
  int signs = 0;
  for (auto& r : srv.Received()) signs += r.bytes[3] == 72;
  EXPECT_EQ(signs, 1);
  Run(5000);
  signs = 0;
  for (auto& r : srv.Received()) signs += r.bytes[3] == 72;
  EXPECT_EQ(signs, 1);  // once
}

// The two lines of the system ticker.
std::vector<std::string> Ticker() {
  std::vector<std::string> v;
  for (int i = 0; i < 2; ++i) {
    auto& box = MainForm().Sysmsg[i];
    v.push_back(box.ListCount() ? box.List(0) : "");
  }
  return v;
}

std::vector<gm::Ranked> Entries(int first, int count, int mePlace, const std::string& me) {
  std::vector<gm::Ranked> v;
  for (int p = first; p < first + count; ++p) v.push_back({p == mePlace ? me : "P" + std::to_string(p), 2000 - 10 * p});
  return v;
}

// A whole match on virtual time against both servers: the sign-up from the detail, the start,
// the ranking asked for and received in slices, paged, its refresh lock, live scores, the result
// with its prize, the end, the next start and the champion, and the list with the finished start.
TEST_F(MatchChannelE2E, AWholeMatch) {
  const std::string me = "东风不败";
  Detail[0].username = me;
  const uint32_t start = Now() + 600;
  const std::string t0 = TimeNumToStr(start, -1);
  srv.Send(gm::Config(md5, http.Url("/cfg/match.xml")))
      .Send(gm::Schedule({{101, start, 1800, 2}}))
      .Send(gm::SignedList({}))
      .Send(gm::ServerTime(Now()));
  Run(3000);
  MainFormWindow& w = MainForm();
  MatchPanels& m = w.match();
  ASSERT_TRUE(w.ImgShowMatch.Visible());

  // Sign-up from the detail of the first row; the server accepts it.
  w.ImgShowMatch.OnMouseDown(1, 0, 5, 5);
  ASSERT_TRUE(w.Pic_matchDetail.Visible());
  ASSERT_TRUE(m.ImgSign.Visible());
  srv.Expect(72, {{16, 4, 101}});
  m.ImgSign.OnClick();
  Run(500);
  ASSERT_TRUE(srv.Done()) << srv.Failure();
  srv.Send(gm::SignUpAnswer(101, start, 1, 9, 2, "报名成功"));
  Run(1500);
  EXPECT_EQ(CurMatch[1].CPstate, 1);
  EXPECT_EQ(CurMatch[1].signCount, 9);
  EXPECT_EQ(Ticker()[1], "报名(" + t0 + ")：报名成功");
  EXPECT_TRUE(m.ImgShowSign.Visible());
  EXPECT_EQ(m.LblMathLeft[0].Caption().rfind("距离开赛时间：", 0), 0u) << m.LblMathLeft[0].Caption();

  // The start: the ranking button shows.
  srv.Send(gm::State(101, start, 1, "祝您好运"));
  Run(300);
  EXPECT_EQ(Ticker(), (std::vector<std::string>{t0 + "比赛开始了！", "祝您好运"}));
  ASSERT_TRUE(w.ImgShowSort.Visible());

  // The ranking button asks for the ranking: command 79, byte for byte.
  srv.Expect(79);
  w.ImgShowSort.OnMouseDown(1, 0, 5, 5);
  Run(300);
  ASSERT_TRUE(srv.Done()) << srv.Failure();
  EXPECT_TRUE(w.Pic_sortDetail.Visible());
  EXPECT_FALSE(w.Pic_matchDetail.Visible());
  Frame want{};
  want[3] = 79;
  want[16] = 101;
  want[260] = g_session_token[0];
  want[261] = g_session_token[1];
  const auto& got = srv.Received().back().bytes;
  EXPECT_TRUE(std::equal(want.begin(), want.end(), got.begin(), got.end()));

  // Three slices: page 1 after the first two, 1/2; the third keeps the page.
  srv.Send(gm::Ranking(101, start, 1, Entries(1, 6, 8, me)));
  srv.Send(gm::Ranking(101, start, 7, Entries(7, 6, 8, me)));
  srv.Send(gm::Ranking(101, start, 13, Entries(13, 6, 8, me)));
  Run(500);
  EXPECT_EQ(m.LblshowPage[1].Caption(), "1/2");
  EXPECT_TRUE(m.ImgDownpage[1].Visible());
  EXPECT_EQ(CurMatch[1].myPlace, 8);
  EXPECT_EQ(m.LblSortInfo[0].Caption(), "8/9");
  EXPECT_EQ(m.LblSortInfo[2].Caption(), "70");
  m.ImgDownpage[1].OnClick();
  EXPECT_EQ(m.LblshowPage[1].Caption(), "2/2");
  EXPECT_EQ(w.Pic_sortDetail.Printed().back().text, std::to_string(2000 - 180));
  m.ImgUppage[1].OnClick();
  EXPECT_EQ(m.LblshowPage[1].Caption(), "1/2");

  // The refresh stays locked 15500 ms after the request.
  EXPECT_FALSE(m.ImgRefresh.Enabled());
  Run(14500);
  EXPECT_FALSE(m.ImgRefresh.Enabled());
  Run(1500);
  EXPECT_TRUE(m.ImgRefresh.Enabled());

  // Live score, then the result with its prize (place 2 of "2-3": 300 coins).
  srv.Send(gm::Score(101, start, 5, 1950));
  Run(300);
  EXPECT_EQ(m.LblSortInfo[0].Caption(), "5/9");
  srv.Send(gm::Result(101, start, 2, 1990));
  Run(300);
  EXPECT_EQ(Ticker(), (std::vector<std::string>{"恭喜您在" + t0 + "开始的比赛中取得第2名!", "获得300金币!"}));
  EXPECT_FALSE(m.ImgRefresh.Visible());

  // The end with its results kept, the next start, the champion.
  const uint32_t next = start + 3600;
  srv.Send(gm::State(101, start, 2, "比赛结束"));
  srv.Send(gm::NextStart(101, next, 1800));
  srv.Send(gm::Champion(101, start, "九筒王", "10000金币"));
  Run(500);
  EXPECT_EQ(CurMatch[1].lastPlayedTime, t0);
  EXPECT_EQ(CurMatch[1].StratTime, TimeNumToStr(next, -1));
  EXPECT_EQ(Ticker(), (std::vector<std::string>{"冠军奖励：10000金币", "下一场比赛开始接受报名!"}));
  const auto strip = w.moveWord1.QueuedTexts();
  ASSERT_GE(strip.size(), 2u);
  EXPECT_EQ(strip[strip.size() - 2], t0 + "的比赛已经结束，玩家九筒王夺得了冠军，获得了10000金币奖励！");
  EXPECT_EQ(strip.back(), TimeNumToStr(next, -1) + "的比赛开始接受报名，请大家点击左上按钮参与报名！");

  // The list: the next start, then the finished one; its overlay tells the place and prize.
  w.ImgShowMatch.OnMouseDown(1, 0, 5, 5);
  ASSERT_TRUE(w.Pic_matchDetail.Visible());
  ASSERT_EQ(CurMatchShow.Num(), 2);
  EXPECT_EQ(m.LblMathLeft[1].Caption(), "已结束");
  m.LblMathStart.OnClick(1);
  EXPECT_TRUE(m.LMatchShow.Visible());
  EXPECT_EQ(m.LblInfoLMatch[3].Caption(), "第2名");
  EXPECT_EQ(m.LblInfoLMatch[4].Caption(), "300金币");
  EXPECT_EQ(m.LblInfoLMatch[5].Caption(), "九筒王");
}

// A table of a match room: the lobby names the room's match, whose definition (type 2) comes with
// the configuration file. Until then the room is laid out as an ordinary one; then it takes the
// match room's table, the information panel in place of the prize area and the seats' match
// labels; the schedule's starts carry their date and the messages find them; the match table's
// roster puts each player's score and place on its seat once the seats are named, and
// stops the keep-alive; the broadcast values are not asked for.
TEST_F(MatchChannelE2E, AMatchRoomTakesItsLayoutOnceItsMatchIsKnown) {
  std::string room = kConfig;
  room.replace(room.find("mtype=\"1\""), 9, "mtype=\"2\"");
  std::ofstream(dir.File("probe.xml"), std::ios::binary | std::ios::trunc) << room;
  const std::string roomMd5 = Md5Sum(dir.File("probe.xml"));
  http.Serve("/cfg/room.xml", room, 200, "text/xml");
  G_MatchID = 101;
  G_MatchType = GetMatchType(G_MatchID);
  ShowMainFormByMatchType();
  MainFormWindow& w = MainForm();
  ASSERT_EQ(G_MatchType, 1);
  ASSERT_TRUE(w.rewards.Pic_prize.Visible());
  ASSERT_FALSE(w.pic_matchinfo.Visible());

  const uint32_t start = Now() + 600;
  srv.Send(gm::Config(roomMd5, http.Url("/cfg/room.xml")))
      .Send(gm::Schedule({{101, start, 1800, 2}}))
      .Send(gm::SignedList({}))
      .Send(gm::ServerTime(Now()));
  Run(3000);
  ASSERT_EQ(MatchEnabled, kTrue);
  EXPECT_EQ(G_MatchType, 2);
  EXPECT_TRUE(SamePixels(w.Pic1.GetPicture(), media::GetResPic(777, "GIF")));
  EXPECT_FALSE(w.rewards.Pic_prize.Visible());
  EXPECT_TRUE(w.pic_matchinfo.Visible());
  EXPECT_EQ(w.pic_matchinfo.Left(), 105);
  EXPECT_EQ(w.pic_matchinfo.Top(), 654);
  EXPECT_EQ(w.lbl_matchinfo[0].Caption(), "Mirvo午间快速赛");
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(w.lbl_score[i].Visible()) << i;
    EXPECT_TRUE(w.lbl_sort[i].Visible()) << i;
    EXPECT_FALSE(w.Cash[i].Visible()) << i;
    EXPECT_FALSE(w.Level[i].Visible()) << i;
  }
  // Starts carry their date in a match room, and the messages find them by it.
  ASSERT_EQ(CurMatch.Num(), 1);
  EXPECT_EQ(CurMatch[1].StratTime, TimeNumToStr(start, -1));
  EXPECT_EQ(CurMatch[1].StratTime.size(), 14u);
  srv.Send(gm::State(101, start, 1, "开赛"));
  Run(300);
  EXPECT_EQ(CurMatch[1].CMstate, 1);

  // The roster of the match table, then its seats named again.
  Net().TimerKeepAlive.SetEnabled(true);
  srv.Send(gm::MatchTable(300, {{"alice", 120, 2}, {"bob", 150, 1}, {"carol", 90, 3}, {"dave", 60, 4}}));
  Run(300);
  EXPECT_EQ(w.lbl_matchinfo[2].Caption(), "300");
  EXPECT_FALSE(Net().TimerKeepAlive.Enabled());
  const char* const accounts[4] = {"alice", "bob", "carol", "dave"};
  for (int s = 0; s < 4; ++s) srv.Send(gamesrv::frames::SeatName(s, accounts[s]));
  Run(300);
  const std::map<std::string, std::pair<std::string, std::string>> shown = {{"alice", {"120分", "第2名"}},
                                                                            {"bob", {"150分", "第1名"}},
                                                                            {"carol", {"90分", "第3名"}},
                                                                            {"dave", {"60分", "第4名"}}};
  for (int r = 0; r < 4; ++r) {
    ASSERT_EQ(shown.count(custom[size_t(r)].name), 1u) << r;
    const auto& want = shown.at(custom[size_t(r)].name);
    EXPECT_EQ(w.lbl_score[r].Caption(), want.first) << r;
    EXPECT_EQ(w.lbl_sort[r].Caption(), want.second) << r;
  }

  // The owned goods come; in a match room the broadcast values are not asked for.
  srv.Send(gm::GoodsList({{3, 5}}));
  Run(300);
  for (auto& r : srv.Received()) EXPECT_NE(r.bytes[3], 95);
}

}  // namespace
