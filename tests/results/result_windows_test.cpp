// The result windows' own handlers: the board's close picture, its columns moving together,
// dragging, and reopening a hand from the history by the hand it names.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "connection/startup.h"
#include "frame/button_bar.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "results/hand_archive.h"
#include "results/hand_settlement.h"
#include "results_fixture.h"
#include "rewards/reward_display.h"

namespace {

using ResultWindows = ResultsTest;

void Rows(platform::ListBox& list, int n) {
  list.Clear();
  for (int i = 0; i < n; ++i) list.AddItem("row " + std::to_string(i));
}

TEST_F(ResultWindows, BoardListsMoveTogether) {
  auto& b = score();
  for (int k = 0; k < 8; ++k) Rows(b.State[k], k == 3 ? 2 : 6);
  b.State[3].SetListIndex(1);
  b.State[2].SetListIndex(4);
  Score_State_Sync(2);  // a detail column moves the other three
  EXPECT_EQ(b.State[0].ListIndex(), 4);
  EXPECT_EQ(b.State[1].ListIndex(), 4);
  EXPECT_EQ(b.State[3].ListIndex(), 1);  // too short for the row: keeps its own
  EXPECT_EQ(b.State[5].ListIndex(), -1);
  b.State[6].SetListIndex(2);
  Score_State_Sync(6);  // a final list moves every list before it
  for (int k : {0, 1, 2, 4, 5}) EXPECT_EQ(b.State[k].ListIndex(), 2) << k;
  EXPECT_EQ(b.State[7].ListIndex(), -1);
}

TEST_F(ResultWindows, ClosingTheBoardPutsTheCurrentHandBackIntoIt) {
  auto& b = score();
  g_hand_no = 2;
  Rows(b.State[0], 3);
  SaveScoreRecord(2);
  Rows(b.State[0], 5);  // an older hand reopened
  b.form.Show();
  b.Image1.OnClick(1);
  EXPECT_FALSE(b.form.Visible());
  EXPECT_EQ(b.State[0].ListCount(), 3);
}

TEST_F(ResultWindows, DraggingByTheBody) {
  std::vector<std::string> moved;
  platform::SetMoveLoopHandler([&](platform::Form& f) { moved.push_back(f.Caption()); });
  auto& b = score();
  auto& h = Hero();
  b.form.OnMouseDown(2, 0, 5, 5);  // the board: left button only
  b.form.OnMouseDown(1, 0, 5, 5);
  h.form.OnMouseDown(2, 0, 5, 5);  // the history: any button, also on its names and portraits
  h.ID.OnMouseDown(1, 4, 0, 1, 1);
  h.Tou.OnMouseDown(3, 1, 0, 1, 1);
  EXPECT_EQ(moved, (std::vector<std::string>{"战绩板", "英雄榜", "英雄榜", "英雄榜"}));
}

TEST_F(ResultWindows, TheHistoryOpensTheHandItsRowNames) {
  auto& b = score();
  auto& h = Hero();
  // Hands 1 and 3 were settled; hand 2 closed without movement and has no row.
  for (int16_t hand : {1, 3}) {
    Rows(b.State[0], hand);
    SaveScoreRecord(hand);
    h.Num.AddItem("           " + std::to_string(hand));
  }
  Rows(b.State[0], 9);
  h.Num.SetListIndex(-1);
  Hero_Open_Hand();  // no row picked: hand 0, nothing loaded, the board shown as it was
  EXPECT_EQ(b.State[0].ListCount(), 9);
  EXPECT_TRUE(b.form.Visible());
  h.Num.SetListIndex(1);
  Hero_Open_Hand();
  EXPECT_EQ(b.State[0].ListCount(), 3);  // hand 3, not hand 2
}

TEST_F(ResultWindows, CloseHoverPicture) {
  auto& b = score();
  b.Image1.OnMouseMove(1, 0, 0, 1, 1);
  EXPECT_EQ(b.Image1[1].Tag, "1");
  b.form.OnMouseMove(0, 0, 1, 1);
  EXPECT_EQ(b.Image1[1].Tag, "0");
}

}  // namespace

