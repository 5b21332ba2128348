// The hand archive info.kv: a board saved and loaded back, what a missing or damaged section
// leaves, and reopening after the client started again.
#include <QDir>
#include <QFile>

#include "media/ini.h"
#include "platform/text.h"
#include "results/board_names.h"
#include "results/hand_archive.h"
#include "results_fixture.h"
#include "support/file_traps.h"

namespace {

using Lines = std::vector<std::string>;

class Archive : public ResultsTest {
 protected:
  void FillBoard() {
    auto& b = score();
    g_board_seat = {BoardSeat{"东风\r\n[juNum:9]", "3"}, BoardSeat{"南风", "12"}, BoardSeat{"", ""},
                    BoardSeat{"北风", "19"}};
    for (int k = 0; k < 8; ++k) {
      b.State[k].Clear();
      b.State[k].AddItem("     吃炮 ");
      b.State[k].AddItem("");
      b.State[k].AddItem("list " + std::to_string(k));
    }
    b.State[2].SetForeColor(0x00FF00);
    b.ID[1].SetForeColor(255);
  }
  std::string FileText() {
    QFile f(QString::fromStdString(ArchivePath()));
    f.open(QIODevice::ReadOnly);
    return f.readAll().toStdString();
  }
};

TEST_F(Archive, SavedBoardComesBackTrimmedWithItsColoursAndPortraits) {
  FillBoard();
  SaveScoreRecord(2);
  // The name's line break went into the file as blanks: it cannot start a section of its own.
  EXPECT_EQ(FileText().find("\r\n[juNum:9]"), std::string::npos);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(ArchivePath() + ".~tmp")));

  auto& b = score();
  for (int k = 0; k < 8; ++k) b.State[k].Clear();
  b.State[2].SetForeColor(0);
  b.ID[1].SetForeColor(0);
  b.ID[0].SetCaption("");
  LoadScoreRecord(2);
  EXPECT_EQ(b.ID[0].Caption(), NameToFit("东风  [juNum:9]", b.ID[0].GetFont(), b.ID[0].Width()));
  EXPECT_EQ(b.ID[1].Caption(), "南风");
  for (int k = 0; k < 8; ++k) EXPECT_EQ(ListLines(b.State[k]), (Lines{"吃炮", " ", "list " + std::to_string(k)})) << k;
  EXPECT_EQ(b.State[2].ForeColor(), 0x00FF00u);
  EXPECT_EQ(b.ID[1].ForeColor(), 255u);
  EXPECT_FALSE(b.Tou[3].GetPicture().IsNull());
  EXPECT_TRUE(b.Tou[2].GetPicture().IsNull());  // no index stored: no picture
}

TEST_F(Archive, MissingSectionEmptiesNamesAndListsAndKeepsColours) {
  FillBoard();
  SaveScoreRecord(1);
  auto& b = score();
  b.ID[0].SetCaption("old");
  LoadScoreRecord(7);
  EXPECT_EQ(b.ID[0].Caption(), "");
  for (int k = 0; k < 8; ++k) EXPECT_EQ(b.State[k].ListCount(), 0) << k;
  EXPECT_EQ(b.State[2].ForeColor(), 0x00FF00u);
  LoadScoreRecord(0);  // changes nothing
  EXPECT_EQ(b.State[0].ListCount(), 0);
}

TEST_F(Archive, SavingAgainWithFewerLinesAndDamagedCounts) {
  FillBoard();
  SaveScoreRecord(4);
  auto& b = score();
  b.State[0].RemoveItem(2);
  SaveScoreRecord(4);  // line 2 of list 0 stays in the file, below its count
  EXPECT_NE(FileText().find("count( 0 )( 2 )=list 0"), std::string::npos);
  classIniFile ini;
  ini.INIFileName(ArchivePath());
  ini.WriteIniKey("juNum:4", "count( 3 )", "many");
  ini.WriteIniKey("juNum:4", "count( 5 )", "-4");
  LoadScoreRecord(4);
  EXPECT_EQ(ListLines(b.State[0]), (Lines{"吃炮", " "}));
  EXPECT_EQ(b.State[3].ListCount(), 3);  // an unreadable count keeps the one of the list before
  EXPECT_EQ(b.State[5].ListCount(), 0);
}

