// Start-up and shutdown of the table client: the table window's load from the lobby's command
// line, its message boxes, caption mode, the lobby title, the room name's font, the small layout,
// proxy mode, and the order of the unload.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "connection/socks5.h"
#include "connection/startup.h"
#include "core/globals.h"
#include "core/program_reset.h"
#include "core/window_order.h"
#include "frame/dialog_windows.h"
#include "match/match_panels_ui.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "platform/window_registry.h"
#include "support/file_traps.h"
#include "support/test_lobby.h"
#include "table/main_form.h"

namespace {

constexpr const char* kLobbyTitle = "Korvani山庄 start-up";
constexpr double kSmall = 0.78125;

struct Options {
  std::string room = "Room 1";
  int connType = 0;
  int captionMode = 0;
  std::string proxyUser = "pu";
  bool catalogue = true;
  std::string lobbyTitle = kLobbyTitle;
};

// A room name of n Chinese characters.
std::string Chars(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "房";
  return s;
}

class Startup : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetEndProgramHandler([this](int status) {
      ++ended;
      statuses.push_back(status);
    });
    platform::SetMsgBoxHandler([this](const std::string& prompt, int, const std::string& title) {
      boxes.push_back(title + ": " + prompt);
      return 1;
    });
    platform::SetScreenSize(1280, 1024);
    std::filesystem::create_directories(dir + "/site3");
  }
  ~Startup() override { std::filesystem::remove_all(dir); }

  // The program as it was before the test, for the next case of a table.
  void Fresh() {
    ResetProgram();
    boxes.clear();
    ended = 0;
    statuses.clear();
    SetUp();
  }
  void Load(const Options& o = {}) {
    if (o.catalogue)
      std::ofstream(dir + "/site3/iteminfo.xml") << "<goods><download res=\"http://127.0.0.1:9/goods/\"/></goods>";
    else std::filesystem::remove(dir + "/site3/iteminfo.xml");
    platform::SetCommandLine("alice$pw$127.0.0.1$9$" + o.room + "$" + std::to_string(o.connType) + "$proxy$1080$" +
                             o.proxyUser + "$pp$" + std::to_string(o.captionMode) + "$" + o.lobbyTitle +
                             "$Caption Text$1$2$3$" + dir + "$");
    Form_Load();
  }
  std::vector<uint32_t> Heard() {
    platform::vclock::RunUntilQuiet();
    std::vector<uint32_t> out;
    for (auto& r : lobby.Records()) out.push_back(r.message);
    lobby.Clear();
    return out;
  }

  std::string dir = [] {
    std::string t = (std::filesystem::temp_directory_path() / "mjstart-XXXXXX").string();
    return std::string(mkdtemp(t.data()));
  }();
  TestLobby lobby{kLobbyTitle};
  int ended = 0;
  std::vector<int> statuses;  // the exit status of every end, in order
  std::vector<std::string> boxes;
};

TEST_F(Startup, ANormalStartConnectsShowsTheTableAndSwitchesToTheLobbysOwnTitle) {
  Load();
  EXPECT_EQ(ended, 0);
  EXPECT_TRUE(boxes.empty());
  auto& w = MainForm();
  EXPECT_TRUE(w.form.Visible());
  EXPECT_EQ(w.Sysmsg[0].List(0), "正在连接服务器...");
  EXPECT_EQ(custom[0].name, "alice");
  EXPECT_EQ(checkinf[3], 18);
  EXPECT_EQ(g_login_pending, kTrue);
  EXPECT_EQ(g_turn_secs, 8);
  EXPECT_EQ(g_fast_turn, kFalse);
  // The lobby was restored under the title of the command line; every later lookup uses the
  // lobby window's own caption.
  EXPECT_EQ(g_lobby_title, "Korvani山庄");
  auto heard = Heard();
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard[0], uint32_t(platform::kWmSysCommand));
}

