// The one-time layout of the table window at both scales: every control's place, size,
// visibility and picture, the stacking of the tile pool, fonts, the arrays created and the flags
// set, and a layout without picture tables.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/globals.h"
#include "media/res_pic.h"
#include "platform/resources.h"
#include "support/same_pixels.h"
#include "table/main_form.h"
#include "table/table_services.h"
#include "table/xiayu_form.h"

namespace {

using W = MainFormWindow;
using C = platform::Control;
constexpr double kSmall = 0.78125;
// NaN marks a field that is not checked; tests detect it with std::isnan because NaN compares
// unequal even to itself.
constexpr double kAny = std::numeric_limits<double>::quiet_NaN();

// Expected rectangle in the units Left, Top, Width and Height report.
struct Geo {
  double left, top, width, height;  // kAny: not checked
};

// One control's expectations: a name for SCOPED_TRACE, an accessor that finds the control in
// whatever window it is given (so the table can exist before any window does), one rectangle per
// scale, and the visibility expected on both scales.
struct Case {
  const char* name;
  std::function<C&(W&)> control;
  Geo full, small;
  bool visible;
};

// Expected values on the 1024 x 768 layout and on the small one (X = Y = 0.78125), from the
// layout tables; the exchange-record panel's Left and the claim buttons' Top are the same on
// both, and the panel moves up on the small layout only as far as it must to fit.
const std::vector<Case>& Cases() {
  // Built once on first call and kept for the process; the lambdas hold no window, so one table
  // serves every test and both scales. Many small values are the full value × 0.78125 (Tou(0): 668
  // → 521.875). Others are not: AnNiu(1)'s small width is 43, not 42.97, and Image_kuang with
  // everything inside it keeps its Left and rises by exactly 52 (445 → 393, 480 → 428).
  static const std::vector<Case> cases = {
      {"Tou(0)",
       [](W& w) -> C& { return w.Tou[0]; },
       {10.0, 668.0, 85.0, 90.0},
       {7.8125, 521.875, 66.40625, 70.3125},
       true},
      {"Tou(1)",
       [](W& w) -> C& { return w.Tou[1]; },
       {7.0, 15.0, 70.0, 62.0},
       {5.46875, 11.71875, 54.6875, 48.4375},
       true},
      {"Tou(2)",
       [](W& w) -> C& { return w.Tou[2]; },
       {350.0, 15.0, 70.0, 62.0},
       {273.4375, 11.71875, 54.6875, 48.4375},
       true},
      {"Tou(3)",
       [](W& w) -> C& { return w.Tou[3]; },
       {693.0, 15.0, 70.0, 62.0},
       {541.40625, 11.71875, 54.6875, 48.4375},
       true},
      {"img_vip(0)",
       [](W& w) -> C& { return w.img_vip[0]; },
       {68.0, 730.0, 41.0, 35.0},
       {53.125, 565.0, 41.0, 35.0},
       false},
      {"img_vip(1)",
       [](W& w) -> C& { return w.img_vip[1]; },
       {50.0, 60.0, 41.0, 35.0},
       {39.0625, 46.875, 41.0, 35.0},
       false},
      {"img_vip(2)",
       [](W& w) -> C& { return w.img_vip[2]; },
       {394.0, 60.0, 41.0, 35.0},
       {307.8125, 46.875, 41.0, 35.0},
       false},
      {"img_vip(3)",
       [](W& w) -> C& { return w.img_vip[3]; },
       {740.0, 60.0, 41.0, 35.0},
       {578.125, 46.875, 41.0, 35.0},
       false},
      {"Nid(0)",
       [](W& w) -> C& { return w.Nid[0]; },
       {181.0, 700.0, 161.0, 25.0},
       {141.40625, 546.875, 161.0, 25.0},
       true},
      {"Nid(1)",
       [](W& w) -> C& { return w.Nid[1]; },
       {165.0, 15.0, 161.0, 25.0},
       {128.90625, 11.71875, 161.0, 25.0},
       true},
      {"Nid(2)",
       [](W& w) -> C& { return w.Nid[2]; },
       {509.0, 15.0, 161.0, 25.0},
       {397.65625, 11.71875, 161.0, 25.0},
       true},
      {"Nid(3)",
       [](W& w) -> C& { return w.Nid[3]; },
       {852.0, 15.0, 161.0, 25.0},
       {665.625, 11.71875, 161.0, 25.0},
       true},
      {"Cash(0)",
       [](W& w) -> C& { return w.Cash[0]; },
       {181.0, 724.0, 161.0, 17.0},
       {141.40625, 565.625, 161.0, 17.0},
       true},
      {"Cash(1)",
       [](W& w) -> C& { return w.Cash[1]; },
       {165.0, 40.0, 161.0, 17.0},
       {128.90625, 31.25, 161.0, 17.0},
       true},
      {"Cash(2)",
       [](W& w) -> C& { return w.Cash[2]; },
       {509.0, 40.0, 161.0, 17.0},
       {397.65625, 31.25, 161.0, 17.0},
       true},
      {"Cash(3)",
       [](W& w) -> C& { return w.Cash[3]; },
       {852.0, 40.0, 161.0, 17.0},
       {665.625, 31.25, 161.0, 17.0},
       true},
      {"Level(0)",
       [](W& w) -> C& { return w.Level[0]; },
       {181.0, 744.0, 161.0, 17.0},
       {141.40625, 581.25, 161.0, 17.0},
       true},
      {"Level(1)",
       [](W& w) -> C& { return w.Level[1]; },
       {165.0, 64.0, 161.0, 17.0},
       {128.90625, 50.0, 161.0, 17.0},
       true},
      {"Level(2)",
       [](W& w) -> C& { return w.Level[2]; },
       {509.0, 64.0, 161.0, 17.0},
       {397.65625, 50.0, 161.0, 17.0},
       true},
      {"Level(3)",
       [](W& w) -> C& { return w.Level[3]; },
       {852.0, 64.0, 161.0, 17.0},
       {665.625, 50.0, 161.0, 17.0},
       true},
      {"lbl_score(0)",
       [](W& w) -> C& { return w.lbl_score[0]; },
       {181.0, 724.0, 161.0, 17.0},
       {141.40625, 565.625, 161.0, 17.0},
       true},
      {"lbl_score(1)",
       [](W& w) -> C& { return w.lbl_score[1]; },
       {165.0, 40.0, 161.0, 17.0},
       {128.90625, 31.25, 161.0, 17.0},
       true},
      {"lbl_score(2)",
       [](W& w) -> C& { return w.lbl_score[2]; },
       {509.0, 40.0, 161.0, 17.0},
       {397.65625, 31.25, 161.0, 17.0},
       true},
      {"lbl_score(3)",
       [](W& w) -> C& { return w.lbl_score[3]; },
       {852.0, 40.0, 161.0, 17.0},
       {665.625, 31.25, 161.0, 17.0},
       true},
      {"lbl_sort(0)",
       [](W& w) -> C& { return w.lbl_sort[0]; },
       {181.0, 744.0, 161.0, 17.0},
       {141.40625, 581.25, 161.0, 17.0},
       true},
      {"lbl_sort(1)",
       [](W& w) -> C& { return w.lbl_sort[1]; },
       {165.0, 64.0, 161.0, 17.0},
       {128.90625, 50.0, 161.0, 17.0},
       true},
      {"lbl_sort(2)",
       [](W& w) -> C& { return w.lbl_sort[2]; },
       {509.0, 64.0, 161.0, 17.0},
       {397.65625, 50.0, 161.0, 17.0},
       true},
      {"lbl_sort(3)",
       [](W& w) -> C& { return w.lbl_sort[3]; },
       {852.0, 64.0, 161.0, 17.0},
       {665.625, 50.0, 161.0, 17.0},
       true},
      {"OK(0)", [](W& w) -> C& { return w.OK[0]; }, {460.0, 530.0, 51.0, 55.0}, {359.375, 414.0625, 51.0, 55.0}, false},
      {"OK(1)", [](W& w) -> C& { return w.OK[1]; }, {90.0, 330.0, 51.0, 55.0}, {70.3125, 257.8125, 51.0, 55.0}, false},
      {"OK(2)", [](W& w) -> C& { return w.OK[2]; }, {460.0, 128.0, 51.0, 55.0}, {359.375, 100.0, 51.0, 55.0}, false},
      {"OK(3)",
       [](W& w) -> C& { return w.OK[3]; },
       {870.0, 330.0, 51.0, 55.0},
       {679.6875, 257.8125, 51.0, 55.0},
       false},
      {"AnNiu(0)",
       [](W& w) -> C& { return w.AnNiu[0]; },
       {573.0, 730.0, 48.0, 30.0},
       {447.65625, 570.3125, 48.0, 30.0},
       true},
      {"AnNiu(1)",
       [](W& w) -> C& { return w.AnNiu[1]; },
       {648.0, 699.0, 55.0, 31.0},
       {506.25, 546.09375, 43.0, 24.0},
       true},
      {"AnNiu(2)",
       [](W& w) -> C& { return w.AnNiu[2]; },
       {718.0, 699.0, 55.0, 31.0},
       {560.9375, 546.09375, 43.0, 24.0},
       true},
      {"AnNiu(3)",
       [](W& w) -> C& { return w.AnNiu[3]; },
       {788.0, 699.0, 55.0, 31.0},
       {615.625, 546.09375, 43.0, 24.0},
       true},
      {"AnNiu(4)",
       [](W& w) -> C& { return w.AnNiu[4]; },
       {858.0, 699.0, 55.0, 31.0},
       {670.3125, 546.09375, 43.0, 24.0},
       true},
      {"AnNiu(5)",
       [](W& w) -> C& { return w.AnNiu[5]; },
       {648.0, 731.0, 55.0, 31.0},
       {506.25, 571.09375, 43.0, 24.0},
       true},
      {"AnNiu(6)",
       [](W& w) -> C& { return w.AnNiu[6]; },
       {718.0, 731.0, 55.0, 31.0},
       {560.9375, 571.09375, 43.0, 24.0},
       true},
      {"AnNiu(7)",
       [](W& w) -> C& { return w.AnNiu[7]; },
       {788.0, 731.0, 55.0, 31.0},
       {615.625, 571.09375, 43.0, 24.0},
       true},
      {"AnNiu(8)",
       [](W& w) -> C& { return w.AnNiu[8]; },
       {858.0, 731.0, 55.0, 31.0},
       {670.3125, 571.09375, 43.0, 24.0},
       true},
      {"Picture_ani(0)",
       [](W& w) -> C& { return w.Picture_ani[0]; },
       {458.0, 370.0, 111.0, 133.0},
       {357.8125, 289.0625, 86.71875, 103.90625},
       false},
      {"Picture_ani(1)",
       [](W& w) -> C& { return w.Picture_ani[1]; },
       {458.0, 370.0, 111.0, 133.0},
       {357.8125, 289.0625, 86.71875, 103.90625},
       false},
      {"Picture_ani(2)",
       [](W& w) -> C& { return w.Picture_ani[2]; },
       {458.0, 370.0, 111.0, 133.0},
       {357.8125, 289.0625, 86.71875, 103.90625},
       false},
      {"img_vipshow",
       [](W& w) -> C& { return w.img_vipshow; },
       {360.0, 140.0, 308.0, 292.0},
       {281.25, 109.375, 240.625, 228.125},
       false},
      {"img_buyvip",
       [](W& w) -> C& { return w.img_buyvip; },
       {400.0, 390.0, 223.0, 32.0},
       {312.5, 304.6875, 174.21875, 25.0},
       false},
      {"img_vipclose",
       [](W& w) -> C& { return w.img_vipclose; },
       {635.0, 150.0, 25.0, 25.0},
       {496.09375, 117.1875, 19.53125, 19.53125},
       false},
      {"ImgJadeExch",
       [](W& w) -> C& { return w.ImgJadeExch; },
       {3.0, 623.0, 93.0, 29.0},
       {2.34375, 486.71875, 93.0, 29.0},
       true},
      {"ImgJadeTask",
       [](W& w) -> C& { return w.ImgJadeTask; },
       {3.0, 450.0, 137.0, 37.0},
       {2.34375, 351.5625, 137.0, 37.0},
       false},
      {"Bank",
       [](W& w) -> C& { return w.Bank; },
       {699.0, 658.0, 54.0, 31.0},
       {546.09375, 514.0625, 42.1875, 24.21875},
       true},
      {"Image_kuang",
       [](W& w) -> C& { return w.Image_kuang; },
       {104.0, 445.0, 339.0, 207.0},
       {104.0, 393.0, 339.0, 207.0},
       false},
      {"Image7", [](W& w) -> C& { return w.Image7; }, {424.0, 445.0, 17.0, 17.0}, {424.0, 393.0, 17.0, 17.0}, true},
      {"Image1", [](W& w) -> C& { return w.Image1; }, {190.0, 480.0, 36.0, 50.0}, {190.0, 428.0, 36.0, 50.0}, false},
      {"Image3", [](W& w) -> C& { return w.Image3; }, {286.0, 480.0, 36.0, 50.0}, {286.0, 428.0, 36.0, 50.0}, false},
      {"Image4", [](W& w) -> C& { return w.Image4; }, {190.0, 570.0, 36.0, 50.0}, {190.0, 518.0, 36.0, 50.0}, false},
      {"Image6", [](W& w) -> C& { return w.Image6; }, {286.0, 570.0, 36.0, 50.0}, {286.0, 518.0, 36.0, 50.0}, false},
      {"Label1", [](W& w) -> C& { return w.Label1; }, {120.0, 495.0, 70.0, 24.0}, {120.0, 443.0, 70.0, 24.0}, false},
      {"Label2", [](W& w) -> C& { return w.Label2; }, {120.0, 585.0, 70.0, 24.0}, {120.0, 533.0, 70.0, 24.0}, false},
      {"cmdImpeach",
       [](W& w) -> C& { return w.cmdImpeach; },
       {965.0, 537.0, 55.0, 49.0},
       {753.90625, 404.65625, 42.96875, 38.28125},
       false},
      {"Location",
       [](W& w) -> C& { return w.Location; },
       {760.0, 668.0, 161.0, 25.0},
       {593.75, 521.875, 161.0, 25.0},
       true},
      {"imgLocation",
       [](W& w) -> C& { return w.imgLocation; },
       {631.0, 654.0, 394.0, 39.0},
       {492.96875, 510.9375, 307.8125, 30.46875},
       true},
      {"imgword1",
       [](W& w) -> C& { return w.imgword1; },
       {640.0, 660.0, 21.0, 22.0},
       {500.0, 515.625, 16.40625, 17.1875},
       true},
      {"imgword2",
       [](W& w) -> C& { return w.imgword2; },
       {668.0, 660.0, 27.0, 24.0},
       {521.875, 515.625, 21.09375, 18.75},
       true},
      {"Img_huan(0)",
       [](W& w) -> C& { return w.Img_huan[0]; },
       {346.0, 506.0, 89.0, 49.0},
       {270.3125, 395.3125, 89.0, 49.0},
       false},
      {"Img_huan(1)",
       [](W& w) -> C& { return w.Img_huan[1]; },
       {495.0, 506.0, 89.0, 49.0},
       {406.1875, 395.3125, 89.0, 49.0},
       false},
      {"iPic1(0)",
       [](W& w) -> C& { return w.iPic1[0]; },
       {472.0, 422.0, kAny, kAny},
       {472.0, 422.0, kAny, kAny},
       false},
      {"iPic1(1)",
       [](W& w) -> C& { return w.iPic1[1]; },
       {253.0, 344.0, kAny, kAny},
       {253.0, 344.0, kAny, kAny},
       false},
      {"iPic1(2)",
       [](W& w) -> C& { return w.iPic1[2]; },
       {484.0, 242.0, kAny, kAny},
       {484.0, 242.0, kAny, kAny},
       false},
      {"iPic1(3)",
       [](W& w) -> C& { return w.iPic1[3]; },
       {725.0, 340.0, kAny, kAny},
       {725.0, 340.0, kAny, kAny},
       false},
      {"ImgShuffle",
       [](W& w) -> C& { return w.ImgShuffle; },
       {136.0, 520.0, 210.0, 34.0},
       {106.25, 406.25, 164.0625, 26.5625},
       false},
      {"LblShuffle",
       [](W& w) -> C& { return w.LblShuffle; },
       {136.0, 526.0, 210.0, 28.0},
       {106.25, 410.9375, 164.0625, 21.875},
       false},
      {"hp_Image",
       [](W& w) -> C& { return w.hp_Image; },
       {824.0, 619.0, 92.0, 33.0},
       {643.75, 483.59375, 92.0, 33.0},
       false},
      {"Time_Img",
       [](W& w) -> C& { return w.Time_Img; },
       {910.0, 211.0, 81.0, 38.0},
       {710.9375, 208.8125, 63.28125, 29.6875},
       false},
      {"Number",
       [](W& w) -> C& { return w.Number; },
       {958.0, 216.0, 24.0, 24.0},
       {750.4375, 212.71875, 18.75, 18.75},
       false},
      {"Operation(0)",
       [](W& w) -> C& { return w.Operation[0]; },
       {358.0, 485.0, 50.0, 71.0},
       {279.6875, 485.0, 39.0625, 55.46875},
       false},
      {"Operation(1)",
       [](W& w) -> C& { return w.Operation[1]; },
       {408.0, 485.0, 50.0, 71.0},
       {318.75, 485.0, 39.0625, 55.46875},
       false},
      {"Operation(2)",
       [](W& w) -> C& { return w.Operation[2]; },
       {458.0, 485.0, 50.0, 71.0},
       {357.8125, 485.0, 39.0625, 55.46875},
       false},
      {"Operation(3)",
       [](W& w) -> C& { return w.Operation[3]; },
       {508.0, 485.0, 50.0, 71.0},
       {396.875, 485.0, 39.0625, 55.46875},
       false},
      {"Operation(4)",
       [](W& w) -> C& { return w.Operation[4]; },
       {558.0, 485.0, 50.0, 71.0},
       {435.9375, 485.0, 39.0625, 55.46875},
       false},
      {"Sysmsg(0)",
       [](W& w) -> C& { return w.Sysmsg[0]; },
       {312.0, 696.0, 281.0, 13.0},
       {243.75, 541.75, 219.53125, 12.15625},
       true},
      {"Sysmsg(1)",
       [](W& w) -> C& { return w.Sysmsg[1]; },
       {312.0, 709.0, 281.0, 13.0},
       {243.75, 553.90625, 219.53125, 12.15625},
       true},
      {"Lbchat",
       [](W& w) -> C& { return w.Lbchat; },
       {594.0, 694.0, 25.0, 33.0},
       {464.0625, 542.1875, 19.53125, 25.78125},
       true},
      {"Chat",
       [](W& w) -> C& { return w.Chat; },
       {312.0, 732.0, 250.0, 33.0},
       {243.75, 571.875, 195.3125, 25.78125},
       true},
      {"Bird", [](W& w) -> C& { return w.Bird; }, {936.0, 680.0, 82.0, 80.0}, {731.25, 531.25, 64.0625, 62.5}, true},
      {"WebBrowser1",
       [](W& w) -> C& { return w.WebBrowser1; },
       {938.0, 682.0, 82.0, 80.0},
       {733.25, 533.25, 64.0625, 62.5},
       false},
      {"imgBeishu",
       [](W& w) -> C& { return w.imgBeishu; },
       {10.0, 248.0, kAny, kAny},
       {7.8125, 242.96875, kAny, kAny},
       false},
      {"lblDifen",
       [](W& w) -> C& { return w.lblDifen; },
       {62.0, 249.0, kAny, kAny},
       {57.8125, 243.75, kAny, kAny},
       false},
      {"Imgwealth",
       [](W& w) -> C& { return w.Imgwealth; },
       {3.0, 290.0, kAny, kAny},
       {2.34375, 232.03125, kAny, kAny},
       false},
      {"lbwealth",
       [](W& w) -> C& { return w.lbwealth; },
       {58.0, 295.0, kAny, kAny},
       {43.75, 230.46875, kAny, kAny},
       false},
      {"imgsezi(0)",
       [](W& w) -> C& { return w.imgsezi[0]; },
       {25.0, 221.0, kAny, kAny},
       {19.53125, 217.96875, kAny, kAny},
       false},
      {"imgsezi(1)",
       [](W& w) -> C& { return w.imgsezi[1]; },
       {55.0, 221.0, kAny, kAny},
       {42.96875, 217.96875, kAny, kAny},
       false},
      {"lbfont(0)",
       [](W& w) -> C& { return w.lbfont[0]; },
       {424.0, 280.0, kAny, kAny},
       {321.25, 218.75, kAny, kAny},
       false},
      {"lbfont(1)",
       [](W& w) -> C& { return w.lbfont[1]; },
       {424.0, 312.0, kAny, kAny},
       {321.25, 243.75, kAny, kAny},
       false},
      {"lbfont(2)",
       [](W& w) -> C& { return w.lbfont[2]; },
       {424.0, 344.0, kAny, kAny},
       {321.25, 268.75, kAny, kAny},
       false},
      {"SZ_Image(0)",
       [](W& w) -> C& { return w.SZ_Image[0]; },
       {440.0, 32.0, 30.0, 30.0},
       {440.0, 32.0, 30.0, 30.0},
       false},
  };
  return cases;
}

// A numbered GIF from the resource tables, loaded afresh as the expected picture for a comparison.
platform::Picture Gif(int n) { return media::GetResPic(n, "GIF"); }

// Read straight from the ':/win/' resources by file name, not through the numbered tables, so the
// check is independent of those tables.
platform::Picture WindowPicture(const std::string& name) {
  std::vector<uint8_t> bytes;
  platform::ReadResource(":/win/" + name, bytes);
  return platform::Picture::FromBytes(bytes);
}

// The start-up around the two layout halves: the picture tables, the window, and on the small
// layout the banker marker moved before the second half reads it.
void RunLayout(double scale, bool withTables = true) {
  // Both axes share one scale; the layout code reads these globals.
  g_scale_x = g_scale_y = scale;
  // The numbered picture tables are set up only when asked; the missing-pictures test passes false
  // to skip this.
  if (withTables) media::InitResIds();
  // Unloaded first, so MainForm() below builds a fresh window and the layout starts from untouched
  // controls.
  UnloadMainForm();
  UnloadXiaYu();
  auto& w = MainForm();
  // On the small layout only: left 16 × 0.78125 = 12.5, top 176.
  if (scale < 1) w.Host.Move(16 * scale, 176);
  // The two halves run in this order; the stacking test depends on it, because what the first half
  // brings forward ends up below the tile pool made later.
  InitTableLayout();
  InitTableControls();
}

// Each TEST_P runs once per scale listed in INSTANTIATE_TEST_SUITE_P further down.
class TableLayout : public ::testing::TestWithParam<double> {
 protected:
  // A fresh layout before every test, so no test sees another's changes to the window.
  void SetUp() override { RunLayout(GetParam()); }
  void TearDown() override {
    UnloadMainForm();
    UnloadXiaYu();
  }
  // True for 0.78125, false for 1.0.
  bool Small() const { return GetParam() < 1; }
};

TEST_P(TableLayout, EveryControlAtItsPlaceSizeAndVisibility) {
  auto& w = MainForm();
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    // Taken by const reference, so the checks cannot move or change the control.
    const C& ctl = c.control(w);
    // Picks the rectangle for the scale under test.
    const Geo& g = Small() ? c.small : c.full;
    // Each field is skipped when it is NaN; otherwise EXPECT_DOUBLE_EQ allows only a few units in
    // the last place, so the layout must produce the exact value.
    if (!std::isnan(g.left)) {
      EXPECT_DOUBLE_EQ(ctl.Left(), g.left);
    }
    if (!std::isnan(g.top)) {
      EXPECT_DOUBLE_EQ(ctl.Top(), g.top);
    }
    if (!std::isnan(g.width)) {
      EXPECT_DOUBLE_EQ(ctl.Width(), g.width);
    }
    if (!std::isnan(g.height)) {
      EXPECT_DOUBLE_EQ(ctl.Height(), g.height);
    }
    // The same expected visibility on both scales.
    EXPECT_EQ(ctl.Visible(), c.visible);
  }
}

