#include "play/claim_display.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/tiles.h"
#include "media/res_pic.h"
#include "media/sound.h"
#include "platform/log.h"
#include "play/hand_slots.h"
#include "play/hu_display.h"
#include "play/pool.h"
#include "table/main_form.h"

namespace {

double X(double v) { return v * g_scale_x; }
double Y(double v) { return v * g_scale_y; }

bool IsMeldType(int type) {
  return type == kClaimChi || type == kClaimPeng || type == kClaimExposedKong || type == kClaimConcealedKong ||
         type == kClaimAddedKong;
}

// ---- the announcement of another seat's claim ----

// The claim word: 0 chi, 1 peng, 2 kong, 3 concealed kong, 6 open kong, 7 hu; -1 none.
int WordOf(int type) {
  switch (type) {
    case kClaimChi: return 0;
    case kClaimPeng: return 1;
    case kClaimExposedKong: return 2;
    case kClaimConcealedKong: return 3;
    case kClaimAddedKong: return 6;
    case kClaimHu: return 7;
    default: return -1;
  }
}

std::string VoiceEnding(int type, int r) {
  switch (type) {
    case kClaimChi: return "01.wav";
    case kClaimPeng: return "02.wav";
    case kClaimExposedKong:
    case kClaimConcealedKong:
    case kClaimAddedKong: return "03.wav";
    case kClaimHu:
      // Voice set 27 has a call of its own for a hu on another player's discard.
      return Detail[size_t(r)].voiceSet == "27" && (custom[size_t(r)].concealedCount - 2) % 3 != 0 ? "091.wav"
                                                                                                   : "09.wav";
    default: return "";
  }
}

void Announce(int type, int r) {
  auto& w = MainForm();
  if (type > 1) PlaceBubble(r);
  if (g_sound_flg) PlayWave(g_sound_files[2], 0);
  const int word = WordOf(type);
  if (word >= 0) {
    media::LoadResPic(g_word_ids[size_t(r)][size_t(word)], "GIF", w.Words);
    if (g_sound_flg) {
      PlayWave(VoiceFile(Detail[size_t(r)], VoiceEnding(type, r)), 0);
      SetWaveVolume(3000);
    }
  }
  g_bubble_on = kTrue;
  g_bubble_ticks = 0;
  g_bubble_index = int16_t(r - 1);
  for (int i = 1; i <= 3; ++i)
    if (i != r) w.Speak[i - 1].SetVisible(false);
  if (w.Speak[g_bubble_index].Visible()) w.Speak[g_bubble_index].ZOrder(0);
}

// ---- another seat's melds ----

HandSlot& Slot(int r, int k) { return custom[size_t(r)].tiles[size_t(k)]; }
int ImageOf(int r, int k) { return pool::InHand(k) ? Slot(r, k).image : -1; }

// Where meld slot s of relative seat r lies.
void MeldPlace(int r, int s, double& left, double& top) {
  const auto& c = custom[size_t(r)];
  switch (r) {
    case 1:
      left = c.handX - X(5) * s;
      top = c.handY + s * (g_tile_h[1] - Y(17));
      break;
    case 2:
      left = c.handX - s * g_tile_w[2];
      top = c.handY;
      break;
    default:
      left = c.handX - X(10) - X(5) * s;
      top = c.handY - s * (g_tile_h[3] - Y(17));
      break;
  }
}

// The left column's melds lie over what is above them, the right column's under it.
void LayerMeld(int r, int image) {
  if (r == 1) pool::Front(image);
  else if (r == 3) pool::Back(image);
}

void LayOtherMeldTile(int r, int s, int face) {
  double left, top;
  MeldPlace(r, s, left, top);
  const int image = ImageOf(r, s);
  ShowTileImage(image, face);
  pool::Move(image, left, top, g_tile_w[size_t(r)], g_tile_h[size_t(r)]);
  LayerMeld(r, image);
}

// A claim's meld must fit the claimant's 18 slots: its three meld slots, the concealed tiles it
// takes and the slot behind the run that a chi or peng writes. One that does not (a fifth meld,
// a run reaching past slot 17) is left out with a log line; a seat never holds one in play.
int TilesTaken(int type) {
  switch (type) {
    case kClaimChi:
    case kClaimPeng: return 2;
    case kClaimExposedKong: return 3;
    case kClaimConcealedKong: return 4;
    default: return 1;
  }
}
bool MeldFits(int r, int type) {
  const auto& c = custom[size_t(r)];
  const int m = c.meldCursor, f = c.firstConcealed, n = c.concealedCount;
  // Another seat's chi or peng moves its third concealed tile behind the run.
  const bool behind = r != 0 && (type == kClaimChi || type == kClaimPeng);
  const int need = TilesTaken(type) + (behind ? 1 : 0);
  const bool fits = m >= 2 && m < kHandSlots && m <= f && n >= need && f + n - 1 + (behind ? 1 : 0) < kHandSlots;
  if (!fits) platform::LogWarning("mj.play", "meld of seat " + std::to_string(r) + " does not fit its hand; left out");
  return fits;
}

// The last concealed tile stands apart at the end of the hand after a chi or peng.
void SetLastApart(int r) {
  const auto& c = custom[size_t(r)];
  const int u = c.firstConcealed + c.concealedCount - 1;
  if (!pool::InHand(u) || !pool::InHand(u - 1)) return;
  const int image = ImageOf(r, u), prev = ImageOf(r, u - 1);
  switch (r) {
    case 1: pool::Move(image, pool::Left(prev) - X(5), pool::Top(prev) + 1.3 * g_tile_w[1] * 0.5); break;
    case 2: pool::Move(image, c.handX - (u + 1.3) * g_tile_w[2], pool::Top(image)); break;
    default: pool::Move(image, pool::Left(prev) - X(5), pool::Top(prev) - 1.3 * g_tile_w[3] * 0.5); break;
  }
}

void OtherChiPeng(int type, int r, const ClaimValues& values) {
  auto& c = custom[size_t(r)];
  if (!MeldFits(r, type)) return;
  const int m = c.meldCursor, f = c.firstConcealed, n = c.concealedCount;
  Slot(r, m - 2) = Slot(r, f);
  Slot(r, m - 1) = Slot(r, f + 1);
  Slot(r, m).image = g_last_image;
  if (type == kClaimPeng) {
    for (int i = 0; i < 3; ++i) {
      Slot(r, m - i).state = 3;
      Slot(r, m - i).code = values[size_t(2 - i)];
    }
  }
  Slot(r, f + n) = Slot(r, f + 2);  // the third concealed tile goes behind the end of the run
  c.concealedCount = int16_t(n - 2);
  c.firstConcealed = int16_t(f + 3);
  for (int i = 2; i >= 0; --i) LayOtherMeldTile(r, m - i, SeatFace(r, values[size_t(2 - i)]));
  c.meldCursor = int16_t(m + 3);
  SetLastApart(r);
}

void OtherKong(int type, int r, const ClaimValues& values) {
  auto& c = custom[size_t(r)];
  const int m = c.meldCursor, f = c.firstConcealed, n = c.concealedCount;
  Slot(r, m) = Slot(r, f);
  Slot(r, m - 1) = Slot(r, f + 1);
  Slot(r, m - 2) = Slot(r, f + 2);
  if (type == kClaimConcealedKong) g_last_image = int16_t(ImageOf(r, f + n - 1));
  pool::Front(g_last_image);
  c.concealedCount = int16_t(n - 3);
  c.firstConcealed = int16_t(f + 3);
  for (int s = m - 2; s <= m; ++s) pool::Size(ImageOf(r, s), g_tile_w[size_t(r)], g_tile_h[size_t(r)]);
  pool::Size(g_last_image, g_tile_w[size_t(r)], g_tile_h[size_t(r)]);
  for (int i = 2; i >= 0; --i) {
    const int s = m - i;
    double left, top;
    MeldPlace(r, s, left, top);
    pool::Move(ImageOf(r, s), left, top);
    LayerMeld(r, ImageOf(r, s));
    ShowTileImage(ImageOf(r, s), type == kClaimExposedKong ? SeatFace(r, values[size_t(2 - i)]) : LyingBack(r));
  }
  // The fourth tile lies on the middle one, face up for both kinds of kong.
  const double left = r == 2 ? c.handX - (m - 1) * g_tile_w[2] : pool::Left(ImageOf(r, m - 1));
  const double top = r == 2 ? c.handY - Y(18) : pool::Top(ImageOf(r, m - 1)) - Y(18);
  pool::Move(g_last_image, left, top);
  if (r != 2) pool::Front(g_last_image);
  ShowTileImage(g_last_image, SeatFace(r, values[2]));
  if (type == kClaimConcealedKong) --c.concealedCount;
  c.meldCursor = int16_t(m + 3);
}

// The peng an added kong raises: the first peng meld of that tile; -1 none.
int PengOf(int r, int code) {
  const auto& c = custom[size_t(r)];
  for (int i = r == 0 ? 1 : 2; i <= c.meldCursor - 5 && pool::InHand(i + 2); i += 3)
    if (c.tiles[size_t(i)].code == code && c.tiles[size_t(i)].state == 3) return i;
  return -1;
}

void OtherAddedKong(int r, const ClaimValues& values) {
  auto& c = custom[size_t(r)];
  const int m = c.meldCursor, f = c.firstConcealed, n = c.concealedCount;
  Slot(r, m - 2) = Slot(r, f + n - 1);  // the tile the seat has just drawn
  const int image = ImageOf(r, m - 2);
  pool::Show(image, false);
  g_last_image = int16_t(image);
  g_last_tile = values[2];
  c.concealedCount = int16_t(n - 1);
  pool::Front(image);
  pool::Size(image, g_tile_w[size_t(r)], g_tile_h[size_t(r)]);
  if (values[2] == 21 && c.snapCountA == 0) Slot(r, 0) = Slot(r, m - 2);
  const int i = PengOf(r, values[2]);
  if (i >= 0) {
    double left = 0, top = 0;
    switch (r) {
      case 1:
        left = c.handX - X(5) * (i + 1);
        top = c.handY + (i + 1) * (g_tile_h[1] - Y(17)) - Y(17);
        break;
      case 2:
        left = c.handX - (i + 1) * g_tile_w[2];
        top = c.handY - Y(18);
        break;
      default:
        left = pool::Left(ImageOf(r, i + 1));
        top = c.handY - (i + 1) * (g_tile_h[3] - Y(17)) - Y(17);
        break;
    }
    pool::Move(image, left, top);
    ShowTileImage(image, SeatFace(r, values[2]));
  }
  pool::Show(image, true);
}

// ---- the own seat ----

// The first concealed slot from `from` holding code; -1 none.
int FindOwn(int code, int from = -1) {
  const auto& c = custom[0];
  for (int k = std::max<int>(from, c.firstConcealed); k < c.firstConcealed + c.concealedCount && k < kHandSlots; ++k)
    if ((c.tiles[size_t(k)].code & 0xFF) == (code & 0xFF)) return k;
  return -1;
}
bool InRun(int k) {
  const auto& c = custom[0];
  return k >= c.firstConcealed && k < c.firstConcealed + c.concealedCount && pool::InHand(k);
}
bool Holds(int k, int code) { return InRun(k) && (custom[0].tiles[size_t(k)].code & 0xFF) == (code & 0xFF); }
bool SamePicture(int meld, int k) { return pool::InHand(meld) && InRun(k) && Slot(0, meld).image == Slot(0, k).image; }

// Whether the claim's sender prepared the meld: the candidate slots hold the announced tiles and
// the meld slots hold copies of them.
bool Prepared(int type, const ClaimValues& v, int m) {
  const int s = g_gang_cands[0];
  switch (type) {
    case kClaimChi: {
      const int a = g_chi_cands[0], b = g_chi_cands[1];
      return a < b && SamePicture(m - 2, a) && SamePicture(m - 1, b) && Slot(0, m).image == g_last_image;
    }
    case kClaimPeng:
      return Slot(0, m).image == g_last_image && (Slot(0, m - 2).code & 0xFF) == (v[0] & 0xFF) &&
             (Slot(0, m - 1).code & 0xFF) == (v[0] & 0xFF) && IsTileImage(Slot(0, m - 2).image) &&
             IsTileImage(Slot(0, m - 1).image);
    case kClaimExposedKong:
      return Holds(s, v[0]) && Holds(s + 2, v[0]) && SamePicture(m - 2, s) && SamePicture(m - 1, s + 1) &&
             SamePicture(m, s + 2);
    case kClaimConcealedKong:
      return Holds(s, v[2]) && Holds(s + 3, v[2]) && SamePicture(m - 2, s) && SamePicture(m - 1, s + 1) &&
             SamePicture(m, s + 2);
    default: return Holds(s, v[2]) && SamePicture(m - 2, s);
  }
}

void CopyToMeld(int from, int to, int16_t state) {
  Slot(0, to) = Slot(0, from);
  Slot(0, to).state = state;
}

// Prepares the meld from the announced codes, as the claim's sender would have: the claimed
// tiles found in the (sorted) concealed run and copied into the meld slots. False when the run
// does not hold them.
bool Derive(int type, const ClaimValues& v, int m) {
  const auto& c = custom[0];
  SortAndDrawHand(0, c.concealedCount);
  switch (type) {
    case kClaimChi: {
      // The two tiles of the meld that are not the claimed discard.
      std::vector<int> rest(v.begin(), v.end());
      auto it = std::find_if(rest.begin(), rest.end(), [](int x) { return (x & 0xFF) == (g_last_tile & 0xFF); });
      if (it == rest.end() || !IsTileImage(g_last_image)) return false;
      rest.erase(it);
      int a = FindOwn(rest[0]), b = FindOwn(rest[1]);
      if (a < 0 || b < 0 || a == b) return false;
      if (a > b) std::swap(a, b);
      g_chi_cands[0] = int16_t(a);
      g_chi_cands[1] = int16_t(b);
      CopyToMeld(a, m - 2, 2);
      CopyToMeld(b, m - 1, 2);
      Slot(0, m) = HandSlot{2, int16_t(g_last_tile & 0xFF), 0, g_last_image, 0};
      return true;
    }
    case kClaimPeng: {
      const int i = FindOwn(v[0]);
      if (!Holds(i + 1, v[0]) || !IsTileImage(g_last_image)) return false;
      CopyToMeld(i, m - 2, 3);
      CopyToMeld(i + 1, m - 1, 3);
      Slot(0, m) = HandSlot{3, int16_t(v[0] & 0xFF), 0, g_last_image, 0};
      return true;
    }
    case kClaimExposedKong:
    case kClaimConcealedKong: {
      const int code = type == kClaimExposedKong ? v[0] : v[2];
      const int s = FindOwn(code);
      if (!Holds(s + 2, code) || (type == kClaimConcealedKong && !Holds(s + 3, code))) return false;
      for (int i = 0; i < 3; ++i) CopyToMeld(s + i, m - 2 + i, type == kClaimExposedKong ? 4 : 5);
      g_gang_cands[0] = int16_t(s);
      return true;
    }
    default: {
      const int s = FindOwn(v[2]);
      if (s < 0) return false;
      CopyToMeld(s, m - 2, 6);
      g_gang_cands[0] = int16_t(s);
      return true;
    }
  }
}

bool PrepareOwnMeld(int type, const ClaimValues& v) {
  const int m = custom[0].meldCursor;
  if (!MeldFits(0, type)) return false;
  if (Prepared(type, v, m)) return true;
  if (Derive(type, v, m)) return true;
  platform::LogWarning("mj.play", "own claim " + std::to_string(type) + " of tile " + std::to_string(v[2]) +
                                      " not held in the hand; the hand stays as it is");
  return false;
}

void OwnChiPeng(int type, const ClaimValues& values) {
  auto& c = custom[0];
  if (type == kClaimChi) ShowOwnChi(g_chi_cands[0], g_chi_cands[1], values);
  else ShowOwnPeng(values);
  c.concealedCount = int16_t(c.concealedCount - 2);
  c.firstConcealed = int16_t(c.firstConcealed + 3);
  c.meldCursor = int16_t(c.meldCursor + 3);
}

void OwnKong(int type, const ClaimValues& values) {
  auto& c = custom[0];
  const int m = c.meldCursor;
  for (int s = m - 2; s <= m; ++s) pool::Size(ImageOf(0, s), g_tile_w[0], g_tile_h[0]);
  if (type == kClaimExposedKong) ShowOwnExposedKong(g_gang_cands[0], values);
  else ShowOwnConcealedKong(g_gang_cands[0], values);
  c.concealedCount = int16_t(c.concealedCount - 3);
  c.firstConcealed = int16_t(c.firstConcealed + 3);
  if (type == kClaimConcealedKong) --c.concealedCount;
  c.meldCursor = int16_t(m + 3);
}

void OwnAddedKong(const ClaimValues& values) {
  auto& c = custom[0];
  const int m = c.meldCursor;
  pool::Front(ImageOf(0, m - 2));
  pool::Size(ImageOf(0, m - 2), g_tile_w[0], g_tile_h[0]);
  if (values[2] == 21 && c.snapCountA == 0) Slot(0, 0) = Slot(0, m - 2);
  ShowOwnAddedKong(g_gang_cands[0]);
  --c.concealedCount;
  const int image = ImageOf(0, m - 2);
  const int i = PengOf(0, values[2]);
  if (i >= 0) {
    pool::Move(image, pool::Left(ImageOf(0, i + 1)), c.handY - Y(18));
    ShowTileImage(image, SeatFace(0, values[2]));
  }
  AppendOwnMeldImage(image);
}

void MeldStep(int type, int r, const ClaimValues& values) {
  if (r == 0) {
    if (!PrepareOwnMeld(type, values)) return;
    if (type == kClaimChi || type == kClaimPeng) OwnChiPeng(type, values);
    else if (type == kClaimAddedKong) OwnAddedKong(values);
    else OwnKong(type, values);
  } else if (type == kClaimChi || type == kClaimPeng) {
    OtherChiPeng(type, r, values);
    return;
  } else {
    if (!MeldFits(r, type)) return;
    if (type == kClaimAddedKong) OtherAddedKong(r, values);
    else OtherKong(type, r, values);
  }
  if (type != kClaimChi && type != kClaimPeng) ShowClaimStub(0, int16_t(type), values);
}

// The kong takes the claimed discard (or the seat's own tile) and sends the next draw to the
// wall's tail.
void KongFlags() {
  g_draw_head = kFalse;
  g_hu_taken = kTrue;
}

}  // namespace

