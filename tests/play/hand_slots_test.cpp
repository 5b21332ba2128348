// Hand slots: sorting moves codes between slots while pictures keep their places, the faces per
// view, the exchange marks, finding own pictures, and tile names.
#include <gtest/gtest.h>

#include <vector>

#include "core/globals.h"
#include "play/hand_slots.h"
#include "support/laid_table.h"

using laidtable::FaceOf;
using laidtable::Pic;

namespace {

class HandSlots : public ::testing::Test {
 protected:
  void SetUp() override {
    laidtable::LayOut(1.0);
    ResetHandData();
  }
  void TearDown() override { laidtable::TearDown(); }

  // Fills relative seat r's concealed run from slot 4 with these codes, picture 10 + slot each.
  static void Deal(int r, const std::vector<int>& codes) {
    auto& c = custom[size_t(r)];
    for (size_t i = 0; i < codes.size(); ++i) {
      auto& s = c.tiles[4 + i];
      s = HandSlot{1, int16_t(codes[i]), 0, int16_t(10 * (r + 1) + 4 + int(i)), 0};
    }
    c.concealedCount = int16_t(codes.size());
  }
  static std::vector<int> Codes(int r) {
    std::vector<int> out;
    const auto& c = custom[size_t(r)];
    for (int k = c.firstConcealed; k < c.firstConcealed + c.concealedCount; ++k) out.push_back(c.tiles[size_t(k)].code);
    return out;
  }
};

TEST_F(HandSlots, SortsDotsCharactersBambooAndKeepsEveryPictureInItsSlot) {
  Deal(0, {0x83, 0x22, 0x49, 0x81});
  SortAndDrawHand(0, 4);
  EXPECT_EQ(Codes(0), (std::vector<int>{0x81, 0x83, 0x49, 0x22}));
  const int faces[4] = {171, 173, 170, 154};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(custom[0].tiles[size_t(4 + i)].image, 14 + i);  // pictures stay with their slots
    EXPECT_EQ(FaceOf(14 + i), faces[i]) << "slot " << 4 + i;
    EXPECT_TRUE(Pic(14 + i).Visible());
  }
}

TEST_F(HandSlots, CountLeavesTheRestOfTheRunAlone) {
  Deal(0, {0x29, 0x21, 0x85});
  SortAndDrawHand(0, 0);
  EXPECT_EQ(Codes(0), (std::vector<int>{0x29, 0x21, 0x85}));
  EXPECT_FALSE(Pic(14).Visible());
  SortAndDrawHand(0, 2);  // the drawn tile in the last slot stays out of the sort
  EXPECT_EQ(Codes(0), (std::vector<int>{0x21, 0x29, 0x85}));
  EXPECT_EQ(FaceOf(14), LargeFace(0x21));
  EXPECT_FALSE(Pic(16).Visible());
}

TEST_F(HandSlots, OtherSeatsShowTheirOwnSideFaces) {
  for (int r = 1; r <= 3; ++r) {
    Deal(r, {0x45, 0x87});
    SortAndDrawHand(r, 2);
    const int first = 10 * (r + 1) + 4;
    EXPECT_EQ(FaceOf(first), 36 * r + 9 * 3 + 7 - 1) << "seat " << r;
    EXPECT_EQ(FaceOf(first + 1), 36 * r + 9 * 2 + 5 - 1) << "seat " << r;
  }
}

TEST_F(HandSlots, ARunPastSlot17IsCutThereAndABadCodeShowsNoFace) {
  Deal(0, {0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x41, 0x42, 0x43, 0x44, 0x45});
  custom[0].tiles[17].code = 0x3A;  // no tile: its picture is never given a face
  SortAndDrawHand(0, 20);
  EXPECT_EQ(custom[0].tiles[4].code, 0x41);
  for (int k = 4; k < kHandSlots; ++k) {
    const auto& slot = custom[0].tiles[size_t(k)];
    EXPECT_EQ(Pic(slot.image).Visible(), slot.code != 0x3A) << "slot " << k;
  }
}

TEST_F(HandSlots, MarkedSortHidesGivenTilesAndHighlightsReceivedOnes) {
  Deal(0, {0x23, 0x81, 0x23, 0x45, 0x29});
  custom[0].tiles[5].hidden = 1;  // given away: stays hidden whatever code the slot gets
  Pic(16).SetTop(custom[0].handY - 10);
  g_exch_recv = {0x23, 0x23, 0x47};  // two of a kind mark two slots; a code not held marks none
  SortAndDrawHandMarked(0, 5, true);
  EXPECT_EQ(Codes(0), (std::vector<int>{0x81, 0x45, 0x23, 0x23, 0x29}));
  EXPECT_FALSE(Pic(15).Visible());
  EXPECT_EQ(custom[0].tiles[5].hidden, 1);
  EXPECT_EQ(Pic(16).Top(), custom[0].handY);
  std::vector<int> marks;
  for (int k = 4; k < 9; ++k) marks.push_back(custom[0].tiles[size_t(k)].mark);
  EXPECT_EQ(marks, (std::vector<int>{0, 0, 1, 1, 0}));
  EXPECT_TRUE(laidtable::Shows(16, 872 + 9 * 1 + 3));
  EXPECT_TRUE(laidtable::Shows(17, 872 + 9 * 1 + 3));

  SortAndDrawHandMarked(0, 5, false);
  for (int k = 4; k < 9; ++k) EXPECT_EQ(custom[0].tiles[size_t(k)].mark, 0);
  EXPECT_EQ(FaceOf(16), LargeFace(0x23));
}

TEST_F(HandSlots, OnlyPicturesOfTheOwnConcealedRunAreOwnHandPictures) {
  Deal(0, {0x21, 0x22, 0x23});
  custom[0].tiles[1].image = 50;  // a meld tile
  EXPECT_TRUE(IsOwnHandImage(15));
  EXPECT_EQ(OwnHandImagePos(15), 5);
  EXPECT_FALSE(IsOwnHandImage(50));
  EXPECT_EQ(OwnHandImagePos(50), -1);
  EXPECT_FALSE(IsOwnHandImage(17));  // beyond the run
  ResetHandData();
  for (int i = 0; i < kTilePool; ++i) ASSERT_FALSE(IsOwnHandImage(i)) << i;
}

TEST(TileNames, RankAndSuitWord) {
  struct Case {
    int rank, suit;
    const char* name;
  } cases[] = {{5, 4, "5万"}, {9, 8, "9筒"}, {1, 2, "1条"}, {3, 1, ""}, {2, 16, ""}, {4, 0, ""}};
  for (auto& c : cases) EXPECT_EQ(TileName(c.rank, c.suit), c.name) << c.rank << "/" << c.suit;
}

}  // namespace
