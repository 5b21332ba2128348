// Seat names on the result boards: a name that does not fit its label ends in "…" after the last
// whole character that fits, on the board the settlement fills, on a board read back from the
// archive and on the hand history.
#include "results/board_names.h"
#include "platform/text.h"
#include "results/hand_archive.h"
#include "results/hand_settlement.h"
#include "results_fixture.h"

namespace {

using Names = ResultsTest;

double WidthOf(const std::string& text, const platform::Font& f) {
  double w = 0, h = 0;
  platform::MeasureText(text, f, w, h);
  return w;
}

// The caption shows the name, or ends in "…" after whole characters of it: the longest such
// beginning that fits the label, as a reader of the board would want it.
void ExpectFitted(const platform::Label& label, const std::string& name) {
  const std::string shown = label.Caption();
  const platform::Font& f = label.GetFont();
  EXPECT_LE(WidthOf(shown, f), label.Width()) << shown;
  if (shown == name) return;
  const std::string ellipsis = "…";
  ASSERT_GT(shown.size(), ellipsis.size()) << name;
  ASSERT_EQ(shown.substr(shown.size() - ellipsis.size()), ellipsis) << shown;
  const std::string kept = shown.substr(0, shown.size() - ellipsis.size());
  ASSERT_EQ(name.compare(0, kept.size(), kept), 0) << shown;
  ASSERT_LT(kept.size(), name.size());
  // A whole character: the next byte of the name starts one.
  EXPECT_NE(static_cast<unsigned char>(name[kept.size()]) & 0xC0, 0x80) << shown;
  // The last whole character: one more would not fit.
  size_t next = kept.size() + 1;
  while (next < name.size() && (static_cast<unsigned char>(name[next]) & 0xC0) == 0x80) ++next;
  EXPECT_GT(WidthOf(name.substr(0, next) + ellipsis, f), label.Width()) << shown;
}

// Wider than any seat's column on either board: ASCII, Chinese characters and both mixed. The
// 16 bytes a seat-name frame carries always fit.
const std::vector<std::string> kLongNames = {"player1234567890player1234567890", "机器人丙机器人丙机器人丙机器人丙",
                                             "ab机器人丙机器人ab机器人丙机器人ab"};
const std::vector<std::string> kShortNames = {"南风", "p1", "玩家0"};

TEST_F(Names, TheSettlementBoardEndsALongNameInAnEllipsis) {
  std::vector<std::string> names = kLongNames;
  names.push_back(kShortNames[0]);
  for (size_t i = 0; i < 4; ++i) g_board_seat[i] = {names[i], "1"};
  ShowBoardSeats();
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(names[size_t(i)]);
    ExpectFitted(score().ID[i], names[size_t(i)]);
    if (i < 3) {
      EXPECT_NE(score().ID[i].Caption(), names[size_t(i)]);
    }
  }
  EXPECT_EQ(score().ID[3].Caption(), "南风");

  // The archive keeps the whole name; the board read back from it fits it again.
  SaveScoreRecord(1);
  for (int i = 0; i < 4; ++i) score().ID[i].SetCaption("");
  LoadScoreRecord(1);
  for (int i = 0; i < 4; ++i) ExpectFitted(score().ID[i], names[size_t(i)]);
  EXPECT_EQ(score().ID[1].Caption(), NameToFit(names[1], score().ID[1].GetFont(), score().ID[1].Width()));
}

TEST_F(Names, FittingNamesAndTheHandHistorysLabels) {
  auto& hero = Hero();
  for (const auto& name : kLongNames) {
    ShowBoardName(hero.ID[0], name);
    ExpectFitted(hero.ID[0], name);
  }
  for (const auto& name : kShortNames) {
    ShowBoardName(hero.ID[0], name);
    EXPECT_EQ(hero.ID[0].Caption(), name);
  }
  // Not even one character fits: the ellipsis alone. An empty name stays empty.
  EXPECT_EQ(NameToFit("机器人", platform::Font{}, 1), "…");
  EXPECT_EQ(NameToFit("", platform::Font{}, 1), "");
}

// Each name label spans its seat's column and centres the name in it, so a name of the practice
// table shows whole on the board and on the hand history, whatever the table's layout.
class BoardNameWidths : public Names, public ::testing::WithParamInterface<double> {
 protected:
  void SetUp() override {
    g_scale_x = g_scale_y = GetParam();
    Names::SetUp();
  }
};

TEST_P(BoardNameWidths, NamesSpanTheirColumnsAndShowWhole) {
  const std::vector<std::string> names = {"player1", "机器人乙", "player1234567890", "机器人丙机器人丙"};
  for (size_t i = 0; i < 4; ++i) g_board_seat[i] = {names[i], "1"};
  ShowBoardSeats();
  auto& board = score();
  auto& hero = Hero();
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(names[size_t(i)]);
    const auto& id = board.ID[i];
    EXPECT_DOUBLE_EQ(id.Left(), board.State[i].Left());
    EXPECT_DOUBLE_EQ(id.Width(), board.State[i].Width());
    EXPECT_EQ(id.Alignment(), 2);
    EXPECT_EQ(id.Caption(), names[size_t(i)]);
    ShowBoardName(hero.ID[i], names[size_t(i)]);
    EXPECT_DOUBLE_EQ(hero.ID[i].Left(), hero.Grade[i].Left());
    EXPECT_DOUBLE_EQ(hero.ID[i].Width(), hero.Grade[i].Width());
    EXPECT_EQ(hero.ID[i].Alignment(), 2);
    EXPECT_EQ(hero.ID[i].Caption(), names[size_t(i)]);
  }
  // What is wider than the column still ends in the ellipsis.
  ShowBoardName(hero.ID[0], kLongNames[1]);
  ExpectFitted(hero.ID[0], kLongNames[1]);
  EXPECT_NE(hero.ID[0].Caption(), kLongNames[1]);
}

INSTANTIATE_TEST_SUITE_P(BothScales, BoardNameWidths, ::testing::Values(1.0, 0.78125),
                         [](const auto& p) { return p.param < 1 ? "Small" : "Full"; });

}  // namespace
