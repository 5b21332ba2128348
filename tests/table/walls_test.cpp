// Clearing the table and the four walls: the ring for the banker at each relative seat and for
// none, every picture placed once with its side's size, the layering, the seat origins at both
// scales, and what the clearing and the walls reset.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "core/globals.h"
#include "support/laid_table.h"
#include "table/main_form.h"
#include "table/table_hooks.h"
#include "table/table_services.h"
#include "table/walls.h"

using laidtable::Pic;

namespace {

constexpr double kSmallScale = 0.78125;

struct Side {
  double left, top, drop;  // first stack's upper tile and the drop to its lower tile, design pixels
  double w, h;             // design tile size
};
const Side kSide[4] = {{737, 476, 22, 36, 50}, {183, 461, 20, 48, 35}, {296, 192, 16, 30, 36}, {737, 207, 20, 48, 35}};

int16_t R(double v) { return int16_t(std::nearbyint(v)); }

// Where stack v's upper tile of a side stands, computed from the ring's rules.
void Expected(int side, int v, double s, double& left, double& top) {
  const auto& g = kSide[side];
  const double w = R(g.w * s);
  left = g.left * s;
  top = g.top * s;
  switch (side) {
    case 0: left -= v * w; break;
    case 1: left += v * 4 * s, top -= v * 15 * s; break;
    case 2: left += v * w; break;
    default: left += v * 4 * s, top += v * 15 * s; break;
  }
}

class Walls : public ::testing::TestWithParam<double> {
 protected:
  void SetUp() override {
    laidtable::LayOut(GetParam());
    ResetHandData();
  }
  void TearDown() override { laidtable::TearDown(); }
  // Every picture somewhere no wall puts one, so that a picture the walls miss shows.
  static void Scatter() {
    for (int i = 0; i < kTilePool; ++i) Pic(i).Move(-500, -500, 1, 1);
  }
  static void Banker(int rel) {
    for (int r = 0; r < 4; ++r) custom[size_t(r)].banker = r == rel ? kTrue : kFalse;
  }
  static bool Over(int a, int b) { return Pic(a).StackIndex() > Pic(b).StackIndex(); }
};

TEST_P(Walls, EveryPictureTakesItsSidesPlaceAndSizeForEachBanker) {
  const double s = GetParam();
  for (int banker = 0; banker < 4; ++banker) {
    SCOPED_TRACE("banker at " + std::to_string(banker));
    Scatter();
    Banker(banker);
    BuildWalls();
    const WallLayout layout = banker % 2 == 0 ? WallLayout::kBankerEven : WallLayout::kBankerOdd;
    ASSERT_EQ(WallLayoutOf(), layout);
    std::set<int> seen;
    for (int side = 0; side < 4; ++side) {
      const int stacks = WallStacks(layout, side);
      EXPECT_EQ(stacks, (side % 2 == banker % 2) ? 14 : 13) << "side " << side;
      for (int v = 0; v < stacks; ++v) {
        double left, top;
        Expected(side, v, s, left, top);
        const int upper = WallFirst(layout, side) + 2 * v;
        for (int t = 0; t < 2; ++t) {
          const auto& p = Pic(upper + t);
          ASSERT_TRUE(seen.insert(upper + t).second) << "picture " << upper + t << " in two walls";
          EXPECT_NEAR(p.Left(), left, 1e-9) << "picture " << upper + t;
          EXPECT_NEAR(p.Top(), top + t * kSide[side].drop * s, 1e-9) << "picture " << upper + t;
          EXPECT_EQ(p.Width(), R(kSide[side].w * s));
          EXPECT_EQ(p.Height(), R(kSide[side].h * s));
          EXPECT_FALSE(p.Visible());
        }
      }
    }
    EXPECT_EQ(seen.size(), 108u);
  }
}

TEST_P(Walls, FirstIndexesAndTheLastStacksAtFullSize) {
  Banker(1);
  BuildWalls();
  EXPECT_EQ(WallFirst(WallLayoutOf(), 1), 26);
  EXPECT_EQ(WallFirst(WallLayoutOf(), 3), 80);
  EXPECT_NEAR(Pic(26).Left(), 183 * GetParam(), 1e-9);
  EXPECT_NEAR(Pic(80).Top(), 207 * GetParam(), 1e-9);
  if (GetParam() != 1.0) return;
  Banker(0);
  BuildWalls();
  EXPECT_EQ(Pic(26).Left(), 269);       // bottom stack 13
  EXPECT_EQ(Pic(80).Left(), 686);       // top stack 13
  EXPECT_EQ(Pic(28 + 24).Left(), 231);  // left stack 12, the last of 13
  Banker(1);
  BuildWalls();
  EXPECT_EQ(Pic(26 + 26).Left(), 235);  // left stack 13
  EXPECT_EQ(Pic(26 + 26).Top(), 266);
  EXPECT_EQ(Pic(80 + 26).Left(), 789);  // right stack 13
  EXPECT_EQ(Pic(80 + 26).Top(), 402);
}

TEST_P(Walls, WithoutABankerOnlyTheFourFixedTilesMove) {
  Scatter();
  Banker(-1);
  BuildWalls();
  const double s = GetParam();
  EXPECT_NEAR(Pic(0).Left(), 737 * s, 1e-9);
  EXPECT_NEAR(Pic(1).Top(), 498 * s, 1e-9);
  EXPECT_NEAR(Pic(54).Left(), 296 * s, 1e-9);
  EXPECT_NEAR(Pic(55).Top(), 208 * s, 1e-9);
  EXPECT_EQ(Pic(0).Width(), 1);  // nothing resized
  for (int i : {2, 27, 28, 53, 56, 107}) EXPECT_EQ(Pic(i).Left(), -500) << i;
  for (int i = 0; i < kTilePool; ++i) EXPECT_FALSE(Pic(i).Visible());
  EXPECT_EQ(custom[3].handX, R(942 * s));  // the origins are set all the same
}

TEST_P(Walls, SeatOrigins) {
  const double s = GetParam();
  BuildWalls();
  // hand X, Y; discard X, Y at full size, and at the small scale (the table of values).
  const int full[4][4] = {{19, 564, 358, 438}, {163, 192, 302, 238}, {842, 122, 635, 238}, {942, 560, 743, 438}};
  const int small[4][4] = {{15, 441, 280, 342}, {127, 150, 236, 186}, {658, 95, 496, 186}, {736, 438, 580, 342}};
  for (size_t r = 0; r < 4; ++r) {
    const auto& e = s == 1.0 ? full[r] : small[r];
    const auto& c = custom[r];
    EXPECT_EQ(c.handX, e[0]) << r;
    EXPECT_EQ(c.handY, e[1]) << r;
    EXPECT_EQ(c.discardX, e[2]) << r;
    EXPECT_EQ(c.discardY, e[3]) << r;
    EXPECT_EQ(c.discardRowX, e[2]) << r;
    EXPECT_EQ(c.discardRowY, e[3]) << r;
  }
}

TEST_P(Walls, UpperTilesCoverLowerOnesAndNearerStacksCoverFartherOnes) {
  for (int banker : {0, 1}) {
    SCOPED_TRACE("banker at " + std::to_string(banker));
    Banker(banker);
    BuildWalls();
    const WallLayout layout = WallLayoutOf();
    for (int side = 0; side < 4; ++side) {
      const int first = WallFirst(layout, side), stacks = WallStacks(layout, side);
      for (int v = 0; v < stacks; ++v) {
        const int upper = first + 2 * v;
        EXPECT_TRUE(Over(upper, upper + 1)) << "stack " << v << " of side " << side;
        // The left wall runs up the screen, the right wall down it.
        if (v > 0 && side == 1) {
          EXPECT_TRUE(Over(upper - 1, upper)) << "left stack " << v;
        }
        if (v > 0 && side == 3) {
          EXPECT_TRUE(Over(upper + 1, upper - 2)) << "right stack " << v;
        }
      }
    }
    // The bottom and top walls' lower tiles from stack 1 on, and image 55, under every tile.
    std::set<int> under = {55};
    for (int side : {0, 2})
      for (int v = 1; v < WallStacks(layout, side); ++v) under.insert(WallFirst(layout, side) + 2 * v + 1);
    for (int low : under)
      for (int i = 0; i < kTilePool; ++i)
        if (!under.count(i)) {
          ASSERT_TRUE(Over(i, low)) << i << " over " << low;
        }
  }
}

TEST_P(Walls, ClearTableEmptiesTheTable) {
  auto& w = MainForm();
  g_last_image = 5;
  g_blink_image = 6;
  g_own_discard_shown = 1;
  g_locked_tile = 0x21;
  g_seat_names = {"a", "b", "c", "d"};
  w.Zhuang.SetCaption("东");
  for (int i = 0; i < kTilePool; ++i) Pic(i).SetVisible(true);
  for (int i = 0; i <= 4; ++i) {
    w.Operation[i].SetEnabled(true);
    w.Operation[i].SetVisible(true);
  }
  w.Image3.SetVisible(true);
  g_tile_w = {};
  ClearTable();
  EXPECT_EQ(g_last_image, -1);
  EXPECT_EQ(g_blink_image, -1);
  EXPECT_EQ(g_own_discard_shown, 0);
  EXPECT_EQ(g_locked_tile, 0);
  EXPECT_EQ(g_seat_names[2], "");
  EXPECT_EQ(w.Zhuang.Caption(), "");
  EXPECT_FALSE(w.Image3.Visible());
  EXPECT_EQ(g_tile_w[1], R(48 * GetParam()));
  EXPECT_EQ(g_tile_h[2], R(36 * GetParam()));
  for (int i = 0; i < kTilePool; ++i) ASSERT_FALSE(Pic(i).Visible());
  for (int i = 0; i <= 4; ++i) {
    EXPECT_FALSE(w.Operation[i].Enabled());
    EXPECT_FALSE(w.Operation[i].Visible());
  }
  // A spectator's wind label keeps its caption; the walls alone hide the buttons but keep them
  // enabled.
  g_watch_flg = kTrue;
  w.Zhuang.SetCaption("南");
  ClearTable();
  EXPECT_EQ(w.Zhuang.Caption(), "南");
  w.Operation[2].SetEnabled(true);
  w.Operation[2].SetVisible(true);
  BuildWalls();
  EXPECT_TRUE(w.Operation[2].Enabled());
  EXPECT_FALSE(w.Operation[2].Visible());
}

TEST_P(Walls, TheWallsResetTheHandIndicatorsAndTheSlotsCodes) {
  auto& w = MainForm();
  for (auto& c : custom)
    for (auto& slot : c.tiles) slot.code = slot.hidden = 0x25;
  g_auto_hu = g_auto_hu_due = 1;
  g_reporter = 2;
  g_report_open = g_reported = g_can_report = kTrue;
  g_prop_exit_later = g_prop_hand_state = g_draw_flg = g_prop_shown = 1;
  w.lblDifen.SetCaption("9");
  w.lblDifen.SetVisible(true);
  w.lbwealth.SetCaption("20");
  w.lbwealth.SetVisible(true);
  w.Imgwealth.SetVisible(true);
  w.hp_Image.SetVisible(true);
  w.Label1.SetCaption("x");
  w.cmdImpeach.SetVisible(true);
  w.Speak[2].SetVisible(true);
  w.Gang[4].SetVisible(true);
  int chatHidden = 0;
  TableHooks().hideChatWindows = [&] { ++chatHidden; };
  g_wealth_mult = 20;  // a table with a wealth multiplier keeps showing it
  BuildWalls();
  TableHooks().hideChatWindows = nullptr;
  for (auto& c : custom)
    for (auto& slot : c.tiles) ASSERT_EQ(slot.code + slot.hidden, 0);
  EXPECT_EQ(g_auto_hu + g_auto_hu_due, 0);
  EXPECT_EQ(g_reporter, -1);
  EXPECT_EQ(g_report_open + g_reported + g_can_report, 0);
  EXPECT_EQ(g_prop_exit_later + g_prop_hand_state + g_draw_flg + g_prop_shown, 0);
  EXPECT_EQ(w.lblDifen.Caption(), "1");
  EXPECT_FALSE(w.lblDifen.Visible());
  EXPECT_EQ(w.lbwealth.Caption(), "20");
  EXPECT_TRUE(w.lbwealth.Visible());
  EXPECT_FALSE(w.hp_Image.Visible());
  EXPECT_EQ(w.Label1.Caption(), "");
  EXPECT_FALSE(w.cmdImpeach.Visible());
  EXPECT_FALSE(w.Speak[2].Visible());
  EXPECT_FALSE(w.Gang[4].Visible());
  EXPECT_TRUE(w.Bank.Visible());
  EXPECT_NEAR(w.Image_xinxi.Top(), 588 * GetParam(), 1e-9);
  EXPECT_EQ(chatHidden, 1);
  g_wealth_mult = 0;
  BuildWalls();
  EXPECT_EQ(w.lbwealth.Caption(), "1");
  EXPECT_FALSE(w.lbwealth.Visible());
  EXPECT_FALSE(w.Imgwealth.Visible());
}

INSTANTIATE_TEST_SUITE_P(BothScales, Walls, ::testing::Values(1.0, kSmallScale),
                         [](const auto& p) { return p.param == 1.0 ? "Full" : "Small"; });

}  // namespace
