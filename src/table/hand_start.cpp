// The start of a hand on screen: countdown, banker, shuffle, dice, and the wall's two ends.
#include "table/hand_start.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/tiles.h"
#include "media/res_pic.h"
#include "media/small_routines.h"
#include "media/sound.h"
#include "platform/clock.h"
#include "platform/lobby_link.h"
#include "platform/log.h"
#include "platform/text.h"
#include "table/main_form.h"
#include "table/table_hooks.h"
#include "table/table_services.h"
#include "table/tile_pool.h"
#include "table/walls.h"

namespace {

// The lobby link's LOBBY_HAND_STARTED (WM_USER + 103), posted with both parameters 0.
constexpr uint32_t kLobbyHandStarted = 0x467;

double X(double v) { return v * g_scale_x; }
double Y(double v) { return v * g_scale_y; }

bool IsDie(int v) { return v >= 1 && v <= 6; }

// The seat bit of the seat marked as the banker, 0 when none is.
uint8_t BankerBitInPlay() {
  for (const auto& c : custom)
    if (c.banker) return c.seat;
  return 0;
}

void SeedFromTimeOfDay() { platform::SeedRandom(uint32_t(platform::SecondsSinceMidnight() * 1000.0)); }

platform::Picture DicePicture(int element) { return MainForm().SZ_Image[element].GetPicture(); }
platform::Picture RollingFrame() { return DicePicture(int(platform::Rnd() * 10) + 6); }

// The final face of a die; a value no die has leaves that die hidden.
void SetFinalFace(platform::Image& die, int16_t v) {
  if (IsDie(v)) {
    die.SetPicture(DicePicture(v - 1));
    die.SetVisible(true);
  } else {
    die.SetVisible(false);
  }
}

// Stack i of every wall takes the pictures of its wall's first stack and shows, one step per
// stack, so that the walls grow from their first stacks.
void ShowWallsGrowing(WallLayout layout) {
  auto& pool = MainForm().MJ_Image;
  const int backs[4] = {LyingBack(0), LyingBack(1), LyingBack(2), LyingBack(3)};
  if (layout != WallLayout::kNone) {
    const int first[4] = {0, WallFirst(layout, 1), 54, WallFirst(layout, 3)};
    ShowTileImage(first[0] + 1, backs[0]);
    ShowTileImage(first[0], backs[0]);
    ShowTileImage(first[1] + 1, backs[1]);
    ShowTileImage(first[1], backs[1]);
    ShowTileImage(first[2] + 1, backs[2]);
    ShowTileImage(first[2], backs[2]);
    ShowTileImage(first[3], backs[3]);
    ShowTileImage(first[3] + 1, backs[3]);
  }
  const int order[4] = {0, 2, 1, 3};
  for (int i = 1; i <= 13; ++i) {
    if (layout != WallLayout::kNone) {
      for (int side : order) {
        if (i >= WallStacks(layout, side)) continue;
        const int base = WallFirst(layout, side);
        for (int t = 0; t < 2; ++t) {
          auto& pic = pool[base + 2 * i + t];
          pic.SetPicture(pool[base + t].GetPicture());
          pic.SetVisible(true);
        }
      }
    }
    WaitSeconds(0.01f);
  }
}

// The per-hand bookkeeping every hand starts from.
void ResetHandBookkeeping() {
  g_single_deals = 0;
  g_hu_event_no = 0;
  g_hu_tile = 0;
  g_won = {};
  g_end_flags = {};
  g_hu_items = {};
  g_hu_items_log = {};
  g_ready_pattern = {};
  g_hu_winners = {};
  g_own_hu = kFalse;
  g_own_meld_images[0] = 0;
  g_hu_tile_count = {};
  auto& w = MainForm();
  for (int i = 0; i < kTilePool; ++i) w.MJ_Image[i].SetEnabled(true);
  g_hu_image = g_last_hu_image = -1;
  g_drawn_tile = 0;
  g_action_state = 0;
  w.Label1.SetCaption("");
  w.Label2.SetCaption("");
}

void GreyClaimButtons(MainFormWindow& w) {
  for (int i = 0; i <= 4; ++i) {
    w.Operation[i].SetVisible(false);
    w.Operation[i].SetEnabled(false);
    media::LoadResPic(g_op_pics[size_t(3 * i)], "GIF", w.Operation[i]);
  }
}

// The dice doubling shows the two dice and their sum; without it only the notices are hidden.
void ShowDiceDoubling(MainFormWindow& w, uint8_t diceMult, const std::array<int16_t, 4>& dice) {
  g_dice_mult = diceMult;
  if (diceMult != 0) {
    for (int i = 0; i < 3; ++i) w.lbfont[i].SetVisible(false);
    w.lblDifen.SetCaption(std::to_string(dice[0] + dice[1]));
    w.lblDifen.SetVisible(true);
    w.imgBeishu.SetVisible(true);
    for (int i = 0; i < 2; ++i) {
      auto& small = w.imgsezi[i];
      if (IsDie(dice[size_t(i)])) {
        media::LoadResPic(g_smalldice_pics[size_t(dice[size_t(i)] - 1)], "GIF", small);
        small.SetVisible(true);
      } else {
        small.SetVisible(false);
      }
    }
  } else {
    w.lblDifen.SetVisible(false);
    w.imgBeishu.SetVisible(false);
    w.imgsezi[0].SetVisible(false);
    w.imgsezi[1].SetVisible(false);
    for (int i = 0; i < 3; ++i) {
      w.lbfont[i].SetVisible(false);
      w.lbfont[i].ZOrder(0);
    }
  }
}

void ShowWealth(MainFormWindow& w) {
  const bool on = g_wealth_mult != 0;
  if (on) g_wealth_text = w.lbwealth.Caption();
  w.Imgwealth.SetVisible(on);
  w.lbwealth.SetVisible(on);
}

// The final faces stay 0.6 s. Events run meanwhile, as between the frames: a frozen window would
// also hide a connection lost in the pause, and the exchange die comes just before the robots'
// first discards, where a server's drop may fall; the first reconnect attempt would come late.
void FinalFacePause() { WaitSeconds(0.6f); }

}  // namespace

