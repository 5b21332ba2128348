/*
 * Turns the local player's chi, peng, kong, hu and pass choices into claim messages. OfferChi and
 * OfferKong look for candidate slots in the sorted concealed run. With exactly one candidate they
 * send it at once; with more, they show choice pictures whose clicks go to Chi_Click or
 * Gang_Click. Each sender first copies the claimed hand entries into the meld slots around
 * custom[0].meldCursor with a meld state. It then builds the claim through SendClaim. The shared
 * flag g_op_sent makes a later SendPass do nothing once a chi, peng or kong has gone out.
 */
#include "play/claim_senders.h"

#include <array>
#include <string>

#include "core/globals.h"
#include "core/tiles.h"
#include "media/res_pic.h"
#include "platform/log.h"
#include "play/claim_display.h"
#include "play/decision.h"
#include "play/hand_slots.h"
#include "play/pool.h"
#include "table/main_form.h"
#include "wire/commands.h"
#include "wire/send_queue.h"

namespace {

// OR'd into each tile word that goes out: code 0x23 becomes 0x2023.
constexpr int16_t kClaimedMarker = 0x2000;
constexpr int kChiPictures = 6;
constexpr int kGangPictures = 5;
constexpr int kGreen = 0xFF00;

// first_kind is the kind of the first kong candidate added. It is used when that candidate is the
// only one.
enum KongKind { kNone, kAdded, kExposed, kConcealed };
KongKind first_kind = kNone;

HandSlot& Slot(int k) { return custom[0].tiles[size_t(k)]; }
// Yields -1 for an index outside the pool, so comparisons with real codes fail there.
int CodeAt(int k) { return pool::InHand(k) ? Slot(k).code & 0xFF : -1; }
int RunEnd() { return custom[0].firstConcealed + custom[0].concealedCount; }
// Keeps the low 12 bits of the code before adding the marker. -1 would give 0x2FFF.
int16_t Word(int code) { return int16_t((code & 0xFFF) | kClaimedMarker); }

// Both indices must be in the pool, or the slot is left untouched. The whole slot is copied,
// picture included, and only its state is changed.
void CopyToMeld(int from, int to, int16_t state) {
  if (!pool::InHand(from) || !pool::InHand(to)) return;
  Slot(to) = Slot(from);
  Slot(to).state = state;
}

void SendClaim(int type, int16_t v1, int16_t v2, int16_t v3) {
  MsgInfo m;
  m.cmd = CMD_CLAIM;
  m.seat = custom[0].seat;
  m.Value = {int16_t(type), v1, v2, v3};
  SendCommand(m);
}

// A choice picture: the tile's large face at 0.8 of the standing size, in front and enabled.
void ShowChoice(platform::Image& pic, int code) {
  const int face = LargeFace(code);
  if (face >= 0) media::LoadResPic(g_face_ids[size_t(face)], "GIF", pic);
  pic.SetHeight(0.8 * g_tile_h[0]);
  pic.SetWidth(0.8 * g_tile_w[0]);
  pic.SetVisible(true);
  pic.ZOrder(0);
  pic.SetEnabled(true);
}

// The clock restarts at half the turn time while the choice pictures show; it stays the own
// decision's, so the timeout still answers.
void StartChoiceClock() {
  // Integer half of the turn time: 15 seconds gives 7.
  g_secs_left = int16_t(g_turn_secs / 2);
  ShowTurnClock(kGreen);
}

void HideChoices(platform::ControlArray<platform::Image>& pics, int count) {
  for (int i = 0; i < count; ++i) {
    // Pictures never loaded are skipped.
    if (!pics.Exists(i)) continue;
    pics[i].SetEnabled(false);
    pics[i].SetVisible(false);
  }
}

void SetSizes(const double (&sizes)[4][2]) {
  for (size_t r = 0; r < 4; ++r) {
    // Fills the size table for all four relative seats from unscaled sizes.
    g_tile_w[r] = ScaleRound(sizes[r][0] * g_scale_x);
    g_tile_h[r] = ScaleRound(sizes[r][1] * g_scale_y);
  }
}

void SendKongOfKind(KongKind kind, int s) {
  // Any kind other than added or exposed, kNone included, sends a concealed kong.
  if (kind == kAdded) SendAddedKong(s);
  else if (kind == kExposed) SendExposedKong(s);
  else SendConcealedKong(s);
}

}  // namespace

