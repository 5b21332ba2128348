// Claims on a laid-out table, without the wire: the own meld layouts of the worked examples as
// slot tables, other seats' melds, bubbles and kongs, the hu display, and the hands laid open.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/globals.h"
#include "core/seat_bits.h"
#include "play/claim_display.h"
#include "play/discard_display.h"
#include "play/hand_slots.h"
#include "play/open_hands.h"
#include "play/receive_tiles.h"
#include "play_table.h"
#include "results/result_windows.h"
#include "support/laid_table.h"

using laidtable::Pic;
using laidtable::ShowsFace;
using playtable::Bit;
using playtable::Deal;

namespace {

constexpr double kEps = 1e-9;

class Claims : public ::testing::Test {
 protected:
  void SetUp() override {
    laidtable::LayOut(1.0);
    playtable::FreshHand(1);
  }
  void TearDown() override {
    laidtable::TearDown();
    UnloadScore();
  }
  static void Draw(int r, int code = 0) { ReceiveTiles(Bit(r), 1, {0, 0, 0, int16_t(code)}); }
  // Another seat discards: the tile waits in the centre.
  static void Discard(int r, int code) { ShowDiscard(Bit(r), int16_t(code)); }
  static std::vector<int> Images(int r, int from, int to) {
    std::vector<int> out;
    for (int k = from; k <= to; ++k) out.push_back(custom[size_t(r)].tiles[size_t(k)].image);
    return out;
  }
  static std::vector<int> Codes(int r, int from, int to) {
    std::vector<int> out;
    for (int k = from; k <= to; ++k) out.push_back(custom[size_t(r)].tiles[size_t(k)].code);
    return out;
  }
  // What the claim's sender leaves for a peng: the first pair of the tile copied into the meld
  // slots, the discard behind them.
  static void PreparePeng(int tile) {
    auto& c = custom[0];
    const int m = c.meldCursor;
    for (int i = c.firstConcealed; i + 1 < c.firstConcealed + c.concealedCount; ++i)
      if (c.tiles[size_t(i)].code == tile && c.tiles[size_t(i + 1)].code == tile) {
        c.tiles[size_t(m - 2)] = c.tiles[size_t(i)];
        c.tiles[size_t(m - 1)] = c.tiles[size_t(i + 1)];
        break;
      }
    c.tiles[size_t(m)].code = int16_t(tile);
    c.tiles[size_t(m)].image = g_last_image;
    for (int t = m - 2; t <= m; ++t) c.tiles[size_t(t)].state = 3;
  }
  // ... for a kong (exposed, concealed) or an added kong from slot s.
  static void PrepareKong(int s, int state) {
    auto& c = custom[0];
    const int m = c.meldCursor;
    for (int i = 0; i < (state == 6 ? 1 : 3); ++i) {
      c.tiles[size_t(m - 2 + i)] = c.tiles[size_t(s + i)];
      c.tiles[size_t(m - 2 + i)].state = int16_t(state);
    }
    g_gang_cands[0] = int16_t(s);
  }
  static void Claim(int r, int type, int tile) {
    ShowPlayerOperation(int16_t(type), Bit(r), {int16_t(tile), int16_t(tile), int16_t(tile)});
  }
  static void ExpectOwnRun(const std::vector<int>& images) {
    const auto& c = custom[0];
    ASSERT_EQ(c.concealedCount, int(images.size()));
    for (size_t i = 0; i < images.size(); ++i) {
      const int k = c.firstConcealed + int(i);
      EXPECT_EQ(c.tiles[size_t(k)].image, images[i]) << "slot " << k;
      EXPECT_DOUBLE_EQ(Pic(images[i]).Left(), c.handX + k * 48) << "slot " << k;
      EXPECT_DOUBLE_EQ(Pic(images[i]).Top(), c.handY) << "slot " << k;
    }
  }

