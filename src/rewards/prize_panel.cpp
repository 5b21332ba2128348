#include "rewards/prize_panel.h"

#include <cmath>

#include "core/globals.h"
#include "media/res_pic.h"
#include "rewards/prize_pool.h"
#include "rewards/rewards_services.h"
#include "rewards/stake_shop.h"
#include "table/main_form.h"

namespace {

constexpr double kTwip = 15.0;

RewardControls& R() { return MainForm().rewards; }

struct Pics {
  int normal, hover;
};
constexpr Pics kAdd{648, 649}, kReduce{650, 651}, kChip{652, 653}, kBuy{644, 645}, kYan{580, 579}, kBuyBuy{656, 658},
    kBuyAdd{566, 567}, kBuyReduce{568, 569}, kBuyClose{514, 515}, kList{581, 582};

void Hover(platform::Image& img, Pics p) {
  if (img.Tag == "1") return;
  img.Tag = "1";
  media::LoadResPic(p.hover, "GIF", img);
}

void Unhover(platform::Image& img, Pics p) {
  if (img.Tag == "0") return;
  img.Tag = "0";
  media::LoadResPic(p.normal, "GIF", img);
}

void ShowChipInfoByHover() {
  platform::PictureBox& info = R().Pic_chipinfo;
  if (info.Visible()) return;
  info.SetVisible(true);
  info.ZOrder(0);
  info.Tag = "1";
}

// The prize panel stands at its design pixels; on the small layout its place follows the scale, so
// that the panel under the table stays inside the window (the shop's place does the same).
double PanelX(double x) { return g_scale_x < 1 ? x * g_scale_x : x; }
double PanelY(double y) { return g_scale_y < 1 ? y * g_scale_y : y; }

// The prize panel's own scale. At its design size (526 wide) the panel would reach 115 pixels into
// the location bar on the small layout, under the emoticon, phrase and storage buttons, with its
// own shop button behind them; shrunk with the rest of that layout it ends where the bar begins.
double InnerX() { return g_scale_x < 1 ? g_scale_x : 1.0; }
double InnerY() { return g_scale_y < 1 ? g_scale_y : 1.0; }

// The panel's buttons at their design places and picture sizes (pixels of the panel).
struct InnerPlace {
  platform::Image RewardControls::*img;
  double left, top, width, height;
};
constexpr InnerPlace kInner[] = {
    {&RewardControls::Img_yan, 160, 1.3, 28, 30},    {&RewardControls::Img_reduce_bt, 226, 8, 19, 19},
    {&RewardControls::Img_add_bt, 288, 8, 19, 19},   {&RewardControls::Img_chip_bt, 312, 3.3, 47, 25},
    {&RewardControls::Img_buy_bt, 496, 3.3, 24, 26},
};

// Full size keeps the design as it stands; the small layout scales the panel, its picture, its
// controls and their fonts alike. Computed from the design values, so a second set-up is the same.
void FitPrizePanel() {
  RewardControls& r = R();
  const double sx = InnerX(), sy = InnerY();
  r.Pic_prize.Move(PanelX(105), PanelY(654), 526 * sx, 33 * sy);
  if (sx == 1 && sy == 1) return;
  const platform::Picture design = media::GetWinPic("prize_panel.gif");
  if (!design.IsNull())
    r.Pic_prize.SetPicture(platform::RenderPicture(int(526 * sx + 0.5), int(33 * sy + 0.5), [&](platform::Surface& s) {
      s.DrawPicture(design, 0, 0, 526 * sx, 33 * sy, 0, 0, design.Width(), design.Height());
    }));
  for (const InnerPlace& p : kInner) {
    platform::Image& img = r.*p.img;
    img.SetStretch(true);
    img.Move(p.left * sx, p.top * sy, p.width * sx, p.height * sy);
  }
  r.Lb_prize[0].Move(23.3 * sx, 6.7 * sy, 10 * sx, 20 * sy);
  r.Lb_prize[0].SetFontSize(12 * sy);
  r.Txt_chip.Move(253.3 * sx, 8 * sy, 25 * sx, 15 * sy);
  r.Txt_chip.SetFontSize(8 * sy);
  r.Lb_mysmoke.Move(400 * sx, 8 * sy, 73 * sx, 17 * sy);
  r.Lb_mysmoke.SetFontSize(10 * sy);
}

// A panel's design picture at its box's size (the small layout scales the chip information and
// the record list with the table), and the box cut to it: around the rounded corners the table
// shows and takes the click, as around the table's other shaped pictures.
void FitPanelPicture(platform::PictureBox& box, const char* name) {
  const platform::Picture design = media::GetWinPic(name);
  const int w = int(std::lround(box.Width())), h = int(std::lround(box.Height()));
  platform::Picture shown = design;
  if (!design.IsNull() && (w != design.Width() || h != design.Height()))
    shown = platform::RenderPicture(
        w, h, [&](platform::Surface& s) { s.DrawPicture(design, 0, 0, w, h, 0, 0, design.Width(), design.Height()); });
  box.SetPicture(shown);
  box.SetShape(shown);
}

void PlaceSprites() {
  RewardControls& r = R();
  const double sx = g_scale_x, sy = g_scale_y;
  APNG& frame = r.APNG_prize;
  frame.Move(200 * sx, 280 * sy, 603, 115);
  frame.LoadAnimation(802, 0, 0, 1, 3);
  frame.Pause();
  frame.SetVisible(false);
  frame.ZOrder(1);
  for (int i = 0; i <= 10; ++i) {
    APNG& d = i == 0 ? r.APNG_prizenum[0] : r.APNG_prizenum.Load(i);
    if (i == 0 || d.CellWidth() == 0) d.LoadAnimation(801, 0, 0, 1, 10);
    d.Move(frame.Left() + (140 + 40 * i) * sx, frame.Top() + 35 * sy, 38, 53);
    d.ZOrder(0);
  }
  for (int i = 0; i <= 10; ++i) {
    r.APNG_prizenum[i].Pause();
    r.APNG_prizenum[i].SetVisible(false);
  }
}

}  // namespace

