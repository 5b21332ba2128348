// The watched table's claims: for another seat the word in its bubble and the claim in its voice,
// then the meld laid face up (a concealed kong as backs under its top tile) from the claimer's
// own standing backs; the first hu colours the names on the settlement board.
#include <algorithm>
#include <string>

#include "core/globals.h"
#include "core/tiles.h"
#include "media/res_pic.h"
#include "media/small_routines.h"
#include "media/sound.h"
#include "platform/log.h"
#include "play/claim_display.h"
#include "play/hand_slots.h"
#include "play/hu_display.h"
#include "results/result_windows.h"
#include "table/main_form.h"
#include "table/tile_pool.h"
#include "watch/tile_rows.h"
#include "watch/watch_services.h"

namespace {

constexpr int kNoWord = -1;
constexpr int16_t kRedDragon = 21;
// Hand slot states of the melds.
constexpr int16_t kChiState = 2, kPengState = 3, kExposedKongState = 4, kConcealedKongState = 5, kAddedKongState = 6;

double Y(double v) { return v * g_scale_y; }
platform::Image& Pic(int image) { return MainForm().MJ_Image[image]; }
HandSlot& Slot(int r, int k) { return custom[size_t(r)].tiles[size_t(k)]; }

void Log(const std::string& line) { platform::LogWarning("mj.watch", "claim: " + line); }

// ---- the announcement ----

struct Word {
  int word = kNoWord;  // entry of g_word_ids, kNoWord when no word shows
  std::string ending;  // voice file ending, empty for no voice
};

Word WordOf(int16_t type, int16_t tile) {
  switch (type) {
    case kClaimChi: return {0, "01.wav"};
    case kClaimPeng: return {1, "02.wav"};
    case kClaimExposedKong: return {2, "03.wav"};
    case kClaimConcealedKong: return {3, "06.wav"};
    case kClaimAddedKong:
      if (tile == kRedDragon) return {6, ""};
      if (tile == g_deal_stage) return {};
      return {6, "03.wav"};
    case kClaimHu: return {7, "09.wav"};
    default: return {};
  }
}

// Another seat's claim, once the table is restored: the word and the voice, then two seconds in
// which nothing else runs. A claim without a word shows no bubble: an empty one would show the
// word of the claim before.
void Announce(int16_t type, int r, int16_t tile) {
  auto& w = MainForm();
  const Word word = WordOf(type, tile);
  if (type > 1 && word.word != kNoWord) {
    PlaceBubble(r);
    media::LoadResPic(g_word_ids[size_t(r)][size_t(word.word)], "GIF", w.Words);
    w.Words.SetVisible(true);
    w.Words.ZOrder(0);
  }
  if (!word.ending.empty() && g_sound_flg) {
    PlayWave(VoiceFile(Detail[size_t(r)], word.ending), 0);
    SetWaveVolume(3000);
  }
  SleepSeconds(2);
  w.Speak[r - 1].SetVisible(false);
  w.Words.SetVisible(false);
}

// ---- the meld ----

// The face of a claimed tile seen from side r; a code that is no tile shows the lying back.
int FaceOf(int r, int16_t code) {
  const int face = SeatFace(r, code);
  if (face >= 0) return face;
  Log("code " + std::to_string(code) + " is no tile; its back shows");
  return LyingBack(r);
}

void Dress(int r, int image, double left, double top, int face) {
  if (!IsTileImage(image)) return;
  auto& p = Pic(image);
  p.SetWidth(g_tile_w[size_t(r)]);
  p.SetHeight(g_tile_h[size_t(r)]);
  p.Move(left, top);
  ShowTileImage(image, face);
}

// The claimed discard leaves its row: the discarder's next discard takes its place.
void TakeBack() {
  auto& from = custom[size_t(g_discard_rel & 3)];
  from.discardX = g_laid_discard_x;
  from.discardY = g_laid_discard_y;
  if ((g_discard_rel & 3) == 3 && g_right_discard_num > 0) --g_right_discard_num;
}

// Whether the claimer's counters carry the claim: enough concealed tiles, every slot it writes
// within the hand, and the discard a chi, peng or exposed kong takes.
bool Carries(int16_t type, int r) {
  const auto& c = custom[size_t(r)];
  const int f = c.firstConcealed, n = c.concealedCount, m = c.meldCursor;
  int takes = 0, top = std::max(m, f + n - 1);
  bool discard = false;
  switch (type) {
    case kClaimChi:
    case kClaimPeng: takes = 2, discard = true, top = std::max(m, f + n); break;
    case kClaimExposedKong: takes = 3, discard = true; break;
    case kClaimConcealedKong: takes = 4; break;
    case kClaimAddedKong: takes = 1, top = std::max(m - 2, f + n - 1); break;
    default: return true;
  }
  if (n < takes || f < 0 || m - 2 < 0 || top >= kHandSlots) {
    Log("seat " + std::to_string(r) + " holds " + std::to_string(n) + " tiles from slot " + std::to_string(f) +
        ", melds to slot " + std::to_string(m) + ": the claim changes no tile");
    return false;
  }
  if (discard && !IsTileImage(g_last_image)) {
    Log("no discard to take back; the claim changes no tile");
    return false;
  }
  return true;
}

// The image now in the last concealed slot stands where a drawn tile of that slot would.
void ReseatLastConcealed(int r) {
  const auto& c = custom[size_t(r)];
  const int k = c.firstConcealed + c.concealedCount - 1;
  if (r == 0 || k < 0 || k >= kHandSlots || !IsTileImage(Slot(r, k).image)) return;
  const auto w = g_tile_w, h = g_tile_h;
  SetStandingSizes();
  Pic(Slot(r, k).image).Move(HandLeft(r, k), HandTop(r, k));
  g_tile_w = w;
  g_tile_h = h;
}

void ChiOrPeng(int16_t type, int r, const ClaimValues& tiles) {
  auto& c = custom[size_t(r)];
  const int f = c.firstConcealed, n = c.concealedCount, m = c.meldCursor;
  TakeBack();
  Slot(r, m - 2) = Slot(r, f);
  Slot(r, m - 1) = Slot(r, f + 1);
  Slot(r, m).image = g_last_image;
  // The meld's slots name its tiles, so that an added kong finds its peng.
  for (int k = 0; k < 3; ++k) {
    Slot(r, m - 2 + k).state = type == kClaimPeng ? kPengState : kChiState;
    Slot(r, m - 2 + k).code = tiles[size_t(k)];
  }
  Slot(r, f + n) = Slot(r, f + 2);
  c.concealedCount = int16_t(n - 2);
  c.firstConcealed = int16_t(f + 3);
  for (int k = 2; k >= 0; --k) {
    const int s = m - k, image = Slot(r, s).image;
    Dress(r, image, MeldLeft(r, s), MeldTop(r, s), FaceOf(r, tiles[size_t(2 - k)]));
    LayerMeldTile(r, image);
  }
  c.meldCursor = int16_t(m + 3);
  ReseatLastConcealed(r);
}

void Kong(int16_t type, int r, const ClaimValues& tiles) {
  auto& c = custom[size_t(r)];
  const bool concealed = type == kClaimConcealedKong;
  const int f = c.firstConcealed, n = c.concealedCount, m = c.meldCursor;
  g_draw_head = kFalse;
  if (!concealed) TakeBack();
  Slot(r, m) = Slot(r, f);
  Slot(r, m - 1) = Slot(r, f + 1);
  Slot(r, m - 2) = Slot(r, f + 2);
  if (concealed) g_last_image = Slot(r, f + n - 1).image;
  for (int k = 0; k < 3; ++k) {
    Slot(r, m - 2 + k).state = concealed ? kConcealedKongState : kExposedKongState;
    Slot(r, m - 2 + k).code = tiles[2];
  }
  const int fourth = g_last_image;
  if (IsTileImage(fourth)) Pic(fourth).ZOrder(0);
  c.concealedCount = int16_t(n - (concealed ? 4 : 3));
  c.firstConcealed = int16_t(f + 3);
  for (int k = 2; k >= 0; --k) {
    const int s = m - k, image = Slot(r, s).image;
    const int face = concealed ? LyingBack(r) : FaceOf(r, r == 0 ? tiles[2] : tiles[size_t(2 - k)]);
    Dress(r, image, MeldLeft(r, s), MeldTop(r, s), face);
    if (r != 0) LayerMeldTile(r, image);
  }
  // The fourth tile lies over the middle one.
  const int middle = Slot(r, m - 1).image;
  if (IsTileImage(fourth) && IsTileImage(middle)) {
    const auto& mid = Pic(middle);
    const double hx = c.handX, hy = c.handY;
    double left = mid.Left(), top = mid.Top() - Y(18);
    if (r == 0) top = hy - Y(18);
    if (r == 2) left = hx - (m - 1) * g_tile_w[2], top = hy - Y(18);
    Dress(r, fourth, left, top, FaceOf(r, tiles[2]));
    if (r == 1 || r == 3) Pic(fourth).ZOrder(0);
  }
  c.meldCursor = int16_t(m + 3);
}

// The first slot of the seat's melds: the watched seat's start at slot 1, the others' at 2.
int FirstMeldSlot(int r) { return r == 0 ? 1 : 2; }

void AddedKong(int r, const ClaimValues& tiles) {
  auto& c = custom[size_t(r)];
  const int f = c.firstConcealed, n = c.concealedCount, m = c.meldCursor;
  const int16_t tile = tiles[2];
  g_draw_head = kFalse;
  Slot(r, m - 2) = Slot(r, f + n - 1);
  const int image = Slot(r, m - 2).image;
  if (IsTileImage(image)) {
    Pic(image).ZOrder(0);
    Pic(image).SetWidth(g_tile_w[size_t(r)]);
    Pic(image).SetHeight(g_tile_h[size_t(r)]);
  }
  c.concealedCount = int16_t(n - 1);
  if (tile == kRedDragon && c.snapCountA == 0) Slot(r, 0) = Slot(r, m - 2);
  const bool first = tile == kRedDragon;
  if (first || tile == g_deal_stage) {
    int16_t& count = first ? c.snapCountA : c.snapCountB;
    if (count >= kStackHeight) {
      Log("a fifth tile on a set-aside stack of seat " + std::to_string(r) + " left where it was");
      return;
    }
    const AsideStack k = first ? AsideStack::kFirst : AsideStack::kSecond;
    Dress(r, image, StackLeft(r, k, count), StackTop(r, k, count), FaceOf(r, tile));
    if (IsTileImage(image) && (r == 1 || r == 3)) Pic(image).ZOrder(r == 1 ? 1 : 0);
    if (r != 2) g_snap_images[size_t(r)][size_t(first ? count : 4 + count)] = int16_t(image);
    ++count;
    return;
  }
  for (int K = FirstMeldSlot(r); K + 2 <= m - 3; K += 3) {
    if (Slot(r, K).state != kPengState || Slot(r, K).code != tile) continue;
    const int p = K + 1;
    double left = MeldLeft(r, p), top = c.handY - Y(18);
    if (r == 1) top = MeldTop(1, p) - Y(17);
    if (r == 3) {
      const int under = Slot(r, p).image;
      left = IsTileImage(under) ? Pic(under).Left() : MeldLeft(3, p);
      top = MeldTop(3, p) - Y(17);
    }
    Dress(r, image, left, top, FaceOf(r, tile));
    for (int s = K; s <= K + 2; ++s) Slot(r, s).state = kAddedKongState;
    return;
  }
  Log("added kong " + std::to_string(tile) + " of seat " + std::to_string(r) + " finds no peng");
}

// A hu on a discard. The watched table lays every discard in its row at once; the player's table
// never lays a discard that was won on there but in the winner's hu row, and a restored table
// does the same (the snapshot names each win's discarder). So it leaves the row as a claimed
// discard does (the discarder's next discard takes its place) for the winner's hu row, face up.
// It is the discard only while it still lies where it was laid; one that completes several hands
// lies beside the first winner announced only.
void HuOnDiscard(int r) {
  if (!IsTileImage(g_last_image) || g_last_image == g_last_hu_image) return;
  const auto& pic = Pic(g_last_image);
  if (pic.Left() != g_laid_discard_x || pic.Top() != g_laid_discard_y) {
    Log("hu of seat " + std::to_string(r) + " on a discard that no longer lies in its row");
    return;
  }
  TakeBack();
  ShowTileImage(g_last_image, FaceOf(r, g_last_tile));
  PlaceHuTile(r, g_last_image, g_hu_tile_count[size_t(r)]);
  ++g_hu_tile_count[size_t(r)];
  g_last_hu_image = g_last_image;
}

// The first hu of the hand colours the names. A hu on the winner's own draw takes that tile out
// of the hand into the winner's hu row, face up, as the player's table does: the winner plays on,
// and a hand left at fourteen would put its next draw past the last slot.
void Hu(int r) {
  if (g_first_winner < 0) {
    auto& board = score();
    for (int i = 0; i < 4; ++i) board.ID[i].SetForeColor(0xFF00);
    g_first_winner = int16_t(r);
    board.ID[r].SetForeColor(0xFF);
  }
  auto& c = custom[size_t(r)];
  // The winner holds 3k + 1 concealed tiles after a discard, 3k + 2 with its own draw.
  if (c.concealedCount > 0 && (c.concealedCount - 2) % 3 != 0) {
    HuOnDiscard(r);
    return;
  }
  const int last = c.firstConcealed + c.concealedCount - 1;
  if (c.concealedCount <= 0 || last < 0 || last >= kHandSlots) return;
  const int image = Slot(r, last).image;
  if (!IsTileImage(image)) return;
  ShowTileImage(image, FaceOf(r, g_hu_tile));
  PlaceHuTile(r, image, g_hu_tile_count[size_t(r)]);
  ++g_hu_tile_count[size_t(r)];
  --c.concealedCount;
}

// The side columns overlap: the left one's nearer tiles over farther ones, the right one's under.
void RestackColumn(int r, int16_t type) {
  if (r != 1 && r != 3) return;
  const auto& c = custom[size_t(r)];
  for (int k = c.firstConcealed; k < c.firstConcealed + c.concealedCount && k < kHandSlots; ++k) {
    const int image = k >= 0 ? Slot(r, k).image : -1;
    if (!IsTileImage(image)) continue;
    Pic(image).SetVisible(true);
    Pic(image).ZOrder(r == 1 ? 0 : 1);
  }
  if (type == kClaimAddedKong) RestackStacks(r);
}

}  // namespace

void ShowWatchedClaim(int16_t type, uint8_t seat, const std::array<int16_t, 3>& tiles) {
  SetWatchMeldSizes();
  const int r = RelativeSeat(seat);
  if (r != 0 && g_snapshot_done) Announce(type, r, tiles[2]);
  switch (type) {
    case kClaimChi:
    case kClaimPeng:
      if (Carries(type, r)) ChiOrPeng(type, r, tiles);
      break;
    case kClaimExposedKong:
    case kClaimConcealedKong:
      if (Carries(type, r)) Kong(type, r, tiles);
      break;
    case kClaimAddedKong:
      if (Carries(type, r)) AddedKong(r, tiles);
      break;
    case kClaimHu: Hu(r); break;
    default: break;
  }
  RestackColumn(r, type);
}