void StartCountdown() {
  auto& w = MainForm();
  w.Picture_ani[0].ZOrder(0);
  w.Picture_ani[0].SetVisible(true);
  g_start_anim = kTrue;
  w.Timer_ani.SetInterval(1500);
  w.Timer_ani.SetEnabled(true);
  w.Timer_ani.Tag = "0";
}

void Timer_ani_Timer() {
  auto& w = MainForm();
  for (int i = 0; i <= 2; ++i) w.Picture_ani[i].SetVisible(false);
  int step = 0;
  try {
    step = std::stoi(w.Timer_ani.Tag) + 1;
  } catch (const std::exception&) {
    step = 3;  // a tag that is no step ends the countdown
  }
  w.Timer_ani.Tag = std::to_string(step);
  if (step > 2 || step < 0) {
    w.Timer_ani.SetEnabled(false);
    g_start_anim = kFalse;
    return;
  }
  w.Picture_ani[step].SetVisible(true);
  w.Picture_ani[step].ZOrder(0);
}

WallEnds ComputeWallEnds(int bankerRel, int die0, int die1) {
  const int d0 = std::clamp(die0, 0, 6), d1 = std::clamp(die1, 0, 6);
  const int larger = std::max(d0, d1), smaller = std::min(d0, d1);
  const int side = (bankerRel + 13 - larger) % 4;
  const WallLayout layout = bankerRel % 2 == 0 ? WallLayout::kBankerEven : WallLayout::kBankerOdd;
  const int head = (WallFirst(layout, side) + 2 * smaller) % kTilePool;
  return {int16_t(head), int16_t((head + kTilePool - 2) % kTilePool)};
}