  const std::vector<int> hand_ = {0x81, 0x82, 0x83, 0x85, 0x85, 0x47, 0x48, 0x49, 0x21, 0x22, 0x23, 0x26, 0x29};
};

TEST_F(Claims, TheFirstOwnPengOfAHand) {
  Deal(hand_);
  const auto before = Images(0, 4, 16);  // sorted: 81 82 83 85 85 47 48 49 21 22 23 26 29
  Discard(2, 0x85);
  const int discard = g_last_image;
  PreparePeng(0x85);
  Claim(0, kClaimPeng, 0x85);
  const auto& c = custom[0];
  EXPECT_EQ(Images(0, 1, 3), (std::vector<int>{before[3], before[4], discard}));
  const double left[3] = {86, 129, 172};
  for (int t = 1; t <= 3; ++t) {
    const auto& p = Pic(c.tiles[size_t(t)].image);
    EXPECT_NEAR(p.Left(), c.handX + left[t - 1], kEps);
    EXPECT_EQ(p.Top(), c.handY);
    EXPECT_EQ(p.Width(), 45);
    EXPECT_EQ(p.Height(), 60);
    EXPECT_TRUE(ShowsFace(c.tiles[size_t(t)].image, SeatFace(0, 0x85)));
  }
  EXPECT_EQ(c.firstConcealed, 7);
  EXPECT_EQ(c.meldCursor, 6);
  ExpectOwnRun({before[0], before[1], before[2], before[5], before[6], before[7], before[8], before[9], before[10],
                before[11], before[12]});
  EXPECT_EQ(Codes(0, 7, 17), (std::vector<int>{0x81, 0x82, 0x83, 0x47, 0x48, 0x49, 0x21, 0x22, 0x23, 0x26, 0x29}));
  EXPECT_EQ(g_own_meld_images[0], 3);
}

TEST_F(Claims, APengWhileHoldingThreeTakesTheFirstTwo) {
  Deal({0x81, 0x85, 0x85, 0x85, 0x47, 0x48, 0x49, 0x21, 0x22, 0x23, 0x26, 0x29, 0x29});
  const auto before = Images(0, 4, 16);
  Discard(2, 0x85);
  PreparePeng(0x85);
  Claim(0, kClaimPeng, 0x85);
  EXPECT_EQ(Images(0, 1, 2), (std::vector<int>{before[1], before[2]}));
  ExpectOwnRun({before[0], before[3], before[4], before[5], before[6], before[7], before[8], before[9], before[10],
                before[11], before[12]});
  EXPECT_EQ(custom[0].tiles[8].code, 0x85);
}

TEST_F(Claims, AChiWithItsTilesApartMovesEachPartOfTheHandItsOwnWay) {
  Deal({0x81, 0x82, 0x83, 0x85, 0x46, 0x47, 0x47, 0x49, 0x21, 0x22, 0x23, 0x26, 0x29});
  const auto before = Images(0, 4, 16);  // 81 82 83 85 46 47 47 49 21 22 23 26 29
  Discard(2, 0x48);
  auto& c = custom[0];
  const int a = 9, b = 11;  // the first 47 and the 49; a 47 lies between them
  c.tiles[1] = c.tiles[size_t(a)];
  c.tiles[2] = c.tiles[size_t(b)];
  c.tiles[3] = HandSlot{2, 0x48, 0, g_last_image, 0};
  g_chi_cands[0] = a;
  g_chi_cands[1] = b;
  ShowPlayerOperation(kClaimChi, Bit(0), {0x47, 0x48, 0x49});
  // Before the first: three slots right; between: two; after the second: one.
  ExpectOwnRun({before[0], before[1], before[2], before[3], before[4], before[6], before[8], before[9], before[10],
                before[11], before[12]});
  EXPECT_TRUE(ShowsFace(c.tiles[2].image, SeatFace(0, 0x48)));
  EXPECT_EQ(g_own_meld_images[0], 0);  // a chi is not listed
}

TEST_F(Claims, AConcealedKongOfTheFirstSlotsPullsTheRestDownAndRelaysIt) {
  Deal({0x81, 0x81, 0x81, 0x85, 0x47, 0x48, 0x49, 0x21, 0x22, 0x23, 0x26, 0x29, 0x29});
  Draw(0, 0x81);
  SortAndDrawHand(0, 14);  // the drawn tile into its place: the four 81s in slots 4-7
  const auto before = Images(0, 4, 17);
  PrepareKong(4, 5);
  Claim(0, kClaimConcealedKong, 0x81);
  const auto& c = custom[0];
  for (int t = 1; t <= 3; ++t) EXPECT_TRUE(ShowsFace(c.tiles[size_t(t)].image, LyingBack(0))) << t;
  EXPECT_TRUE(ShowsFace(before[3], SeatFace(0, 0x81)));  // the fourth, face up on the middle one
  EXPECT_DOUBLE_EQ(Pic(before[3]).Left(), Pic(c.tiles[2].image).Left());
  EXPECT_DOUBLE_EQ(Pic(before[3]).Top(), c.handY - 18);
  EXPECT_EQ(g_last_image, before[3]);
  EXPECT_EQ(g_draw_head, kFalse);
  ExpectOwnRun(std::vector<int>(before.begin() + 4, before.end()));
  EXPECT_EQ(g_own_meld_images[0], 4);

  Draw(0, 0x26);  // the replacement from the wall's tail, set apart
  EXPECT_EQ(custom[0].tiles[size_t(7 + 10)].image, 106);
}

TEST_F(Claims, AnExposedKongAndAnAddedKongOfTheLastTile) {
  Deal({0x81, 0x85, 0x85, 0x85, 0x47, 0x48, 0x49, 0x21, 0x22, 0x23, 0x26, 0x29, 0x29});
  Discard(2, 0x85);
  const int discard = g_last_image;
  PrepareKong(5, 4);
  Claim(0, kClaimExposedKong, 0x85);
  const auto& c = custom[0];
  EXPECT_DOUBLE_EQ(Pic(discard).Top(), c.handY - 18);  // on the middle tile
  EXPECT_DOUBLE_EQ(Pic(discard).Left(), Pic(c.tiles[2].image).Left());
  EXPECT_EQ(c.concealedCount, 10);
  EXPECT_EQ(g_own_meld_images[0], 4);
  Draw(0, 0x47);  // from the tail; the discard stays on the kong
  EXPECT_DOUBLE_EQ(Pic(discard).Top(), c.handY - 18);
  Discard(0, 0x81);
  Draw(3);

  // A peng of 29 then an added kong of the 29 drawn last.
  Discard(3, 0x29);
  PreparePeng(0x29);
  Claim(0, kClaimPeng, 0x29);
  Discard(0, 0x21);
  Draw(3);
  Draw(0, 0x29);
  const int last = c.firstConcealed + c.concealedCount - 1;
  const auto run = Images(0, c.firstConcealed, last - 1);
  const int added = c.tiles[size_t(last)].image;
  PrepareKong(last, 6);
  Claim(0, kClaimAddedKong, 0x29);
  ExpectOwnRun(run);                                                  // no tile moved
  EXPECT_DOUBLE_EQ(Pic(added).Left(), Pic(c.tiles[5].image).Left());  // on the peng's middle tile
  EXPECT_DOUBLE_EQ(Pic(added).Top(), c.handY - 18);
  EXPECT_TRUE(ShowsFace(added, SeatFace(0, 0x29)));
  EXPECT_EQ(g_own_meld_images[0], 8);
  EXPECT_EQ(g_own_meld_images[8], added);
}

// An own claim the sender did not prepare (the server's own move for the player) is laid from
// the announced tiles; one the hand cannot hold leaves the hand as it is.
TEST_F(Claims, AnOwnClaimWithoutAPreparedMeldIsTakenFromTheHandOrLeft) {
  Deal(hand_);
  const auto before = Images(0, 4, 16);
  Discard(2, 0x85);
  Claim(0, kClaimPeng, 0x85);  // nothing prepared
  EXPECT_EQ(Images(0, 1, 2), (std::vector<int>{before[3], before[4]}));
  EXPECT_EQ(custom[0].concealedCount, 11);

  Discard(0, 0x81);
  Draw(3);
  Discard(3, 0x88);
  const auto kept = custom[0];
  Claim(0, kClaimPeng, 0x88);  // the hand holds no 88
  EXPECT_EQ(custom[0].concealedCount, kept.concealedCount);
  EXPECT_EQ(custom[0].meldCursor, kept.meldCursor);
  EXPECT_EQ(Images(0, 0, 17), [&] {
    std::vector<int> v;
    for (auto& s : kept.tiles) v.push_back(s.image);
    return v;
  }());
}

TEST_F(Claims, AnotherSeatsFirstPengAndItsBubble) {
  Deal(hand_);
  const int r = 2;
  const auto before = Images(r, 4, 16);
  Discard(3, 0x45);
  const int discard = g_last_image;
  Claim(r, kClaimPeng, 0x45);
  const auto& c = custom[size_t(r)];
  EXPECT_EQ(Images(r, 2, 4), (std::vector<int>{before[0], before[1], discard}));
  for (int s = 2; s <= 4; ++s) {
    EXPECT_EQ(c.tiles[size_t(s)].state, 3);
    EXPECT_EQ(c.tiles[size_t(s)].code, 0x45);
    EXPECT_TRUE(ShowsFace(c.tiles[size_t(s)].image, SeatFace(r, 0x45)));
    EXPECT_DOUBLE_EQ(Pic(c.tiles[size_t(s)].image).Left(), c.handX - s * 34);
    EXPECT_EQ(Pic(c.tiles[size_t(s)].image).Width(), 34);
  }
  EXPECT_EQ(c.firstConcealed, 7);
  EXPECT_EQ(c.concealedCount, 11);
  EXPECT_EQ(c.meldCursor, 7);
  EXPECT_EQ(Images(r, 7, 17), (std::vector<int>{before[3], before[4], before[5], before[6], before[7], before[8],
                                                before[9], before[10], before[11], before[12], before[2]}));
  EXPECT_DOUBLE_EQ(Pic(before[2]).Left(), c.handX - 18.3 * 34);  // the former slot 6, apart at the end
  auto& w = MainForm();
  EXPECT_TRUE(w.Speak[1].Visible());
  EXPECT_TRUE(w.Words.Visible());
  EXPECT_TRUE(laidtable::SamePixels(w.Words.GetPicture(), laidtable::Gif(1001)));
  EXPECT_EQ(g_bubble_index, 1);

  // The next claim, of another seat, hides this bubble before its own shows.
  Discard(r, 0x21);
  Claim(1, kClaimPeng, 0x21);
  EXPECT_FALSE(w.Speak[1].Visible());
  EXPECT_TRUE(w.Speak[0].Visible());
  for (int i = 0; i < 39; ++i) {
    ++g_bubble_ticks;
    BubbleStep();
  }
  EXPECT_TRUE(w.Speak[0].Visible());
  ++g_bubble_ticks;
  BubbleStep();
  EXPECT_FALSE(w.Speak[0].Visible());
  EXPECT_FALSE(w.Words.Visible());
}

TEST_F(Claims, AnotherSeatsKongsLieWithTheFourthTileOnTopAndSendTheDrawToTheTail) {
  Deal(hand_);
  const int r = 3;
  Discard(1, 0x27);
  const int discard = g_last_image;
  Claim(r, kClaimExposedKong, 0x27);
  const auto& c = custom[size_t(r)];
  EXPECT_EQ(c.concealedCount, 10);
  EXPECT_EQ(c.meldCursor, 7);
  for (int s = 2; s <= 4; ++s) EXPECT_TRUE(ShowsFace(c.tiles[size_t(s)].image, SeatFace(r, 0x27)));
  EXPECT_DOUBLE_EQ(Pic(discard).Left(), Pic(c.tiles[3].image).Left());
  EXPECT_DOUBLE_EQ(Pic(discard).Top(), Pic(c.tiles[3].image).Top() - 18);
  EXPECT_TRUE(ShowsFace(discard, SeatFace(r, 0x27)));
  Draw(r);  // the replacement: from the tail, and the discard stays on the kong
  EXPECT_EQ(c.tiles[size_t(c.firstConcealed + c.concealedCount - 1)].image, 106);
  EXPECT_DOUBLE_EQ(Pic(discard).Top(), Pic(c.tiles[3].image).Top() - 18);

  // A concealed kong: three lying backs and the drawn tile face up on them.
  const int drawn = c.tiles[size_t(c.firstConcealed + c.concealedCount - 1)].image;
  Claim(r, kClaimConcealedKong, 0x29);
  EXPECT_EQ(c.concealedCount, 7);
  for (int s = 5; s <= 7; ++s) EXPECT_TRUE(ShowsFace(c.tiles[size_t(s)].image, LyingBack(r)));
  EXPECT_TRUE(ShowsFace(drawn, SeatFace(r, 0x29)));
  EXPECT_EQ(g_last_image, drawn);
}

TEST_F(Claims, AnotherSeatsAddedKongRisesOnItsPengOrStaysWhereItIs) {
  Deal(hand_);
  const int r = 1;
  Discard(2, 0x45);
  Claim(r, kClaimPeng, 0x45);
  const auto& c = custom[size_t(r)];
  Discard(r, 0x21);
  Draw(0, 0x22);
  Discard(0, 0x22);
  Draw(3);
  Discard(3, 0x23);
  Draw(2);
  Discard(2, 0x24);
  Draw(r);
  const int drawn = c.tiles[size_t(c.firstConcealed + c.concealedCount - 1)].image;
  Claim(r, kClaimAddedKong, 0x45);
  EXPECT_DOUBLE_EQ(Pic(drawn).Left(), c.handX - 5 * 3);
  EXPECT_DOUBLE_EQ(Pic(drawn).Top(), c.handY + 3 * (35 - 17) - 17);
  EXPECT_TRUE(ShowsFace(drawn, SeatFace(r, 0x45)));
  EXPECT_TRUE(Pic(drawn).Visible());
  EXPECT_EQ(c.concealedCount, 10);
  EXPECT_EQ(c.meldCursor, 7);  // an added kong takes no new meld slots

  // No peng of that tile: the drawn tile stays where it stood, meld-sized, face down, shown.
  Discard(r, 0x26);
  Draw(r);
  const int other = c.tiles[size_t(c.firstConcealed + c.concealedCount - 1)].image;
  const double left = Pic(other).Left(), top = Pic(other).Top();
  Claim(r, kClaimAddedKong, 0x88);
  EXPECT_DOUBLE_EQ(Pic(other).Left(), left);
  EXPECT_DOUBLE_EQ(Pic(other).Top(), top);
  EXPECT_EQ(Pic(other).Width(), 45);
  EXPECT_TRUE(ShowsFace(other, StandingBack(r)));
  EXPECT_TRUE(Pic(other).Visible());
}

TEST_F(Claims, AMeldThatDoesNotFitTheHandIsLeftOut) {
  Deal(hand_);
  auto& c = custom[2];
  c.meldCursor = 16;  // four melds laid: one concealed tile left
  c.firstConcealed = 16;
  c.concealedCount = 1;
  Discard(3, 0x45);
  const auto kept = c;
  Claim(2, kClaimPeng, 0x45);
  EXPECT_EQ(c.meldCursor, kept.meldCursor);
  EXPECT_EQ(c.concealedCount, 1);
  Claim(2, kClaimExposedKong, 0x45);
  EXPECT_EQ(c.meldCursor, kept.meldCursor);

  g_own_meld_images[0] = 16;  // four kongs listed
  AppendOwnMeldImage(70);
  EXPECT_EQ(g_own_meld_images[0], 16);
}

TEST_F(Claims, SeveralWinnersOfOneDiscardAndSelfDrawnWins) {
  Deal(hand_);
  Discard(3, 0x85);
  const int discard = g_last_image;
  Claim(2, kClaimHu, 0x85);
  Claim(1, kClaimHu, 0x85);  // the same discard: it lies beside the first winner only
  EXPECT_EQ(g_won, (std::array<int16_t, 4>{0, 1, 1, 0}));
  EXPECT_EQ(g_hu_tile_count[2], 1);
  EXPECT_EQ(g_hu_tile_count[1], 0);
  const auto& top = custom[2];
  EXPECT_DOUBLE_EQ(Pic(discard).Left(), top.handX - 6 * 34);
  EXPECT_DOUBLE_EQ(Pic(discard).Top(), top.handY + 50);
  EXPECT_TRUE(ShowsFace(discard, SeatFace(2, 0x85)));
  EXPECT_EQ(g_first_winner, -1);
  EXPECT_EQ(score().ID[3].ForeColor(), 0xFF00u);

  // The hand goes on: the next draw lays nothing, the hu took the discard.
  auto& right = custom[3];
  right.concealedCount = 13;
  Draw(3);
  EXPECT_DOUBLE_EQ(Pic(discard).Top(), top.handY + 50);

  // Another seat's self-drawn hu: its last tile turns up with the frame's winning tile.
  const int drawn = right.tiles[size_t(right.firstConcealed + right.concealedCount - 1)].image;
  g_hu_tile = 0x26;
  Claim(3, kClaimHu, 0);
  EXPECT_EQ(right.concealedCount, 13);
  EXPECT_TRUE(ShowsFace(drawn, SeatFace(3, 0x26)));
  EXPECT_DOUBLE_EQ(Pic(drawn).Left(), right.handX - 5 * 6 - 10 - 45);
  EXPECT_EQ(g_hu_tile_count[3], 1);
}

TEST_F(Claims, TheOwnWinsStandAboveTheHandAndShowTheAutoHuButtonOnce) {
  Deal(hand_);
  auto& w = MainForm();
  Discard(3, 0x85);
  const int discard = g_last_image;
  Claim(0, kClaimHu, 0x85);
  const auto& c = custom[0];
  EXPECT_EQ(g_own_hu, kTrue);
  EXPECT_TRUE(w.hp_Image.Visible());
  EXPECT_DOUBLE_EQ(Pic(discard).Left(), c.handX + 6 * 45);
  EXPECT_DOUBLE_EQ(Pic(discard).Top(), c.handY - 60 + 18);
  EXPECT_TRUE(ShowsFace(discard, LargeFace(0x85)));
  EXPECT_EQ(c.concealedCount, 13);
  EXPECT_GT(Pic(c.tiles[4].image).StackIndex(), Pic(discard).StackIndex());

  // The second hu, self-drawn: the drawn tile leaves the hand, seen from the own seat, one meld
  // width further right; the button is not prepared again.
  w.hp_Image.SetVisible(false);
  Draw(0, 0x29);
  const int drawn = c.tiles[size_t(c.firstConcealed + c.concealedCount - 1)].image;
  Claim(0, kClaimHu, 0);
  EXPECT_EQ(c.concealedCount, 13);
  EXPECT_DOUBLE_EQ(Pic(drawn).Left(), c.handX + 7 * 45);
  EXPECT_TRUE(ShowsFace(drawn, SeatFace(0, 0x29)));
  EXPECT_FALSE(w.hp_Image.Visible());
}

TEST_F(Claims, AHuWithNoDiscardOnTheTableMarksTheWinnerOnly) {
  Deal(hand_);
  g_last_image = -1;
  Claim(2, kClaimHu, 0x85);
  EXPECT_EQ(g_won[2], 1);
  EXPECT_EQ(g_hu_tile_count[2], 0);
  Claim(0, kClaimHu, 0x85);
  EXPECT_EQ(g_own_hu, kTrue);
  EXPECT_EQ(g_hu_tile_count[0], 0);
}

TEST_F(Claims, OpponentsLaidOpenOnceAllThreeAreOpen) {
  Deal(hand_);
  auto open = [](int r, std::array<int16_t, 4> v) { ShowOtherHand(Bit(r), v); };
  // Seat 2 wins first on its own draw: its last tile stays last.
  Draw(2);
  g_hu_tile = 0x49;
  Claim(2, kClaimHu, 0);
  open(1, {0x21, 0x22, 0x23, 0x24});
  open(1, {0x25, 0x26, 0x27, 0x28});
  open(1, {0x29, 0x41, 0x42, 0x43});
  open(1, {0, 0, 0, 0x44});
  EXPECT_EQ(custom[1].concealedCount, 0);
  EXPECT_EQ(g_revealed[0][12], 0x44);
  EXPECT_EQ(custom[1].tiles[4].code, 0x24);                           // Value(3) first
  EXPECT_TRUE(ShowsFace(custom[1].tiles[4].image, StandingBack(1)));  // not re-laid yet
  open(3, {0x81, 0x82, 0x83, 0x84});
  open(3, {0x85, 0x86, 0x87, 0x88});
  open(3, {0x89, 0x45, 0x46, 0x47});
  open(3, {0x48, 0x49, 0x41, 0x42});  // one surplus code: the lower values are ignored
  EXPECT_EQ(g_revealed[2][13], 0);
  EXPECT_EQ(custom[3].tiles[16].code, 0x42);
  open(2, {0x21, 0x21, 0x21, 0x22});
  open(2, {0x23, 0x23, 0x23, 0x24});
  open(2, {0x25, 0x25, 0x25, 0x26});
  EXPECT_TRUE(ShowsFace(custom[1].tiles[4].image, StandingBack(1)));  // seat 2 still holds one
  open(2, {0, 0, 0, 0x49});                                           // all three open: every hand is re-laid
  const auto& left = custom[1];
  EXPECT_EQ(Codes(1, 4, 16),
            (std::vector<int>{0x41, 0x42, 0x43, 0x44, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29}));
  EXPECT_TRUE(ShowsFace(left.tiles[4].image, SeatFace(1, 0x41)));
  EXPECT_EQ(Pic(left.tiles[4].image).Width(), 45);
  EXPECT_EQ(Pic(left.tiles[4].image).Height(), 35);
  // The winner's last tile stays last.
  EXPECT_EQ(Codes(2, 4, 16),
            (std::vector<int>{0x21, 0x21, 0x21, 0x22, 0x23, 0x23, 0x23, 0x24, 0x25, 0x25, 0x25, 0x26, 0x49}));
  EXPECT_TRUE(ShowsFace(custom[2].tiles[16].image, SeatFace(2, 0x49)));
  EXPECT_EQ(Pic(custom[2].tiles[4].image).Height(), 39);
  const auto& own = custom[0];
  EXPECT_TRUE(ShowsFace(own.tiles[4].image, SeatFace(0, own.tiles[4].code)));  // small own faces
  EXPECT_EQ(Pic(own.tiles[4].image).Width(), 48);
}

TEST_F(Claims, ALaidOpenWinnerWithNoRowsOrRowsPastTheLastSlot) {
  Deal(hand_);
  g_won[1] = 1;
  custom[1].concealedCount = 0;  // nothing recorded for the winner
  custom[2].concealedCount = 0;
  custom[3].firstConcealed = 15;  // melds up to slot 14: rows past slot 17 stop there
  custom[3].concealedCount = 5;
  ShowOtherHand(Bit(3), {0x21, 0x22, 0x23, 0x24});
  EXPECT_EQ(custom[3].tiles[17].code, 0x22);
  EXPECT_EQ(custom[3].concealedCount, 2);
  custom[3].concealedCount = 0;
  ShowOtherHand(Bit(3), {0, 0, 0, 0});
  EXPECT_EQ(g_revealed[2][3], 0);
}

}  // namespace
