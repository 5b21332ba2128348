// Tiles in and out on a laid-out table, without the wire: deliveries past the last slot, the
// kong replacements, the discard rows of every seat with their row steps, the right-hand
// column's stacking past three rows, a discard with no tile to take it from, the correction of
// an own discard, and the blink.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/seat_bits.h"
#include "play/discard_display.h"
#include "play/hand_slots.h"
#include "play/own_discard.h"
#include "play/receive_tiles.h"
#include "play_table.h"
#include "support/laid_table.h"

using laidtable::FaceOf;
using laidtable::Pic;
using playtable::Bit;

namespace {

class TilesInOut : public ::testing::TestWithParam<double> {
 protected:
  void SetUp() override {
    laidtable::LayOut(GetParam());
    playtable::FreshHand(0);
    g_deal_stage = 1;  // the deal is over
  }
  void TearDown() override { laidtable::TearDown(); }
  static void Draw(int r, int code = 0x21) { ReceiveTiles(Bit(r), 1, {0, 0, 0, int16_t(code)}); }
  // Deals n tiles to relative seat r, face down for the others.
  static void Fill(int r, int n) {
    for (int i = 0; i < n; ++i) Draw(r, 0x21 + i % 9);
  }
};

TEST_P(TilesInOut, ATilePastSlot17IsDroppedWithoutTakingAWallPicture) {
  custom[2].firstConcealed = 10;
  Fill(2, 8);  // slots 10-17
  EXPECT_EQ(custom[2].concealedCount, 8);
  const int head = g_wall_head;
  Draw(2);
  EXPECT_EQ(custom[2].concealedCount, 8);
  EXPECT_EQ(g_wall_head, head);
}

TEST_P(TilesInOut, AReplacementComesFromTheTailAndStandsApart) {
  g_deal_stage = -1;  // even during the deal
  Fill(0, 4);
  g_draw_head = kFalse;
  Draw(0, 0x85);
  const auto& slot = custom[0].tiles[8];
  EXPECT_EQ(slot.image, 106);
  EXPECT_EQ(g_wall_tail, 107);
  EXPECT_EQ(FaceOf(106), LargeFace(0x85));
  EXPECT_DOUBLE_EQ(Pic(106).Left(), custom[0].handX + 8 * g_tile_w[0] + g_tile_w[0] / 2.0);
  EXPECT_EQ(g_draw_head, kTrue);  // for one delivery only

  g_draw_head = kFalse;
  Draw(3);
  const int image = custom[3].tiles[4].image;
  EXPECT_EQ(image, 107);
  EXPECT_DOUBLE_EQ(Pic(image).Top(), HandTop(3, 4) - 10 * GetParam());
  EXPECT_TRUE(laidtable::ShowsFace(image, StandingBack(3)));
}

// Every seat discards nine times: the first eight fill a row from the seat's origin, the ninth
// starts the next row nearer the middle.
TEST_P(TilesInOut, DiscardRowsOfEverySeat) {
  const double s = GetParam();
  const auto R = [](double v) { return int16_t(std::nearbyint(v)); };
  for (int r = 0; r < 4; ++r) Fill(r, 10);
  std::array<std::array<int, 2>, 4> first{}, ninth{};
  for (int i = 0; i < 9; ++i) {
    for (int r = 0; r < 4; ++r) {
      const auto& c = custom[size_t(r)];
      if (i == 0) first[size_t(r)] = {c.discardX, c.discardY};
      if (i == 8) ninth[size_t(r)] = {c.discardX, c.discardY};
      const int code = 0x81 + i;
      if (r == 0) custom[0].tiles[size_t(custom[0].firstConcealed)].code = int16_t(code);
      ShowDiscard(Bit(r), int16_t(code));
      const int image = g_last_image;
      Draw((r + 1) % 4);  // lays the discard into its row
      EXPECT_EQ(Pic(image).Left(), g_laid_discard_x);
      EXPECT_EQ(Pic(image).Top(), g_laid_discard_y);
      EXPECT_TRUE(laidtable::ShowsFace(image, SeatFace(r, code))) << "seat " << r << " discard " << i;
    }
  }
  const int h0 = R(50 * s), w1 = R(48 * s), h1 = R(35 * s), h2 = R(36 * s);
  EXPECT_EQ(first[0], (std::array<int, 2>{R(358 * s), R(438 * s)}));
  EXPECT_EQ(ninth[0], (std::array<int, 2>{first[0][0], R(first[0][1] - h0 + 18 * s)}));  // 32 higher at full size
  EXPECT_EQ(ninth[2], (std::array<int, 2>{first[2][0], R(first[2][1] + h2 - 14 * s)}));  // 22 lower at full size
  // The side columns: eight steps down (left) or up (right), 5 pixels left each, then a column
  // nearer the middle.
  int y = first[1][1], x = first[1][0];
  for (int i = 0; i < 8; ++i) y = R(y + h1 - 17 * s), x -= 5;
  EXPECT_EQ(ninth[1], (std::array<int, 2>{R(x + 40 + w1 - 5 * s), first[1][1]}));
  y = first[3][1], x = first[3][0];
  for (int i = 0; i < 8; ++i) y = R(y - h1 + 17 * s), x -= 5;
  EXPECT_EQ(ninth[3], (std::array<int, 2>{R(x + 40 - w1 + 5 * s), first[3][1]}));
  if (s == 1.0) {
    EXPECT_EQ(ninth[0][1], first[0][1] - 32);
    EXPECT_EQ(ninth[2][1], first[2][1] + 22);
  }
}

// Past three full rows the right-hand column's list goes on, and the stacking rule still holds:
// within a row the earlier discard on top, each row over the row before.
TEST_P(TilesInOut, TheRightColumnStacksPastThreeRows) {
  std::vector<int> laid;
  Fill(3, 1);
  for (int i = 0; i < 26; ++i) {
    ShowDiscard(Bit(3), 0x25);
    laid.push_back(g_last_image);
    Draw(3);  // lays the discard and gives the seat its next tile
  }
  EXPECT_EQ(g_right_discard_num, 26);
  EXPECT_EQ(g_right_discards[24], laid[24]);
  auto over = [](int a, int b) { return Pic(a).StackIndex() > Pic(b).StackIndex(); };
  for (int row = 1; row <= 3; ++row) {
    const int start = 8 * row, end = std::min(start + 8, 26);
    for (int i = start + 1; i < end; ++i) EXPECT_TRUE(over(laid[size_t(i - 1)], laid[size_t(i)])) << i;
    for (int i = start; i < end; ++i) EXPECT_TRUE(over(laid[size_t(i)], laid[size_t(start - 1)])) << i;
  }
}

TEST_P(TilesInOut, AnotherSeatWithNoConcealedTileOnlyCallsTheDiscard) {
  Fill(2, 1);
  ShowDiscard(Bit(2), 0x23);
  const int image = g_last_image;
  custom[1].concealedCount = 0;
  custom[1].tiles[3].image = 60;  // a meld picture below the run
  ShowDiscard(Bit(1), 0x47);
  EXPECT_EQ(g_last_tile, 0x47);
  EXPECT_EQ(g_last_image, image);
  EXPECT_EQ(g_discard_rel, 2);  // the next delivery lays the discard that is really there
  EXPECT_EQ(custom[1].concealedCount, 0);
  EXPECT_FALSE(Pic(60).Visible());
}

TEST_P(TilesInOut, AnOwnDiscardAnsweredWithAnotherTileIsCorrected) {
  auto& c = custom[0];
  Fill(0, 5);
  const int codes[5] = {0x83, 0x83, 0x45, 0x27, 0x29};
  for (int i = 0; i < 5; ++i) c.tiles[size_t(4 + i)].code = int16_t(codes[i]);
  // The click showed 3 of dots in the centre and closed the hand up; the server discarded 7 of
  // bamboo.
  const int shown = c.tiles[4].image;
  for (int i = 4; i < 8; ++i) c.tiles[size_t(i)] = c.tiles[size_t(i + 1)];
  c.concealedCount = 4;
  g_last_image = int16_t(shown);
  g_own_discard_shown = 1;
  g_locked_tile = 0x83;
  ShowDiscard(Bit(0), 0x27);
  EXPECT_EQ(c.tiles[6].code, 0x83);  // where 7 of bamboo was, unsorted
  EXPECT_EQ(FaceOf(c.tiles[6].image), LargeFace(0x83));
  EXPECT_EQ(FaceOf(shown), SeatFace(0, 0x27));
  EXPECT_EQ(g_own_discard_shown, 0);
  EXPECT_EQ(c.concealedCount, 4);

  g_own_discard_shown = 1;  // confirmed: the hand is not touched again
  g_locked_tile = 0x29;
  c.tiles[7].code = 0x29;
  ShowDiscard(Bit(0), 0x29);
  EXPECT_EQ(c.tiles[7].code, 0x29);
  EXPECT_EQ(g_own_discard_shown, 0);
}

TEST_P(TilesInOut, TheLaidDiscardBlinksThreeTimesAndAnInterruptedOneIsShownAgain) {
  Fill(1, 3);
  ShowDiscard(Bit(1), 0x21);
  const int first = g_last_image;
  Draw(2);
  std::string seen;
  for (int i = 0; i < 5; ++i) {
    BlinkStep();
    seen += Pic(first).Visible() ? 'o' : '-';
  }
  EXPECT_EQ(seen, "-o-oo");

  ShowDiscard(Bit(1), 0x22);
  const int second = g_last_image;
  Draw(2);
  BlinkStep();
  EXPECT_FALSE(Pic(second).Visible());
  ShowDiscard(Bit(1), 0x23);
  Draw(2);
  Pic(second).SetVisible(false);  // cut short while hidden
  BlinkStep();
  EXPECT_TRUE(Pic(second).Visible());
}

// The hover raises the own concealed tile under the pointer by 10 pixels at every scale, one
// tile at a time; nothing else rises.
TEST_P(TilesInOut, TheHoverRaisesOneOwnTileTenPixels) {
  Fill(0, 5);
  g_btn_down[2] = kTrue;
  const auto& c = custom[0];
  const int a = c.tiles[5].image, b = c.tiles[6].image;
  MJ_Image_MouseMove(a);
  EXPECT_EQ(Pic(a).Top(), c.handY - 10);
  EXPECT_EQ(Pic(a).MousePointer(), platform::kPointerHand);
  MJ_Image_MouseMove(a);  // again over the raised tile: nothing changes
  EXPECT_EQ(Pic(a).Top(), c.handY - 10);
  MJ_Image_MouseMove(b);
  EXPECT_EQ(Pic(a).Top(), c.handY);
  EXPECT_EQ(Pic(b).Top(), c.handY - 10);

  // A tile picked for the exchange stands higher: the hover leaves it and takes its pointer away.
  const int picked = c.tiles[7].image;
  Pic(picked).SetTop(c.handY - 15 * GetParam());
  MJ_Image_MouseMove(picked);
  EXPECT_EQ(Pic(picked).Top(), c.handY - 15 * GetParam());
  EXPECT_EQ(Pic(b).Top(), c.handY - 10);

  // Not an own concealed tile, or after the own first hu, or with the table not started: nothing.
  Pic(40).SetMousePointer(platform::kPointerHand);
  MJ_Image_MouseMove(40);
  EXPECT_EQ(Pic(40).MousePointer(), platform::kPointerDefault);
  const int d = c.tiles[8].image;
  g_won[0] = 1;
  MJ_Image_MouseMove(d);
  EXPECT_EQ(Pic(d).Top(), c.handY);
  g_won[0] = 0;
  g_btn_down[2] = kFalse;
  MJ_Image_MouseMove(d);
  EXPECT_EQ(Pic(d).Top(), c.handY);
}

INSTANTIATE_TEST_SUITE_P(BothScales, TilesInOut, ::testing::Values(1.0, 0.78125),
                         [](const auto& p) { return p.param == 1.0 ? "Full" : "Small"; });

}  // namespace
