// The client at the practice table with a program folder it cannot write, as an install by root
// is to its user, holding what an older install left there. Every file the client writes (the
// match configuration, the hand archive, the stake) and the table reset's deletions act on the
// user's folder, and the program folder ends exactly as it began, by its listing (root writes
// in a read-only folder all the same). The user's folder is worked out here from the convention,
// $XDG_DATA_HOME (the test main gives every case its own) and the program's name, not asked of
// the client.
#include <sys/stat.h>

#include <QCoreApplication>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <thread>

#include "connection/startup.h"
#include "connection/table_close.h"
#include "e2e/practice_fixture.h"
#include "frame/button_bar.h"
#include "media/md5.h"
#include "results/result_windows.h"
#include "rewards/stake_shop.h"
#include "support/file_traps.h"
#include "support/http_server.h"
#include "support/list_lines.h"
#include "table/main_form.h"

namespace {

using testsupport::Lines;

std::string ConventionalUserFolder() {
  const char* home = std::getenv("XDG_DATA_HOME");
  return std::string(home ? home : "") + "/" + QCoreApplication::applicationName().toStdString();
}

void PutFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

const std::string kKeptConfig =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><root><matchinfo n=\"1\">"
    "<m1 id=\"101\" na=\"午间快速赛\" rm=\"\" mtype=\"1\" ex=\"g:100\" ut=\"100\" utl=\"4\" des=\"四局积分\" "
    "rl=\"积分排名\" pz=\"1;g:1000|2-3;g:300\"/></matchinfo></root>";

// An older install's board of hand 1, of another table: it must never show.
const char* const kOlderArchive = "[juNum:1]\r\nname( 0 )=old\r\ncount( 0 )=1\r\ncount( 0 )( 0 )=old line\r\n";

// A list as the archive gives it back: each line without its outer blanks, an empty one as one
// blank.
Lines ArchiveTrimmed(const Lines& lines) {
  Lines out;
  for (const std::string& line : lines) {
    const size_t from = line.find_first_not_of(' ');
    out.push_back(from == std::string::npos ? " " : line.substr(from, line.find_last_not_of(' ') + 1 - from));
  }
  return out;
}

std::vector<Lines> Board() {
  std::vector<Lines> out;
  for (int k = 0; k < 8; ++k) out.push_back(testsupport::ListLines(score().State[k]));
  return out;
}

std::vector<Lines> TrimmedBoard(const std::vector<Lines>& board) {
  std::vector<Lines> out;
  for (const Lines& list : board) out.push_back(ArchiveTrimmed(list));
  return out;
}

class UserFolderTable : public practice::PracticeTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    program = dir.path().toStdString();
    PutFile(program + "/info.kv", kOlderArchive);
    PutFile(program + "/userinfo.ini", "[user]\r\nnum=1\r\nusername1=alice\r\nchip1=3\r\n");
    PutFile(program + "/tmp", "older");
    PutFile(program + "/match.xml", kKeptConfig);  // the configuration an older client kept
    before = testsupport::FolderListing(program);
    readOnly = std::make_unique<testsupport::ReadOnlyFolder>(program);

