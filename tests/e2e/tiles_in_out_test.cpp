// Tiles in and out end to end: the test game server sends the hand's frames over a real loopback
// socket, the client runs its master tick on virtual time, and the test looks at the table and at
// the frames the server receives. The practice table deals whole hands the same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "connection/login_frame.h"
#include "connection/master_tick.h"
#include "connection/net_controls.h"
#include "connection/table_windows.h"
#include "e2e/hand_fixture.h"
#include "e2e/server_fixture.h"
#include "gamesrv/practice_server.h"
#include "gamesrv/table_frames.h"
#include "gamesrv/tiles.h"
#include "play/hand_slots.h"
#include "table/hand_start.h"
#include "table/main_form.h"
#include "wire/commands.h"

namespace fr = gamesrv::frames;
using handtable::Concealed;
using handtable::Rel;
using handtable::Settle;
using laidtable::Pic;
using laidtable::ShowsFace;
using platform::vclock::Advance;

namespace {

constexpr int kOwn = 2;  // the client's seat index (seat bit 4)

class TilesInOut : public handtable::HandServerTest {
 protected:
  // The server's twelve dealt tiles for the client and the five draws of the deal: the banker
  // first, then round the table, then the banker's fourteenth.
  void Deal(int banker, const std::vector<gamesrv::Tile>& own12, gamesrv::Tile own13, gamesrv::Tile own14) {
    Send(fr::HandStart(banker, {3, 5}, 100));
    Send(fr::Deal(kOwn, own12));
    for (int i = 0; i < 5; ++i) {
      const int s = (banker + i) % 4;
      const gamesrv::Tile t = s != kOwn ? 0 : i < 4 ? own13 : own14;
      Send(fr::Draw(s, t));
    }
  }
  static const std::vector<gamesrv::Tile>& Twelve() {
    static const std::vector<gamesrv::Tile> t = {0x83, 0x22, 0x49, 0x81, 0x45, 0x45,
                                                 0x27, 0x88, 0x23, 0x29, 0x41, 0x86};
    return t;
  }
};

// What the deal leaves: the own hand sorted face up from slot 4 without a gap, the others' backs,
// the banker's fourteenth set apart at the other seats, the wall's head 53 pictures on.
void ExpectDealt(int banker) {
  const int b = Rel(banker);
  auto& own = custom[0];
  const int n = b == 0 ? 14 : 13;
  ASSERT_EQ(own.concealedCount, n);
  ASSERT_EQ(own.firstConcealed, 4);
  int prevSuit = 99, prevRank = 0;
  for (int k = 4; k < 4 + n; ++k) {
    const auto& slot = own.tiles[size_t(k)];
    const int suit = TileSuit(slot.code), rank = TileRank(slot.code);
    EXPECT_TRUE(suit < prevSuit || (suit == prevSuit && rank >= prevRank)) << "slot " << k;
    prevSuit = suit, prevRank = rank;
    EXPECT_TRUE(ShowsFace(slot.image, LargeFace(slot.code))) << "slot " << k;
    EXPECT_EQ(Pic(slot.image).Left(), own.handX + k * 48) << "slot " << k;  // no drawn tile set apart
    EXPECT_EQ(Pic(slot.image).Top(), own.handY);
  }
  for (int r = 1; r <= 3; ++r) {
    const auto& c = custom[size_t(r)];
    const int m = r == b ? 14 : 13;
    ASSERT_EQ(c.concealedCount, m) << "seat " << r;
    for (int k = 4; k < 4 + m; ++k) {
      const int image = c.tiles[size_t(k)].image;
      EXPECT_TRUE(ShowsFace(image, StandingBack(r))) << "seat " << r << " slot " << k;
      double left = HandLeft(r, k), top = HandTop(r, k);
      if (k == 17) SetApart(r, left, top);
      EXPECT_DOUBLE_EQ(Pic(image).Left(), left) << "seat " << r << " slot " << k;
      EXPECT_DOUBLE_EQ(Pic(image).Top(), top) << "seat " << r << " slot " << k;
    }
  }
  EXPECT_EQ(g_deal_stage, 1);
  EXPECT_EQ(g_wall_head, (ComputeWallEnds(b, 3, 5).head + 53) % 108);
}

TEST_F(TilesInOut, AWholeDealAsBanker) {
  const int64_t t0 = platform::MonotonicMs();
  Deal(kOwn, Twelve(), 0x25, 0x87);
  ExpectDealt(kOwn);
  std::vector<int> want(Twelve().begin(), Twelve().end());
  want.push_back(0x25);
  want.push_back(0x87);
  std::sort(want.begin(), want.end());
  EXPECT_EQ(Concealed(0), want);
  // The hand lay face down for a second before it was shown sorted.
  EXPECT_GE(platform::MonotonicMs() - t0, 1000);
}

TEST_F(TilesInOut, AWholeDealAsAnotherSeatsPlayer) {
  Deal(1, Twelve(), 0x25, 0);
  ExpectDealt(1);
  std::vector<int> want(Twelve().begin(), Twelve().end());
  want.push_back(0x25);
  std::sort(want.begin(), want.end());
  EXPECT_EQ(Concealed(0), want);
}

// Nine rounds after the deal: each seat discards and the next one draws, which lays the discard
// into its row. Every seat's first eight lie in one row from its origin, the ninth starts the row
// nearer the middle.
TEST_F(TilesInOut, DiscardsAroundTheTableFillTheirRows) {
  Deal(kOwn, Twelve(), 0x25, 0x87);
  std::array<std::vector<int>, 4> laid;  // pictures by relative seat, in laying order
  int ownTile = 0x87;                    // the own discards: the tile drawn last
  for (int round = 0; round < 9; ++round) {
    for (int i = 0; i < 4; ++i) {
      const int s = (kOwn + i) % 4, next = (s + 1) % 4;
      Send(fr::Discard(s, gamesrv::Tile(s == kOwn ? ownTile : 0x21 + round)));
      laid[size_t(Rel(s))].push_back(g_last_image);
      if (next == kOwn) ownTile = 0x41 + round;
      Send(fr::Draw(next, next == kOwn ? gamesrv::Tile(ownTile) : 0));
    }
  }
  Advance(2000);  // the last one has done its blinking
  struct Place {
    int x, y;
  };
  // Full size: own rows 36 apart, 32 up for the next row; the left column 18 down and 5 left per
  // tile, the next column 83 right of the last tile; the top row 30 apart, 22 down for the next;
  // the right column 18 up and 5 left, the next column 3 left of the last tile.
  const Place origin[4] = {{358, 438}, {302, 238}, {635, 238}, {743, 438}};
  const Place step[4] = {{36, 0}, {-5, 18}, {-30, 0}, {-5, -18}};
  const Place ninth[4] = {{358, 406}, {345, 238}, {635, 260}, {700, 438}};
  const int size[4][2] = {{36, 50}, {48, 35}, {30, 36}, {48, 35}};
  for (int r = 0; r < 4; ++r) {
    ASSERT_EQ(laid[size_t(r)].size(), 9u);
    for (int i = 0; i < 9; ++i) {
      const auto& p = Pic(laid[size_t(r)][size_t(i)]);
      const Place want = i < 8 ? Place{origin[r].x + i * step[r].x, origin[r].y + i * step[r].y} : ninth[r];
      EXPECT_EQ(p.Left(), want.x) << "seat " << r << " discard " << i;
      EXPECT_EQ(p.Top(), want.y) << "seat " << r << " discard " << i;
      EXPECT_EQ(p.Width(), size[r][0]);
      EXPECT_EQ(p.Height(), size[r][1]);
      EXPECT_TRUE(p.Visible());
    }
  }
  // The side columns: a tile lower on the screen lies over the one above it.
  auto over = [](int a, int b) { return Pic(a).StackIndex() > Pic(b).StackIndex(); };
  for (int i = 1; i < 8; ++i) {
    EXPECT_TRUE(over(laid[1][size_t(i)], laid[1][size_t(i - 1)])) << "left " << i;
    EXPECT_TRUE(over(laid[3][size_t(i - 1)], laid[3][size_t(i)])) << "right " << i;
  }
  EXPECT_EQ(custom[0].concealedCount, 14);
  EXPECT_EQ(custom[1].concealedCount, 13);
}

// The click of the own turn: the tile goes to the centre at once and the hand closes up; the
// pass for the open prompt leaves first, then the discard; the server's answer with another tile
// puts the clicked one back into the slot of the tile it names.
TEST_F(TilesInOut, AClickDiscardsAfterThePassAndTheServerCorrectsIt) {
  Deal(kOwn, Twelve(), 0x25, 0x87);
  // The own turn's prompt, as its handler leaves it: turn id, discard allowed, nothing answered.
  g_turn_id = 0x37;
  g_can_discard = kTrue;
  g_op_sent = kFalse;
  g_action_state = 0;
  auto& c = custom[0];
  const int image = c.tiles[6].image, code = c.tiles[6].code;
  const int other = c.tiles[11].code;
  ASSERT_NE(other & 0xFF, code & 0xFF);
  Pic(image).OnMouseDown(2, 0, 4, 4);  // the right button discards like the left one
  EXPECT_EQ(c.concealedCount, 13);
  EXPECT_EQ(OwnHandImagePos(image), -1);
  EXPECT_TRUE(ShowsFace(image, SeatFace(0, code)));
  EXPECT_EQ(Pic(image).Width(), 36);
  EXPECT_EQ(g_own_discard_shown, 1);
  EXPECT_EQ(g_can_discard, kFalse);
  for (int k = 4; k < 17; ++k) EXPECT_EQ(Pic(c.tiles[size_t(k)].image).Left(), c.handX + k * 48) << k;

  Settle();
  size_t passAt = 0, discardAt = 0;
  for (size_t i = 0; i < srv.Received().size(); ++i) {
    if (srv.Received()[i].bytes[3] == CMD_CLAIM) passAt = i;
    if (srv.Received()[i].bytes[3] == CMD_DISCARD) discardAt = i;
  }
  ASSERT_GT(discardAt, 0u);
  EXPECT_LT(passAt, discardAt);
  Frame pass{}, discard{};
  pass[3] = CMD_CLAIM, pass[6] = 4, pass[7] = 0x37, pass[9] = 1;
  discard[3] = CMD_DISCARD, discard[6] = 4, discard[7] = 0x37, discard[11] = 1, discard[14] = 0x40;
  discard[15] = uint8_t(code);
  EXPECT_EQ(srv.Received()[passAt].bytes, pass);
  EXPECT_EQ(srv.Received()[discardAt].bytes, discard);

  auto count = [](int tile) {
    const auto v = Concealed(0);
    return std::count(v.begin(), v.end(), tile);
  };
  const auto codesHeld = count(code), othersHeld = count(other);
  const int otherSlot = [&] {
    for (int k = 4; k < 17; ++k)
      if (c.tiles[size_t(k)].code == other) return k;
    return -1;
  }();
  Send(fr::Discard(kOwn, gamesrv::Tile(other)));  // the server took another tile
  EXPECT_EQ(g_own_discard_shown, 0);
  EXPECT_TRUE(ShowsFace(image, SeatFace(0, other)));
  EXPECT_EQ(count(code), codesHeld + 1);
  EXPECT_EQ(count(other), othersHeld - 1);
  EXPECT_EQ(c.tiles[size_t(otherSlot)].code, code);  // in that slot, the hand not sorted again
  EXPECT_TRUE(ShowsFace(c.tiles[size_t(otherSlot)].image, LargeFace(code)));
  EXPECT_EQ(c.concealedCount, 13);
}

TEST_F(TilesInOut, TheDrawnTileInTheLastSlotGoesWithoutAPassOnceAnswered) {
  Deal(kOwn, Twelve(), 0x25, 0x87);
  Send(fr::Discard(kOwn, 0x87));
  for (int s : {3, 0, 1}) {
    Send(fr::Draw(s, 0));
    Send(fr::Discard(s, 0x21));
  }
  Send(fr::Draw(kOwn, 0x19 + 0x10));  // 9 of bamboo, set apart at the end of the row
  auto& c = custom[0];
  const int last = c.firstConcealed + c.concealedCount - 1;
  EXPECT_EQ(c.tiles[size_t(last)].code, 0x29);
  EXPECT_EQ(Pic(c.tiles[size_t(last)].image).Left(), c.handX + last * 48 + 24);
  g_turn_id = 9;
  g_can_discard = kTrue;
  g_op_sent = kTrue;  // the prompt was answered already
  Pic(c.tiles[size_t(last)].image).OnMouseDown(1, 0, 4, 4);
  Settle();
  EXPECT_TRUE(Received(CMD_CLAIM).empty());
  auto discards = Received(CMD_DISCARD);
  ASSERT_EQ(discards.size(), 1u);
  EXPECT_EQ(discards[0][7], 9);
  EXPECT_EQ(discards[0][10] << 8 | discards[0][11], 0);  // the last slot: Value(1) 0
  EXPECT_EQ(discards[0][14] << 8 | discards[0][15], 0x4029);
}

TEST_F(TilesInOut, AClickOffTheDiscardTurnChangesNothing) {
  Deal(1, Twelve(), 0x25, 0);  // 13 tiles: not the own discard turn
  g_can_discard = kTrue;
  auto& c = custom[0];
  const auto before = c;
  Pic(c.tiles[5].image).OnMouseDown(1, 0, 4, 4);
  Settle();
  EXPECT_TRUE(Received(CMD_DISCARD).empty());
  EXPECT_TRUE(Received(CMD_CLAIM).empty());
  EXPECT_EQ(c.concealedCount, 13);
  EXPECT_EQ(c.tiles[5].image, before.tiles[5].image);
  EXPECT_EQ(g_own_discard_shown, 0);
  EXPECT_EQ(Pic(c.tiles[5].image).Top(), c.handY);
}

// The laid discard blinks on the master tick: hidden, shown, hidden for 400 ms each, then it
// stays; the tick's blink phase runs from the hand start, so the first change comes within 400 ms.
TEST_F(TilesInOut, TheLaidDiscardBlinksThreeTimes) {
  Deal(1, Twelve(), 0x25, 0);
  Send(fr::Discard(1, 0x21));
  const int image = g_last_image;
  srv.SendNow([] {
    Frame f = fr::Draw(2, 0x26);
    return std::vector<uint8_t>(f.begin(), f.end());
  }());
  std::string seen;
  for (int t = 0; t < 3000; t += 50) {
    Advance(50);
    seen += Pic(image).Visible() ? 'o' : '-';
  }
  // Runs of the same state: shown in the centre (and once laid), hidden, shown, hidden, shown.
  std::vector<std::pair<char, int>> runs;
  for (char ch : seen) {
    if (runs.empty() || runs.back().first != ch) runs.push_back({ch, 0});
    ++runs.back().second;
  }
  ASSERT_EQ(runs.size(), 5u) << seen;
  EXPECT_EQ(runs[1], std::make_pair('-', 8)) << seen;
  EXPECT_EQ(runs[2], std::make_pair('o', 8)) << seen;
  EXPECT_EQ(runs[3], std::make_pair('-', 8)) << seen;
  EXPECT_EQ(Pic(image).Left(), custom[size_t(Rel(1))].discardRowX);
}

// The practice table deals a whole hand with its robots; once the client has handled the deal's
// last draw, its hands are the table's: the own tiles, the others' counts, every tile on its own
// picture.
class PracticeDeal : public ::testing::TestWithParam<bool> {
 protected:
  void TearDown() override {
    laidtable::TearDown();
    UnloadTableWindows();
    DestroyNetControls();
    platform::SetEndProgramHandler(nullptr);
  }
};

TEST_P(PracticeDeal, TheClientHoldsWhatTheTableDealt) {
  gamesrv::PracticeOptions o;
  o.seed = 11;
  const int banker = int(gamesrv::HandSeed(o.seed, 0) % 4);
  o.playerSeat = GetParam() ? banker : (banker + 1) % 4;
  o.robotDelayMs = 100;
  gamesrv::PracticeServer srv(o);
  const uint16_t port = srv.Listen();
  ASSERT_NE(port, 0);
  platform::SetEndProgramHandler([](int) { ADD_FAILURE() << "the client ended"; });
  g_server_host = "127.0.0.1";
  g_server_port = port;
  custom[0].name = "alice";
  ASSERT_TRUE(BuildLoginFrame("alice", "secret"));
  InitNetControls();
  handtable::LayOut();
  ConnectToServer();
  for (int t = 0; t < 120000 && g_deal_stage != 1; t += 50) Advance(50);
  ASSERT_EQ(g_deal_stage, 1) << "the deal did not end";
  ASSERT_NE(srv.Table(), nullptr);

  const gamesrv::TableView* view = nullptr;
  int draws = 0;
  for (const auto& f : srv.Table()->Sent()) {
    if (f.bytes[3] == CMD_DEAL) draws = 0;
    if (f.bytes[3] == CMD_DRAW && ++draws == 5) view = &f.view;
  }
  ASSERT_NE(view, nullptr);
  const int me = o.playerSeat;
  EXPECT_EQ(custom[0].banker, GetParam() ? kTrue : kFalse);
  std::vector<int> want(view->seats[size_t(me)].concealed.begin(), view->seats[size_t(me)].concealed.end());
  std::sort(want.begin(), want.end());
  EXPECT_EQ(Concealed(0), want);
  std::set<int> pictures;
  for (int s = 0; s < 4; ++s) {
    const auto& c = custom[size_t(Rel(s))];
    EXPECT_EQ(c.concealedCount, int(view->seats[size_t(s)].concealed.size())) << "seat " << s;
    for (int k = c.firstConcealed; k < c.firstConcealed + c.concealedCount; ++k) {
      const int image = c.tiles[size_t(k)].image;
      EXPECT_TRUE(pictures.insert(image).second) << "picture " << image << " in two hands";
      EXPECT_TRUE(Pic(image).Visible());
    }
  }
  EXPECT_EQ(pictures.size(), 53u);
}

INSTANTIATE_TEST_SUITE_P(BankerOrNot, PracticeDeal, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "AsBanker" : "AsAnotherSeatsPlayer"; });

}  // namespace