// A control that lies partly outside the window cannot be seen or reached whole. Checked as drawn
// (rounded), with one pixel of slack for the location bar's outer edge. Labels are left out:
// their boxes keep a design width that may run past the edge while their text does not.
TEST_P(TableLayout, EveryControlLiesInsideTheWindow) {
  auto& w = MainForm();
  // Window edges at the scale under test: 1024 by 768 at full, 800 by 600 on the small layout.
  const long right = std::lround(1024 * GetParam()), bottom = std::lround(768 * GetParam());
  for (const Case& c : Cases()) {
    const C& ctl = c.control(w);
    // dynamic_cast gives null for every control that is not a Label, and those are checked.
    if (dynamic_cast<const platform::Label*>(&ctl)) continue;
    SCOPED_TRACE(c.name);
    // Rounded as drawn, e.g. imgLocation on the small layout: left 492.96875 → 493, width 307.8125
    // → 308, so the right edge is 801.
    const long left = std::lround(ctl.Left()), top = std::lround(ctl.Top());
    EXPECT_GE(left, 0);
    EXPECT_GE(top, 0);
    // 801 passes as 800 + 1, and the full-size bar, 631 + 394 = 1025, passes as 1024 + 1; this is
    // where the one pixel of slack is needed.
    EXPECT_LE(left + std::lround(ctl.Width()), right + 1);
    EXPECT_LE(top + std::lround(ctl.Height()), bottom + 1);
  }
}