namespace {

// On the window a screen of each layout gives the table, every way a board comes up places it
// clear of the button bar: on the small layout the settlement board, centred, would cover the
// bar's upper row (continue among it), so it stands higher; where the centred place is clear it
// keeps it.
class BoardPlaces : public ResultsTest, public ::testing::WithParamInterface<double> {
 protected:
  void SetUp() override {
    g_scale_x = g_scale_y = GetParam();
    ResultsTest::SetUp();
    if (GetParam() < 1) platform::SetScreenSize(800, 600);
    else platform::SetScreenSize(1280, 1024);
    ApplyScreenFit();
    MainForm().form.Show();
  }
  void TearDown() override {
    platform::SetScreenSize(0, 0);
    ResultsTest::TearDown();
  }
};

enum Over { kWindow, kSurface };
struct BoardWay {
  const char* what;
  bool history;  // else the settlement board
  Over centredOver;
  std::function<void()> bringUp;
};

// Every way a board comes up over the table.
std::vector<BoardWay> BoardWays() {
  return {
      {"first loaded", false, kWindow, [] { score(); }},
      {"the settlement", false, kSurface, [] { ShowHandSettlement(); }},
      {"the bonus roll's end", false, kWindow,
       [] {
         g_score_pending = g_bonus_pending = g_bonus_roll = kTrue;
         g_bonus_phase = 11;
         g_bonus_time = platform::MonotonicMs() - 6000;
         RollBonusDigits();
       }},
      {"the score button", false, kWindow, [] { AnNiu_Click(5); }},
      {"reopened from the history", false, kSurface, [] { ShowScoreOverTable(); }},
      {"the history button", true, kWindow, [] { AnNiu_Click(6); }},
      {"the history, first loaded", true, kSurface, [] { Hero(); }},
  };
}

// Brings the board up the given way, from the state that way starts in; returns it.
const platform::Form& BringUp(const BoardWay& c) {
  UnloadScore();
  UnloadHero();
  if (std::string(c.what).find("first loaded") == std::string::npos) {
    score();
    Hero();
  }
  c.bringUp();
  return c.history ? Hero().form : score().form;
}

TEST_P(BoardPlaces, EveryWayABoardComesUpLeavesTheButtonBarFree) {
  auto& w = MainForm();
  const platform::Form& table = w.form;
  const double barTop = table.Top() + w.Pic1.Top() + w.AnNiu[1].Top();
  for (const auto& c : BoardWays()) {
    SCOPED_TRACE(c.what);
    const platform::Form& board = BringUp(c);
    const double left = c.centredOver == kWindow ? table.Left() : table.Left() + w.Pic1.Left();
    const double width = c.centredOver == kWindow ? table.Width() : w.Pic1.Width();
    const double top = c.centredOver == kWindow ? table.Top() : table.Top() + w.Pic1.Top();
    const double height = c.centredOver == kWindow ? table.Height() : w.Pic1.Height();
    EXPECT_DOUBLE_EQ(board.Left(), left + (width - board.Width()) / 2);
    EXPECT_DOUBLE_EQ(board.Top(), std::min(top + (height - board.Height()) / 2, barTop - board.Height()));
    EXPECT_LE(board.Top() + board.Height(), barTop);
    EXPECT_GE(board.Top(), table.Top());
  }
}

// A table window the window system moved (a window manager placing it, the player moving it
// through one) has every board come up on it where it now stands, as on one that never moved.
TEST_P(BoardPlaces, ABoardComesUpOnTheTableWhereTheWindowSystemMovedIt) {
  auto& w = MainForm();
  const double width = w.form.Width(), height = w.form.Height();
  std::vector<std::pair<double, double>> unmoved;
  for (const auto& c : BoardWays()) {
    const platform::Form& board = BringUp(c);
    unmoved.emplace_back(board.Left(), board.Top());
  }
  platform::MoveWindowFromOutside(w.form, 200, 150, int(width), int(height));
  platform::vclock::RunUntilQuiet();
  size_t i = 0;
  for (const auto& c : BoardWays()) {
    SCOPED_TRACE(c.what);
    const platform::Form& board = BringUp(c);
    EXPECT_DOUBLE_EQ(board.Left(), unmoved[i].first + 200);
    EXPECT_DOUBLE_EQ(board.Top(), unmoved[i].second + 150);
    ++i;
  }
}

INSTANTIATE_TEST_SUITE_P(BothScales, BoardPlaces, ::testing::Values(1.0, 0.78125),
                         [](const auto& p) { return p.param < 1 ? "Small" : "Full"; });

}  // namespace
