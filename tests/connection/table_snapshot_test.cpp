// The table snapshot command read from its frame: which pairs carry tiles, where the wall bounds
// and the discards stand, and what a frame past the limits keeps. What the frames lay is the
// spectator table's (tests/watch).
#include <gtest/gtest.h>

#include <vector>

#include "connection/table_fixture.h"
#include "core/globals.h"
#include "support/frame_drops.h"
#include "table/hand_start.h"
#include "wire/commands.h"

namespace {

struct Pair {
  uint8_t marker, code;
};

Frame Snapshot(uint8_t seatBit, uint8_t discards, uint8_t hi, uint8_t lo, const std::vector<Pair>& pairs) {
  FrameWriter w;
  w.cmd(CMD_TABLE_SNAPSHOT).seat(seatBit).turn(discards).value(0, 0x77).value(1, hi).value(2, 0x66).value(3, lo);
  for (size_t u = 0; u < pairs.size() && u < 24; ++u) w.u8(16 + 2 * u, pairs[u].marker).u8(17 + 2 * u, pairs[u].code);
  return w.frame();
}

class SnapshotCommand : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    const uint8_t bits[4] = {4, 2, 1, 8};
    for (int r = 0; r < 4; ++r) custom[size_t(r)].seat = bits[r];
    ClearTable();
    BuildWalls();
    ResetHandData();
    g_banker_bit = 4;
    g_table_dice = {1, 1};
    LayRestoredWalls();  // the hand began at picture 2
  }
};

TEST_F(SnapshotCommand, ReadsThePairsByTheirMarkersHighNibble) {
  // Seat bit 2 sits left of the own seat 4.
  Deliver(Snapshot(2, 7, 90, 40,
                   {{0x20, 0x23},
                    {0x2F, 0x24},
                    {0x10, 0x81},
                    {0x1A, 0x82},
                    {0x00, 0x25},
                    {0x30, 0x26},
                    {0x21, 0x83},
                    {0x4F, 0x27},
                    {0xF2, 0x28}}));
  const auto& s = custom[1];
  EXPECT_EQ(s.meldCursor, 7);  // three face-up tiles, sorted: dots first
  EXPECT_EQ(s.tiles[2].code, 0x83);
  EXPECT_EQ(s.tiles[3].code, 0x23);
  EXPECT_EQ(s.tiles[4].code, 0x24);
  EXPECT_EQ(s.concealedCount, 2);
  EXPECT_EQ(s.tiles[7].code, 0x81);
  EXPECT_EQ(s.tiles[8].code, 0x82);
  EXPECT_EQ(g_hu_tile_count[1], 1);  // 3: a tile won on the seat's own draw
  EXPECT_EQ(g_snap_pool, 6);         // the other markers carry no tile
  // Byte 7 the discards; the low bytes of Value(1) and Value(3) the bounds, not those of
  // Value(0) and Value(2).
  EXPECT_EQ(g_snap_discards[1], 7);
  EXPECT_EQ(g_snap_wall_hi, 90);
  EXPECT_EQ(g_snap_wall_lo, 40);
  EXPECT_EQ(g_snap_count, 1);
}

// A marker of high nibble 4 carries a tile won on a discard, its low nibble the discarder's seat
// bit: the tile lies in the winner's hu row and the discarder's row lays one back fewer. A low
// nibble 0 (the discard lies beside another winner), one that is no single seat bit or that names
// the winner itself lay nothing; each is a win all the same.
TEST_F(SnapshotCommand, AWinOnADiscardNamesItsDiscarder) {
  // The left seat (bit 2) won on discards of the right seat (8) and of the own seat (4).
  Deliver(
      Snapshot(2, 0, 107, 107, {{0x10, 0x41}, {0x48, 0x23}, {0x40, 0x24}, {0x43, 0x25}, {0x42, 0x26}, {0x44, 0x27}}));
  EXPECT_EQ(g_hu_tile_count[1], 2);
  EXPECT_EQ(g_snap_pool, 3);
  Deliver(Snapshot(4, 3, 107, 107, {}));
  Deliver(Snapshot(1, 0, 107, 107, {}));
  Deliver(Snapshot(8, 2, 107, 107, {}));
  ASSERT_EQ(g_snapshot_done, kTrue);
  EXPECT_EQ(g_snap_discards, (SnapDiscards{2, 0, 0, 1}));
}

TEST_F(SnapshotCommand, CodesThatAreNoTilesAndAFifteenthConcealedTileAreLeftOut) {
  std::vector<Pair> pairs = {{0x20, 0x00}, {0x20, 0x3A}, {0x20, 0x2A}, {0x20, 0x16}, {0x10, 0xF1}};
  Deliver(Snapshot(8, 0, 90, 40, pairs));
  EXPECT_EQ(custom[3].meldCursor, 5);  // only the honour 6 is a tile
  EXPECT_EQ(custom[3].concealedCount, 0);
  pairs.assign(15, {0x10, 0x21});
  Deliver(Snapshot(1, 0, 90, 40, pairs));
  EXPECT_EQ(custom[2].concealedCount, 14);
  EXPECT_EQ(g_snap_count, 2);  // both frames count
}

TEST_F(SnapshotCommand, AFrameForNoSeatIsDropped) {
  ExpectFrameDrops drops;
  Deliver(Snapshot(3, 0, 90, 40, {{0x10, 0x21}}));
  Deliver(Snapshot(0, 0, 90, 40, {{0x10, 0x21}}));
  EXPECT_EQ(drops.Count(), 2);
  EXPECT_EQ(g_snap_count, 0);
  for (const auto& c : custom) EXPECT_EQ(c.concealedCount, 0);
}

TEST_F(SnapshotCommand, FourFramesRestoreTheHand) {
  for (uint8_t bit : {1, 2, 4, 8}) Deliver(Snapshot(bit, 1, 20, 107, {{0x10, 0x21}, {0x10, 0x22}}));
  EXPECT_EQ(g_snapshot_done, kTrue);
  EXPECT_EQ(g_wall_head, (2 + 20) % 108);
  for (const auto& c : custom) EXPECT_EQ(c.concealedCount, 2);
}

}  // namespace
