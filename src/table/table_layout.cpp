// First half of the one-time layout of the table window: seat panels, avatars, badges, the
// button bar, the countdown digits, the VIP popup, the jade, storage and report buttons, the
// location bar and the exchange-record frame. Positions are design pixels times the layout
// scale, handed to the controls unrounded.
#include <algorithm>

#include "core/globals.h"
#include "media/res_pic.h"
#include "table/main_form.h"
#include "table/table_services.h"

namespace {

double X(double v) { return v * g_scale_x; }
double Y(double v) { return v * g_scale_y; }

// Left, Top of a seat's avatar, badge, labels and ready mark, by relative seat.
struct SeatPos {
  double left, top;
};
constexpr SeatPos kTou[4] = {{10, 668}, {7, 15}, {350, 15}, {693, 15}};
constexpr SeatPos kVip[4] = {{68, 730}, {50, 60}, {394, 60}, {740, 60}};
constexpr SeatPos kNid[4] = {{181, 700}, {165, 15}, {509, 15}, {852, 15}};
constexpr SeatPos kCash[4] = {{181, 724}, {165, 40}, {509, 40}, {852, 40}};
constexpr SeatPos kLevel[4] = {{181, 744}, {165, 64}, {509, 64}, {852, 64}};
constexpr SeatPos kOK[4] = {{460, 530}, {90, 330}, {460, 128}, {870, 330}};

template <class C>
void PlaceTopLeft(C& c, const SeatPos& p) {
  c.SetTop(Y(p.top));
  c.SetLeft(X(p.left));
}

// A control of unscaled height placed at a scaled (or unscaled) Top can reach below the small
// table; it keeps its Top where it fits and otherwise rests on the table's bottom edge.
double TopInside(double top, double height) { return std::min(top, Y(768) - height); }

}  // namespace

void InitPlayerPanels() {
  auto& w = MainForm();
  for (int i = 0; i < 4; ++i) {
    PlaceTopLeft(w.Nid[i], kNid[i]);
    PlaceTopLeft(w.Cash[i], kCash[i]);
    PlaceTopLeft(w.Level[i], kLevel[i]);
  }
  // The match labels lie exactly over coins and level; the room type decides which pair shows.
  for (int i = 0; i < 4; ++i) {
    PlaceTopLeft(w.lbl_score[i], kCash[i]);
    PlaceTopLeft(w.lbl_sort[i], kLevel[i]);
  }
  w.Location.SetTop(Y(668));
  w.Location.SetLeft(X(760));

  w.imgword1.Move(X(640), Y(660), X(21), Y(22));
  w.imgword1.Tag = "0";
  media::LoadResPic(660, "GIF", w.imgword1);
  w.imgword2.Move(X(668), Y(660), X(27), Y(24));
  w.imgword2.Tag = "0";
  media::LoadResPic(664, "GIF", w.imgword2);

  w.imgLocation.SetStretch(true);
  w.imgLocation.Move(X(631), Y(654), X(394), Y(39));
  // The two buttons and the room name lie over the bar.
  w.imgword1.ZOrder(0);
  w.imgword2.ZOrder(0);
  w.Location.ZOrder(0);
}

