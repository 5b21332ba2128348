// The two web boxes end to end: the login reply's address from the test game server opens the
// advertising box, which the loopback HTTP server answers with a page, a 404, a closed port or
// silence; the seat-change box loads the address & ".gamead". Real web engine, offscreen.
#include <gtest/gtest.h>
#include <signal.h>

#include <QApplication>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <string>
#include <vector>

#include "e2e/hand_fixture.h"
#include "frame/table_dialogs.h"
#include "gamesrv/table_frames.h"
#include "platform/web_browser.h"
#include "support/http_server.h"
#include "support/pump.h"
#include "table/main_form.h"

namespace fr = gamesrv::frames;
using testsupport::HttpServer;

namespace {

constexpr int kPageWaitMs = 30000;  // real time a page load may take on a busy machine

class WebBoxes : public ServerTest {
 protected:
  void SetUp() override {
    ServerTest::SetUp();
    handtable::LayOut();
    InstallDialogEvents();
    LogIn();
    http.Serve("/ad", std::string("<html><body style='background:#fc0'>广告</body></html>"));
    http.Serve("/ad.gamead", std::string("<html><body style='background:#0cf'>换座</body></html>"));
    // Bird moved away from where the layout put the box, so that a completed page shows by the
    // box's move onto it.
    MainForm().Bird.Move(500, 400);
  }
  void TearDown() override {
    laidtable::TearDown();
    ServerTest::TearDown();
  }
  void LoginWith(const std::string& url) {
    Frame f = fr::LoginReply(8, 0);
    for (size_t i = 0; i < url.size() && i < 100; ++i) f[16 + i] = uint8_t(url[i]);
    srv.SendNow({f.begin(), f.end()});
    platform::vclock::Advance(300);
  }
  bool AtBird() {
    auto& w = MainForm();
    return w.WebBrowser1.Visible() && w.WebBrowser1.Left() == w.Bird.Left() + 2 &&
           w.WebBrowser1.Top() == w.Bird.Top() + 2;
  }

  // The process of the page of the one box that has navigated (0 while it has none).
  static qint64 PageProcess() {
    for (QWidget* w : QApplication::allWidgets())
      if (auto* v = qobject_cast<QWebEngineView*>(w)) return v->page()->renderProcessPid();
    return 0;
  }

