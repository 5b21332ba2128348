/*
 * Runs the three-tile exchange. ExchangeStart shows the reset and confirm pictures and an
 * 18-second clock. PickExchangeTile raises or lowers tiles of one suit, and Img_huan_MouseUp
 * resets or confirms. AutoExchangePick picks for the player on timeout. Both paths send the codes
 * through SendPick and mark the given slots hidden. ExchangeResult then animates the four stacks
 * and swaps the given codes for the received ones. It highlights the new tiles and redraws the
 * hand. A raised tile is known only by its top position.
 */
#include <string>

#include "core/globals.h"
#include "core/seat_bits.h"
#include "core/tiles.h"
#include "media/res_pic.h"
#include "media/small_routines.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "play/decision.h"
#include "play/exchange_notice.h"
#include "play/exchange_pick.h"
#include "play/hand_slots.h"
#include "play/pool.h"
#include "table/hand_start.h"
#include "table/main_form.h"
#include "wire/commands.h"
#include "wire/send_queue.h"

namespace {

constexpr int16_t kExchangeSeconds = 18;
// The stacks travel 20 steps per lap, start at step 10 and move at most once per 50 ms.
constexpr int kSteps = 20;
constexpr int kMid = 10;
constexpr int kStepMs = 50;

double X(double v) { return v * g_scale_x; }
double Y(double v) { return v * g_scale_y; }

HandSlot& Slot(int k) { return custom[0].tiles[size_t(k)]; }
int RunStart() { return custom[0].firstConcealed; }
// One past the last slot of the own concealed run, never past the hand.
int RunEnd() { return std::min<int>(custom[0].firstConcealed + custom[0].concealedCount, kHandSlots); }

// A picked tile stands here: its place alone marks it.
double PickedTop() { return ScaleRound(custom[0].handY - 15 * g_scale_y); }
// Exact equality with the rounded raised top is what marks a tile as picked. Any other top counts
// as lowered.
bool IsPicked(int image) { return IsTileImage(image) && MainForm().MJ_Image[image].Top() == PickedTop(); }

void ShowLarge(int image, int code) { ShowTileImage(image, LargeFace(code)); }
void ShowHighlighted(int image, int code) {
  // No picture is loaded when the code has no received picture.
  if (IsTileImage(image) && ReceivedPicture(code) > 0)
    media::LoadResPic(ReceivedPicture(code), "GIF", MainForm().MJ_Image[image]);
}

void ShowRecordTiles(int first, const ExchCodes& codes) {
  for (int i = 0; i < 3; ++i) {
    const int face = LargeFace(codes[size_t(i)]);
    if (face >= 0) media::LoadResPic(g_face_ids[size_t(face)], "GIF", MainForm().RecordImage(first + i));
  }
}

void SendPick() {
  Frame f{};
  f[3] = CMD_EXCHANGE_THREE;
  f[6] = custom[0].seat;
  f[11] = 1;
  // The three codes go in bytes 16 to 18, as low bytes only.
  for (size_t i = 0; i < 3; ++i) f[16 + i] = uint8_t(g_exch_sel[i] & 0xFF);
  SendPacket(f);
}

// The own three tiles lie face down in front of the own seat until the result.
void ShowOwnStack() {
  auto& s = MainForm().iPic1[0];
  s.Move(X(472), Y(422));
  s.SetVisible(true);
}

void SetConfirmEnabled() {
  auto& confirm = MainForm().Img_huan[1];
  const bool three = g_exch_sel_num == 3;
  // Confirm is enabled only at exactly three. A fourth raised tile disables it again.
  if (confirm.Enabled() != three) confirm.SetEnabled(three);
}

struct Path {
  double x0, y0, x1, y1;
};
// Start and end of each seat's path in unscaled pixels.
constexpr Path kPaths[4] = {{248, 422, 696, 422}, {269, 264, 237, 424}, {672, 242, 296, 242}, {753, 424, 697, 256}};

void PutStacksAt(int s) {
  auto& w = MainForm();
  for (int p = 0; p < 4; ++p) {
    const Path& q = kPaths[p];
    // Linear interpolation. At s = 10, path 0 gives x = 248 + 10 * 448 / 20 = 472, which is the
    // start position ExchangeResult uses.
    w.iPic1[p].Move(X(q.x0 + s * (q.x1 - q.x0) / kSteps), Y(q.y0 + s * (q.y1 - q.y0) / kSteps));
  }
}

void HideStacks() {
  for (int p = 0; p < 4; ++p) MainForm().iPic1[p].SetVisible(false);
}

// The three given tiles become the three received ones: the first unreplaced slot holding each
// given code takes the next received code. A given code the hand lacks is skipped.
void ReplaceGivenTiles() {
  const int f = RunStart(), end = RunEnd();
  // Hidden flags are cleared first, so afterwards they mark exactly the replaced slots. A given
  // code that appears twice thus takes two different slots.
  for (int k = f; k < end; ++k) Slot(k).hidden = 0;
  int m = 0;
  for (int k = 0; k < 3; ++k) {
    for (int i = f; i < end; ++i) {
      auto& s = Slot(i);
      if ((s.code & 0xFF) != (g_exch_sel[size_t(k)] & 0xFF) || s.hidden != 0) continue;
      s.hidden = kTrue;
      // The replaced slot's picture is remembered with each received code, so only that slot is
      // highlighted later.
      g_exch_images[size_t(m)] = s.image;
      s.code = g_exch_recv[size_t(m)];
      ++m;
      break;
    }
  }
  if (m < 3)
    platform::LogWarning("mj.play", "exchange result: " + std::to_string(3 - m) + " given tile(s) not in the hand");
}

// The pick that the timeout makes: three neighbours of one suit near the end of the run, each
// window read only inside the run. Returns false when the run has no three tiles of one suit.
bool PickForPlayer() {
  const int f = RunStart(), n = RunEnd(), count = n - f;
  // k counts from the run's end, with k = 1 being the last slot. Positions beyond the run yield
  // distinct negatives that never match a suit.
  auto suit = [&](int k) { return k <= count ? TileSuit(Slot(n - k).code) : -k; };
  // (k of g_exch_sel(0), (1), (2)) per window, in the order the windows are tried.
  constexpr int kWindows[5][3] = {{1, 2, 3}, {2, 3, 4}, {5, 3, 4}, {4, 5, 6}, {5, 6, 7}};
  for (int w = 0; w < 5; ++w) {
    const int lo = w + 1;
    // Window w checks slots lo to lo + 2 from the end and takes the same three slots in the listed
    // order. Only the last seven slots are tried this way.
    if (lo + 2 > count || suit(lo) != suit(lo + 1) || suit(lo + 1) != suit(lo + 2)) continue;
    for (int i = 0; i < 3; ++i) {
      const int k = kWindows[w][i];
      g_exch_sel[size_t(i)] = Slot(n - k).code;
      Slot(n - k).hidden = kTrue;
    }
    return true;
  }
  // An unsorted run: the last three tiles of the first suit, from the end, that has three.
  for (int k = 1; k <= count; ++k) {
    const int s = suit(k);
    int taken = 0;
    // Counting comes first, so that nothing is marked unless three are found.
    for (int j = k; j <= count && taken < 3; ++j)
      if (suit(j) == s) ++taken;
    if (taken < 3) continue;
    taken = 0;
    for (int j = k; j <= count && taken < 3; ++j)
      if (suit(j) == s) {
        g_exch_sel[size_t(taken++)] = Slot(n - j).code;
        Slot(n - j).hidden = kTrue;
      }
    return true;
  }
  return false;
}

}  // namespace