TEST_F(Startup, CaptionModeTakesTheCaptionOneSecondTurnsAndKeepsTheTitle) {
  Load({.captionMode = 1});
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(MainForm().form.Caption(), "Caption Text");
  EXPECT_EQ(g_turn_secs, 1);
  EXPECT_EQ(g_fast_turn, kTrue);
  EXPECT_EQ(g_lobby_title, kLobbyTitle);
}

TEST_F(Startup, ProxyModeLeavesTheLoginToTheHandshake) {
  Load({.connType = 5});
  EXPECT_EQ(g_conn_type, 5);
  EXPECT_EQ(g_login_pending, kFalse);
}

TEST_F(Startup, ProxyNameLengthsAreTheBytesTheHandshakeSends) {
  struct Case {
    std::string user;
    int len;
  } cases[] = {{"pu", 2}, {"张三", 4}, {"u张", 3}};
  for (const auto& c : cases) {
    Fresh();
    Load({.connType = 5, .proxyUser = c.user});
    EXPECT_EQ(g_proxy_user_len, c.len) << c.user;
    EXPECT_EQ(g_proxy_user_len, Socks5UserPass(g_proxy_user, g_proxy_pass)[1]) << c.user;
    EXPECT_EQ(g_proxy_pass_len, 2);
  }
}

TEST_F(Startup, ARoomNameOfElevenCharactersIsTwoPointsSmaller) {
  struct Case {
    int width, height;
    std::string room;
    double points;
  } cases[] = {
      {1280, 1024, Chars(10), 12}, {1280, 1024, Chars(11), 10}, {1280, 1024, "Room " + Chars(6), 10},
      {800, 600, Chars(10), 10},   {800, 600, Chars(11), 8},
  };
  for (const auto& c : cases) {
    Fresh();
    platform::SetScreenSize(c.width, c.height);
    Load({.room = c.room});
    EXPECT_EQ(MainForm().Location.Caption(), c.room);
    EXPECT_EQ(MainForm().Location.GetFont().size, c.points) << c.width << " " << c.room;
  }
}

TEST_F(Startup, TheSmallLayoutMovesCompassBankerWindAndTheSystemLineFont) {
  platform::SetScreenSize(800, 600);
  Load();
  EXPECT_EQ(g_scale_x, kSmall);
  auto& w = MainForm();
  EXPECT_DOUBLE_EQ(w.form.Width(), 800);
  EXPECT_DOUBLE_EQ(w.form.Height(), 600);
  EXPECT_DOUBLE_EQ(w.ZhiNan.Left(), 13 * kSmall);
  EXPECT_DOUBLE_EQ(w.ZhiNan.Top(), 96);
  // The marker and its wind take the scaled row; the marker keeps its size, and the wind stands
  // over the same part of it as on the full layout. Where they stand is tested below.
  EXPECT_DOUBLE_EQ(w.Host.Top(), 176 * kSmall);
  EXPECT_DOUBLE_EQ(w.Zhuang.Top(), 176 * kSmall);
  EXPECT_DOUBLE_EQ(w.Host.Width(), 70);
  EXPECT_DOUBLE_EQ(w.Zhuang.Left() - w.Host.Left(), 40);
  EXPECT_EQ(w.Sysmsg[0].GetFont().size, 8);
  EXPECT_EQ(w.Sysmsg[1].GetFont().size, 8);
}

