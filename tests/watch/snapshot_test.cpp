// The table snapshot laid from four frames: a whole series picture by picture at both scales and
// in both modes, the edge cases of a frame and of the finish, frames past the table's limits,
// and a second series in the same run.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/tiles.h"
#include "play/hu_display.h"
#include "results/result_windows.h"
#include "table/main_form.h"
#include "watch/snapshot_fixture.h"
#include "watch/table_snapshot.h"
#include "watch/tile_rows.h"

using laidtable::FaceOf;
using laidtable::Pic;
using snapfix::DrawnInOrder;
using snapfix::ExpectLaid;
using snapfix::Frame;
using snapfix::Laid;
using snapfix::ShowsFace;

namespace {

constexpr double kSmall = 0.78125;

// Banker opposite (relative seat 2), dice 3 and 4: the walls have 14 stacks at the bottom and
// top, and the hand began at picture 88 (the right wall's stack 3), the tail at 86. Tiles equal
// to 0x29 go to the second set-aside stack; the turned-up tile is 0x85.
void RestoreSeries(double scale) { snapfix::Restore(scale, 2, 3, 4, 0x29, 0x85); }

void LaySeries() {
  // Own seat: two set-aside 21s, 5 of dots and a peng of 3 of bamboo, seven concealed, nine
  // discards.
  ApplyTableSnapshot(
      Frame(0, 9, 60, 5, {0x85, 0x15, 0x23, 0x15, 0x23, 0x23}, {0x44, 0x81, 0x83, 0x45, 0x82, 0x46, 0x29}));
  // Left: a 9 of bamboo set aside, a peng of 2 of dots and a kong of 7 of characters, four
  // concealed, three discards; its lower bound is the smallest.
  ApplyTableSnapshot(Frame(1, 3, 80, 2, {0x82, 0x47, 0x29, 0x82, 0x47, 0x82, 0x47, 0x47}, {0x21, 0x22, 0x23, 0x24}));
  // Opposite: thirteen concealed, a full row of discards.
  ApplyTableSnapshot(
      Frame(2, 8, 75, 9, {}, {0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x41, 0x42, 0x43, 0x44}));
  // Right: one 21 set aside, ten concealed, ten discards.
  ApplyTableSnapshot(Frame(3, 10, 10, 3, {0x15}, {0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x81}));
}

// Pictures by pool order from the head 88: own 88-100, left 101-107 and 0-4 (its kong's fourth
// tile is picture 0), opposite 5-17, right 18-28. The finish moves the head by the lower bound
// 2 plus 1 to 91: the raised tile takes 91 + 49 = picture 32, the discards 33-62, and the wall
// from the upper bound 80 on (picture 63) to the tail is laid again; the next draw takes 63.
const Laid kFull[] = {
    {88, 4, 19, 564, 45, 56},      {89, 4, 19, 546, 45, 56},     // own 21s, the second 18 higher
    {90, 31, 62, 564, 45, 56},     {91, 11, 105, 564, 45, 56},   // own melds from slot 1
    {93, 11, 191, 564, 45, 56},    {94, 7, 403, 564, 48, 78},    // first concealed: slot 8
    {100, 7, 691, 564, 48, 78},    {101, 53, 158, 210, 45, 35},  // left: the second stack
    {102, 64, 153, 228, 45, 35},   {104, 64, 143, 264, 45, 35},  // left melds from slot 2
    {105, 60, 138, 282, 45, 35},   {107, 60, 128, 318, 45, 35}, {0, 60, 133, 283, 45, 35},
    {1, 43, 113, 367, 35, 66},                                   // kong's fourth; slot 10
    {4, 43, 98, 419.5, 35, 66},    {5, 79, 698, 122, 36, 50},    // opposite from slot 4
    {17, 79, 266, 122, 36, 50},    {18, 112, 932, 560, 45, 35},  // right: the first stack
    {19, 115, 917, 472.5, 35, 66}, {28, 115, 872, 315, 35, 66}, {33, 8, 358, 438, 36, 50},
    {40, 8, 610, 438, 36, 50},                                  // own discards: a row of 8
    {41, 8, 358, 406, 36, 50},     {42, 44, 302, 238, 48, 35},  // and the ninth one row up
    {44, 44, 292, 274, 48, 35},    {45, 80, 635, 238, 30, 36},  {52, 80, 425, 238, 30, 36},
    {53, 116, 743, 438, 48, 35},   {60, 116, 708, 312, 48, 35}, {61, 116, 700, 438, 48, 35},  // right's second row
    {62, 116, 695, 420, 48, 35},
};
// The own concealed tiles lie on pictures 94-100 (slots 8-14): a player sees them face up and
// sorted, a spectator the watched seat's backs with the codes as the frame gave them.
constexpr uint8_t kOwnFramed[7] = {0x44, 0x81, 0x83, 0x45, 0x82, 0x46, 0x29};
constexpr uint8_t kOwnSorted[7] = {0x81, 0x82, 0x83, 0x44, 0x45, 0x46, 0x29};
void ExpectLaidSeen(Laid e, bool watching) {
  if (!watching && e.image >= 94 && e.image <= 100) e.face = LargeFace(kOwnSorted[e.image - 94]);
  ExpectLaid(e);
}

const Laid kSmallLayout[] = {
    {89, 4, 15, 426.9375, 35, 44},
    {90, 31, 48.4375, 441, 35, 44},
    {93, 11, 148.75, 441, 35, 44},
    {94, 7, 319, 441, 38, 61},
    {101, 53, 123.09375, 163.71875, 35, 27},
    {102, 64, 119.1875, 177.4375, 35, 27},
    {0, 60, 103.5625, 219.03125, 35, 27},
    {1, 43, 87.9375, 285, 27, 52},
    {5, 79, 546, 95, 28, 39},
    {18, 112, 728.1875, 438, 35, 27},
    {19, 115, 716.46875, 370.5, 27, 52},
    {41, 8, 280, 317, 28, 39},
    {44, 44, 226, 214, 38, 27},
    {52, 80, 335, 186, 23, 28},
    {61, 116, 546, 342, 38, 27},
    {62, 116, 541, 328, 38, 27},
};

class Series : public ::testing::TestWithParam<std::tuple<double, bool>> {
 protected:
  void SetUp() override {
    RestoreSeries(std::get<0>(GetParam()));
    g_watch_flg = std::get<1>(GetParam()) ? kTrue : kFalse;
  }
  void TearDown() override { laidtable::TearDown(); }
};

TEST_P(Series, LaysEveryPictureInPlace) {
  ASSERT_EQ(g_wall_head, 88);
  ASSERT_EQ(g_wall_tail, 86);
  LaySeries();
  const bool watching = std::get<1>(GetParam());
  if (std::get<0>(GetParam()) == 1.0)
    for (const auto& e : kFull) ExpectLaidSeen(e, watching);
  else
    for (const auto& e : kSmallLayout) ExpectLaidSeen(e, watching);
  for (int k = 0; k < 7; ++k) EXPECT_TRUE(ShowsFace(94 + k, watching ? 7 : LargeFace(kOwnSorted[k]))) << k;

  // The wall from 63 to the tail, lying backs of the top and the right wall; what lies beyond
  // the tail stays hidden.
  for (int i = 63; i <= 86; ++i) EXPECT_TRUE(ShowsFace(i, i <= 81 ? 80 : 116)) << i;
  EXPECT_FALSE(Pic(87).Visible());
  // The turned-up 5 of dots on picture 32, as seen from the right wall, raised over the tail.
  EXPECT_TRUE(ShowsFace(32, 3 * 36 + 27 + 4));
  EXPECT_DOUBLE_EQ(Pic(32).Left(), Pic(86).Left());
  EXPECT_DOUBLE_EQ(Pic(32).Top(), Pic(86).Top() - 20);
  EXPECT_TRUE(DrawnInOrder({86, 32}));
}

TEST_P(Series, LeavesTheCountersForTheNextDraw) {
  LaySeries();
  EXPECT_EQ(g_snapshot_done, kTrue);
  EXPECT_EQ(g_snap_count, 0);
  EXPECT_EQ(g_wall_head, 63);
  EXPECT_EQ(g_raised_image, 32);
  const auto& own = custom[0];
  EXPECT_EQ(own.meldCursor, 7);
  EXPECT_EQ(own.firstConcealed, 8);
  EXPECT_EQ(own.concealedCount, 7);
  EXPECT_EQ(own.snapCountA, 2);
  EXPECT_EQ(own.tiles[1].code, 0x85);
  EXPECT_EQ(own.tiles[1].state, 0);  // a single meld tile is no peng
  for (int s = 2; s <= 4; ++s) EXPECT_EQ(own.tiles[size_t(s)].state, 3) << s;
  for (int k = 0; k < 7; ++k)
    EXPECT_EQ(own.tiles[size_t(8 + k)].code, (std::get<1>(GetParam()) ? kOwnFramed : kOwnSorted)[k]) << k;
  const auto& left = custom[1];
  EXPECT_EQ(left.meldCursor, 10);      // two melds: three slots each
  EXPECT_EQ(left.firstConcealed, 10);  // six slots: the kong's fourth tile takes none
  EXPECT_EQ(left.snapCountB, 1);
  for (int s = 2; s <= 8; ++s) EXPECT_EQ(left.tiles[size_t(s)].state, 3) << s;
  EXPECT_EQ(left.tiles[8].image, 0);
  EXPECT_EQ(g_snap_images[0][0], 88);
  EXPECT_EQ(g_snap_images[0][1], 89);
  EXPECT_EQ(g_snap_images[1][4], 101);
  EXPECT_EQ(g_snap_images[3][0], 18);
  EXPECT_EQ(g_right_discard_num, 10);
  EXPECT_EQ(g_discard_rel, 3);
  EXPECT_EQ(g_last_image, 62);
  // The right seat's cursor before its tenth discard moved it on.
  const bool full = std::get<0>(GetParam()) == 1.0;
  EXPECT_EQ(g_laid_discard_x, full ? 695 : 541);
  EXPECT_EQ(g_laid_discard_y, full ? 420 : 328);
}

TEST_P(Series, StacksNearerTilesOverFartherOnes) {
  LaySeries();
  EXPECT_TRUE(DrawnInOrder({90, 91, 92, 93}));                                    // own melds, left to right
  EXPECT_TRUE(DrawnInOrder({101, 102, 103, 104, 105, 106, 107, 0, 1, 2, 3, 4}));  // left column
  EXPECT_TRUE(DrawnInOrder({28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18}));        // right column, stack on top
  // The right seat's discards: each row's first tile uppermost, the second row over the first.
  EXPECT_TRUE(DrawnInOrder({60, 59, 58, 57, 56, 55, 54, 53, 62, 61}));
}

INSTANTIATE_TEST_SUITE_P(ScalesAndModes, Series, ::testing::Combine(::testing::Values(1.0, kSmall), ::testing::Bool()));

// The banker at each relative seat: the wall's sides by the banker's layout, and the turned-up
// tile over the tail on the tail's side.
TEST(SnapshotWall, FollowsTheBankersLayout) {
  struct Case {
    int banker, d0, d1, head;
  } cases[] = {{0, 3, 5, 6}, {1, 6, 6, 12}, {2, 1, 2, 30}, {3, 1, 2, 56}};
  for (const auto& c : cases) {
    SCOPED_TRACE("banker " + std::to_string(c.banker));
    snapfix::Restore(1.0, c.banker, c.d0, c.d1, -1, 0x23);
    ASSERT_EQ(g_wall_head, c.head);
    for (int r = 0; r < 4; ++r) ApplyTableSnapshot(Frame(r, 0, 20, 107, {}, {}));
    // No tile laid: the raised tile takes the head's picture, the wall runs from 20 on.
    const bool even = c.banker % 2 == 0;
    const int tail = (c.head + 106) % 108;
    EXPECT_EQ(g_raised_image, c.head);
    for (int offset = 20; offset <= 106; offset += 7) {
      const int i = (c.head + offset) % 108;
      const int side = i < (even ? 28 : 26) ? 0 : i < 54 ? 1 : i < (even ? 82 : 80) ? 2 : 3;
      EXPECT_TRUE(ShowsFace(i, 36 * side + 8)) << i;
    }
    const int tailSide = tail < (even ? 28 : 26) ? 0 : tail < 54 ? 1 : tail < (even ? 82 : 80) ? 2 : 3;
    EXPECT_TRUE(ShowsFace(c.head, 36 * tailSide + 9 + 2)) << "3 of bamboo seen from the tail's side";
    const double raise[4] = {22, 20, 16, 20};
    EXPECT_DOUBLE_EQ(Pic(c.head).Top(), Pic(tail).Top() - raise[tailSide]);
    EXPECT_EQ(g_wall_head, (c.head + 20) % 108);
    laidtable::TearDown();
  }
}

}  // namespace