void ExchangeStart(int16_t die) {
  auto& w = MainForm();
  g_exch_die = die;
  // The exchange clock is the player's own clock. Discarding stays allowed only while picking;
  // confirm and the result clear it again.
  g_can_discard = kTrue;
  g_turn_clock_on = kTrue;
  g_exch_sel_num = 0;
  g_exch_selecting = kTrue;
  g_own_clock = kTrue;
  auto& reset = w.Img_huan[0];
  auto& confirm = w.Img_huan[1];
  reset.SetVisible(true);
  reset.SetEnabled(true);
  confirm.SetVisible(true);
  confirm.SetEnabled(false);
  reset.ZOrder(0);
  confirm.ZOrder(0);
  w.Time_Img.SetLeft(X(800));
  w.Time_Img.SetTop(Y(500));
  w.Number.SetLeft(w.Time_Img.Left() + X(48));
  w.Number.SetTop(w.Time_Img.Top() + Y(5));
  g_secs_left = kExchangeSeconds;
  ShowTurnClock(0);
}

void PickExchangeTile(int image) {
  const int p = OwnHandImagePos(image);
  if (p < 0) return;
  const int code = Slot(p).code;
  auto& pic = MainForm().MJ_Image[image];
  const double handY = custom[0].handY;
  // The first tile raised fixes the suit that later picks must match.
  if (g_exch_sel_num == 0) {
    pic.SetTop(PickedTop());
    g_exch_suit = int16_t(TileSuit(code));
    ShowHighlighted(image, code);
    g_exch_sel_num = 1;
    return;
  }
  if (IsPicked(image)) {
    pic.SetTop(handY);
    ShowLarge(image, code);
    --g_exch_sel_num;
  } else if (TileSuit(code) == g_exch_suit) {
    pic.SetTop(PickedTop());
    ShowHighlighted(image, code);
    HideExchangeNotice();
    ++g_exch_sel_num;
  } else {
    ShowExchangeNotice();
    pic.SetTop(handY);
  }
  SetConfirmEnabled();
}

