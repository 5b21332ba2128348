// The number of each hand at this table, through the dispatcher: a hand begun in front of the
// client, and a hand entered by a restore (banker and dice of a hand in play), which a spectator
// meets when it joins and a player when it comes back after a lost connection. Every settled
// hand is listed in the history and archived under a number of its own, and during a hand the
// score button opens the last one settled before it.
#include "support/hand_numbers.h"
#include "connection/startup.h"
#include "connection/table_close.h"
#include "frame/button_bar.h"
#include "results_fixture.h"
#include "table/table_hooks.h"
#include "wire/commands.h"

namespace {

using testsupport::ArchivedFinalLines;
using testsupport::ArchivedHands;
using testsupport::BoardFinalLines;
using testsupport::HistoryHands;
using Board = std::vector<testsupport::Lines>;  // every seat's final lines

enum StepKind { kStart, kRestore, kSettle };
struct Step {
  StepKind kind;
  int banker = 0;  // relative seat of the banker the hand start or the restore names
};
struct NumberCase {
  const char* what;
  bool spectator;
  std::vector<Step> steps;
  std::vector<int> hands;  // the numbers the settled hands get, in order
  int buttonAfterRestore;  // the hand the score button opens after the last restore; 0 none
};

class HandNumbers : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    InstallTableHooks();
    InstallFrameHooks();
    const char* names[4] = {"我", "左家", "对家", "右家"};
    for (size_t s = 0; s < 4; ++s) Detail[s].username = names[s];
    custom[0].name = "me";
  }
  void TearDown() override {
    TableHooks() = TableHookSet{};
    g_watch_flg = kFalse;
    ResultsTest::TearDown();
  }

  // Runs the case's steps on a table just reset, then compares the history, the archive and each
  // archived board with what the settlements showed.
  void Check(const NumberCase& c) {
    SCOPED_TRACE(c.what);
    ResetTable();  // the history, the board and the archive go, and the count starts again
    for (size_t s = 0; s < 4; ++s) custom[s].seat = Bit(int(s));
    g_watch_flg = c.spectator ? kTrue : kFalse;
    size_t lastRestore = 0;
    for (size_t i = 0; i < c.steps.size(); ++i) lastRestore = c.steps[i].kind == kRestore ? i : lastRestore;
    std::vector<Board> boards;  // each settled hand's board as shown
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      if (s.kind == kStart) {
        FrameWriter w;
        w.cmd(CMD_HAND_START).seat(Bit(s.banker)).value(0, 3).value(1, 4);
        Deliver(w.frame());
      } else if (s.kind == kRestore) {
        Deliver(wiretest::MakeFrame(CMD_BANKER_DICE, Bit(s.banker), {3, 4, 1, 0x25}));
      } else {
        // Each hand's own result, so that no two boards are alike.
        const int n = int(boards.size()) + 1;
        for (int r = 0; r < 4; ++r) Deliver(SeatResultFrame(Bit(r), r == 0 ? 300 * n : -100 * n));
        Deliver(HandEndFrame(0));
        boards.push_back(BoardFinalLines());
        ASSERT_EQ(boards.back()[0], (testsupport::Lines{" ", "最终分：" + std::to_string(300 * n) + "金条"}));
      }
      if (i != lastRestore) continue;
      for (int k = 0; k < 8; ++k) score().State[k].Clear();
      score().form.Hide();
      AnNiu_Click(5);
      EXPECT_TRUE(score().form.Visible());
      Board want(4);  // an empty board: no hand, or none archived
      for (size_t k = 0; k < boards.size(); ++k)
        if (c.hands[k] == c.buttonAfterRestore) want = boards[k];
      EXPECT_EQ(BoardFinalLines(), want) << "the score button in the restored hand";
      score().form.Hide();
    }
    EXPECT_EQ(HistoryHands(), c.hands);
    EXPECT_EQ(ArchivedHands(), c.hands);
    ASSERT_EQ(boards.size(), c.hands.size());
    for (size_t k = 0; k < boards.size(); ++k)
      EXPECT_EQ(ArchivedFinalLines(int16_t(c.hands[k])), boards[k]) << "hand " << c.hands[k];
  }
};

// A hand the client never saw begin, or the one after a settled hand, is a new hand.
TEST_F(HandNumbers, AHandRestoredWithoutItsStartOrAfterASettledOneIsANewHand) {
  const NumberCase cases[] = {
      {"a spectator joining a hand in play", true, {{kRestore, 1}, {kSettle}, {kStart, 2}, {kSettle}}, {1, 2}, 0},
      {"a player back in the hand after a settled one, under its banker",
       false,
       {{kStart, 1}, {kSettle}, {kRestore, 1}, {kSettle}},
       {1, 2},
       1},
      {"a player back in the hand after a settled one, under another banker",
       false,
       {{kStart, 1}, {kSettle}, {kStart, 1}, {kSettle}, {kRestore, 2}, {kSettle}},
       {1, 2, 3},
       2},
      // Hand 1 was settled while the player was away: it has no board here.
      {"a player back in a hand begun under another banker while it was away",
       false,
       {{kStart, 1}, {kRestore, 2}, {kSettle}},
       {2},
       1},
  };
  for (const auto& c : cases) Check(c);
}

// A restore that goes on with the hand the client saw begin (under its banker, not settled) keeps
// its number, as often as it comes, and the next hand's start counts on from it.
TEST_F(HandNumbers, ARestoreThatGoesOnWithTheHandInPlayKeepsItsNumber) {
  Check({"a player back in the hand it saw begin",
         false,
         {{kStart, 1}, {kSettle}, {kStart, 2}, {kRestore, 2}, {kRestore, 2}, {kSettle}, {kStart, 3}, {kSettle}},
         {1, 2, 3},
         1});
}

}  // namespace