TEST_P(TableLayout, NumberedPicturesByLayout) {
  auto& w = MainForm();
  // The send button has one size; the others come from the large or the small set, odd
  // numbers only, skipping the continue look (107 / 385).
  const int full[9] = {101, 103, 105, 109, 111, 113, 115, 117, 119};
  // Entry i is the expected number for AnNiu(i) on the small layout, matched by position to the
  // full array above.
  const int small[9] = {101, 381, 383, 387, 389, 391, 393, 395, 397};
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE("AnNiu(" + std::to_string(i) + ")");
    EXPECT_TRUE(SamePixels(w.AnNiu[i].GetPicture(), Gif(Small() ? small[i] : full[i])));
  }
  // Operation pictures step by 3: 141, 144, 147, 150, 153.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(SamePixels(w.Operation[i].GetPicture(), Gif(141 + 3 * i))) << i;
  // All 16 SZ_Image pictures take consecutive numbers 161 to 176.
  for (int k = 0; k < 16; ++k) EXPECT_TRUE(SamePixels(w.SZ_Image[k].GetPicture(), Gif(161 + k))) << k;
  // Checked through BackPic, with numbers 616 to 619.
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(SamePixels(w.iPic1[i].BackPic(), Gif(616 + i))) << i;
  EXPECT_TRUE(SamePixels(w.ImgJadeExch.GetPicture(), Gif(560)));
  EXPECT_TRUE(SamePixels(w.imgword1.GetPicture(), Gif(660)));
  EXPECT_TRUE(SamePixels(w.imgword2.GetPicture(), Gif(664)));

  // One row per Img_huan button, columns matched in order to MouseOriPic, MouseInPic and iNotPic
  // below.
  const int exchange[2][3] = {{610, 611, 612}, {613, 614, 615}};
  for (int i = 0; i < 2; ++i) {
    auto& b = w.Img_huan[i];
    EXPECT_TRUE(SamePixels(b.MouseOriPic(), Gif(exchange[i][0]))) << i;
    EXPECT_TRUE(SamePixels(b.MouseInPic(), Gif(exchange[i][1]))) << i;
    EXPECT_TRUE(SamePixels(b.iNotPic(), Gif(exchange[i][2]))) << i;
    // No picture is set for iSelectPic.
    EXPECT_TRUE(b.iSelectPic().IsNull()) << i;
  }
}

