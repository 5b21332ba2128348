// Clearing the table and building the four walls of face-down tiles.
//
// The wall ring: the 108 pool pictures form 54 two-tile stacks, image 2n the upper and 2n + 1 the
// lower tile of stack n, running clockwise on screen: the bottom wall right to left, the left
// wall bottom to top, the top wall left to right, the right wall top to bottom. The banker's wall
// and the one opposite have 14 stacks, the other two 13. No picture gets a face here; the shuffle
// gives every wall the lying back of its side and shows it.
#include "table/walls.h"
#include "core/globals.h"
#include "core/tiles.h"
#include "table/main_form.h"
#include "table/report_fee.h"
#include "table/table_hooks.h"
#include "table/table_services.h"

namespace {

double X(double v) { return v * g_scale_x; }
double Y(double v) { return v * g_scale_y; }

// Per side (0 bottom, 1 left, 2 top, 3 right): first stack's upper tile, the drop to its lower
// tile, and the step from one stack's upper tile to the next one's.
struct SideGeometry {
  double left, top;  // design pixels
  double lowerDrop;  // design pixels, down
  double stepLeft;   // multiples of the tile width (bottom, top) or design pixels (left, right)
  double stepTop;    // design pixels
};
constexpr SideGeometry kSides[4] = {
    {809 - 72, 476, 22, -1, 0},
    {164 + 15 + 4, 476 - 15, 20, 4, -15},
    {236 + 60, 192, 16, 1, 0},
    {748 - 15 + 4, 192 + 15, 20, 4, 15},
};

void SetWallSizes() {
  const double sizes[4][2] = {{36, 50}, {48, 35}, {30, 36}, {48, 35}};
  for (size_t k = 0; k < 4; ++k) {
    g_tile_w[k] = ScaleRound(sizes[k][0] * g_scale_x);
    g_tile_h[k] = ScaleRound(sizes[k][1] * g_scale_y);
  }
}

platform::Image& Tile(int image) { return MainForm().MJ_Image[image]; }

void PlaceLower(int side, int upper) {
  Tile(upper + 1).Move(Tile(upper).Left(), Tile(upper).Top() + Y(kSides[side].lowerDrop));
}

void PlaceFirstStack(int side, int first) {
  Tile(first).Move(X(kSides[side].left), Y(kSides[side].top));
  if (side == 3) Tile(first).ZOrder(0);
  PlaceLower(side, first);
}

// Stack v of a side, from the stack before it as the controls report it, so that the stacks abut
// whatever the drawing rounds.
void PlaceStack(int side, int first, int v) {
  const int upper = first + 2 * v;
  const auto& prev = Tile(upper - 2);
  const auto& g = kSides[side];
  const bool row = side == 0 || side == 2;
  const double left = row ? prev.Left() + g.stepLeft * prev.Width() : prev.Left() + X(g.stepLeft);
  Tile(upper).Move(left, prev.Top() + Y(g.stepTop));
  PlaceLower(side, upper);
  auto& up = Tile(upper);
  auto& low = Tile(upper + 1);
  if (row) {
    up.ZOrder(0);
    low.ZOrder(1);
  } else if (side == 3) {
    low.ZOrder(0);
    up.ZOrder(0);
  }
}

void LayOutWalls(WallLayout layout) {
  if (layout != WallLayout::kNone) {
    for (int k = 0; k < 4; ++k) {
      for (int i = 0; i < 2 * WallStacks(layout, k); ++i) {
        auto& t = Tile(WallFirst(layout, k) + i);
        t.SetWidth(g_tile_w[size_t(k)]);
        t.SetHeight(g_tile_h[size_t(k)]);
      }
    }
  }
  PlaceFirstStack(0, 0);
  PlaceFirstStack(2, 54);
  if (layout != WallLayout::kNone) {
    PlaceFirstStack(1, WallFirst(layout, 1));
    PlaceFirstStack(3, WallFirst(layout, 3));
    const int order[4] = {0, 2, 1, 3};
    for (int v = 1; v <= 13; ++v)
      for (int side : order)
        if (v < WallStacks(layout, side)) PlaceStack(side, WallFirst(layout, side), v);
  }
  // Afterwards: the bottom wall's first two upper tiles over their neighbours, the left wall's
  // stacks nearer the bottom of the screen over the ones above them, and the top wall's first two
  // lower tiles under everything.
  Tile(0).ZOrder(0);
  Tile(2).ZOrder(0);
  if (layout != WallLayout::kNone) {
    const int first = WallFirst(layout, 1);
    for (int upper = first + 2 * (WallStacks(layout, 1) - 1); upper >= first; upper -= 2) {
      Tile(upper + 1).ZOrder(0);
      Tile(upper).ZOrder(0);
    }
  }
  Tile(55).ZOrder(1);
  Tile(57).ZOrder(1);
}

void SetSeatOrigins() {
  const double origins[4][4] = {
      {19, 564, 358, 438}, {163, 192, 287 + 15, 238}, {842, 122, 635, 238}, {942, 560, 758 - 15, 438}};
  for (size_t r = 0; r < 4; ++r) {
    auto& c = custom[r];
    c.handX = ScaleRound(X(origins[r][0]));
    c.handY = ScaleRound(Y(origins[r][1]));
    c.discardX = ScaleRound(X(origins[r][2]));
    c.discardY = ScaleRound(Y(origins[r][3]));
    c.discardRowX = c.discardX;
    c.discardRowY = c.discardY;
    for (auto& slot : c.tiles) slot.code = slot.hidden = 0;
  }
}

void HideHandControls(MainFormWindow& w) {
  for (int i = 0; i < 2; ++i) {
    w.Img_huan[i].SetVisible(false);
    w.Img_huan[i].SetEnabled(false);
  }
  for (int i = 0; i < 4; ++i) w.iPic1[i].SetVisible(false);
  for (int i = 0; i < kTilePool; ++i) w.MJ_Image[i].SetVisible(false);
  w.Time_Img.SetVisible(false);
  w.Number.SetVisible(false);
  for (int i = 0; i <= 4; ++i) w.Operation[i].SetVisible(false);
  w.ZhiNan.SetVisible(false);
  w.Host.SetVisible(false);
  w.Zhuang.SetVisible(false);
  for (int i = 0; i <= 2; ++i) w.Speak[i].SetVisible(false);
  w.Words.SetVisible(false);
  for (int i = 0; i <= 5; ++i) w.Chi[i].SetVisible(false);
  for (int i = 0; i <= 4; ++i) w.Gang[i].SetVisible(false);
  TableHook(TableHooks().hideChatWindows);
}

void ResetHandIndicators(MainFormWindow& w) {
  g_prop_exit_later = 0;
  g_prop_hand_state = 0;
  g_draw_flg = 0;
  g_prop_shown = 0;
  w.Bank.SetVisible(true);
  w.Bank.ZOrder(0);
  w.lblDifen.SetCaption("1");
  w.lblDifen.SetVisible(false);
  w.imgsezi[0].SetVisible(false);
  w.imgsezi[1].SetVisible(false);
  w.imgBeishu.SetVisible(false);
  w.LbProp.SetVisible(false);
  for (int i = 0; i < 3; ++i) w.lbfont[i].SetVisible(false);
  // A table with a wealth multiplier keeps showing it from hand to hand.
  if (g_wealth_mult == 0) {
    w.lbwealth.SetCaption("1");
    w.lbwealth.SetVisible(false);
    w.Imgwealth.SetVisible(false);
  }
  g_auto_hu = g_auto_hu_due = 0;
  w.hp_Image.SetVisible(false);

  w.Image_kuang.SetVisible(false);
  for (int i = 1; i <= 6; ++i) w.RecordImage(i).SetVisible(false);
  for (int i = 1; i <= 6; ++i) w.RecordImage(i).SetPicture(platform::Picture());
  w.Label1.SetCaption("");
  w.Label1.SetVisible(false);
  w.Label2.SetCaption("");
  w.Label2.SetVisible(false);
  w.Image_xinxi.SetTop(Y(588));

  w.cmdImpeach.SetVisible(false);
  w.cmdImpeach.SetEnabled(false);
  g_reporter = -1;
  g_report_open = g_reported = g_can_report = 0;
  ClearReportFees();
}

}  // namespace

