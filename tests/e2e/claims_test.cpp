// Claims end to end: one scripted hand from the test game server with pengs and every kind of
// kong of the own seat and of the others, added kongs, the tail draws after kongs, three players
// winning (two on one discard, two on their own draw) while the hand goes on, and the hands laid
// open at the end. The client answers no prompt here (that is another part of the client), so
// the own claims reach it as the server's announcements alone.
#include <gtest/gtest.h>

#include <vector>

#include "e2e/hand_fixture.h"
#include "gamesrv/table_frames.h"
#include "gamesrv/table_model.h"
#include "play/hand_slots.h"
#include "table/hand_start.h"
#include "wire/commands.h"

namespace fr = gamesrv::frames;
using gamesrv::Tile;
using handtable::Rel;
using laidtable::Pic;
using laidtable::ShowsFace;

namespace {

constexpr int A = 0, B = 1, Me = 2, D = 3;  // seat indexes; the banker is A

class ClaimsHand : public handtable::HandServerTest {
 protected:
  void Claim(int seat, uint8_t op, Tile t, std::array<int, 3> winners = {-1, -1, -1}) {
    Send(fr::Claim(seat, op, t, winners));
  }
  void Draw(int seat, Tile t = 0) { Send(fr::Draw(seat, t)); }
  void Discard(int seat, Tile t) { Send(fr::Discard(seat, t)); }
  // Lays a seat open with as many codes as it still holds concealed.
  void Open(int seat, const std::vector<Tile>& tiles) {
    const auto& c = custom[size_t(Rel(seat))];
    std::vector<Tile> held(tiles.begin(), tiles.begin() + c.concealedCount);
    for (const Frame& f : fr::ShowHand(seat, held)) Send(f);
  }
  const HandSlot& SlotOf(int rel, int k) { return custom[size_t(rel)].tiles[size_t(k)]; }
};

TEST_F(ClaimsHand, MeldsKongsAndWinsOfEverySeatThenTheHandsLaidOpen) {
  Send(fr::HandStart(A, {3, 5}, 100));  // the banker opposite: drawing starts at picture 60
  ASSERT_EQ(g_wall_head, 60);
  ASSERT_EQ(g_wall_tail, 58);
  Send(fr::Deal(Me, {0x85, 0x85, 0x47, 0x47, 0x47, 0x21, 0x21, 0x21, 0x29, 0x29, 0x26, 0x27}));
  for (int s : {A, B, Me, D, A}) Draw(s, s == Me ? 0x81 : 0);
  const int rA = Rel(A), rB = Rel(B), rD = Rel(D);

  // Own peng on the banker's discard, then own exposed kong, concealed kong and added kong, each
  // with its replacement from the wall's tail.
  Discard(A, 0x85);
  const int pengDiscard = g_last_image;
  Claim(Me, gamesrv::kOpPeng, 0x85);
  Discard(Me, 0x81);
  Draw(D);
  Discard(D, 0x47);
  const int kongDiscard = g_last_image;
  Claim(Me, gamesrv::kOpExposedKong, 0x47);
  Draw(Me, 0x21);
  EXPECT_EQ(SlotOf(0, custom[0].firstConcealed + custom[0].concealedCount - 1).image, 58);
  Claim(Me, gamesrv::kOpConcealedKong, 0x21);
  Draw(Me, 0x85);
  Claim(Me, gamesrv::kOpAddedKong, 0x85);
  Draw(Me, 0x26);
  Discard(Me, 0x27);

  // The others: a peng and its added kong, an exposed kong, a concealed kong.
  Claim(B, gamesrv::kOpPeng, 0x27);
  Discard(B, 0x88);
  Claim(D, gamesrv::kOpExposedKong, 0x88);
  Draw(D);
  EXPECT_EQ(SlotOf(rD, custom[size_t(rD)].firstConcealed + custom[size_t(rD)].concealedCount - 1).image, 57);
  Discard(D, 0x89);
  Draw(A);
  Claim(A, gamesrv::kOpConcealedKong, 0x42);
  Draw(A);
  EXPECT_EQ(SlotOf(rA, custom[size_t(rA)].firstConcealed + custom[size_t(rA)].concealedCount - 1).image, 54);
  Discard(A, 0x43);
  Draw(B);
  Claim(B, gamesrv::kOpAddedKong, 0x27);
  Draw(B);
  EXPECT_EQ(SlotOf(rB, custom[size_t(rB)].firstConcealed + custom[size_t(rB)].concealedCount - 1).image, 55);
  Discard(B, 0x44);
  const int winning = g_last_image;

  // Two players win on that discard; the hand goes on: the own seat wins on its draw, then B.
  Claim(D, gamesrv::kOpHu, 0x44, {D, A, -1});
  Claim(A, gamesrv::kOpHu, 0x44, {D, A, -1});
  Draw(Me, 0x26);
  const int ownWin = SlotOf(0, custom[0].firstConcealed + custom[0].concealedCount - 1).image;
  Claim(Me, gamesrv::kOpHu, 0x26, {Me, -1, -1});
  Draw(B);
  const int bWin = SlotOf(rB, custom[size_t(rB)].firstConcealed + custom[size_t(rB)].concealedCount - 1).image;
  Claim(B, gamesrv::kOpHu, 0x49, {B, -1, -1});
  EXPECT_EQ(g_won, (std::array<int16_t, 4>{1, 1, 1, 1}));
  EXPECT_EQ(g_wall_tail, 52);  // six replacements: 58, 59, 56, 57, 54, 55

  // The own melds, slot by slot: peng 85 with the added 85 on its middle tile, exposed kong 47
  // with the claimed discard on its middle tile, concealed kong 21 face down with one face up.
  const auto& me = custom[0];
  EXPECT_EQ(me.meldCursor, 12);
  EXPECT_EQ(me.firstConcealed, 13);
  EXPECT_EQ(me.concealedCount, 4);
  const int codes[9] = {0x85, 0x85, 0x85, 0x47, 0x47, 0x47, 0x21, 0x21, 0x21};
  for (int t = 1; t <= 9; ++t) {
    const auto& p = Pic(SlotOf(0, t).image);
    EXPECT_DOUBLE_EQ(p.Left(), me.handX + (t + 1) * 43) << "meld slot " << t;
    EXPECT_DOUBLE_EQ(p.Top(), me.handY) << "meld slot " << t;
    EXPECT_EQ(p.Width(), 45);
    EXPECT_TRUE(ShowsFace(SlotOf(0, t).image, t >= 7 ? LyingBack(0) : SeatFace(0, codes[t - 1]))) << "meld slot " << t;
  }
  EXPECT_EQ(SlotOf(0, 3).image, pengDiscard);
  EXPECT_DOUBLE_EQ(Pic(kongDiscard).Left(), Pic(SlotOf(0, 5).image).Left());
  EXPECT_DOUBLE_EQ(Pic(kongDiscard).Top(), me.handY - 18);
  EXPECT_EQ(g_own_meld_images[0], 12);
  const int added = g_own_meld_images[12];
  EXPECT_DOUBLE_EQ(Pic(added).Left(), Pic(SlotOf(0, 2).image).Left());
  EXPECT_TRUE(ShowsFace(added, SeatFace(0, 0x85)));
  for (int k = 13; k < 17; ++k) EXPECT_DOUBLE_EQ(Pic(SlotOf(0, k).image).Left(), me.handX + k * 48) << k;
  EXPECT_DOUBLE_EQ(Pic(ownWin).Left(), me.handX + 6 * 45);
  EXPECT_DOUBLE_EQ(Pic(ownWin).Top(), me.handY - 60 + 18);
  EXPECT_TRUE(MainForm().hp_Image.Visible());

  // The others' melds and wins.
  EXPECT_EQ(custom[size_t(rB)].meldCursor, 7);  // the added kong takes no slots of its own
  EXPECT_TRUE(ShowsFace(SlotOf(rB, 3).image, SeatFace(rB, 0x27)));
  EXPECT_EQ(custom[size_t(rD)].meldCursor, 7);
  EXPECT_TRUE(ShowsFace(SlotOf(rD, 2).image, SeatFace(rD, 0x88)));
  EXPECT_TRUE(ShowsFace(SlotOf(rA, 2).image, LyingBack(rA)));
  EXPECT_TRUE(ShowsFace(winning, SeatFace(rD, 0x44)));  // beside the first winner announced only
  EXPECT_EQ(g_hu_tile_count[size_t(rD)], 1);
  EXPECT_EQ(g_hu_tile_count[size_t(rA)], 0);
  EXPECT_TRUE(ShowsFace(bWin, SeatFace(rB, 0x49)));

  // The hands laid open: nothing is re-laid until the last opponent is open.
  Open(A, {0x82, 0x82, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x81});
  Open(B, {0x22, 0x23, 0x24, 0x25, 0x25, 0x25, 0x26, 0x28, 0x29, 0x29, 0x21});
  const int bFirst = SlotOf(rB, custom[size_t(rB)].firstConcealed).image;
  EXPECT_TRUE(ShowsFace(bFirst, StandingBack(rB)));
  Open(D, {0x41, 0x41, 0x43, 0x43, 0x45, 0x45, 0x46, 0x46, 0x48, 0x48, 0x49});
  for (int r : {rA, rB, rD}) {
    const auto& c = custom[size_t(r)];
    EXPECT_EQ(c.concealedCount, 0);
    int n = 0;
    while (n < 14 && g_revealed[size_t(r - 1)][size_t(n)] != 0) ++n;
    EXPECT_GT(n, 0);
    for (int k = c.firstConcealed; k < c.firstConcealed + n; ++k) {
      EXPECT_TRUE(ShowsFace(SlotOf(r, k).image, SeatFace(r, SlotOf(r, k).code))) << "seat " << r << " slot " << k;
      EXPECT_EQ(Pic(SlotOf(r, k).image).Width(), r == 2 ? 36 : 45);
    }
  }
  for (int k = 13; k < 17; ++k) EXPECT_TRUE(ShowsFace(SlotOf(0, k).image, SeatFace(0, SlotOf(0, k).code))) << k;
}

}  // namespace
