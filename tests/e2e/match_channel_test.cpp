// The match channel end to end: the test game server announces the configuration file, which a
// loopback HTTP server serves, then the schedule, the sign-ups and its clock; the client fetches
// the file, paints the list, shows the match button and signs up by itself before a start.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "../media/temp_dir.h"
#include "core/globals.h"
#include "e2e/server_fixture.h"
#include "gamesrv/match_frames.h"
#include "match/match_panels_ui.h"
#include "media/res_pic.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "support/http_server.h"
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
    "<m1 id=\"101\" na=\"午间快速赛\" rm=\"\" mtype=\"1\" ex=\"g:100\" ut=\"100\" utl=\"4\" des=\"四局积分\" rl=\"积分排名\" "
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
  // Virtual time for the client and the game server, real moments for the HTTP server.
  void Run(int64_t ms) {
    for (int64_t t = 0; t < ms; t += 50) {
      platform::vclock::Advance(50);
      std::this_thread::sleep_for(std::chrono::microseconds(300));
      platform::vclock::RunUntilQuiet();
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
  EXPECT_EQ(Md5Sum(dir.File("match.xml")), md5);
  EXPECT_EQ(MatchEnabled, kTrue);
  EXPECT_EQ(MatchListShown, kTrue);
  MainFormWindow& w = MainForm();
  EXPECT_TRUE(w.ImgShowMatch.Visible());
  EXPECT_TRUE(w.ImgOpenMatchBtn.Visible());
  EXPECT_EQ(CurMatchShow.Num(), 1);
  EXPECT_EQ(w.match.LblMathName[0].Caption(), "Mirvo午间快速赛");
  EXPECT_EQ(w.match.LblServerTime.Caption().size(), 19u);  // the clock runs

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

}  // namespace