TEST_P(TableLayout, WindowPicturesAndStretch) {
  auto& w = MainForm();
  // Picture_ani(i) shows the digit 3 - i.
  const char* digits[3] = {"countdown_3.gif", "countdown_2.gif", "countdown_1.gif"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(SamePixels(w.Picture_ani[i].GetPicture(), WindowPicture(digits[i]))) << i;
    // Only Picture_ani(0) is stretched.
    EXPECT_EQ(w.Picture_ani[i].Stretch(), i == 0) << i;
  }
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(SamePixels(w.OK[i].GetPicture(), WindowPicture("ok.gif"))) << i;
    EXPECT_TRUE(SamePixels(w.img_vip[i].GetPicture(), WindowPicture("vip_badge.gif"))) << i;
    // Portraits start empty and stretched, so a picture loaded later, as ShowPlayers does, fills
    // the box.
    EXPECT_TRUE(w.Tou[i].GetPicture().IsNull()) << i;
    EXPECT_TRUE(w.Tou[i].Stretch()) << i;
  }
  EXPECT_TRUE(SamePixels(w.Bank.GetPicture(), WindowPicture("bank.gif")));
  EXPECT_TRUE(SamePixels(w.cmdImpeach.GetPicture(), WindowPicture("impeach.gif")));
  // Cut to its box on the large layout, stretched on the small one.
  EXPECT_EQ(w.cmdImpeach.Stretch(), Small());
  // cmdImpeach starts disabled on both scales.
  EXPECT_FALSE(w.cmdImpeach.Enabled());
  EXPECT_TRUE(SamePixels(w.imgLocation.GetPicture(), WindowPicture("location.gif")));
  EXPECT_TRUE(w.imgLocation.Stretch());
  // The waiting plate, drawn to its scaled box, with the exchange's caption ready over it.
  EXPECT_TRUE(SamePixels(w.ImgShuffle.GetPicture(), WindowPicture("shuffle.gif")));
  EXPECT_TRUE(w.ImgShuffle.Stretch());
  EXPECT_EQ(w.LblShuffle.Caption(), "正在等待换三张....");
  // All five Operation buttons start disabled as well.
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(w.Operation[i].Enabled()) << i;
  EXPECT_EQ(w.Bank.ToolTipText(), "单击打开您的道具仓库");
  // Tags are strings; all four start at "0".
  EXPECT_EQ(w.ImgJadeExch.Tag, "0");
  EXPECT_EQ(w.ImgJadeTask.Tag, "0");
  EXPECT_EQ(w.imgword1.Tag, "0");
  EXPECT_EQ(w.imgword2.Tag, "0");
}