void initPrizeChipUI() {
  RewardControls& r = R();
  MainFormWindow& w = MainForm();
  const double sx = g_scale_x, sy = g_scale_y;
  PlaceShopPanel();
  FitPanelPicture(r.Pic_buy, "shop.gif");
  r.Pic_buy.SetVisible(false);
  FitPrizePanel();
  r.Pic_prize.SetVisible(true);
  const double ix = InnerX(), iy = InnerY();
  r.Img_chip_bt.Move(4680 / kTwip * ix, 50 / kTwip * iy, 705 / kTwip * ix, 375 / kTwip * iy);
  for (int i = 0; i <= 11; ++i) {
    platform::Label& l = r.Lb_prize.Load(i);
    l.Move((350 + 150 * i) / kTwip * ix, 100 / kTwip * iy);
    l.SetVisible(false);
  }
  for (int i = 1; i <= 2; ++i) {
    r.img_chzhi[i].Tag = "0";
    media::LoadResPic(777 + 3 * i, "GIF", r.img_chzhi[i]);
  }
  const std::pair<platform::Image*, int> buttons[] = {{&r.Img_add_bt, kAdd.normal},
                                                      {&r.Img_reduce_bt, kReduce.normal},
                                                      {&r.Img_chip_bt, kChip.normal},
                                                      {&r.Img_buy_bt, kBuy.normal},
                                                      {&r.Img_buy_buy_bt, kBuyBuy.normal},
                                                      {&r.Img_buy_add_bt, kBuyAdd.normal},
                                                      {&r.Img_buy_reduce_bt, kBuyReduce.normal},
                                                      {&r.Img_buy_close_bt, 0}};
  for (const auto& [img, pic] : buttons) {
    img->Tag = "0";
    if (pic) media::LoadResPic(pic, "GIF", *img);
  }
  r.Txt_chip.Move(3800 / kTwip * ix, r.Txt_chip.Top(), r.Txt_chip.Width(), 225 / kTwip * iy);
  for (platform::TextBox* t : {&r.Txt_buy_num, &r.Txt_chip}) t->SetText("");
  for (platform::Label* l : {&r.Lb_buy_all, &r.Lb_buy_my, &r.Lb_mysmoke}) l->SetCaption("");
  ResetPrizeState();
  g_skip_prize_once = kFalse;
  r.Img_chip_bt.SetEnabled(true);
  g_room_chip_max = 0;
  w.moveWord1.Move(156 * sx, 97 * sy, 728 * sx, 25 * sy);
  w.moveWord1.FontSize(sx < 1 ? 10 : 12);
  PlaceSprites();
  g_bonus_roll = kFalse;
  g_bonus_time = 0;
  g_bonus_phase = 0;
  g_own_bonus = 0;
  r.Img_yan.Tag = "0";
  media::LoadResPic(kYan.hover, "GIF", r.Img_yan);
  r.Pic_chipinfo.Move(280 * sx, 105 * sy, 522 * sx, 486 * sy);
  FitPanelPicture(r.Pic_chipinfo, "chipinfo.gif");
  r.Pic_chipinfo.SetVisible(false);
  r.lb_chipinfo.Move(240 * sx / kTwip, 1200 * sy / kTwip, 6255 * sx / kTwip, 4315 * sy / kTwip);
  r.bt_prizesort.Tag = "0";
  media::LoadResPic(kList.normal, "GIF", r.bt_prizesort);
  r.Pic_prizesort.Move(150 * sx, 200 * sy, 718 * sx, 293 * sy);
  FitPanelPicture(r.Pic_prizesort, "prizesort.gif");
  r.Pic_prizesort.SetVisible(false);
  r.bt_prizesort.Move(930 * sx, 624 * sy);
  r.bt_prizesort.SetVisible(true);
  r.bt_prizesort.ZOrder(0);
  InstallRewardsEvents();
}

