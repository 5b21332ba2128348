// Whole hands at the practice table over a real socket, on virtual time, with the client's table
// compared with the table's model after every frame the client handles: three hands in which the
// client lets every clock run out (its own timeout moves answer: the exchange pick, discards,
// passes, the ready after the board), and a hand played with clicks (claims on the lit buttons,
// discards on the own tiles), in which the client claims and wins.
#include <string>

#include "e2e/practice_fixture.h"
#include "play/claim_prompt.h"
#include "results/result_windows.h"

namespace {

using laidtable::Pic;

// The table's notes that show it had to act for the client or refuse what the client sent.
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
  // The client's own clocks answered every time: the table never had to play for it.
  EXPECT_EQ(TableStepsIn(*srv), std::vector<std::string>{});
}

TEST_F(PracticeHands, AHandPlayedWithClicksInWhichTheClientClaimsAndWins) {
  opt.seed = 1208;  // deals the client a hu on another seat's discard
  opt.hands = 1;
  opt.playerSeat = 2;
  opt.turnSecs = 8;
  opt.robotDelayMs = 100;
  Start();
  int claims = 0;
  Run([this] { return AllHandled(); }, 3600 * 1000, [&](const gamesrv::SentFrame& s) {
    const Frame& f = s.bytes;
    if (f[3] != CMD_ACTION_PROMPT || f[6] != custom[0].seat) return;
    const uint8_t offer = f[9];
    if (offer & 128) {
      Operation_Click(3);  // hu
      ++claims;
    } else if (offer & 8) {
      Operation_Click(1);  // peng
      ++claims;
    } else if (OnDiscardTurn()) {
      // A tile of the missing suit while the hand holds one (the rule), else the tile drawn.
      const auto& me = s.view.seats[size_t(opt.playerSeat)];
      auto& c = custom[0];
      int slot = c.firstConcealed + c.concealedCount - 1;
      for (int k = c.firstConcealed; k < c.firstConcealed + c.concealedCount; ++k)
        if ((c.tiles[size_t(k)].code & 0xF0) == me.missingSuit << 4) slot = k;
      Pic(c.tiles[size_t(slot)].image).OnMouseDown(1, 0, 4, 4);
    } else if (offer & 1) {
      Pic1_MouseUp(2);  // a right click passes
    }
  });
  ExpectWholeAndInStep(1);
  EXPECT_GT(claims, 0);
  const auto& me = srv->Table()->Sent().back().view.seats[size_t(opt.playerSeat)];
  EXPECT_GE(me.winCount, 1) << "the client's hu was not taken";
  EXPECT_EQ(TableStepsIn(*srv), std::vector<std::string>{});
}

}  // namespace
