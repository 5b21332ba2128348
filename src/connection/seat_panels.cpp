#include "connection/seat_panels.h"

#include <array>

#include "core/globals.h"
#include "media/res_pic.h"
#include "media/small_routines.h"
#include "platform/text.h"
#include "results/board_names.h"
#include "results/result_windows.h"
#include "table/main_form.h"
#include "table/table_services.h"

using platform::RGB;

namespace {
// Name colour by member badge 0-6; a badge of 7 or more keeps the colour the label has.
constexpr std::array<platform::Color, 7> kBadgeColour = {RGB(128, 255, 255), RGB(112, 245, 137), RGB(2, 101, 237),
                                                         RGB(255, 255, 0),   RGB(235, 36, 36),   RGB(181, 46, 238),
                                                         RGB(255, 132, 0)};

bool IsDigit(const std::string& ch) { return ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9'; }

enum class WealthFont { AfterProfile, AfterLeave };

// Font and place of the multiplier by layout and by the number just written into it. On the
// small layout the number stays on its icon where the table layout put it (56, 295); a number of
// three digits or more takes the smaller font, 2 left and 4 down so that it stays centred there.
void PlaceWealth(WealthFont kind) {
  auto& w = MainForm();
  const bool big = GetMinPositive() >= 100;
  const bool small = g_scale_x < 1;
  double font = 13, left = 58, top = 295;
  if (!small) font = big || kind == WealthFont::AfterProfile ? 13 : 18;
  else if (!big) font = 18, left = 56, top = 295;
  else left = 54, top = 299;
  w.lbwealth.SetFontSize(font);
  w.lbwealth.Move(left * g_scale_x, top * g_scale_y);
}

void ShowWealth(bool on) {
  auto& w = MainForm();
  if (on) w.lbwealth.SetCaption(DecimalText(GetMinPositive()));
  w.Imgwealth.SetVisible(on);
  w.lbwealth.SetVisible(on);
}
}  // namespace

void ForgetProfile(PlayerDetail& d) {
  d.username.clear();
  d.figure.clear();
  d.title.clear();
  d.profText1.clear();
  d.sex = 0;
  d.points = d.vipLevel = d.ucoin = d.profNum1 = d.profNum2 = d.profNum3 = d.roomValue = 0;
  d.stat1 = d.stat2 = d.stat3 = d.stat4 = 0;
  d.badge = 0;
}

int PortraitNumber(const std::string& figure) {
  const auto ch = platform::Utf8Chars(figure);
  const int women = !ch.empty() && ch[0] == "w" ? 10 : 0;
  int n = -1;
  if (ch.size() == 2 && IsDigit(ch[1])) n = ch[1][0] - '0' - 1;
  else if (ch.size() == 3 && IsDigit(ch[1]) && IsDigit(ch[2])) n = (ch[1][0] - '0') * 10 + ch[2][0] - '0' - 1;
  if (n < 0 || n >= 10) n = 0;  // a number past the ten portraits of a kind starts over at its first
  return n + women;
}

// Panel of position p: portrait, "[tag] nickname" in the badge colour, badge picture, coins,
// level text; the history window and the settlement board get the name and portrait too.
void FillSeatPanel(int p) {
  auto& w = MainForm();
  const auto& d = Detail[size_t(p)];
  const int portrait = PortraitNumber(d.figure);
  const std::string portraitText = std::to_string(portrait);
  const std::string& picture = g_avatar_pics[size_t(portrait)];

  score().Tou[p].Tag = portraitText;
  media::LoadResPic(picture, "GIF", w.Tou[p]);
  w.Nid[p].SetCaption("[" + d.profText2 + "] " + d.username);
  if (d.badge >= 0 && d.badge < int(kBadgeColour.size())) w.Nid[p].SetForeColor(kBadgeColour[size_t(d.badge)]);
  if (d.badge >= 1 && d.badge <= 6) {
    media::LoadResPic(946 + 4 * d.badge, "GIF", w.img_vip[p]);
    w.img_vip[p].SetVisible(true);
    w.img_vip[p].ZOrder(0);
    g_badge_ticks[size_t(p)] = 0;
    g_badge_phase[size_t(p)] = 1;
    if (!g_badge_anim_on) g_badge_anim_on = kTrue;
  } else {
    w.img_vip[p].SetVisible(false);
    g_badge_ticks[size_t(p)] = 0;
  }
  w.Cash[p].SetCaption(DecimalText(d.ucoin) + "金币");
  w.Level[p].SetCaption(d.profText1);
  ShowBoardName(Hero().ID[p], d.username);
  media::LoadResPic(picture, "GIF", Hero().Tou[p]);
  g_board_seat[size_t(p)].picIndex = portraitText;
  g_board_seat[size_t(p)].name = d.username;
}

void ClearSeatPanel(int p) {
  auto& w = MainForm();
  w.Tou[p].SetPicture(platform::Picture());
  w.Nid[p].SetCaption("");
  w.Cash[p].SetCaption("");
  w.Level[p].SetCaption("");
  w.lbl_score[p].SetCaption("");
  w.lbl_sort[p].SetCaption("");
  w.img_vip[p].SetVisible(false);
  g_badge_ticks[size_t(p)] = 0;
  g_badge_phase[size_t(p)] = 0;
}

void ShowWealthOwnSeat(int32_t m) {
  if (m != 0) g_seat_wealth_mult[0] = m;
  ShowWealth(m != 0);
}

void ShowWealthPlaced(int p, int32_t m, bool diceDoubling) {
  auto& w = MainForm();
  w.lbfont[0].SetVisible(diceDoubling);
  if (m == 0) {
    ShowWealth(false);
    return;
  }
  w.lbfont[1].SetVisible(true);
  w.lbfont[2].SetVisible(true);
  g_seat_wealth_mult[size_t(p)] = m;
  ShowWealth(true);
  PlaceWealth(WealthFont::AfterProfile);
}

void ShowWealthLeave(int i) {
  if (g_wealth_mult == 0) {
    ShowWealth(false);
    return;
  }
  g_seat_wealth_mult[size_t(i)] = 0;
  ShowWealth(true);
  PlaceWealth(WealthFont::AfterLeave);
}

void PrepareTableWhenOthersReady() {
  auto& w = MainForm();
  if (g_hand_begun_flg <= 0 || !w.OK[1].Visible() || !w.OK[2].Visible() || !w.OK[3].Visible()) return;
  // A hand the props component still holds is settled from this hand's data: the others may be
  // ready before its boxes are opened, and the table is got ready once it is settled.
  if (g_prop_hand_state == 1) return;
  // The table is got ready, but the continue button is the player's: it stays up until the own
  // ready goes out (the button or the ready clock), so a player who reads the board first still
  // asks for the next hand with it.
  media::LoadResPic(g_annu_pics[6], "GIF", w.AnNiu[2]);
  ClearTable();
  BuildWalls();
  ResetHandData();
  g_table_cleared = kTrue;
}