void ShowClaimStub(int16_t, int16_t, const ClaimValues&) {}

void ShowPlayerOperation(int16_t type, uint8_t seat, const ClaimValues& values) {
  SetMeldSizes();
  const int r = RelativeSeat(seat);
  if (r > 0) Announce(type, r);
  if (type == kClaimExposedKong || type == kClaimConcealedKong || type == kClaimAddedKong) KongFlags();
  if (IsMeldType(type)) MeldStep(type, r, values);
  else if (type == kClaimHu) ShowHu(r);

  const auto& c = custom[size_t(r)];
  for (int s = c.firstConcealed; s < c.firstConcealed + c.concealedCount && s < kHandSlots; ++s) {
    if (r == 1) pool::Front(c.tiles[size_t(s)].image);
    else if (r == 3) pool::Back(c.tiles[size_t(s)].image);
  }
  if (r > 0 && type > 1) {
    auto& w = MainForm();
    w.Speak[r - 1].SetVisible(true);
    w.Words.SetVisible(true);
    w.Speak[r - 1].ZOrder(0);
    w.Words.ZOrder(0);
  }
}

void BubbleStep() {
  auto& w = MainForm();
  if (g_bubble_on && g_bubble_ticks >= 40) {
    if (g_bubble_index >= 0 && g_bubble_index <= 2) w.Speak[g_bubble_index].SetVisible(false);
    w.Words.SetVisible(false);
    g_bubble_ticks = 0;
  } else if (g_bubble_index >= 0 && g_bubble_index <= 2 && w.Speak[g_bubble_index].Visible()) {
    w.Speak[g_bubble_index].ZOrder(0);
  }
  if (g_bubble_ticks >= 40) g_bubble_ticks = 0;
}