void Img_huan_MouseUp(int index) {
  if (!g_seated_flg) return;
  auto& w = MainForm();
  const int f = RunStart(), end = RunEnd();
  if (index == 0) {
    g_exch_sel_num = 0;
    // Reset lowers every raised tile, restores its normal face and disables confirm.
    for (int k = f; k < end; ++k)
      if (IsPicked(Slot(k).image)) {
        w.MJ_Image[Slot(k).image].SetTop(custom[0].handY);
        ShowLarge(Slot(k).image, Slot(k).code);
      }
    w.Img_huan[1].SetEnabled(false);
    return;
  }
  if (index != 1 || g_exch_sel_num != 3) return;

  int n = 0;
  // Codes are collected in slot order. A second pass marks those same slots hidden for the marked
  // redraw.
  for (int k = f; k < end && n < 3; ++k)
    if (IsPicked(Slot(k).image)) g_exch_sel[size_t(n++)] = Slot(k).code;
  if (n < 3) {
    platform::LogWarning("mj.play", "exchange confirm with " + std::to_string(n) + " tiles raised; nothing sent");
    return;
  }
  n = 0;
  for (int k = f; k < end && n < 3; ++k)
    if (IsPicked(Slot(k).image)) {
      Slot(k).hidden = kTrue;
      ++n;
    }
  // The given tiles appear in record pictures 4 to 6, and the received tiles later in 1 to 3.
  ShowRecordTiles(4, g_exch_sel);
  g_can_discard = kFalse;
  g_exch_selecting = kFalse;
  w.Number.SetVisible(false);
  w.Time_Img.SetVisible(false);
  g_ready_clock_on = kFalse;
  g_turn_ticks = 0;
  g_turn_clock_on = kFalse;
  SendPick();
  for (int i = 0; i <= 1; ++i) {
    w.Img_huan[i].SetVisible(false);
    w.Img_huan[i].SetEnabled(false);
  }
  w.ImgShuffle.SetLeft(X(136));
  w.ImgShuffle.SetTop(Y(520));
  w.LblShuffle.SetLeft(w.ImgShuffle.Left());
  w.LblShuffle.SetTop(w.ImgShuffle.Top() + Y(6));
  w.ImgShuffle.SetVisible(true);
  w.ImgShuffle.ZOrder(0);
  w.LblShuffle.SetVisible(true);
  w.LblShuffle.ZOrder(0);
  SortAndDrawHandMarked(0, custom[0].concealedCount, false);
  ShowOwnStack();
}