void PlayShuffleAnimation() {
  auto& w = MainForm();
  if (g_sound_flg) PlayWave(g_sound_files[4], 0);
  w.hp_Image.SetVisible(false);
  w.Image_kuang.SetVisible(false);
  w.Label1.SetVisible(false);
  w.Label2.SetVisible(false);
  for (int i = 1; i <= 6; ++i) w.RecordImage(i).SetVisible(false);
  w.Image_xinxi.SetTop(Y(588));
  ShowWallsGrowing(WallLayoutOf());
  platform::PostLobbyRecord(g_lobby_title, kLobbyHandStarted, 0, 0);
  w.form.SetMousePointer(platform::kPointerDefault);
  ResetHandBookkeeping();
}

void PlayDice(std::array<int16_t, 4>& dice) {
  auto& w = MainForm();
  if (g_sound_flg) PlayWave(g_sound_files[5], 0);
  for (auto& v : dice)
    if (v == 0) v = 1;
  auto& a = w.Sai_Image[0];
  auto& b = w.Sai_Image[1];
  a.Move(X(400), Y(344));
  b.Move(X(560), Y(344));
  a.SetVisible(true);
  b.SetVisible(true);
  SeedFromTimeOfDay();
  const int n = int(platform::Rnd() * 5) + 20;
  for (int j = 0; j <= n; ++j) {
    a.SetPicture(RollingFrame());
    b.SetPicture(RollingFrame());
    if (j == n) {
      SetFinalFace(a, dice[0]);
      SetFinalFace(b, dice[1]);
    }
    WaitSeconds(0.002f);
  }
  SetFinalFace(a, dice[0]);
  SetFinalFace(b, dice[1]);
  FinalFacePause();
  a.SetVisible(false);
  b.SetVisible(false);
}

void PlayOneDie(int16_t value) {
  auto& w = MainForm();
  if (g_sound_flg) PlayWave(g_sound_files[5], 0);
  if (value == 0) value = 1;
  auto& a = w.Sai_Image[0];
  a.Move(X(500), Y(344));
  a.SetVisible(true);
  SeedFromTimeOfDay();
  const int n = int(platform::Rnd() * 5) + 20;
  for (int j = 0; j <= n; ++j) {
    a.SetPicture(RollingFrame());
    if (j == n) SetFinalFace(a, value);
    WaitSeconds(0.002f);
  }
  SetFinalFace(a, value);
  FinalFacePause();
  a.SetVisible(false);
}

void StartHand(uint8_t bankerBit, std::array<int16_t, 4>& dice, uint8_t diceMult) {
  auto& w = MainForm();
  const int16_t die0 = dice[0], die1 = dice[1];  // the wall head counts the dice as they came
  if (g_watch_flg) {
    ClearTable();
    BuildWalls();
    ResetHandData();
    g_table_cleared = kTrue;
  }
  g_blink_on = kTrue;
  g_blink_ticks = 0;
  g_in_game_flg = kTrue;
  g_start_buy_flg = kTrue;
  if (TableHooks().handStarted) TableHooks().handStarted(false);
  for (int i = 0; i < 4; ++i) w.OK[i].SetVisible(false);
  // Only a seat bit names a banker: an empty seat (bit 0) never matches a banker bit of 0.
  for (auto& c : custom) c.banker = bankerBit != 0 && c.seat == bankerBit ? kTrue : kFalse;
  g_hand_unscored = kTrue;
  ++g_hand_no;
  BuildWalls();
  PlayShuffleAnimation();

  for (int b = 0; b < 4 && bankerBit != 0; ++b) {
    if (custom[size_t(b)].seat != bankerBit) continue;
    PlayDice(dice);
    const WallEnds ends = ComputeWallEnds(b, die0, die1);
    g_wall_head = ends.head;
    g_wall_tail = ends.tail;
    break;
  }

  w.ZhiNan.SetVisible(true);
  w.Host.SetVisible(true);
  w.Zhuang.SetVisible(true);
  w.Zhuang.ZOrder(0);
  ShowDiceDoubling(w, diceMult, dice);
  ShowWealth(w);
  GreyClaimButtons(w);
}