// The digit area is x 350..2160, y 100..360 twips, bounds included.
void Pic_prize_MouseMove(double x, double y) {
  RewardControls& r = R();
  if (x >= 350 && x <= 2160 && y >= 100 && y <= 360) ShowChipInfoByHover();
  else if (r.Pic_chipinfo.Visible() && r.Pic_chipinfo.Tag == "1") r.Pic_chipinfo.SetVisible(false);
  Unhover(r.Img_add_bt, kAdd);
  Unhover(r.Img_reduce_bt, kReduce);
  Unhover(r.Img_buy_bt, kBuy);
  Unhover(r.Img_yan, kYan);
  // A submitted stake ("2") keeps its picture.
  if (r.Img_chip_bt.Tag == "1") Unhover(r.Img_chip_bt, kChip);
}

void Pic_buy_MouseMove() {
  RewardControls& r = R();
  Unhover(r.Img_buy_buy_bt, kBuyBuy);
  Unhover(r.Img_buy_add_bt, kBuyAdd);
  Unhover(r.Img_buy_reduce_bt, kBuyReduce);
  if (r.Img_buy_close_bt.Tag == "1") Unhover(r.Img_buy_close_bt, kBuyClose);
  for (int i = 1; i <= 2; ++i) Unhover(r.img_chzhi[i], Pics{777 + 3 * i, 0});
}

void Img_yan_Click() {
  platform::PictureBox& info = R().Pic_chipinfo;
  if (info.Visible()) {
    info.SetVisible(false);
    return;
  }
  info.SetVisible(true);
  info.ZOrder(0);
}

void PrizePanelKeyDown(int panel, int keyCode) {
  if (keyCode != 27) return;
  RewardControls& r = R();
  platform::PictureBox* boxes[3] = {&r.Pic_buy, &r.Pic_chipinfo, &r.Pic_prizesort};
  if (panel < 0 || panel > 2) return;
  if (boxes[panel]->Visible()) boxes[panel]->SetVisible(false);
}