// ---- senders ----

void SendPass() {
  // Only the first pass of an offer goes out. Every chi, peng and kong sender also sets the flag.
  if (g_op_sent) return;
  SendClaim(kClaimPass, 0, 0, 0);
  g_op_sent = kTrue;
}

void SendChi(int a, int b) {
  const int m = custom[0].meldCursor;
  if (!pool::InHand(m)) return;
  CopyToMeld(a, m - 2, 2);
  CopyToMeld(b, m - 1, 2);
  // The third meld slot takes the last discard, both its code and its picture. The two hand tiles
  // go below it.
  Slot(m).code = int16_t(g_last_tile);
  Slot(m).image = g_last_image;
  Slot(m).state = 2;
  SendClaim(kClaimChi, Word(Slot(m - 2).code), Word(Slot(m - 1).code), Word(Slot(m).code));
  g_op_sent = kTrue;
}

void SendPeng(int tile) {
  const int code = tile & 0xFF;
  const int f = custom[0].firstConcealed, end = RunEnd();
  const int m = custom[0].meldCursor;
  int pair = -1;
  // The run is sorted, so a pair shows as two neighbouring equal codes. The scan stops at the
  // first slot outside the pool.
  for (int i = f; i + 1 < end && pool::InHand(i + 1); ++i)
    if (CodeAt(i) == code && CodeAt(i + 1) == code) {
      pair = i;
      break;
    }
  // Without a pair the hand cannot peng: claiming it anyway would lay the wrong tiles.
  if (pair < 0 || !pool::InHand(m)) {
    platform::LogWarning("mj.play", "peng of " + std::to_string(code) + " without a pair in the hand; passing");
    SendPass();
    return;
  }
  // The meld gets state 3, the state OfferKong looks for when it offers an added kong.
  CopyToMeld(pair, m - 2, 3);
  CopyToMeld(pair + 1, m - 1, 3);
  Slot(m).code = int16_t(code);
  Slot(m).image = g_last_image;
  Slot(m).state = 3;
  const int16_t w = Word(Slot(m - 2).code);
  SendClaim(kClaimPeng, w, w, w);
  g_op_sent = kTrue;
}

void SendExposedKong(int s) {
  const int m = custom[0].meldCursor;
  // All three copied slots come from the hand. Slot m is overwritten by hand slot s + 2.
  for (int i = 0; i < 3; ++i) CopyToMeld(s + i, m - 2 + i, 4);
  const int16_t w = Word(Slot(m - 2).code);
  SendClaim(kClaimExposedKong, w, w, w);
  g_op_sent = kTrue;
}

void SendConcealedKong(int s) {
  const int m = custom[0].meldCursor;
  for (int i = 0; i < 3; ++i) CopyToMeld(s + i, m - 2 + i, 5);
  // The word is read from the hand slot s, not from a meld slot.
  const int16_t w = Word(CodeAt(s));
  SendClaim(kClaimConcealedKong, w, w, w);
  g_op_sent = kTrue;
}

void SendAddedKong(int s) {
  const int m = custom[0].meldCursor;
  CopyToMeld(s, m - 2, 6);
  // Only one slot is copied. The tile word goes in the last value and the other two stay 0.
  SendClaim(kClaimAddedKong, 0, 0, Word(Slot(m - 2).code));
  g_op_sent = kTrue;
}

// A hu leaves g_op_sent alone: the timeout may still pass for the player.
void SendHuOperation() { SendClaim(kClaimHu, 0, 0, 0); }

// ---- chi ----

