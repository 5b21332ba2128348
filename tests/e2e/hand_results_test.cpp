// Hand results end to end: the client at the practice table over a real socket, on virtual time.
// The table's seed deals a first hand in which two other seats and the client win (the client
// answers every hu it is offered, as a player would), a kong is paid and a seat is found not
// ready at the end. The client's score bubbles, settlement board, balances, history and archive
// must agree with the table's own results; the archive must reopen after the client restarts.
#include <map>

#include "e2e/practice_fixture.h"
#include "frame/speak_boxes.h"
#include "results/hand_archive.h"
#include "results/result_windows.h"
#include "support/list_lines.h"
#include "wire/send_queue.h"

namespace {

using testsupport::Count;
using testsupport::Lines;
using testsupport::ListLines;

class HandResults : public practice::PracticeTest {
 protected:
  void SetUp() override {
    opt.seed = 1208;
    opt.playerSeat = 2;
    opt.hands = 1;
    opt.turnSecs = 3;
    opt.robotDelayMs = 100;
    Start();
    // Results are what this test reads; which tiles the own hand holds after the exchange is
    // the practice-table tests' concern.
    ownTiles = false;
  }

  // Runs the table until `done`, answering every hu the client is offered; records the slots of
  // the score bubbles showing after each result group.
  template <class Done>
  void Play(Done done, int maxMs) {
    Run(done, maxMs, [this](const gamesrv::SentFrame& s) {
      const Frame& f = s.bytes;
      if (f[3] == CMD_ACTION_PROMPT && f[6] == custom[0].seat && (f[9] & 128)) AnswerHu(f[7]);
      if (g_hu_event_no > bubblesSeenFor) {
        bubblesSeenFor = g_hu_event_no;
        std::vector<int> shownAt;
        for (int k = 4; k < 8; ++k)
          if (SpeakBoxWindow* b = FindSpeakBox(k); b && b->form.Visible() && b->tmrFadeIn.Enabled())
            shownAt.push_back(k);
        bubbles.push_back(shownAt);
      }
    });
  }
  void AnswerHu(uint8_t turn) {
    g_turn_id = turn;
    MsgInfo m;
    m.cmd = CMD_CLAIM;
    m.seat = custom[0].seat;
    m.Value = {128, 0, 0, 0};
    SendCommand(m);
  }

  int bubblesSeenFor = 0;
  std::vector<std::vector<int>> bubbles;
};

TEST_F(HandResults, WinsBubblesSettlementHistoryAndArchiveAgreeWithTheTable) {
  Play([] { return Hero().Num.ListCount() >= 1; }, 900000);
  ASSERT_EQ(Hero().Num.ListCount(), 1) << "the first hand was not settled";
  const auto* table = srv->Table();
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->HandsPlayed(), 1);
  const gamesrv::HandSummary h = table->Summaries()[0];
  EXPECT_EQ(h.wins, 3);
  EXPECT_GE(h.kongs, 1);

  // One announcement per win, each with the bubbles of the seats it touched, then one for the
  // end checks (a result group with no winner); the client won once.
  EXPECT_EQ(g_hu_event_no, 4);
  ASSERT_EQ(bubbles.size(), 4u);
  for (size_t e = 0; e < 3; ++e) EXPECT_GE(bubbles[e].size(), 2u) << e;
  int ownWins = 0;
  for (const auto& items : g_hu_items_log) ownWins += items[0][1] > 0 ? 1 : 0;
  EXPECT_EQ(ownWins, 1);

  // Every seat's final line and balance is the table's total for the hand.
  auto& b = score();
  for (int r = 0; r < 4; ++r) {
    const int64_t coins = h.units[size_t(SeatOf(r))] * opt.base;
    EXPECT_EQ(custom[size_t(r)].handCoins, double(coins)) << r;
    EXPECT_EQ(ListLines(b.State[r + 4]), (Lines{" ", "最终分：" + std::to_string(coins) + "金币"})) << r;
    EXPECT_EQ(Hero().sunScore[r].Caption(), std::to_string(coins) + "金币") << r;
    EXPECT_EQ(Detail[size_t(r)].ucoin, double(std::max<int64_t>(opt.startCoins + coins, 0))) << r;
  }
  // The columns: one block line per win for the seats it involved, the end checks, and every
  // separator on one row.
  int blocks = 0;
  int separatorRow = -1;
  bool checked = false;
  for (int r = 0; r < 4; ++r) {
    const Lines col = ListLines(b.State[r]);
    blocks += Count(col, "     吃炮 ") + Count(col, "     自摸");
    for (const auto& l : col) checked = checked || l == " 未下叫";
    const auto sep = std::find(col.begin(), col.end(), std::string(28, '='));
    ASSERT_NE(sep, col.end()) << r;
    if (separatorRow < 0) separatorRow = int(sep - col.begin());
    EXPECT_EQ(int(sep - col.begin()), separatorRow) << r;
  }
  EXPECT_EQ(blocks, 3);
  EXPECT_TRUE(checked) << "no seat was found not ready";
  const Lines firstBoard[2] = {ListLines(b.State[2]), ListLines(b.State[6])};

  // The history row of the hand, and the running totals since the login.
  EXPECT_EQ(ListLines(Hero().Num), (Lines{"           1"}));
  for (int r = 0; r < 4; ++r) EXPECT_EQ(g_seat_totals[size_t(r)], double(h.units[size_t(SeatOf(r))] * opt.base)) << r;

  // A restart: windows gone, globals at their start; hand 1 reopens from the archive, its lines
  // as the board showed them, trimmed by the archive's reader.
  UnloadTableWindows();
  ResetGlobals();
  media::InitResIds();
  InitTableLayout();
  LoadScoreRecord(1);
  const Lines reopened[2] = {ListLines(score().State[2]), ListLines(score().State[6])};
  for (int k = 0; k < 2; ++k) {
    ASSERT_EQ(reopened[k].size(), firstBoard[k].size());
    for (size_t i = 0; i < firstBoard[k].size(); ++i) {
      const std::string& line = firstBoard[k][i];
      const size_t from = line.find_first_not_of(' ');
      const std::string want =
          from == std::string::npos ? " " : line.substr(from, line.find_last_not_of(' ') + 1 - from);
      EXPECT_EQ(reopened[k][i], want) << k << " line " << i;
    }
  }
}

}  // namespace