TEST_F(Archive, EarlierHandsReopenAfterTheClientStartsAgain) {
  FillBoard();
  SaveScoreRecord(1);
  score().State[6].AddItem("最终分：900金币");
  SaveScoreRecord(2);
  // A new run: no windows, globals at their start; the user's folder keeps the file.
  UnloadTableWindows();
  ResetGlobals();
  media::InitResIds();
  InitTableLayout();
  LoadScoreRecord(1);
  EXPECT_EQ(score().State[6].ListCount(), 3);
  LoadScoreRecord(2);
  EXPECT_EQ(score().State[6].List(3), "最终分：900金币");
  EXPECT_EQ(score().ID[3].Caption(), "北风");
}

TEST_F(Archive, ADamagedCountInALargeArchiveOpensAtOnce) {
  // 400 hands of 40 lines each, and one hand whose first count is far beyond any board: every
  // list of that hand takes the cap's 5000 lines, read from one pass over the file rather than
  // one per line (which took minutes).
  std::string text;
  for (int n = 1; n <= 400; ++n) {
    text += "[juNum:" + std::to_string(n) + "]\r\n";
    for (int k = 0; k < 8; ++k) {
      text += "count( " + std::to_string(k) + " )=5\r\n";
      for (int j = 0; j < 5; ++j)
        text += "count( " + std::to_string(k) + " )( " + std::to_string(j) + " )=line " + std::to_string(j) + "\r\n";
    }
  }
  text += "[juNum:401]\r\nname( 0 )=东风\r\ncount( 0 )=99999999999\r\ncount( 0 )( 1 )=第二行\r\n";
  QFile f(QString::fromStdString(ArchivePath()));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  const std::vector<uint8_t> gbk = platform::Utf8ToGbk(text);
  f.write(reinterpret_cast<const char*>(gbk.data()), qint64(gbk.size()));
  f.close();

  // No clock here: a read that went back to one pass per line would run into the test's time
  // limit, which is where a slow run belongs, not in a figure a loaded machine may overrun.
  LoadScoreRecord(401);
  auto& b = score();
  EXPECT_EQ(b.ID[0].Caption(), "东风");
  for (int k = 0; k < 8; ++k) EXPECT_EQ(b.State[k].ListCount(), 5000) << k;
  EXPECT_EQ(b.State[0].List(0), " ");
  EXPECT_EQ(b.State[0].List(1), "第二行");
  LoadScoreRecord(400);
  EXPECT_EQ(ListLines(b.State[7]), (Lines{"line 0", "line 1", "line 2", "line 3", "line 4"}));
}

// A link at info.kv or at the name of an earlier scratch file never carries the board out of the
// user's folder, and a save that meets a full disk keeps the archive as it was.
TEST_F(Archive, SavingNeverWritesThroughALinkNorLeavesAPart) {
  FillBoard();
  for (const bool atScratch : {false, true}) {
    const std::string at = ArchivePath() + (atScratch ? ".~tmp" : "");
    SCOPED_TRACE(at);
    std::filesystem::remove(ArchivePath());
    if (atScratch) SaveScoreRecord(1);
    testsupport::LinkTrap trap(at);
    SaveScoreRecord(2);
    EXPECT_TRUE(trap.TargetUntouched());
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(ArchivePath())));
    score().ID[1].SetCaption("");
    LoadScoreRecord(2);
    EXPECT_EQ(score().ID[1].Caption(), "南风");
    std::filesystem::remove(at);
  }

  SaveScoreRecord(1);
  const std::string before = FileText();
  const auto names = testsupport::FolderNames(platform::UserDataPath());
  for (const rlim_t room : {rlim_t(0), rlim_t(before.size() + 10)}) {
    {
      testsupport::FileSizeLimit full(room);
      SaveScoreRecord(3);
    }
    EXPECT_EQ(FileText(), before) << room;
    EXPECT_EQ(testsupport::FolderNames(platform::UserDataPath()), names) << room;
  }
}

}  // namespace