void OfferChi(int tile) {
  auto& w = MainForm();
  // These are standing sizes for the four seats, set before the hand is redrawn, so the choice
  // pictures are scaled from the own entry.
  const double sizes[4][2] = {{48, 78}, {35, 66}, {37, 50}, {35, 66}};
  SetSizes(sizes);
  auto& c = custom[0];
  SortAndDrawHand(0, c.concealedCount);
  // With chiScratch at 0, the suit search starts at the first concealed slot.
  c.chiScratch = 0;
  // The high nibble is the suit and the low nibble is the rank. For example, 0x25 is suit 2, rank
  // 5.
  const int suit = (tile / 16) & 15, r = tile & 15;
  const int f = c.firstConcealed, end = RunEnd();
  int lo = -1;
  for (int k = f + c.chiScratch; k < end && pool::InHand(k); ++k)
    if (((CodeAt(k) / 16) & 15) == suit) {
      lo = k;
      break;
    }
  int hi = -1;
  if (lo > -1) {
    hi = lo;
    while (hi + 1 < end && pool::InHand(hi + 1) && ((CodeAt(hi + 1) / 16) & 15) == suit) ++hi;
  }
  // Fewer than two tiles of the suit, or none at all (both -1), cannot make a chi.
  if (hi - lo <= 0) return;

  std::array<int, 11> count{}, pos{};
  for (int k = lo; k <= hi; ++k) {
    const int rank = CodeAt(k) & 15;
    if (rank >= 1 && rank <= 9) ++count[size_t(rank)];
  }
  // pos[k] counts the suit's tiles of rank k or lower. This relies on the block being sorted by
  // rank.
  for (int k = 1; k <= 9; ++k) pos[size_t(k)] = pos[size_t(k - 1)] + count[size_t(k)];
  // Gives the block's last slot of that rank. For a block at lo = 5 with ranks 2, 3, 3, 5: pos[3]
  // = 3, so last(3) = 7, the second 3.
  auto last = [&](int rank) { return lo + pos[size_t(rank)] - 1; };
  auto has = [&](int rank) { return rank >= 1 && rank <= 9 && count[size_t(rank)] > 0; };
  int n = 0;
  auto add = [&](int a, int b) {
    g_chi_cands[size_t(n++)] = int16_t(last(a));
    g_chi_cands[size_t(n++)] = int16_t(last(b));
  };
  // The three shapes are: the discard on top, in the middle, and at the bottom. For discard 4 with
  // 2, 3, 5 in the hand, the pairs are (2, 3) and (3, 5), so n = 4 and pictures are shown.
  if (r > 2 && has(r - 2) && has(r - 1)) add(r - 2, r - 1);
  if (r > 1 && r < 9 && has(r - 1) && has(r + 1)) add(r - 1, r + 1);
  if (r < 8 && has(r + 1) && has(r + 2)) add(r + 1, r + 2);

  if (n == 2) {
    w.Operation[0].SetVisible(false);
    SendChi(g_chi_cands[0], g_chi_cands[1]);
    return;
  }
  // Only the chi button stays visible; kong, hu and pass are hidden while choosing.
  for (int i = 1; i <= 4; ++i) {
    w.Operation[i].SetVisible(false);
    w.Operation[i].SetEnabled(false);
  }
  for (int i = 0; i < n; ++i) {
    auto& pic = w.Chi.Exists(i) ? w.Chi[i] : w.Chi.Load(i);
    ShowChoice(pic, CodeAt(g_chi_cands[size_t(i)]));
    // Each pair takes a row rising from the chi button, with its two tiles side by side. Six
    // pictures therefore make three rows.
    pic.SetTop(w.Operation[0].Top() - (i / 2) * pic.Height() * 0.8);
    pic.SetLeft(w.Operation[1].Left() + (i % 2) * pic.Width());
  }
  StartChoiceClock();
}

void Chi_Click(int index) {
  if (g_action_state == 3 || index < 0 || index >= kChiPictures) return;
  // Any picture of a pair selects that pair. For example, index 3 selects candidates 2 and 3,
  // which are copied to positions 0 and 1.
  const int first = index % 2 == 0 ? index : index - 1;
  g_chi_cands[0] = g_chi_cands[size_t(first)];
  g_chi_cands[1] = g_chi_cands[size_t(first + 1)];
  SendChi(g_chi_cands[0], g_chi_cands[1]);
  auto& w = MainForm();
  HideChoices(w.Chi, kChiPictures);
  w.Operation[0].SetVisible(false);
}

// ---- kong ----

