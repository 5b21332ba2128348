// A table laid out at a scale with the walls of a hand being restored (banker, dice, deal stage
// and turned-up tile as the banker-and-dice command leaves them), and a record of where each
// pool picture stands, to compare a table with the expected one.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "core/globals.h"
#include "support/laid_table.h"
#include "table/hand_start.h"
#include "table/table_services.h"
#include "watch/table_snapshot.h"

namespace snapfix {

// The own (or watched) seat bit 4: seat bit 2 sits left, 1 opposite, 8 right.
constexpr uint8_t kOwnBit = 4;
constexpr uint8_t kBitOf[4] = {4, 2, 1, 8};  // by relative seat

// A new hand restored: seats, banker at relative seat `banker`, the dice, the walls and their
// ends, as the banker-and-dice command and the seating leave them.
inline void Restore(double scale, int banker, int d0, int d1, int dealStage, int raised) {
  laidtable::LayOut(scale);
  for (int r = 0; r < 4; ++r) custom[size_t(r)].seat = kBitOf[r];
  ClearTable();
  BuildWalls();
  ResetHandData();
  g_banker_bit = kBitOf[banker];
  g_table_dice = {int16_t(d0), int16_t(d1)};
  g_deal_stage = int16_t(dealStage);
  g_raised_tile = int16_t(raised);
  LayRestoredWalls();
}

inline SnapshotFrame Frame(int rel, int discards, int hi, int lo, std::vector<uint8_t> melds,
                           std::vector<uint8_t> concealed) {
  SnapshotFrame f;
  f.seatBit = kBitOf[rel];
  f.discards = discards;
  f.wallHi = hi;
  f.wallLo = lo;
  f.melds = std::move(melds);
  f.concealed = std::move(concealed);
  return f;
}

// What one pool picture shows and where.
struct Laid {
  int image, face;
  double left, top, w, h;
};

// Whether a picture shows a face. The left and right views share their backs, so a picture is
// compared with the one face asked for rather than looked up.
inline bool ShowsFace(int image, int face) { return laidtable::Shows(image, 201 + face); }

inline void ExpectLaid(const Laid& e) {
  const auto& p = laidtable::Pic(e.image);
  SCOPED_TRACE("picture " + std::to_string(e.image));
  EXPECT_TRUE(p.Visible());
  EXPECT_TRUE(ShowsFace(e.image, e.face)) << "face " << e.face << ", shows " << laidtable::FaceOf(e.image);
  EXPECT_DOUBLE_EQ(p.Left(), e.left);
  EXPECT_DOUBLE_EQ(p.Top(), e.top);
  EXPECT_DOUBLE_EQ(p.Width(), e.w);
  EXPECT_DOUBLE_EQ(p.Height(), e.h);
}

// True when the pictures are drawn in this order, the first lowest.
inline bool DrawnInOrder(const std::vector<int>& images) {
  for (size_t i = 1; i < images.size(); ++i)
    if (laidtable::Pic(images[i - 1]).StackIndex() >= laidtable::Pic(images[i]).StackIndex()) return false;
  return true;
}

}  // namespace snapfix