    http.Serve("/cfg/match.xml", kKeptConfig, 200, "text/xml");
    opt.seed = 1208;
    opt.playerSeat = 2;
    opt.turnSecs = 3;
    opt.robotDelayMs = 100;
    opt.match.configUrl = http.Url("/cfg/match.xml");
    opt.match.configMd5 =
        Md5Bytes(int64_t(kKeptConfig.size()), std::vector<uint8_t>(kKeptConfig.begin(), kKeptConfig.end()));
  }
  void TearDown() override {
    practice::PracticeTest::TearDown();
    readOnly.reset();
  }

  // Plays until done(), letting a download of the match configuration finish in real time first:
  // the virtual clock stands still meanwhile, so a loaded machine cannot push it past its limit.
  // (The fixture's Run follows the table's frames alone, and the match channel sends its own.)
  template <class Done>
  void Play(Done done, int maxMs) {
    for (int t = 0; t < maxMs && !done(); t += 50) {
      platform::vclock::Advance(50);
      const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (MainForm().Inet1.StillExecuting() && std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        platform::vclock::RunUntilQuiet();
      }
    }
  }
  // Plays until the history has a row for each of the first `hands` hands; the board of each as it
  // stood when its row came.
  std::vector<std::vector<Lines>> PlayHands(int hands) {
    std::vector<std::vector<Lines>> boards;
    Play(
        [&] {
          if (Hero().Num.ListCount() > int(boards.size())) boards.push_back(Board());
          return int(boards.size()) >= hands;
        },
        hands * 900000);
    return boards;
  }
  void ExpectProgramFolderAsBefore() {
    EXPECT_EQ(testsupport::FolderListing(program), before) << "the program folder was written";
  }

  std::string program;
  std::vector<std::string> before;
  std::unique_ptr<testsupport::ReadOnlyFolder> readOnly;
  testsupport::HttpServer http;
};

// The match configuration fetched, a hand archived, the stake kept and the table reset: each
// file in the user's folder, made with mode 0700 on first use; the older install's stake read
// from the program folder, its other files neither read nor deleted.
TEST_F(UserFolderTable, EveryFileTheClientWritesIsInTheUsersFolder) {
  opt.hands = 1;
  Start();
  ownTiles = false;
  ASSERT_EQ(PlayHands(1).size(), 1u) << "the hand was not settled";
  const std::string user = ConventionalUserFolder();

  EXPECT_EQ(MatchConfigParsed, kTrue);
  EXPECT_EQ(http.Hits("/cfg/match.xml"), 1);
  EXPECT_EQ(Md5File(user + "/match.xml"), opt.match.configMd5);
  EXPECT_TRUE(std::filesystem::is_regular_file(user + "/info.kv"));
  EXPECT_EQ(testsupport::FileText(user + "/info.kv").find("old line"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(::stat(user.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  custom[0].name = "alice";
  EXPECT_EQ(GetUserChipSetting(), 3);  // the older install's
  SaveUserChipSetting(4);
  EXPECT_NE(testsupport::FileText(user + "/userinfo.ini").find("chip1=4"), std::string::npos);
  EXPECT_EQ(GetUserChipSetting(), 4);

  PutFile(user + "/tmp", "x");
  ResetTable();
  EXPECT_FALSE(std::filesystem::exists(user + "/info.kv"));
  EXPECT_FALSE(std::filesystem::exists(user + "/tmp"));
  EXPECT_TRUE(std::filesystem::exists(user + "/match.xml"));
  EXPECT_TRUE(std::filesystem::exists(user + "/userinfo.ini"));
  ExpectProgramFolderAsBefore();
}

// After two hands, the history opens the first hand's board from the archive, and the score
// button brings back the last hand's, each as the board showed it (trimmed by the archive).
TEST_F(UserFolderTable, TheScoreButtonReopensTheArchivedBoardAfterAHand) {
  opt.hands = 2;
  Start();
  ownTiles = false;
  InstallFrameHooks();
  const auto boards = PlayHands(2);
  ASSERT_EQ(boards.size(), 2u) << "two hands were not settled";
  ASSERT_NE(TrimmedBoard(boards[0]), TrimmedBoard(boards[1]));

  auto& b = score();
  auto& history = Hero().Num;
  for (int row = 0; row < history.ListCount(); ++row)
    if (ArchiveTrimmed({history.List(row)}) == Lines{"1"}) history.SetListIndex(row);
  Hero_Open_Hand();
  EXPECT_EQ(Board(), TrimmedBoard(boards[0]));
  EXPECT_TRUE(b.form.Visible());

  AnNiu_Click(5);  // the open board closes
  EXPECT_FALSE(b.form.Visible());
  AnNiu_Click(5);
  EXPECT_TRUE(b.form.Visible());
  EXPECT_EQ(Board(), TrimmedBoard(boards[1]));
  ExpectProgramFolderAsBefore();
}

}  // namespace