void OfferKong() {
  auto& w = MainForm();
  const auto& c = custom[0];
  const int f = c.firstConcealed, end = RunEnd();
  int n = 0;
  first_kind = kNone;
  // Five pictures exist: further candidates are not offered.
  auto add = [&](int slot, KongKind kind) {
    if (n >= kGangPictures) {
      platform::LogWarning("mj.play", "kong candidate at slot " + std::to_string(slot) + " beyond the fifth left out");
      return;
    }
    if (n == 0) first_kind = kind;
    g_gang_cands[size_t(n)] = int16_t(slot);
    auto& pic = w.Gang.Exists(n) ? w.Gang[n] : w.Gang.Load(n);
    const int face = LargeFace(CodeAt(slot));
    if (face >= 0) media::LoadResPic(g_face_ids[size_t(face)], "GIF", pic);
    ++n;
  };
  if (g_offer_ops & kClaimAddedKong) {
    // Meld triples begin at slots 1, 4, 7, and so on. Only those still in the pool and below
    // meldCursor - 5 are searched.
    for (int i = 1; i <= c.meldCursor - 5 && pool::InHand(i); i += 3) {
      if (Slot(i).state != 3) continue;
      int j = -1;
      for (int k = f; k < end && pool::InHand(k); ++k)
        if (CodeAt(k) == (Slot(i).code & 0xFF)) {
          j = k;
          break;
        }
      // After the first hu only the tile just drawn (the last of the run) may go onto a peng.
      if (j >= 0 && !(g_own_hu && j != end - 1)) add(j, kAdded);
    }
  }
  if (g_offer_ops & kClaimExposedKong) {
    for (int i = f; i <= end - 3 && pool::InHand(i + 2); ++i)
      if (CodeAt(i) == (g_last_tile & 0xFF) && CodeAt(i + 2) == (g_last_tile & 0xFF)) {
        add(i, kExposed);
        break;
      }
  }
  if (g_offer_ops & kClaimConcealedKong) {
    for (int i = f; i <= end - 4 && pool::InHand(i + 3); ++i)
      if (CodeAt(i) == CodeAt(i + 3) && (CodeAt(i) == (g_drawn_tile & 0xFF) || !g_own_hu)) add(i, kConcealed);
  }

  // A single candidate goes out at once with the kind recorded for it.
  if (n == 1) {
    w.Operation[2].SetVisible(false);
    SendKongOfKind(first_kind, g_gang_cands[0]);
    return;
  }
  // The kong button stays. The pictures rise in one column from the chi button's height, at the hu
  // button's left.
  for (int i : {0, 1, 3, 4}) w.Operation[i].SetVisible(false);
  for (int i = 0; i < n; ++i) {
    auto& pic = w.Gang[i];
    ShowChoice(pic, CodeAt(g_gang_cands[size_t(i)]));
    pic.SetTop(w.Operation[0].Top() - i * pic.Height() * 0.8);
    pic.SetLeft(w.Operation[3].Left());
  }
  StartChoiceClock();
}

void Gang_Click(int index) {
  // Clicks in action state 3 and indices beyond the five pictures are ignored.
  if (g_action_state == 3 || index < 0 || index >= kGangPictures) return;
  auto& w = MainForm();
  StopTurnClock();
  HideChoices(w.Gang, kGangPictures);
  for (int i = 0; i <= 4; ++i) w.Operation[i].SetVisible(false);

  const int k = g_gang_cands[size_t(index)];
  const int end = RunEnd();
  const int code = CodeAt(k);
  auto send = [&](const char* voice, KongKind kind) {
    PlayOwnVoice(voice);
    g_gang_cands[0] = int16_t(k);
    SendKongOfKind(kind, k);
  };
  if (g_offer_ops & kClaimAddedKong) {
    // Code 21 and the code equal to g_deal_stage always go out as added kongs, each with its own
    // voice.
    if (code == 21) return send("04.wav", kAdded);
    if (code == g_deal_stage) return send("05.wav", kAdded);
    PlayOwnVoice("03.wav");
    // A tile with no equal right neighbour is an added kong. When it is the run's last tile, it
    // must instead differ from its left neighbour.
    const bool single = k + 1 < end ? code != CodeAt(k + 1) : k == end - 1 && code != CodeAt(k - 1);
    if (single) {
      g_gang_cands[0] = int16_t(k);
      SendAddedKong(k);
      return;
    }
  }
  // Concealed is tested before exposed because four equal tiles also pass the two-apart test.
  if (k + 3 < end && (g_offer_ops & kClaimConcealedKong) && code == CodeAt(k + 3)) return send("06.wav", kConcealed);
  if (k + 2 < end && (g_offer_ops & kClaimExposedKong) && code == CodeAt(k + 2)) return send("03.wav", kExposed);
}