TEST_P(TableLayout, TilePoolStackingAndWhatStaysAboveIt) {
  auto& w = MainForm();
  // 0 on top, then 107 down to 1.
  EXPECT_GT(w.MJ_Image[0].StackIndex(), w.MJ_Image[107].StackIndex());
  // ASSERT stops at the first break, so one misordered tile reports one index rather than a
  // hundred failures; the order must rise from 1 to 107.
  for (int i = 1; i < 107; ++i) ASSERT_LT(w.MJ_Image[i].StackIndex(), w.MJ_Image[i + 1].StackIndex()) << i;
  // Bounds of the pool, tile 1 lowest and tile 0 highest; the two lists below are measured against
  // them.
  const int lowestTile = w.MJ_Image[1].StackIndex();
  const int topTile = w.MJ_Image[0].StackIndex();
  // Brought to the front after the pool was made: the logo spot and the rule indicators.
  const std::vector<std::pair<const char*, C*>> above = {{"Bird", &w.Bird},
                                                         {"imgBeishu", &w.imgBeishu},
                                                         {"lblDifen", &w.lblDifen},
                                                         {"Imgwealth", &w.Imgwealth},
                                                         {"lbwealth", &w.lbwealth},
                                                         {"imgsezi(0)", &w.imgsezi[0]},
                                                         {"imgsezi(1)", &w.imgsezi[1]}};
  // Each must lie above tile 0, so above the whole pool.
  for (auto& [name, c] : above) EXPECT_GT(c->StackIndex(), topTile) << name;
  // Brought to the front by the first half, before the pool existed: the tiles cover them.
  const std::vector<std::pair<const char*, C*>> below = {{"AnNiu(8)", &w.AnNiu[8]},
                                                         {"Bank", &w.Bank},
                                                         {"Location", &w.Location},
                                                         {"imgword1", &w.imgword1},
                                                         {"imgword2", &w.imgword2},
                                                         {"ImgJadeTask", &w.ImgJadeTask},
                                                         {"Picture_ani(0)", &w.Picture_ani[0]}};
  // Each must lie below tile 1, so below the whole pool.
  for (auto& [name, c] : below) EXPECT_LT(c->StackIndex(), lowestTile) << name;
  // The location bar's two buttons and its text lie over the bar.
  EXPECT_GT(w.imgword1.StackIndex(), w.imgLocation.StackIndex());
  EXPECT_GT(w.imgword2.StackIndex(), w.imgLocation.StackIndex());
  EXPECT_GT(w.Location.StackIndex(), w.imgLocation.StackIndex());
}