  HttpServer http;
};

TEST_F(WebBoxes, TheAdvertisingPageShowsOverBirdOnceLoaded) {
  const std::string url = http.Url("/ad");
  LoginWith(url);
  auto& box = MainForm().WebBrowser1;
  EXPECT_EQ(g_web_url, url);
  EXPECT_EQ(g_web_url2, url + ".gamead");
  EXPECT_TRUE(box.Visible());
  EXPECT_TRUE(box.EngineCreated());
  ASSERT_TRUE(PumpUntil([&] { return AtBird(); }, kPageWaitMs));
  EXPECT_EQ(http.Hits("/ad"), 1);
  EXPECT_EQ(g_web_closed, kFalse);
}

TEST_F(WebBoxes, AFailedPageClosesTheFirstBoxForGood) {
  struct Case {
    const char* name;
    std::string url;
  } cases[] = {{"404", http.Url("/missing")},
               {"closed port", "http://127.0.0.1:" + std::to_string(HttpServer::ClosedPort()) + "/ad"}};
  for (const auto& c : cases) {
    g_web_closed = kFalse;
    LoginWith(c.url);
    auto& box = MainForm().WebBrowser1;
    ASSERT_TRUE(PumpUntil([&] { return g_web_closed != 0; }, kPageWaitMs)) << c.name;
    EXPECT_FALSE(box.Visible()) << c.name;
    // A page completed later (a good address this time) does not bring it back.
    box.Navigate(http.Url("/ad"));
    PumpUntil([&] { return false; }, 1500);
    EXPECT_FALSE(box.Visible()) << c.name;
  }
}

// Nothing of a page's process can end the program: killed after its page completed, it leaves the
// box where it was, empty; killed while a page loads, the load fails as any other; the next page
// starts a new process.
TEST_F(WebBoxes, APageWhoseProcessIsKilledLeavesTheTableAndTheNextPageLoads) {
  auto& box = MainForm().WebBrowser1;
  LoginWith(http.Url("/ad"));
  ASSERT_TRUE(PumpUntil([&] { return AtBird(); }, kPageWaitMs));
  const qint64 first = PageProcess();
  ASSERT_GT(first, 0);
  ASSERT_EQ(kill(pid_t(first), SIGKILL), 0);
  PumpUntil([&] { return false; }, 1500);
  EXPECT_TRUE(AtBird()) << "the box stays where it was";
  EXPECT_EQ(g_web_closed, kFalse);

  http.Misbehave("/slow", HttpServer::Fault::Stall);
  LoginWith(http.Url("/slow"));
  ASSERT_TRUE(PumpUntil([&] { return http.Hits("/slow") > 0 && PageProcess() > 0; }, kPageWaitMs));
  ASSERT_EQ(kill(pid_t(PageProcess()), SIGKILL), 0);
  ASSERT_TRUE(PumpUntil([&] { return g_web_closed != 0; }, 5000)) << "the load did not end with its process";
  EXPECT_FALSE(box.Visible());

  g_web_closed = kFalse;
  MainForm().Bird.Move(520, 410);  // so that the box shows its next completed page by its move
  LoginWith(http.Url("/ad"));
  ASSERT_TRUE(PumpUntil([&] { return AtBird(); }, kPageWaitMs));
  EXPECT_GT(PageProcess(), 0);
  EXPECT_NE(PageProcess(), first);
}

TEST_F(WebBoxes, ASilentServerRunsIntoTheTimeLimit) {
  http.Misbehave("/slow", HttpServer::Fault::Stall);
  LoginWith(http.Url("/slow"));
  ASSERT_TRUE(PumpUntil([&] { return http.Hits("/slow") > 0; }, kPageWaitMs));
  EXPECT_EQ(g_web_closed, kFalse);
  platform::vclock::Advance(31000);
  EXPECT_EQ(g_web_closed, kTrue);
  EXPECT_FALSE(MainForm().WebBrowser1.Visible());
}

TEST_F(WebBoxes, AddressesThatAreNotWebPagesLeaveBothBoxesAlone) {
  g_web_url2 = "http://earlier/.gamead";
  const std::string urls[] = {"file:///etc/passwd", "javascript:alert(1)", "http://a b/",
                              "ftp://x/",           "http://\x01host/",    std::string(100, 'h')};
  for (const std::string& url : urls) {
    LoginWith(url);
    EXPECT_FALSE(MainForm().WebBrowser1.Visible()) << url;
    EXPECT_FALSE(MainForm().WebBrowser1.EngineCreated()) << url;
    EXPECT_EQ(g_web_url2, "http://earlier/.gamead") << url;
  }
  // Bytes above 127 in the address.
  Frame f = fr::LoginReply(8, 0);
  const uint8_t odd[] = {'h', 't', 't', 'p', ':', '/', '/', 0xC4, 0xE3, '/'};
  for (size_t i = 0; i < sizeof odd; ++i) f[16 + i] = odd[i];
  srv.SendNow({f.begin(), f.end()});
  platform::vclock::Advance(300);
  EXPECT_FALSE(MainForm().WebBrowser1.EngineCreated());
}

TEST_F(WebBoxes, TheSeatChangeBoxComesBackAtEachSeatChange) {
  auto& w = MainForm();
  LoginWith(http.Url("/ad"));
  ShowSeatChangeWebBox();
  auto& box = w.WebBrowser2;
  EXPECT_TRUE(box.Visible());
  EXPECT_EQ(box.LocationURL(), http.Url("/ad.gamead"));
  EXPECT_DOUBLE_EQ(box.Top(), w.ImgShuffle.Top() + w.ImgShuffle.Height());
  EXPECT_DOUBLE_EQ(box.Height(), 2 * w.ImgShuffle.Height());
  int completed = 0;
  box.OnDocumentComplete = [&](const std::string&) { ++completed; };
  ASSERT_TRUE(PumpUntil([&] { return completed == 1; }, kPageWaitMs));
  EXPECT_EQ(http.Hits("/ad.gamead"), 1);
  EXPECT_TRUE(box.Visible());

  // The page fails: hidden, until the next seat change shows it again.
  http.Serve("/ad.gamead", std::string("gone"), 500);
  ShowSeatChangeWebBox();
  ASSERT_TRUE(PumpUntil([&] { return !box.Visible(); }, kPageWaitMs)) << "requests: " << http.Hits("/ad.gamead");
  EXPECT_EQ(http.Hits("/ad.gamead"), 2);
  EXPECT_EQ(completed, 1);
  http.Serve("/ad.gamead", std::string("<html><body>ok</body></html>"));
  ShowSeatChangeWebBox();
  EXPECT_TRUE(box.Visible());
  box.OnDocumentComplete = nullptr;
}

TEST_F(WebBoxes, ANavigationReplacedBeforeItEndsIsNotReportedAsTheNewOne) {
  // The first page is answered, then a second navigation to another address starts before the
  // first has reported: what ends after that is the second one's, once.
  struct Case {
    const char* name;
    std::string second;
    bool fails;
  } cases[] = {{"fails", http.Url("/missing"), true}, {"loads", http.Url("/ad.gamead"), false}};
  auto& box = MainForm().WebBrowser2;
  for (const auto& c : cases) {
    std::vector<std::string> completed, failed;
    box.OnDocumentComplete = [&](const std::string& url) { completed.push_back(url); };
    box.OnNavigateError = [&](const std::string& url, int) { failed.push_back(url); };
    const int before = http.Hits("/ad");
    box.Navigate(http.Url("/ad"));
    ASSERT_TRUE(PumpUntil([&] { return http.Hits("/ad") > before; }, kPageWaitMs)) << c.name;
    completed.clear();  // the first may have ended already on a fast machine
    failed.clear();
    box.Navigate(c.second);
    ASSERT_TRUE(PumpUntil([&] { return completed.size() + failed.size() > 0; }, kPageWaitMs)) << c.name;
    PumpUntil([&] { return false; }, 500);  // nothing more comes
    EXPECT_EQ(failed, c.fails ? std::vector<std::string>{c.second} : std::vector<std::string>{}) << c.name;
    EXPECT_EQ(completed.size(), c.fails ? 0u : 1u) << c.name;
  }
  box.OnDocumentComplete = nullptr;
  box.OnNavigateError = nullptr;
}

}  // namespace