namespace {
struct FramePlace {
  double left, top;
};
// Where the clear bubble frame of relative seat r stands: the top seat's under its portrait, the
// side seats' beside their hands.
FramePlace BubbleFrameOf(int r) {
  if (r == 2) {
    const auto& face = MainForm().Tou[2];
    return {face.Left() + 0.8 * face.Width() + 50 * g_scale_y, face.Top() + 0.8 * face.Height() + Y(80)};
  }
  return {r == 1 ? X(130) : X(720), Y(280)};
}
}  // namespace

WordBox ClaimWordBox(int r) {
  const auto& frame = MainForm().Speak[r - 1];
  const FramePlace f = BubbleFrameOf(r);
  const bool opposite = r == 2;
  return {f.left + 0.17 * frame.Width(), f.top + 0.24 * frame.Height(), opposite ? X(115) : X(135),
          opposite ? Y(83) : Y(81)};
}

void PlaceBubble(int r) {
  auto& w = MainForm();
  const FramePlace f = BubbleFrameOf(r);
  w.Speak[r - 1].SetTop(f.top);
  w.Speak[r - 1].SetLeft(f.left);
  const WordBox word = ClaimWordBox(r);
  w.Words.SetHeight(word.height);
  w.Words.SetWidth(word.width);
  w.Words.SetTop(word.top);
  w.Words.SetLeft(word.left);
}