TEST_P(TableLayout, ArraysCreatedAsHiddenCopiesOfElementZero) {
  auto& w = MainForm();
  // 108 tiles: element 0 plus 107 created copies.
  EXPECT_EQ(w.MJ_Image.Count(), 108);
  EXPECT_EQ(w.SZ_Image.Count(), 16);
  EXPECT_EQ(w.Operation.Count(), 5);
  EXPECT_EQ(XiaYu().lb_xiayu.Count(), 6);
  // XiaYu's form exists after the layout but is not shown.
  EXPECT_FALSE(XiaYu().form.Visible());
  for (auto* a : {&w.Tou, &w.OK, &w.img_vip}) EXPECT_EQ(a->Count(), 4);
  for (auto* a : {&w.Nid, &w.Cash, &w.Level, &w.lbl_score, &w.lbl_sort}) EXPECT_EQ(a->Count(), 4);
  EXPECT_EQ(w.AnNiu.Count(), 9);
  // Created tiles are compared with element 0.
  const auto& design = w.MJ_Image[0];
  for (int i = 1; i <= 107; ++i) {
    const auto& t = w.MJ_Image[i];
    ASSERT_FALSE(t.Visible()) << i;
    ASSERT_TRUE(t.Stretch()) << i;
    // Compared with SameAs against element 0's picture, not by pixels.
    ASSERT_TRUE(t.GetPicture().SameAs(design.GetPicture())) << i;
    ASSERT_EQ(t.Width(), design.Width()) << i;
  }
  for (int k = 0; k < 16; ++k) EXPECT_FALSE(w.SZ_Image[k].Visible()) << k;
  // Created seat labels keep element 0's colour and transparency.
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(w.Nid[i].ForeColor(), platform::RGB(128, 255, 255)) << i;
    EXPECT_EQ(w.Nid[i].BackStyle(), 0) << i;
    EXPECT_EQ(w.Nid[i].Caption(), "") << i;
  }
}

