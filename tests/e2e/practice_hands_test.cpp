// Whole hands at the practice table over a real socket, on virtual time, with the client's table
// compared with the table's model after every frame the client handles: three hands in which the
// client lets every clock run out (its own timeout moves answer: the exchange pick, discards,
// passes, the ready after the board), and a hand played with clicks (claims on the lit buttons,
// discards on the own tiles), in which the client claims and wins.
#include <string>

#include "e2e/practice_fixture.h"
#include "frame/talk_window.h"
#include "play/claim_prompt.h"
#include "results/result_windows.h"
#include "rewards/prize_panel.h"
#include "rewards/prize_pool.h"
#include "table/main_form.h"

namespace {

// The table's notes that show it had to act for the client, refused what the client sent or put
// another tile in place of the one the client discarded.
std::vector<std::string> TableStepsIn(const gamesrv::PracticeServer& srv) {
  std::vector<std::string> out;
  for (const auto& l : srv.Log().Lines())
    if (l.find("-- timeout:") != std::string::npos || l.find("refused") != std::string::npos ||
        l.find("replaced") != std::string::npos)
      out.push_back(l);
  return out;
}

class PracticeHands : public practice::PracticeTest {
 protected:
  bool AllHandled() const {
    const auto* t = srv->Table();
    return t && t->Finished() && handled == t->Sent().size();
  }
  void ExpectWholeAndInStep(int hands) {
    const auto* t = srv->Table();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->Finished());
    EXPECT_EQ(t->HandsPlayed(), hands);
    EXPECT_EQ(handled, t->Sent().size()) << "frames the client never handled";
    EXPECT_EQ(countMismatches, 0);
    EXPECT_EQ(tileMismatches, 0);
    EXPECT_EQ(Hero().Num.ListCount(), hands) << "hands not settled on the client";
  }
};

TEST_F(PracticeHands, ThreeHandsPlayedByTheClientsTimeouts) {
  opt.seed = 7;
  opt.hands = 3;
  opt.playerSeat = 1;
  opt.turnSecs = 2;
  opt.robotDelayMs = 100;
  Start();
  Run([this] { return AllHandled(); }, 3 * 3600 * 1000);
  ExpectWholeAndInStep(3);
  // The client's own clocks answered every time: the table never had to play for it, and each
  // timeout discard (the last tile, whatever its suit) left as sent.
  EXPECT_EQ(TableStepsIn(*srv), std::vector<std::string>{});
  // Every hand told the player its missing suit in the system lines.
  int told = 0;
  for (int i = 0; i < Talk().Text1.ListCount(); ++i) told += Talk().Text1.List(i).rfind("定缺：本局您缺", 0) == 0;
  EXPECT_EQ(told, 3);
}