void AutoExchangePick() {
  g_exch_selecting = kFalse;
  if (!PickForPlayer()) {
    platform::LogWarning("mj.play", "exchange timeout: no three tiles of one suit in the hand; nothing sent");
    return;
  }
  ShowRecordTiles(4, g_exch_sel);
  SendPick();
  SortAndDrawHandMarked(0, custom[0].concealedCount, false);
  ShowOwnStack();
}

void PlayExchangeAnimation(int kind) {
  // kind is the partner's relative seat. Seats 1 and 2 run one or two laps forward; seat 3 runs
  // one lap backward; seat 0 does not animate.
  int laps = kind, dir = 1;
  if (kind >= 3) {
    laps = 1;
    dir = -1;
  }
  auto& w = MainForm();
  int64_t last = platform::MonotonicMs();
  for (int lap = 0; lap < laps; ++lap) {
    int s = kMid;
    for (int move = 0; move < kSteps; ++move) {
      while (platform::MonotonicMs() - last <= kStepMs) platform::DoEvents();
      last = platform::MonotonicMs();
      PutStacksAt(s);
      platform::DoEvents();
      for (int p = 0; p < 4; ++p) w.iPic1[p].Refresh();
      s += dir;
      // Steps wrap between 1 and 20, so a backward lap from 10 runs 9, and so on down to 1, then
      // 20 down to 11.
      if (s > kSteps) s = 1;
      if (s < 1) s = kSteps;
    }
  }
  PutStacksAt(kMid);
}

void ExchangeResult(uint8_t partnerSeat, const ExchangeCodes& received, const ExchangeCodes& given) {
  auto& w = MainForm();
  for (int i = 0; i <= 1; ++i) w.Img_huan[i].SetVisible(false);
  w.Number.SetVisible(false);
  w.Time_Img.SetVisible(false);
  g_can_discard = g_turn_clock_on = g_own_clock = g_exch_selecting = kFalse;

  constexpr double kMiddles[4][2] = {{472, 422}, {253, 344}, {484, 242}, {725, 340}};
  for (int p = 0; p < 4; ++p) {
    w.iPic1[p].Move(X(kMiddles[p][0]), Y(kMiddles[p][1]));
    w.iPic1[p].SetVisible(true);
  }
  g_exch_images.fill(0);
  w.ImgShuffle.SetVisible(false);
  w.LblShuffle.SetVisible(false);
  PlayOneDie(g_exch_die);
  const int r = RelativeSeat(partnerSeat);
  PlayExchangeAnimation(r);
  // Events run during the animation, so a quit may have arrived by now.
  if (g_quit_flg) {
    HideStacks();
    return;
  }

  g_exch_sel = given;
  g_exch_recv = received;
  ShowRecordTiles(4, g_exch_sel);
  ShowRecordTiles(1, g_exch_recv);
  ReplaceGivenTiles();
  w.Label1.SetCaption(Detail[size_t(r)].username);
  const bool even = g_exch_die == 2 || g_exch_die == 4 || g_exch_die == 6;
  // An even die names the seat opposite the partner. For example, r = 1 with die 4 names seat 3.
  w.Label2.SetCaption(Detail[size_t(even ? (r + 2) & 3 : r)].username);

  const int f = RunStart(), end = RunEnd();
  for (int i = f; i < end; ++i) {
    const auto& s = Slot(i);
    for (size_t k = 0; k < 3; ++k)
      if (s.code == g_exch_recv[k] && s.image == g_exch_images[k]) ShowHighlighted(s.image, s.code);
    if (IsPicked(s.image)) w.MJ_Image[s.image].SetTop(custom[0].handY);
  }
  // The highlighted hand stays for one second before the hidden flags clear and the hand is
  // redrawn sorted.
  WaitSeconds(1.0f);
  HideStacks();
  for (int i = f; i < end; ++i) Slot(i).hidden = 0;
  HideExchangeNotice();
  SortAndDrawHandMarked(0, custom[0].concealedCount, true);
}

void InstallExchangeInput() {
  MainForm().Img_huan.OnMouseUp = [](int i, int, int, double, double) { Img_huan_MouseUp(i); };
}