// The banker marker and its wind label overlap neither the compass nor the match buttons under
// it, on either layout: the marker's word and the player's own wind on the dial stay readable, and
// the match button stays whole.
TEST_F(Startup, TheBankerMarkerClearsTheCompassAndTheMatchButtons) {
  auto overlap = [](const platform::Control& a, const platform::Control& b) {
    return a.Left() < b.Left() + b.Width() && b.Left() < a.Left() + a.Width() && a.Top() < b.Top() + b.Height() &&
           b.Top() < a.Top() + a.Height();
  };
  for (const auto& [sw, sh] : {std::pair{1280, 1024}, std::pair{800, 600}}) {
    SCOPED_TRACE(std::to_string(sw) + "x" + std::to_string(sh));
    Fresh();
    platform::SetScreenSize(sw, sh);
    Load();
    initMatchUI();
    auto& w = MainForm();
    const std::pair<const char*, const platform::Control*> marks[] = {{"Host", &w.Host}, {"Zhuang", &w.Zhuang}};
    const std::pair<const char*, const platform::Control*> others[] = {{"ZhiNan", &w.ZhiNan},
                                                                       {"ImgShowMatch", &w.ImgShowMatch},
                                                                       {"ImgShowSort", &w.ImgShowSort},
                                                                       {"ImgOpenMatchBtn", &w.ImgOpenMatchBtn}};
    for (const auto& [mark, m] : marks) {
      EXPECT_GE(m->Left(), 0) << mark;
      for (const auto& [other, o] : others) EXPECT_FALSE(overlap(*m, *o)) << mark << " over " << other;
    }
  }
}

// Each refused start shows what it always showed (a box or nothing) and ends once, with the exit
// status of its kind.
TEST_F(Startup, RefusedStartsShowTheirBoxAndEndWithTheirOwnStatus) {
  // An empty line: a box, the end.
  platform::SetCommandLine("   ");
  Form_Load();
  EXPECT_EQ(boxes, std::vector<std::string>{"警告: 本游戏需从游戏大厅中启动！"});
  EXPECT_EQ(statuses, std::vector<int>{platform::kExitNotFromLobby});

  // A second copy: a box, the end, the first copy untouched.
  Fresh();
  ASSERT_EQ(platform::AcquireSingleInstance("mjtable-client"), platform::InstanceLock::kTaken);
  Load();
  EXPECT_EQ(boxes, std::vector<std::string>{"警告: Zelvara麻将游戏已经运行！"});
  EXPECT_EQ(statuses, std::vector<int>{platform::kExitAlreadyRunning});

  // No goods catalogue: a box, the end.
  Fresh();
  Load({.catalogue = false});
  EXPECT_EQ(boxes, std::vector<std::string>{"警告: 请检查Korvani大厅配置文件！"});
  EXPECT_EQ(statuses, std::vector<int>{platform::kExitNoGoodsCatalogue});

  // A proxy user the handshake cannot carry is a bad line: no box, the lobby restored, the end.
  Fresh();
  Load({.proxyUser = std::string(256, 'u')});
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(statuses, std::vector<int>{platform::kExitBadCommandLine});
  EXPECT_EQ(g_proxy_user_len, 0);  // the command line was never applied

  // A lobby title that no window has: no box, the end before the table window shows.
  Fresh();
  Load({.lobbyTitle = "no such lobby"});
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(statuses, std::vector<int>{platform::kExitNoLobby});
  EXPECT_FALSE(MainForm().form.Visible());
}

// A temp folder where no lock file can be made is no sign of another copy: the box names the
// folder, and the end has a status of its own.
TEST_F(Startup, ATempFolderWithoutRoomForTheLockNamesTheFolder) {
  const std::string file = dir + "/plain-file";
  std::ofstream(file) << "not a folder";
  const char* old = std::getenv("TMPDIR");
  const std::string saved = old ? old : "";
  for (const std::string& folder : {file, file + "/below", dir + "/missing"}) {
    SCOPED_TRACE(folder);
    Fresh();
    setenv("TMPDIR", folder.c_str(), 1);
    Load();
    if (old) setenv("TMPDIR", saved.c_str(), 1);
    else unsetenv("TMPDIR");
    EXPECT_EQ(boxes, std::vector<std::string>{"警告: 临时文件夹“" + folder + "”无法写入，Zelvara麻将游戏无法启动！"});
    EXPECT_EQ(statuses, std::vector<int>{platform::kExitNoLockFolder});
  }
}

