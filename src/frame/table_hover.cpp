/*
 * Handles the pointer on the table surface Pic1 and the background Pic2. A move over Pic1 puts
 * every picture still in a hover look back to its normal picture, clears the hover flags of the
 * bar buttons and the bank, lowers a hand tile left raised under the pointer, hides the
 * information tip and resets the title buttons. A press or click on either surface hides the open
 * popups. An image's Tag carries its look: "0" is normal and anything else is a hover look.
 * InstallTableHoverEvents connects these handlers, and the shuffle timer's handler, to the table
 * window's controls.
 */
#include "frame/table_hover.h"

#include "core/globals.h"
#include "frame/button_bar.h"
#include "frame/chat_windows.h"
#include "frame/dialog_windows.h"
#include "frame/frame_hooks.h"
#include "frame/seat_change.h"
#include "frame/table_dialogs.h"
#include "frame/window_frame.h"
#include "media/res_pic.h"
#include "media/small_routines.h"
#include "platform/log.h"
#include "results/result_windows.h"
#include "table/main_form.h"

namespace {
constexpr int kTileGap = 10;  // a raised tile stands 10 px above the hand row
// Highest slot index the scan reads: with the first slot at 15 and 6 concealed tiles, the scan
// still stops at 17.
constexpr int kLastSlot = 17;
// Tile pictures are indices 0-107 of MJ_Image, and a slot holding any other index is skipped.
constexpr int kTilePictures = 108;

// An image whose Tag marks a hover look: back to "0" and its normal picture.
void Unmark(platform::Image& img, int picture, bool second = false) {
  // An image already in its normal look is not loaded again, so later moves over the table leave
  // it alone.
  if (img.Tag == "0") return;
  img.Tag = "0";
  // second selects the second resource loader, which bt_prizesort uses.
  if (second) media::LoadResPic2(picture, "GIF", img);
  else media::LoadResPic(picture, "GIF", img);
}
// A hidden or disabled image keeps its Tag and its look until it is shown and enabled again.
void UnmarkShown(platform::Image& img, int picture) {
  if (img.Enabled() && img.Visible()) Unmark(img, picture);
}

// Lowers the own tile that hand play raised under the pointer once the pointer is off it (the
// 10-px gap under it still counts as on it). The scan is bounded here; the hand's count is never
// written, and a slot whose picture index lies outside the pool is passed over.
void LowerRaisedTile(double x, double y) {
  // Example: with handY 400, a tile 60 high raised to 390 stays up while the pointer's y lies
  // between 390 and 460, so moving down through the 10-px gap onto the row does not drop it.
  const TableSeat& own = custom[0];
  const int f = own.firstConcealed;
  // A first slot outside 0-17 means nothing is scanned.
  if (f < 0 || f > kLastSlot) return;
  // A count of 0 or less gives last below f, and the loop does not run.
  int last = f + own.concealedCount - 1;
  if (last > kLastSlot) last = kLastSlot;
  auto& m = MainForm();
  const double raised = own.handY - kTileGap;
  for (int k = f; k <= last; ++k) {
    const int image = own.tiles[size_t(k)].image;
    if (image < 0 || image >= kTilePictures || !m.MJ_Image.Exists(image)) continue;
    auto& t = m.MJ_Image[image];
    // Only a tile standing exactly at the raised height can be lowered.
    if (t.Top() != raised) continue;
    if (t.Left() < x && x < t.Left() + t.Width() && t.Top() < y && y < t.Top() + t.Height() + kTileGap) continue;
    // At most one tile is lowered per move: the first raised one that the pointer has left.
    t.SetTop(own.handY);
    return;
  }
}

// The popup accessors return window objects, so the small adapters below give HideIf just their
// forms; an accessor is called only when its window is loaded.
void HideIf(bool loaded, platform::Form& (*form)()) {
  if (loaded) form().Hide();
}
platform::Form& TalkForm() { return Talk().form; }
platform::Form& HuifuForm() { return huifu().form; }
platform::Form& ScoreForm() { return score().form; }
platform::Form& HeroForm() { return Hero().form; }
platform::Form& VosSetForm() { return VosSet().form; }
platform::Form& ExitForm() { return frmExit().form; }
platform::Form& PickerForm() { return frmBiaoqing().form; }
platform::Form& RuleForm() { return frmrule().form; }

// The popups both click-aways close, in their order.
void HideCommonPopups() {
  HideIf(TalkLoaded(), TalkForm);
  HideIf(huifuLoaded(), HuifuForm);
  HideIf(scoreLoaded(), ScoreForm);
  HideIf(HeroLoaded(), HeroForm);
  HideIf(VosSetLoaded(), VosSetForm);
  HideIf(frmExitLoaded(), ExitForm);
}

// Without the reward-panel hook, or when it returns no control, nothing is hidden.
void HidePanel(RewardPanel which) {
  if (!FrameHooks().rewardPanel) return;
  if (platform::Control* c = FrameHooks().rewardPanel(which))
    if (c->Visible()) c->SetVisible(false);
}
}  // namespace