void InstallPrizePanelEvents() {
  RewardControls& r = R();
  using Move = std::function<void(int, int, double, double)>;
  auto hover = [](platform::Image& (*img)(), Pics p) -> Move {
    return [img, p](int, int, double, double) { Hover(img(), p); };
  };
  r.Img_add_bt.OnMouseMove = hover([]() -> platform::Image& { return R().Img_add_bt; }, kAdd);
  r.Img_reduce_bt.OnMouseMove = hover([]() -> platform::Image& { return R().Img_reduce_bt; }, kReduce);
  r.Img_buy_bt.OnMouseMove = hover([]() -> platform::Image& { return R().Img_buy_bt; }, kBuy);
  r.Img_yan.OnMouseMove = hover([]() -> platform::Image& { return R().Img_yan; }, kYan);
  r.bt_prizesort.OnMouseMove = hover([]() -> platform::Image& { return R().bt_prizesort; }, kList);
  r.Img_buy_add_bt.OnMouseMove = hover([]() -> platform::Image& { return R().Img_buy_add_bt; }, kBuyAdd);
  r.Img_buy_reduce_bt.OnMouseMove = hover([]() -> platform::Image& { return R().Img_buy_reduce_bt; }, kBuyReduce);
  r.Img_buy_buy_bt.OnMouseMove = hover([]() -> platform::Image& { return R().Img_buy_buy_bt; }, kBuyBuy);
  r.Img_chip_bt.OnMouseMove = [](int, int, double, double) {
    platform::Image& b = R().Img_chip_bt;
    if (b.Enabled() && b.Tag == "0") Hover(b, kChip);
  };
  r.Img_buy_close_bt.OnMouseMove = [](int, int, double, double) {
    platform::Image& b = R().Img_buy_close_bt;
    b.Tag = "1";
    media::LoadResPic(kBuyClose.hover, "GIF", b);
  };
  // The hover areas are design twips of the panel, whatever size it is drawn at.
  r.Pic_prize.OnMouseMove = [](int, int, double x, double y) {
    Pic_prize_MouseMove(x * kTwip / InnerX(), y * kTwip / InnerY());
  };
  r.Lb_prize.OnMouseMove = [](int, int, int, double, double) { ShowChipInfoByHover(); };
  r.Pic_buy.OnMouseMove = [](int, int, double, double) { Pic_buy_MouseMove(); };
  r.Img_yan.OnClick = Img_yan_Click;
  r.Img_buy_close_bt.OnClick = [] { R().Pic_buy.SetVisible(false); };
  r.Pic_buy.OnKeyDown = [](int& k, int) { PrizePanelKeyDown(0, k); };
  r.Pic_chipinfo.OnKeyDown = [](int& k, int) { PrizePanelKeyDown(1, k); };
  r.Pic_prizesort.OnKeyDown = [](int& k, int) { PrizePanelKeyDown(2, k); };
  r.bt_prizesort.OnClick = bt_prizesort_Click;
  r.Txt_chip.OnChange = Txt_chip_Change;
  r.Img_add_bt.OnClick = Img_add_bt_Click;
  r.Img_reduce_bt.OnClick = Img_reduce_bt_Click;
  r.Img_chip_bt.OnClick = Img_chip_bt_Click;
  r.Img_buy_bt.OnClick = Img_buy_bt_Click;
  r.Txt_buy_num.OnChange = Txt_buy_num_Change;
  r.Txt_buy_num.OnKeyPress = [](int& k) { Txt_buy_num_KeyPress(k); };
  r.Img_buy_add_bt.OnClick = Img_buy_add_bt_Click;
  r.Img_buy_reduce_bt.OnClick = Img_buy_reduce_bt_Click;
  r.Img_buy_buy_bt.OnClick = Img_buy_buy_bt_Click;
}