WallLayout WallLayoutOf() {
  if (custom[0].banker || custom[2].banker) return WallLayout::kBankerEven;
  if (custom[1].banker || custom[3].banker) return WallLayout::kBankerOdd;
  return WallLayout::kNone;
}

int WallStacks(WallLayout layout, int side) {
  const bool even = layout == WallLayout::kBankerEven;
  return (side % 2 == 0) == even ? 14 : 13;
}

int WallFirst(WallLayout layout, int side) {
  const bool even = layout == WallLayout::kBankerEven;
  const int first[4] = {0, even ? 28 : 26, 54, even ? 82 : 80};
  return first[side & 3];
}

void ClearTable() {
  auto& w = MainForm();
  g_last_image = g_blink_image = -1;
  g_own_discard_shown = g_locked_tile = 0;
  SetWallSizes();
  for (int i = 0; i < kTilePool; ++i) w.MJ_Image[i].SetVisible(false);
  for (int i = 0; i <= 4; ++i) {
    w.Operation[i].SetEnabled(false);
    w.Operation[i].SetVisible(false);
  }
  g_seat_names = {};
  if (!g_watch_flg) w.Zhuang.SetCaption("");
  for (int i = 1; i <= 6; ++i) w.RecordImage(i).SetVisible(false);
}

void BuildWalls() {
  auto& w = MainForm();
  HideHandControls(w);
  SetWallSizes();
  LayOutWalls(WallLayoutOf());
  SetSeatOrigins();
  ResetHandIndicators(w);
}