namespace {

// A new hand restored with the banker at the bottom, dice 1 and 1: the hand begins at picture 2
// and the tail is picture 0. Frames of seats not named lay nothing.
class Snapshot : public ::testing::Test {
 protected:
  void SetUp() override { snapfix::Restore(1.0, 0, 1, 1, 0x29, 0x23); }
  void TearDown() override { laidtable::TearDown(); }
  // The frames given, then empty frames for the other seats until the series is complete.
  static void Series(std::vector<SnapshotFrame> frames) {
    bool seen[4] = {};
    for (const auto& f : frames) {
      ApplyTableSnapshot(f);
      for (int r = 0; r < 4; ++r) seen[r] = seen[r] || snapfix::kBitOf[r] == f.seatBit;
    }
    for (int r = 0; r < 4 && g_snap_count > 0; ++r)
      if (!seen[r]) ApplyTableSnapshot(Frame(r, 0, frames.empty() ? 0 : frames[0].wallHi, 107, {}, {}));
  }
  static const TableSeat& Seat(int r) { return custom[size_t(r)]; }
};

TEST_F(Snapshot, EdgeCasesOfAFrameAndTheFinish) {
  struct Case {
    const char* name;
    std::function<void()> run;
  } cases[] = {
      {"a frame without tiles counts, keeps its discards and bounds, and as fourth finishes",
       [] {
         for (int r = 0; r < 3; ++r) ApplyTableSnapshot(Frame(r, r + 1, 30 + r, 50 - r, {}, {}));
         EXPECT_EQ(g_snap_count, 3);
         EXPECT_EQ(g_snap_wall_hi, 32);
         EXPECT_EQ(g_snap_wall_lo, 48);
         ApplyTableSnapshot(Frame(3, 0, 0, 60, {}, {}));
         EXPECT_EQ(g_snapshot_done, kTrue);
         EXPECT_EQ(g_snap_count, 0);
         EXPECT_EQ(g_snap_discards, (SnapDiscards{1, 2, 3, 0}));
       }},
      {"21 and the deal stage's tile go to the stacks, never to a meld slot",
       [] {
         Series({Frame(2, 0, 107, 107, {0x15, 0x29, 0x33 - 0x10}, {})});
         EXPECT_EQ(Seat(2).snapCountA, 1);
         EXPECT_EQ(Seat(2).snapCountB, 1);
         EXPECT_EQ(Seat(2).firstConcealed, 5);
         EXPECT_EQ(Seat(2).meldCursor, 5);
         EXPECT_EQ(Seat(2).tiles[2].code, 0x23);
       }},
      {"21 takes the first stack even when the deal stage is 21; -1 matches no tile",
       [] {
         g_deal_stage = 21;
         Series({Frame(1, 0, 107, 107, {0x15, 0x15}, {})});
         EXPECT_EQ(Seat(1).snapCountA, 2);
         EXPECT_EQ(Seat(1).snapCountB, 0);
       }},
      {"melds without concealed tiles leave the meld sizes",
       [] {
         ApplyTableSnapshot(Frame(0, 0, 107, 107, {0x23}, {}));
         EXPECT_EQ(g_tile_w[0], 45);
         EXPECT_EQ(g_tile_h[1], 35);
       }},
      {"three equal codes make a peng, two equal codes do not",
       [] {
         Series({Frame(2, 0, 107, 107, {0x42, 0x41, 0x42, 0x41, 0x42}, {})});
         const auto& s = Seat(2);
         EXPECT_EQ(s.tiles[2].state, 0);
         EXPECT_EQ(s.tiles[3].state, 0);
         for (int k = 4; k <= 6; ++k) EXPECT_EQ(s.tiles[size_t(k)].state, 3);
         EXPECT_EQ(s.meldCursor, 9);
         EXPECT_EQ(s.firstConcealed, 9);
       }},
      {"four equal codes: a kong, its fourth tile 17 above the middle one",
       [] {
         Series({Frame(3, 0, 107, 107, {0x33 - 0x10, 0x23, 0x23, 0x23}, {0x41})});
         const auto& s = Seat(3);
         for (int k = 2; k <= 5; ++k) EXPECT_EQ(s.tiles[size_t(k)].state, 3);
         EXPECT_EQ(s.meldCursor, 7);
         EXPECT_EQ(s.firstConcealed, 7);
         const int middle = s.tiles[3].image, fourth = s.tiles[5].image;
         EXPECT_DOUBLE_EQ(Pic(fourth).Left(), Pic(middle).Left());
         EXPECT_DOUBLE_EQ(Pic(fourth).Top(), Pic(middle).Top() - 17);
         EXPECT_TRUE(DrawnInOrder({middle, fourth, s.tiles[7].image}) ||
                     DrawnInOrder({s.tiles[7].image, middle, fourth}));
         EXPECT_TRUE(DrawnInOrder({middle, fourth}));
       }},
      {"a kong's fourth tile on picture 0 or 1 lies over 106 or 107",
       [] {
         for (int head : {105, 106}) {
           ResetHandData();
           g_wall_head = int16_t(head);
           ApplyTableSnapshot(Frame(1, 0, 107, 107, {0x23, 0x23, 0x23, 0x23}, {}));
           const int fourth = (head + 3) % 108, below = (head + 1) % 108;
           EXPECT_DOUBLE_EQ(Pic(fourth).Left(), Pic(below).Left()) << head;
           EXPECT_DOUBLE_EQ(Pic(fourth).Top(), Pic(below).Top() - 17) << head;
           g_snap_count = 0;
         }
       }},
      {"melds are sorted: dots, characters, bamboo, each by rank",
       [] {
         Series({Frame(1, 0, 107, 107, {0x23, 0x85, 0x41, 0x82}, {})});
         const int want[4] = {0x82, 0x85, 0x41, 0x23};
         for (int k = 0; k < 4; ++k) EXPECT_EQ(Seat(1).tiles[size_t(2 + k)].code, want[k]);
       }},
      {"tiles won on an own draw lie face up side by side in the hu row, counted afresh by a series",
       [] {
         g_hu_tile_count = {0, 0, 3, 0};  // as the table the drop cleared left it
         SnapshotFrame f = Frame(2, 0, 107, 107, {}, {0x41});
         f.won = {{0x23}, {0x24}};
         Series({f});
         EXPECT_EQ(g_hu_tile_count, (PerSeat{0, 0, 2, 0}));
         // Pictures from the head 2: the concealed tile, then the two won; the raised tile next.
         EXPECT_TRUE(ShowsFace(3, SeatFace(2, 0x23)));
         EXPECT_TRUE(ShowsFace(4, SeatFace(2, 0x24)));
         EXPECT_TRUE(Pic(4).Visible());
         EXPECT_DOUBLE_EQ(Pic(3).Left() - Pic(4).Left(), 34);
         EXPECT_DOUBLE_EQ(Pic(3).Top(), Pic(4).Top());
         EXPECT_EQ(g_raised_image, 5);
       }},
      {"the wall wraps from 107 to 0 when it starts above the tail",
       [] {
         g_wall_head = 10;
         g_wall_tail = 8;
         Series({Frame(0, 0, 60, 5, {}, {})});
         EXPECT_EQ(g_raised_image, 16);
         for (int i = 76; i != 9; i = (i + 1) % 108) EXPECT_TRUE(Pic(i).Visible()) << i;
         EXPECT_FALSE(Pic(75).Visible());
         EXPECT_FALSE(Pic(9).Visible());
         EXPECT_EQ(g_wall_head, 76);
       }},
      {"a wall starting at the tail is that one picture",
       [] {
         g_wall_head = 10;
         g_wall_tail = 8;
         Series({Frame(0, 0, 100, 5, {}, {})});
         int shown = 0;
         for (int i = 0; i < 108; ++i) shown += Pic(i).Visible() ? 1 : 0;
         EXPECT_TRUE(Pic(8).Visible());
         EXPECT_EQ(shown, 2);  // the tail and the raised tile
       }},
      {"the ninth discard starts the second row, the seventeenth the third",
       [] {
         Series({Frame(0, 17, 107, 107, {}, {})});
         const int first = (g_raised_image + 1) % 108;
         EXPECT_DOUBLE_EQ(Pic(first + 7).Left(), 358 + 7 * 36);
         EXPECT_DOUBLE_EQ(Pic(first + 8).Left(), 358);
         EXPECT_DOUBLE_EQ(Pic(first + 8).Top(), 406);
         EXPECT_DOUBLE_EQ(Pic(first + 16).Left(), 358);
         EXPECT_DOUBLE_EQ(Pic(first + 16).Top(), 374);
       }},
      {"discards past the upper bound are not laid and the discarder stays",
       [] {
         g_discard_rel = 2;
         Series({Frame(0, 4, 3, 107, {}, {0x21, 0x22, 0x23, 0x24, 0x25})});
         EXPECT_EQ(g_discard_rel, 2);
         EXPECT_EQ(g_last_image, -1);
       }},
      {"two frames of one seat both lay and count as two of four",
       [] {
         ApplyTableSnapshot(Frame(0, 0, 107, 107, {}, {0x21, 0x22}));
         ApplyTableSnapshot(Frame(0, 0, 107, 107, {}, {0x23, 0x24}));
         ApplyTableSnapshot(Frame(1, 0, 107, 107, {}, {}));
         EXPECT_EQ(g_snap_count, 3);
         ApplyTableSnapshot(Frame(2, 0, 107, 107, {}, {}));
         EXPECT_EQ(g_snap_count, 0);
         EXPECT_EQ(Seat(0).concealedCount, 4);
         EXPECT_EQ(Seat(0).tiles[7].code, 0x24);
       }},
      {"after the finish the next frame starts a series with bounds and pool of its own",
       [] {
         Series({Frame(0, 0, 90, 20, {}, {0x21})});
         ApplyTableSnapshot(Frame(2, 0, 5, 1, {}, {0x22}));
         EXPECT_EQ(g_snap_count, 1);
         EXPECT_EQ(g_snap_wall_hi, 5);
         EXPECT_EQ(g_snap_wall_lo, 1);
         EXPECT_EQ(g_snap_pool, 1);
         EXPECT_EQ(Seat(2).tiles[4].image, g_wall_head);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    snapfix::Restore(1.0, 0, 1, 1, 0x29, 0x23);
    c.run();
  }
}

// Whether a picture shows a face in relative seat r's hu row, `count` tiles along, where the hu
// display lays a winning tile.
bool InHuRow(int image, int r, int count, int face) {
  const auto sizes = std::make_pair(g_tile_w, g_tile_h);
  SetWatchMeldSizes();
  const TileRect at = HuTileRect(r, count);
  std::tie(g_tile_w, g_tile_h) = sizes;
  const auto& p = Pic(image);
  return p.Visible() && ShowsFace(image, face) && p.Left() == at.left && p.Top() == at.top && p.Width() == at.w &&
         p.Height() == at.h;
}

SnapshotWin OnDiscardOf(uint8_t code, int discarderRel) { return {code, false, snapfix::kBitOf[discarderRel]}; }

// A tile won on a discard, as the live tables lay it: moved from the discarder's row to the
// winner's hu row (on a player's table the own one with its large face, on a spectator's as seen
// from the seat). Every picture stays in step: the raised tile, the discards and the wall take the
// same pictures after it. The hand began at picture 2; the finish leaves the head at 1.
TEST_F(Snapshot, ATileWonOnADiscardLiesWhereTheLiveTableLaysIt) {
  struct Case {
    const char* name;
    std::function<std::vector<SnapshotFrame>()> frames;
    PerSeat hu;         // tiles in each hu row
    SnapDiscards rows;  // backs in each discard row
    std::function<void(bool)> more;
  } cases[] = {
      {"the left seat won on the right seat's discard",
       [] {
         SnapshotFrame left = Frame(1, 0, 107, 107, {}, {0x41});
         left.won = {OnDiscardOf(0x23, 3)};
         return std::vector<SnapshotFrame>{left, Frame(3, 3, 107, 107, {}, {})};
       },
       {0, 1, 0, 0},
       {0, 0, 0, 2},
       [](bool) {
         // Picture 2 the concealed tile, 3 the won one.
         EXPECT_TRUE(InHuRow(3, 1, 0, SeatFace(1, 0x23)));
         EXPECT_EQ(g_raised_image, 4);
         EXPECT_EQ(g_right_discard_num, 2);
       }},
      {"the own seat won on the left seat's discard, under the standing hand",
       [] {
         SnapshotFrame own = Frame(0, 0, 107, 107, {}, {0x42, 0x41});
         own.won = {OnDiscardOf(0x26, 1)};
         return std::vector<SnapshotFrame>{Frame(1, 4, 107, 107, {}, {}), own};
       },
       {1, 0, 0, 0},
       {0, 3, 0, 0},
       [](bool watching) {
         EXPECT_TRUE(InHuRow(4, 0, 0, watching ? SeatFace(0, 0x26) : LargeFace(0x26)));
         EXPECT_TRUE(DrawnInOrder({4, 2}) && DrawnInOrder({4, 3}));
       }},
      {"a discard that completed two hands lies beside its first winner only; the second has won all the same",
       [] {
         SnapshotFrame left = Frame(1, 0, 107, 107, {}, {}), own = Frame(0, 0, 107, 107, {}, {});
         left.won = {OnDiscardOf(0x23, 3)};
         own.won = {{0x23, false, 0}};
         return std::vector<SnapshotFrame>{left, own, Frame(3, 1, 107, 107, {}, {})};
       },
       {0, 1, 0, 0},
       {0, 0, 0, 0},
       [](bool watching) {
         EXPECT_TRUE(InHuRow(2, 1, 0, SeatFace(1, 0x23)));
         EXPECT_EQ(g_own_hu, watching ? kFalse : kTrue);  // a spectator plays no hand
       }},
      {"wins in the order won: on its own draw, then on the own seat's discard",
       [] {
         SnapshotFrame opposite = Frame(2, 0, 107, 107, {}, {});
         opposite.won = {{0x85}, OnDiscardOf(0x47, 0)};
         return std::vector<SnapshotFrame>{opposite, Frame(0, 2, 107, 107, {}, {})};
       },
       {0, 0, 2, 0},
       {1, 0, 0, 0},
       [](bool) {
         EXPECT_TRUE(InHuRow(2, 2, 0, SeatFace(2, 0x85)));
         EXPECT_TRUE(InHuRow(3, 2, 1, SeatFace(2, 0x47)));
       }},
  };
  for (const auto& c : cases)
    for (bool watching : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (watching ? ", spectator" : ", player"));
      snapfix::Restore(1.0, 0, 1, 1, 0x29, 0x23);
      g_watch_flg = watching ? kTrue : kFalse;
      g_own_hu = kFalse;  // as a fresh start has it
      Series(c.frames());
      ASSERT_EQ(g_snapshot_done, kTrue);
      EXPECT_EQ(g_hu_tile_count, c.hu);
      EXPECT_EQ(g_snap_discards, c.rows);
      // The pictures stay in step: the series' tiles, the raised one and every discard the
      // frames count, from the head 2 on; the finish leaves the head at 1.
      int pictures = 1;
      for (const auto& f : c.frames()) {
        pictures += int(f.concealed.size() + f.melds.size()) + f.discards;
        for (const auto& w : f.won) pictures += w.ownDraw ? 1 : 0;
      }
      EXPECT_EQ(g_snap_pool, pictures);
      EXPECT_EQ(g_wall_head, 1);
      c.more(watching);
    }
  g_watch_flg = kFalse;
}

// Who has won, as the live hu display leaves the table between wins: the names on the score
// board green; a player who has won in the after-hu mode with its auto-hu button (off); a
// spectator's board with the first winner red when the series can tell it (a single winner).
// The won marks stay clear, as each win's results leave them.
TEST_F(Snapshot, WhoHasWonIsRestoredAsTheHuDisplayLeavesIt) {
  constexpr uint32_t kBefore = 0x123456, kGreen = 0xFF00, kRed = 0xFF;
  struct Case {
    const char* name;
    std::vector<int> winners;  // relative seats
    bool watching;
    bool ownHu;
    int firstWinner;  // -2: one of the winners
    std::array<uint32_t, 4> names;
  } cases[] = {
      {"nobody has won", {}, false, false, -1, {kBefore, kBefore, kBefore, kBefore}},
      {"the player has won", {0}, false, true, -1, {kGreen, kGreen, kGreen, kGreen}},
      {"another seat has won", {2}, false, false, -1, {kGreen, kGreen, kGreen, kGreen}},
      {"a spectator: one winner, in red", {2}, true, false, 2, {kGreen, kGreen, kRed, kGreen}},
      {"a spectator: the watched seat and another have won, in which order is not known",
       {0, 3},
       true,
       false,
       -2,
       {kGreen, kGreen, kGreen, kGreen}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    snapfix::Restore(1.0, 0, 1, 1, 0x29, 0x23);
    g_watch_flg = c.watching ? kTrue : kFalse;
    g_own_hu = kFalse;  // as a fresh start has it
    for (int i = 0; i < 4; ++i) score().ID[i].SetForeColor(kBefore);
    std::vector<SnapshotFrame> frames = {Frame(1, 0, 107, 107, {}, {})};  // the left seat never won
    for (int r : c.winners) {
      frames.push_back(Frame(r, 0, 107, 107, {}, {0x41}));
      frames.back().won = {r == 3 ? SnapshotWin{0x24, false, snapfix::kBitOf[1]} : SnapshotWin{0x24}};
    }
    Series(frames);
    ASSERT_EQ(g_snapshot_done, kTrue);
    EXPECT_EQ(g_own_hu, c.ownHu ? kTrue : kFalse);
    EXPECT_EQ(MainForm().hp_Image.Visible(), c.ownHu);
    EXPECT_EQ(g_auto_hu, kFalse);
    // A spectator's board colours only a hand's first hu: a later one leaves it as it is.
    if (c.firstWinner == -2)
      EXPECT_TRUE(std::count(c.winners.begin(), c.winners.end(), g_first_winner)) << g_first_winner;
    else EXPECT_EQ(g_first_winner, c.firstWinner);
    EXPECT_EQ(g_won, PerSeat{});
    for (int i = 0; i < 4; ++i) EXPECT_EQ(score().ID[i].ForeColor(), c.names[size_t(i)]) << i;
  }
  g_watch_flg = kFalse;
}

TEST_F(Snapshot, FramesPastTheTablesLimitsAreClippedAndStillCount) {
  struct Case {
    const char* name;
    std::function<void()> run;
  } cases[] = {
      {"no slot past 17: ten melds leave room for four concealed tiles",
       [] {
         std::vector<uint8_t> melds = {0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x41, 0x42};
         std::vector<uint8_t> conc(14, 0x81);
         Series({Frame(0, 0, 107, 107, melds, conc)});
         EXPECT_EQ(Seat(0).firstConcealed, 14);
         EXPECT_EQ(Seat(0).concealedCount, 4);
         EXPECT_EQ(g_snapshot_done, kTrue);
       }},
      {"no meld slot past 17",
       [] {
         std::vector<uint8_t> melds;
         for (int k = 1; k <= 9; ++k) melds.push_back(uint8_t(0x20 + k)), melds.push_back(uint8_t(0x40 + k));
         Series({Frame(1, 0, 107, 107, melds, {})});
         EXPECT_EQ(Seat(1).meldCursor, 20);  // slots 2-17 laid, characters first
         EXPECT_EQ(Seat(1).tiles[17].code, 0x27);
       }},
      {"a stack holds four tiles",
       [] {
         Series({Frame(3, 0, 107, 107, {0x15, 0x15, 0x15, 0x15, 0x15, 0x15, 0x29}, {})});
         EXPECT_EQ(Seat(3).snapCountA, 4);
         EXPECT_EQ(Seat(3).snapCountB, 1);
         EXPECT_EQ(g_snap_images[3][4], 2 + 4);  // the fifth and sixth 21 took no picture
       }},
      {"the right seat lays three rows of discards",
       [] {
         Series({Frame(3, 30, 107, 107, {}, {})});
         EXPECT_EQ(g_right_discard_num, 24);
       }},
      {"a series never lays one picture twice",
       [] {
         Series({Frame(1, 0, 255, 107, {}, {0x21, 0x22, 0x23}), Frame(0, 255, 255, 107, {}, {})});
         EXPECT_EQ(g_snap_pool, 108);
         for (int k = 0; k < 3; ++k) EXPECT_TRUE(ShowsFace(Seat(1).tiles[size_t(4 + k)].image, 43)) << k;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    snapfix::Restore(1.0, 0, 1, 1, 0x29, 0x23);
    c.run();
  }
}

TEST_F(Snapshot, ASecondSeriesInTheRunCountsItsPicturesFromItsOwnHead) {
  for (int series = 1; series <= 2; ++series) {
    SCOPED_TRACE("series " + std::to_string(series));
    RestoreSeries(1.0);
    LaySeries();
    for (const auto& e : kFull) ExpectLaidSeen(e, false);
    EXPECT_EQ(g_wall_head, 63);
  }
}

}  // namespace