// A copy that ended in the middle of a write left the scratch files of its replacing writes in the
// user's folder ($XDG_DATA_HOME and the program's name; the test main gives every case its own).
// The next copy removes them, and only them, once it holds the single-instance lock; a copy that
// finds another one running leaves them to it.
TEST_F(Startup, ScratchFilesLeftInTheUsersFolderGoOnceTheLockIsHeld) {
  const std::string user =
      std::string(std::getenv("XDG_DATA_HOME")) + "/" + QCoreApplication::applicationName().toStdString();
  std::filesystem::create_directories(user + "/sub");
  const std::vector<std::string> left = {"info.kv.~c1c53b43", "userinfo.ini.~00000000", "match.xml.~ffffffff"};
  std::vector<std::string> kept = {"info.kv",           "info.kv.~tmp", "info.kv.~c1c53b4", "info.kv.~c1c53b43x",
                                   "info.kv.~c1c53b4g", "sub",          "link.~12345678"};
  for (const std::string& name : left) std::ofstream(user + "/" + name);
  for (const std::string& name : kept)
    if (name != "sub" && name.rfind("link", 0) != 0) std::ofstream(user + "/" + name) << "kept";
  std::ofstream(user + "/sub/info.kv.~c1c53b43");  // only the folder itself is swept
  const testsupport::LinkTrap link(user + "/link.~12345678");
  std::sort(kept.begin(), kept.end());
  std::vector<std::string> all = kept;
  all.insert(all.end(), left.begin(), left.end());
  std::sort(all.begin(), all.end());

  ASSERT_EQ(platform::AcquireSingleInstance("mjtable-client"), platform::InstanceLock::kTaken);
  Load();
  EXPECT_EQ(statuses, std::vector<int>{platform::kExitAlreadyRunning});
  EXPECT_EQ(testsupport::FolderNames(user), all);

  Fresh();
  Load();
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(testsupport::FolderNames(user), kept);
  EXPECT_EQ(testsupport::FolderNames(user + "/sub"), std::vector<std::string>{"info.kv.~c1c53b43"});
  EXPECT_TRUE(link.TargetUntouched());
  EXPECT_EQ(testsupport::FileText(user + "/info.kv"), "kept");
}

TEST_F(Startup, ShutdownUnloadsTheWindowsThenClosesThePropsThenTheTableWindow) {
  Load();
  Talk();
  frmExit();
  g_prop_state = 1;
  // A probe in the window registry that unloads among the other windows.
  int16_t propsAtWindows = 99;
  bool tableLoadedAtWindows = false;
  int probe = 0;
  platform::RegisterLoadedWindow(&probe, "probe", kRankFrmimpeach + 1, [&] {
    propsAtWindows = g_prop_state;
    tableLoadedAtWindows = MainFormLoaded();
    platform::ForgetLoadedWindow(&probe);
  });
  int16_t propsAtEnd = 99;
  bool tableLoadedAtEnd = true;
  platform::SetEndProgramHandler([&](int status) {
    ++ended;
    statuses.push_back(status);
    propsAtEnd = g_prop_state;
    tableLoadedAtEnd = MainFormLoaded();
  });
  ended = 0;
  statuses.clear();
  Form_Unload();
  platform::ForgetLoadedWindow(&probe);
  EXPECT_EQ(statuses, std::vector<int>{platform::kExitNormal});  // the player's quit is a normal end
  EXPECT_EQ(propsAtWindows, 1);                                  // the props component was still running
  EXPECT_TRUE(tableLoadedAtWindows);
  EXPECT_EQ(propsAtEnd, 0);
  EXPECT_FALSE(tableLoadedAtEnd);
  EXPECT_FALSE(TalkLoaded());
  EXPECT_FALSE(frmExitLoaded());
  // Nothing of the lobby is heard any more, and another copy may start.
  lobby.Send(0x465);
  platform::vclock::RunUntilQuiet();
  lobby.Clear();
  platform::vclock::RunUntilQuiet();
  EXPECT_TRUE(lobby.Records().empty());
  EXPECT_EQ(platform::AcquireSingleInstance("mjtable-client"), platform::InstanceLock::kTaken);
}

}  // namespace