void InitTableLayout() {
  auto& w = MainForm();
  const bool small = g_scale_x < 1;

  for (int i = 0; i <= 2; ++i) {
    auto& p = w.Picture_ani[i];
    p.Move(X(458), Y(370), X(111), Y(133));
    p.ZOrder(0);
    p.SetVisible(false);
  }
  w.Timer_ani.SetEnabled(false);
  g_start_anim = kFalse;
  g_ready_restart_flg = kTrue;

  w.Tou[0].SetTop(Y(668));
  w.Tou[0].SetLeft(X(10));
  w.Tou[0].SetWidth(X(85));
  w.Tou[0].SetHeight(Y(90));
  for (int i = 1; i <= 3; ++i) {
    auto& t = w.Tou.Load(i);
    t.SetWidth(X(70));
    t.SetHeight(Y(62));
    t.SetVisible(true);
  }
  for (int i = 1; i <= 3; ++i) PlaceTopLeft(w.Tou[i], kTou[i]);

  for (int i = 0; i < 4; ++i) PlaceTopLeft(w.img_vip[i], kVip[i]);
  // The own badge keeps its design size: on the small table its scaled Top leaves 5 of its 35
  // rows below the window.
  w.img_vip[0].SetTop(TopInside(w.img_vip[0].Top(), w.img_vip[0].Height()));
  for (int i = 0; i < 4; ++i) {
    w.img_vip[i].SetVisible(false);
    g_badge_ticks[i] = 0;
    g_badge_phase[i] = 0;
  }
  g_badge_anim_on = kFalse;

  w.img_vipshow.Move(X(360), Y(140), X(308), Y(292));
  w.img_buyvip.Move(X(400), Y(390), X(223), Y(32));
  w.img_vipclose.Move(X(635), Y(150), X(25), Y(25));
  w.img_vipshow.SetVisible(false);
  w.img_buyvip.SetVisible(false);
  w.img_vipclose.SetVisible(false);

  w.ImgJadeExch.SetTop(Y(623));
  w.ImgJadeExch.SetLeft(X(3));
  w.ImgJadeExch.Tag = "0";
  w.ImgJadeExch.SetVisible(true);
  media::LoadResPic(560, "GIF", w.ImgJadeExch);
  w.ImgJadeTask.SetTop(Y(450));
  w.ImgJadeTask.SetLeft(X(3));
  w.ImgJadeTask.Tag = "0";
  w.ImgJadeTask.SetVisible(false);
  w.ImgJadeTask.ZOrder(0);

  for (int i = 1; i <= 8; ++i) {
    auto& b = w.AnNiu.Load(i);
    b.SetVisible(true);
    b.ZOrder(0);
  }
  // The buttons do not stretch: each ends with its picture's size, whatever was set before.
  for (int i = 0; i <= 8; ++i) {
    g_btn_down[i] = kFalse;
    g_btn_hover[i] = kFalse;
    w.AnNiu[i].SetWidth(X(i == 0 ? 50 : 60));
    w.AnNiu[i].SetHeight(Y(30));
    media::LoadResPic(g_annu_pics[i < 3 ? 2 * i : 2 * i + 2], "GIF", w.AnNiu[i]);
  }
  g_btn_down[2] = kTrue;

  w.AnNiu[0].SetTop(Y(730));
  w.AnNiu[0].SetLeft(X(573));
  w.AnNiu[1].SetTop(Y(699));
  w.AnNiu[1].SetLeft(X(648));
  for (int i = 2; i <= 8; ++i) {
    auto& b = w.AnNiu[i];
    if (i == 5) {
      b.SetTop(w.AnNiu[1].Top() + Y(32));
      b.SetLeft(w.AnNiu[1].Left());
    } else {
      b.SetTop(w.AnNiu[i - 1].Top());
      b.SetLeft(w.AnNiu[i - 1].Left() + X(70));
    }
  }

  for (int i = 1; i <= 3; ++i) {
    platform::Label* made[5] = {&w.Nid.Load(i), &w.Cash.Load(i), &w.Level.Load(i), &w.lbl_score.Load(i),
                                &w.lbl_sort.Load(i)};
    for (auto* l : made) l->SetVisible(true);
    if (small) {
      w.Cash[i].SetFontSize(8);
      w.Level[i].SetFontSize(8);
      w.Level[0].SetFontSize(8);
      w.lbl_score[i].SetFontSize(8);
      w.lbl_sort[i].SetFontSize(8);
    }
  }

  for (int i = 0; i <= 2; ++i) w.lbl_matchinfo[i].SetCaption("");

  g_seating_flg = kFalse;
  InitPlayerPanels();
  g_hand_unscored = kFalse;

  for (int i = 1; i <= 3; ++i) w.OK.Load(i).SetVisible(false);
  for (int i = 0; i < 4; ++i) PlaceTopLeft(w.OK[i], kOK[i]);

  g_table_started = kFalse;
  g_prop_exit_later = kFalse;
  g_prop_hand_state = 0;

  if (small) {
    w.Bank.SetWidth(w.Bank.Width() * g_scale_x);
    w.Bank.SetHeight(w.Bank.Height() * g_scale_y);
  }
  w.Bank.SetLeft(X(699));
  w.Bank.SetTop(Y(658));
  w.Bank.SetVisible(true);
  w.Bank.ZOrder(0);

  // The exchange-record panel keeps the same pixel place on both layouts where it fits; on the
  // small table (600 pixels high) that place would put 52 of its 207 rows below the window, so
  // there it rests on the bottom edge instead, with its close spot, tiles and names.
  const double kuangTop = TopInside(445, w.Image_kuang.Height());
  w.Image_kuang.SetLeft(104);
  w.Image_kuang.SetTop(kuangTop);
  w.Image7.SetLeft(424);
  w.Image7.SetTop(kuangTop);
  const double shift = kuangTop - 445;
  for (int i = 1; i <= 6; ++i) w.RecordImage(i).SetTop(w.RecordImage(i).Top() + shift);
  w.Label1.SetTop(w.Label1.Top() + shift);
  w.Label2.SetTop(w.Label2.Top() + shift);

  // Stretch is chosen before the size: an image that stops stretching takes its picture's
  // size, and the report button keeps 55 x 49 with its picture cut to the box.
  auto& r = w.cmdImpeach;
  r.SetStretch(small);
  r.SetWidth(X(55));
  r.SetHeight(Y(49));
  r.SetLeft(w.imgLocation.Left() + w.imgLocation.Width() - r.Width() - X(5));
  // The exchange-record toggle and the prize button stand between it and the location bar, at
  // their design heights (the prize set-up places the prize button later).
  r.SetTop(w.imgLocation.Top() - r.Height() - w.Image_xinxi.Height() - w.bt_prizesort.Height());
  r.SetVisible(false);
  r.SetEnabled(false);
  g_report_open = kFalse;
}