TEST_P(TableLayout, FontsByLayout) {
  auto& w = MainForm();
  // The default Font's size stands for the design size, whatever that is.
  const double design = platform::Font{}.size;
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(w.Nid[i].GetFont().size, design);
    // Seats 1 to 3 drop to 8 points on the small layout; seat 0 keeps the design size on both
    // scales.
    const double opponents = Small() && i > 0 ? 8 : design;
    EXPECT_EQ(w.Cash[i].GetFont().size, opponents);
    EXPECT_EQ(w.lbl_score[i].GetFont().size, opponents);
    EXPECT_EQ(w.lbl_sort[i].GetFont().size, opponents);
    // Level has its own sizes on both scales: 10.5 at full, 8 on the small layout.
    EXPECT_EQ(w.Level[i].GetFont().size, Small() ? 8 : 10.5);
    EXPECT_EQ(w.Level[i].GetFont().name, "宋体");
  }
  EXPECT_EQ(w.Location.GetFont().name, "宋体");
  EXPECT_EQ(w.Location.ForeColor(), platform::RGB(0, 255, 0));
  // Number's font is checked on the small layout only.
  if (Small()) {
    EXPECT_EQ(w.Number.GetFont().size, 12);
  }
  EXPECT_EQ(w.lblDifen.GetFont().size, 18);
  EXPECT_EQ(w.lbwealth.GetFont().size, 18);
  EXPECT_EQ(w.form.GetFont().size, 10);

  // Result lines: line 0 becomes 12-point blue; the created lines keep the design look and
  // stand 35, 60, 85, 110 and 135 below it.
  auto& lines = XiaYu().lb_xiayu;
  EXPECT_EQ(lines[0].GetFont().size, 12);
  EXPECT_EQ(lines[0].ForeColor(), 0xFF0000u);
  const double offsets[6] = {0, 35, 60, 85, 110, 135};
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(lines[i].GetFont().size, design) << i;
    EXPECT_EQ(lines[i].ForeColor(), 0u) << i;
    EXPECT_DOUBLE_EQ(lines[i].Top() - lines[0].Top(), offsets[i]) << i;
  }
}

