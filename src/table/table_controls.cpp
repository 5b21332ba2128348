// Second half of the one-time layout of the table window: the tile pool, the dice store, the
// claim and exchange controls, the turn clock, the ticker and chat line, the web box and the
// table-rule indicators. Positions are design pixels times the layout scale, handed to the
// controls unrounded; the values written without X() or Y() are the same on both layouts.
#include "core/globals.h"
#include "media/res_pic.h"
#include "table/main_form.h"
#include "table/table_services.h"
#include "table/xiayu_form.h"

namespace {

double X(double v) { return v * g_scale_x; }
double Y(double v) { return v * g_scale_y; }

void PlaceExchangeControls(MainFormWindow& w) {
  auto& reset = w.Img_huan[0];
  reset.init();
  reset.MouseOriPic(media::GetResPic(610, "GIF"));
  reset.MouseInPic(media::GetResPic(611, "GIF"));
  reset.iNotPic(media::GetResPic(612, "GIF"));
  reset.SetVisible(false);
  auto& confirm = w.Img_huan[1];
  confirm.init();
  confirm.MouseOriPic(media::GetResPic(613, "GIF"));
  confirm.MouseInPic(media::GetResPic(614, "GIF"));
  confirm.iNotPic(media::GetResPic(615, "GIF"));
  confirm.SetVisible(false);
  reset.SetTop(Y(506));
  confirm.SetTop(reset.Top());
  reset.SetLeft(X(346));
  confirm.SetLeft(reset.Left() + reset.Width() + X(60));

  for (int i = 0; i < 4; ++i) {
    w.iPic1[i].BackPic(media::GetResPic(616 + i, "GIF"));
    w.iPic1[i].SetVisible(false);
  }
  // The auto-hu toggle scales on both axes like the clock: its design x of 824 lies outside an
  // 800-pixel window.
  w.hp_Image.SetLeft(X(824));
  w.hp_Image.SetTop(Y(619));
  w.ZhiNan.SetVisible(false);
}

// The waiting plate and its text scale with the table; the text's font keeps its size, which the
// plate is drawn wide enough for on the small table too. The text lies 6 below the plate's top and
// reaches its bottom. The exchange confirm and the hand end put both at this place again.
void PlaceWaitingDisplay(MainFormWindow& w) {
  auto& plate = w.ImgShuffle;
  plate.Move(X(136), Y(520), X(210), Y(34));
  w.LblShuffle.Move(plate.Left(), plate.Top() + Y(6), plate.Width(), plate.Height() - Y(6));
}

// The clock stands under the banker marker, its seconds on the clock's dark right half. On the
// small layout the clock keeps the scaled design x, so that clock and seconds lie inside the
// 800-pixel window.
void PlaceTurnClock(MainFormWindow& w, bool small) {
  auto& clock = w.Time_Img;
  clock.SetWidth(X(81));
  clock.SetHeight(Y(38));
  clock.SetLeft(X(910));
  clock.SetTop(w.Host.Top() + w.Host.Height() + Y(10));
  auto& secs = w.Number;
  secs.SetWidth(X(24));
  secs.SetHeight(Y(24));
  secs.SetLeft(clock.Left() + X(48));
  secs.SetTop(clock.Top() + Y(5));
  if (small) {
    secs.SetFontSize(12);
    secs.SetLeft(clock.Left() + X(48) + 2);
  }
}

// One row without gaps; the Top is the same pixel row on both layouts.
void PlaceClaimButtons(MainFormWindow& w) {
  w.Operation[0].SetTop(485);
  w.Operation[0].SetLeft(X(358));
  for (int i = 1; i <= 4; ++i) w.Operation.Load(i);
  for (int i = 0; i <= 4; ++i) {
    auto& b = w.Operation[i];
    b.SetWidth(X(50));
    b.SetHeight(Y(71));
    media::LoadResPic(g_op_pics[3 * i], "GIF", b);
    if (i > 0) {
      b.SetTop(w.Operation[0].Top());
      b.SetLeft(w.Operation[i - 1].Left() + w.Operation[0].Width());
    }
    b.SetEnabled(false);
    b.SetVisible(false);
  }
}

// Loads the win result window (hidden) with its six lines; the new lines keep the design font
// and colour, line 0 alone becomes 12-point blue.
void PrepareResultLines() {
  auto& lines = XiaYu().lb_xiayu;
  for (int i = 1; i <= 5; ++i) lines.Load(i);
  lines[0].SetFontSize(12);
  lines[0].SetForeColor(0xFF0000);
  lines[1].SetTop(lines[0].Top() + 35);
  for (int i = 2; i <= 5; ++i) lines[i].SetTop(lines[i - 1].Top() + 25);
}

// Every new tile picture goes to the front as it is made, then element 0: the pool is stacked
// 0 on top, then 107 down to 1.
void CreateTilePool(MainFormWindow& w) {
  for (int i = 1; i <= 107; ++i) w.MJ_Image.Load(i).ZOrder(0);
  w.MJ_Image[0].ZOrder(0);
}

void CreateDiceStore(MainFormWindow& w) {
  for (int i = 1; i <= 15; ++i) media::LoadResPic(g_dice_pics[i], "GIF", w.SZ_Image.Load(i));
  media::LoadResPic(g_dice_pics[0], "GIF", w.SZ_Image[0]);
}

void PlaceTickerAndChat(MainFormWindow& w, bool small) {
  auto& line0 = w.Sysmsg[0];
  auto& line1 = w.Sysmsg[1];
  if (small) {
    line0.SetTop(Y(696) - 2);
    line0.SetHeight((Y(26) + 4) / 2);
  } else {
    line0.SetTop(696);
    line0.SetHeight(26.0 / 2);
  }
  // Read back: a list box may adjust the height it is given.
  line1.SetTop(line0.Top() + line0.Height());
  line1.SetHeight(line0.Height());
  w.Lbchat.Move(X(594), Y(694), X(25), Y(33));
  line0.SetWidth(X(281));
  line0.SetLeft(X(312));
  line1.SetWidth(line0.Width());
  line1.SetLeft(line0.Left());
  line0.SetVisible(true);
  line1.SetVisible(true);

  w.form.SetFontSize(10);

  w.Chat.SetVisible(true);
  w.Chat.SetHeight(Y(33));
  w.Chat.SetWidth(X(250));
  w.Chat.SetLeft(X(312));
  w.Chat.SetTop(Y(732));

  w.Bird.SetWidth(X(82));
  w.Bird.SetHeight(Y(80));
  w.Bird.SetLeft(X(936));
  w.Bird.SetTop(Y(680));
  w.Bird.SetVisible(true);
  w.Bird.ZOrder(0);
  w.WebBrowser1.SetVisible(false);
  w.WebBrowser1.SetTop(w.Bird.Top() + 2);
  w.WebBrowser1.SetLeft(w.Bird.Left() + 2);
  w.WebBrowser1.SetWidth(X(82));
  w.WebBrowser1.SetHeight(Y(80));
}

// The icons, values and small dice show with the hand start when the table's dice or wealth
// multiplier is set; they lie above the tile pool. The three notices stay hidden.
void PlaceRuleIndicators(MainFormWindow& w, bool small) {
  auto front_hidden = [](platform::Control& c) {
    c.ZOrder(0);
    c.SetVisible(false);
  };
  w.imgBeishu.Move(X(10), small ? Y(311) : Y(248));
  front_hidden(w.imgBeishu);
  w.lblDifen.Move(small ? X(74) : X(62), small ? Y(312) : Y(249));
  front_hidden(w.lblDifen);
  w.Imgwealth.Move(X(3), small ? Y(297) : Y(290));
  front_hidden(w.Imgwealth);
  w.lbwealth.Move(small ? X(50) + X(6) : X(52) + X(6), Y(295));
  w.lbwealth.SetFontSize(18);
  front_hidden(w.lbwealth);
  w.imgsezi[0].Move(X(25), small ? Y(279) : Y(221));
  front_hidden(w.imgsezi[0]);
  w.imgsezi[1].Move(X(55), small ? Y(279) : Y(221));
  front_hidden(w.imgsezi[1]);
  w.lblDifen.SetFontSize(18);

  const double tops[3] = {280, 312, 344};
  for (int i = 0; i < 3; ++i) {
    w.lbfont[i].SetVisible(false);
    w.lbfont[i].SetTop(Y(tops[i]));
  }
  for (int i = 0; i < 3; ++i) w.lbfont[i].SetLeft(small ? X(424) - 10 : X(424));
}

}  // namespace

void InitTableControls() {
  auto& w = MainForm();
  const bool small = g_scale_x < 1;
  PlaceExchangeControls(w);
  PlaceWaitingDisplay(w);
  PlaceTurnClock(w, small);
  PlaceClaimButtons(w);
  PrepareResultLines();
  CreateTilePool(w);
  CreateDiceStore(w);
  PlaceTickerAndChat(w, small);
  PlaceRuleIndicators(w, small);
  g_seat_wealth_mult = {};
}