// Runs on every pointer move over Pic1. The match and sort page buttons are restored only while
// their detail panel is visible, and the raised-tile check runs only while g_btn_down[2] is set
// and g_watch_flg is not.
void Pic1_MouseMove(int, int, double x, double y) {
  auto& m = MainForm();
  auto& mp = m.match();
  Unmark(m.ImgOpenMatchBtn, m.ImgShowMatch.Visible() ? 564 : 562);
  Unmark(m.ImgJadeExch, 560);
  m.ImgShowMatch.MouseOut();
  m.ImgShowSort.MouseOut();
  Unmark(mp.ImgCloseList[0], 514);
  Unmark(mp.ImgCloseList[1], 514);
  if (m.Pic_matchDetail.Visible()) {
    UnmarkShown(mp.ImgUppage[0], 535);
    UnmarkShown(mp.ImgDownpage[0], 538);
  }
  if (m.Pic_sortDetail.Visible()) {
    UnmarkShown(mp.ImgUppage[1], 529);
    UnmarkShown(mp.ImgDownpage[1], 532);
    UnmarkShown(mp.ImgRefresh, 552);
  }
  for (int i = 0; i < 2; ++i)
    if (m.Img_huan.Exists(i)) m.Img_huan[i].MouseOut();
  m.hp_Image.MouseOut();
  Unmark(m.bt_prizesort, 581, true);
  // Bar buttons 0-8: only those flagged as hovered are redrawn, and each flag is cleared before
  // its button is redrawn.
  for (int i = 0; i <= 8; ++i) {
    if (!g_btn_hover[size_t(i)]) continue;
    g_btn_hover[size_t(i)] = kFalse;
    AnNiuNormalLook(i);
  }
  if (g_btn_down[2] && !g_watch_flg) LowerRaisedTile(x, y);
  HideInformation();
  TitleButtonsNormal();
  if (g_bank_hover) {
    g_bank_hover = kFalse;
    media::LoadResPic(940, "GIF", m.Bank);
  }
}

// Clears the hover looks of the bank and of the two word pictures when the pointer reaches the
// strip imgLocation.
void imgLocation_MouseMove() {
  auto& m = MainForm();
  if (g_bank_hover) {
    g_bank_hover = kFalse;
    media::LoadResPic(940, "GIF", m.Bank);
  }
  // Only a Tag whose number is 1 is a hover look here.
  if (Val(m.imgword1.Tag) == 1) {
    m.imgword1.Tag = "0";
    media::LoadResPic(660, "GIF", m.imgword1);
  }
  if (Val(m.imgword2.Tag) == 1) {
    m.imgword2.Tag = "0";
    media::LoadResPic(664, "GIF", m.imgword2);
  }
}

void DiceMult_MouseMove() {
  // With no dice multiplier in force, the tooltips are left as they were.
  if (g_dice_mult == 0) return;
  auto& m = MainForm();
  // The caption of lblDifen is read on each move, so the tooltip follows the current value; the
  // icon and the label share one text.
  const std::string tip = "骰子加倍 ×" + m.lblDifen.Caption();
  m.imgBeishu.SetToolTipText(tip);
  m.lblDifen.SetToolTipText(tip);
}

void WealthMult_MouseMove() {
  if (g_wealth_mult == 0) return;
  auto& m = MainForm();
  const std::string tip = "财富加倍 ×" + m.lbwealth.Caption();
  m.Imgwealth.SetToolTipText(tip);
  m.lbwealth.SetToolTipText(tip);
}

// A press on the table closes the report confirmation before the click that follows it.
void Pic1_MouseDown() { HideReportDialog(); }

// Pic1's click-away closes more than Pic2's. Besides the common popups, the rules window and the
// picker, it hides Image_kuang, Image1-Image6, Label1 and Label2, the VIP pictures, and the
// prize-sort and chip-info panels.
void Pic1_Click() {
  auto& m = MainForm();
  HideCommonPopups();
  HideIf(frmBiaoqingLoaded(), PickerForm);
  for (platform::Control* c : {static_cast<platform::Control*>(&m.Image_kuang),
                               static_cast<platform::Control*>(&m.Image1), static_cast<platform::Control*>(&m.Image2),
                               static_cast<platform::Control*>(&m.Image3), static_cast<platform::Control*>(&m.Image4),
                               static_cast<platform::Control*>(&m.Image5), static_cast<platform::Control*>(&m.Image6),
                               static_cast<platform::Control*>(&m.Label1), static_cast<platform::Control*>(&m.Label2)})
    c->SetVisible(false);
  HideIf(frmruleLoaded(), RuleForm);
  m.img_vipshow.SetVisible(false);
  m.img_buyvip.SetVisible(false);
  m.img_vipclose.SetVisible(false);
  HidePanel(RewardPanel::PrizeSort);
  HidePanel(RewardPanel::ChipInfo);
}

// Pic2 hides the rules window before the picker, the reverse of Pic1's order.
void Pic2_Click() {
  HideCommonPopups();
  HideIf(frmruleLoaded(), RuleForm);
  HideIf(frmBiaoqingLoaded(), PickerForm);
}

void InstallTableHoverEvents() {
  auto& m = MainForm();
  m.Pic1.OnMouseMove = Pic1_MouseMove;
  // The lambdas drop the arguments that the handlers do not use.
  m.Pic1.OnMouseDown = [](int, int, double, double) { Pic1_MouseDown(); };
  m.Pic1.OnClick = Pic1_Click;
  m.Pic2.OnClick = Pic2_Click;
  m.imgLocation.OnMouseMove = [](int, int, double, double) { imgLocation_MouseMove(); };
  m.imgBeishu.OnMouseMove = [](int, int, double, double) { DiceMult_MouseMove(); };
  m.lblDifen.OnMouseMove = [](int, int, double, double) { DiceMult_MouseMove(); };
  m.Imgwealth.OnMouseMove = [](int, int, double, double) { WealthMult_MouseMove(); };
  m.lbwealth.OnMouseMove = [](int, int, double, double) { WealthMult_MouseMove(); };
  // The shuffle timer's handler is connected here too.
  m.TimerShuffle.OnTimer = TimerShuffle_Timer;
}