// The name generator gives the two instances readable suffixes, Full and Small, instead of 0 and
// 1.
INSTANTIATE_TEST_SUITE_P(BothScales, TableLayout, ::testing::Values(1.0, kSmall),
                         [](const auto& p) { return p.param == 1.0 ? "Full" : "Small"; });

// The layout gives the flags their start values whatever they held before.
TEST(TableLayoutFlags, StartValues) {
  // Every flag is first set away from its start value, so the test shows that the layout writes
  // each one.
  g_btn_down.fill(kTrue);
  g_btn_hover.fill(kTrue);
  g_start_anim = g_seating_flg = g_hand_unscored = g_table_started = kTrue;
  g_prop_exit_later = g_report_open = g_badge_anim_on = kTrue;
  // Set false because its start value is kTrue.
  g_ready_restart_flg = kFalse;
  g_prop_hand_state = 2;
  g_badge_ticks.fill(5);
  g_badge_phase.fill(3);
  g_seat_wealth_mult.fill(4);
  // Runs once at full scale, outside the parameterised fixture.
  RunLayout(1.0);
  for (int i = 0; i < 9; ++i) {
    // g_btn_down[2] is the only button flag the layout leaves kTrue; every hover flag is cleared.
    EXPECT_EQ(g_btn_down[i], i == 2 ? kTrue : kFalse) << i;
    EXPECT_EQ(g_btn_hover[i], kFalse) << i;
  }
  EXPECT_EQ(g_start_anim, kFalse);
  EXPECT_EQ(g_ready_restart_flg, kTrue);
  EXPECT_EQ(g_seating_flg, kFalse);
  EXPECT_EQ(g_hand_unscored, kFalse);
  EXPECT_EQ(g_table_started, kFalse);
  EXPECT_EQ(g_prop_exit_later, kFalse);
  EXPECT_EQ(g_prop_hand_state, 0);
  EXPECT_EQ(g_report_open, kFalse);
  EXPECT_EQ(g_badge_anim_on, kFalse);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(g_badge_ticks[i], 0);
    EXPECT_EQ(g_badge_phase[i], 0);
    EXPECT_EQ(g_seat_wealth_mult[i], 0);
  }
  // The layout leaves the animation timer off.
  EXPECT_FALSE(MainForm().Timer_ani.Enabled());
  // Unloaded by hand, since a plain TEST has no TearDown.
  UnloadMainForm();
  UnloadXiaYu();
}

// Without picture tables (or with numbers that name no picture) every load fails quietly: the
// controls keep what they had and the layout still places everything.
TEST(TableLayoutFlags, MissingPicturesLeaveControlsAsTheyWere) {
  // Empty numbers for the bar buttons and a number that names no picture for the operation
  // buttons, so loads fail in both ways.
  g_annu_pics.fill("");
  g_op_pics.fill("99999");
  // withTables false: InitResIds is not called.
  RunLayout(1.0, false);
  auto& w = MainForm();
  // A bar button without its picture keeps the size set before the load.
  EXPECT_DOUBLE_EQ(w.AnNiu[8].Width(), 60);
  EXPECT_DOUBLE_EQ(w.AnNiu[8].Height(), 30);
  EXPECT_DOUBLE_EQ(w.AnNiu[8].Left(), 858);
  EXPECT_TRUE(SamePixels(w.AnNiu[1].GetPicture(), Gif(101)));  // element 0's design picture
  // Operation(4) likewise keeps element 0's picture and still gets its place, 558, as on a full
  // layout.
  EXPECT_TRUE(SamePixels(w.Operation[4].GetPicture(), Gif(141)));
  EXPECT_DOUBLE_EQ(w.Operation[4].Left(), 558);
  // The tile pool is still created in full.
  EXPECT_EQ(w.MJ_Image.Count(), 108);
  UnloadMainForm();
  UnloadXiaYu();
}

}  // namespace