void ShowBankerDice(uint8_t bankerBit, int16_t die0, int16_t die1, int16_t dealStage, int16_t raisedTile) {
  auto& w = MainForm();
  // The restore goes on with the hand the table held when one was in play and it names that
  // hand's banker; a restore after the hand's end, or of a hand begun while the connection was
  // down under another banker, brings a new hand.
  const bool handGoesOn = g_in_game_flg && BankerBitInPlay() == bankerBit;
  for (int i = 0; i <= 2; ++i) g_btn_down[size_t(i)] = kTrue;
  ClearTable();
  BuildWalls();
  ResetHandData();
  g_table_cleared = kTrue;
  // The reset ended the hand the table held; the one restored is in play all the same, for the
  // lobby's status, the quit warning and the props hold-back alike.
  g_in_game_flg = kTrue;
  if (!handGoesOn) {
    // A hand the client never saw begin (a spectator's first, one dealt while the connection was
    // down), or the one after a settled hand, is counted as its start would have counted it: its
    // board is archived and listed under a number of its own, and until its results come the
    // score button opens the last finished hand's.
    g_hand_unscored = kTrue;
    ++g_hand_no;
  }
  if (TableHooks().handStarted) TableHooks().handStarted(handGoesOn);
  if (g_watch_flg) {
    // A spectator neither chats nor readies: the first three buttons go grey for good.
    for (int i = 0; i <= 2; ++i) {
      w.AnNiu[i].SetEnabled(false);
      media::LoadResPic(g_annu_pics[size_t(2 * i + 1)], "GIF", w.AnNiu[i]);
    }
  } else {
    // A returning player's bar is the one of a hand in play: chat and send as before, the ready
    // button down in its continue look (its press sent this hand's continue request), and usable
    // again once the hand is settled.
    g_ready_start_look = kFalse;
    media::LoadResPic(g_annu_pics[6], "GIF", w.AnNiu[2]);
  }
  w.Zhuang.SetCaption(bankerBit == 0 ? "" : BankerWind(bankerBit));
  w.Host.SetVisible(true);
  w.Zhuang.SetVisible(true);
  w.Zhuang.ZOrder(0);
  g_banker_bit = bankerBit;
  g_deal_stage = dealStage;
  g_raised_tile = raisedTile;
  g_table_dice = {die0, die1};
}

std::string BankerWind(uint8_t bankerBit) {
  static const std::vector<std::string> kWindRow = platform::Utf8Chars("南西北东南西北");
  const size_t i = BitToIndex(bankerBit);
  return i < kWindRow.size() ? kWindRow[i] : std::string();
}

void LayRestoredWalls() {
  int b = 0;
  while (b < 4 && (g_banker_bit == 0 || custom[size_t(b)].seat != g_banker_bit)) ++b;
  if (b == 4) return;
  for (int i = 0; i < 4; ++i) custom[size_t(i)].banker = i == b ? kTrue : kFalse;
  BuildWalls();
  auto& w = MainForm();
  w.ZhiNan.SetVisible(true);
  w.Host.SetVisible(true);
  w.Zhuang.SetVisible(true);
  w.Zhuang.ZOrder(0);
  const int16_t d0 = g_table_dice[0], d1 = g_table_dice[1];
  if (!IsDie(d0) || !IsDie(d1)) {
    platform::LogWarning("mj.table", "dice " + std::to_string(d0) + ", " + std::to_string(d1) +
                                         " of a restored hand: the wall's ends stay where they were");
    return;
  }
  const WallEnds ends = ComputeWallEnds(b, d0, d1);
  g_wall_head = ends.head;
  g_wall_tail = ends.tail;
}