TEST_F(PracticeHands, AHandPlayedWithClicksInWhichTheClientClaimsAndWins) {
  opt.seed = 1208;  // deals the client a hu on another seat's discard
  opt.hands = 1;
  opt.playerSeat = 2;
  opt.turnSecs = 8;
  opt.robotDelayMs = 100;
  Start();
  auto& w = MainForm();
  int claims = 0, discards = 0;
  // Whenever the client has a choice it clicks as a player would: the best lit claim (hu, kong,
  // peng), the first kong picture, a right click to pass, an own tile to discard (a tile of the
  // missing suit while the hand holds one, else the tile drawn).
  auto click = [&] {
    if (g_action_state == 1 && w.Gang[0].Visible()) {
      w.Gang[0].OnClick();
      return;
    }
    if (g_action_state != 0 || !g_own_clock || !g_turn_clock_on) return;
    for (int b : {3, 2, 1})
      if (g_op_btn_state[size_t(b)] == 2) {
        w.Operation[b].OnClick();
        ++claims;
        return;
      }
    auto& c = custom[0];
    if (g_can_discard && !g_exch_selecting && (c.concealedCount - 2) % 3 == 0) {
      const int missing = srv->Table()->Sent().back().view.seats[size_t(opt.playerSeat)].missingSuit;
      int slot = c.firstConcealed + c.concealedCount - 1;
      for (int k = c.firstConcealed; k < c.firstConcealed + c.concealedCount; ++k)
        if ((c.tiles[size_t(k)].code & 0xF0) == missing << 4) slot = k;
      w.MJ_Image.OnMouseDown(c.tiles[size_t(slot)].image, 1, 0, 4, 4);
      ++discards;
      return;
    }
    if (w.Operation[4].Visible()) Pic1_MouseUp(2);
  };
  Run([this] { return AllHandled(); }, 3600 * 1000, [&](const gamesrv::SentFrame&) { click(); });
  ExpectWholeAndInStep(1);
  EXPECT_GT(claims, 0);
  EXPECT_GT(discards, 0);
  const auto& me = srv->Table()->Sent().back().view.seats[size_t(opt.playerSeat)];
  EXPECT_GE(me.winCount, 1) << "the client's hu was not taken";
  EXPECT_EQ(TableStepsIn(*srv), std::vector<std::string>{});
}

}  // namespace

namespace {

// The pool as the twelve digit labels show it.
std::string PoolShown() {
  std::string s;
  for (int i = 0; i <= 11; ++i)
    if (MainForm().rewards.Lb_prize[i].Visible()) s += MainForm().rewards.Lb_prize[i].Caption();
  return s;
}

std::vector<int32_t> RecordIds() {
  std::vector<int32_t> ids;
  for (int i = 1; i <= 9 && prizesorts[size_t(i)].ID > 0; ++i) ids.push_back(int32_t(prizesorts[size_t(i)].ID));
  return ids;
}

// The prize channel beside the table: the goods list brings the client's request for the
// broadcast values, answered with the pool; the list button asks for every record, which come in
// more than one frame; at each hand's end the pool moves (and rolls in) and the hand's record
// arrives at the top of the list.
TEST_F(PracticeHands, ThePrizeAreaChangesFromHandToHand) {
  opt.seed = 7;
  opt.hands = 2;
  opt.turnSecs = 2;
  opt.robotDelayMs = 100;
  opt.prizes = true;
  Start();
  initPrizeChipUI();
  Run([this] { return g_prize_pool > 0; }, 30000);
  ASSERT_NE(srv->Prizes(), nullptr);
  const int64_t first = srv->Prizes()->Pool();
  EXPECT_EQ(g_prize_pool, double(first));
  EXPECT_EQ(PoolShown(), std::to_string(first));

  bt_prizesort_Click();
  Run([] { return RecordIds().size() >= 5; }, 10000);
  EXPECT_EQ(RecordIds(), (std::vector<int32_t>{5, 4, 3, 2, 1}));
  EXPECT_TRUE(MainForm().rewards.Pic_prizesort.Visible());

  for (int hand = 1; hand <= 2; ++hand) {
    SCOPED_TRACE("hand " + std::to_string(hand));
    Run([&] { return srv->Table()->HandsPlayed() >= hand && !g_prize_roll && RecordIds().size() >= size_t(5 + hand); },
        3600 * 1000);
    const auto& rec = srv->Prizes()->Records().back();
    EXPECT_EQ(RecordIds().front(), 5 + hand);
    EXPECT_EQ(prizesorts[1].name, rec.name);
    EXPECT_EQ(prizesorts[1].longValue, rec.longValue);
    EXPECT_EQ(g_prize_pool, double(srv->Prizes()->Pool()));
    EXPECT_EQ(PoolShown(), std::to_string(srv->Prizes()->Pool()));
  }
  EXPECT_NE(srv->Prizes()->Pool(), first);
  Run([this] { return AllHandled(); }, 3600 * 1000);
  ExpectWholeAndInStep(2);
}

}  // namespace
