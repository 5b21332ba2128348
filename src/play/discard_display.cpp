/*
 * Shows each discard the server announces, in two stages. ShowDiscard puts the tile in the table
 * centre and plays the discarder's voice. On the next delivery, LayLastDiscard moves it to the
 * discarder's row position and advances that position. BlinkStep then flashes it while
 * g_discard_blink counts down. g_last_image, g_last_tile and g_discard_rel carry the discard from
 * one stage to the next. The right seat's column is re-stacked after each lay.
 */
#include "play/discard_display.h"

#include <cstdlib>

#include "core/globals.h"
#include "core/tiles.h"
#include "media/sound.h"
#include "platform/log.h"
#include "play/hand_slots.h"
#include "table/main_form.h"
#include "table/tile_pool.h"

namespace {

platform::Image& Tile(int image) { return MainForm().MJ_Image[image]; }

// The left and the opposite seat's discards lie over what is around them, the own and the right
// seat's under it.
void LayerDiscard(int r, int image) { Tile(image).ZOrder(r == 1 || r == 2 ? 0 : 1); }

// The tile is called in the discarder's voice; players on voice set "00" hear the characters
// and dots digits the other way round (the local player's set decides for every seat).
void CallDiscard(int r, int code) {
  if (!g_sound_flg) return;
  // The voice file is the suit digit followed by the rank: suit 2, rank 5 gives "25.wav".
  int digit = TileSuit(code);
  if (Detail[0].voiceSet == "00") {
    if (digit == 4) digit = 8;
    else if (digit == 8) digit = 4;
  }
  PlayWave(VoiceFile(Detail[size_t(r)], std::to_string(digit) + std::to_string(TileRank(code)) + ".wav"), 0);
}

// Slots above p move down one, each picture to its new slot's place in the own row.
void CloseOwnGap(int p) {
  auto& c = custom[0];
  // Counts one fewer slot than the run holds, because the caller decrements concealedCount only
  // after this shift.
  const int last = c.firstConcealed + c.concealedCount - 2;
  for (int k = p; k <= last && k + 1 < kHandSlots; ++k) {
    c.tiles[size_t(k)] = c.tiles[size_t(k + 1)];
    const int image = c.tiles[size_t(k)].image;
    if (IsTileImage(image)) Tile(image).Move(c.handX + k * g_tile_w[0], c.handY, g_tile_w[0], g_tile_h[0]);
  }
}

int FirstOwnSlotWith(int code) {
  const auto& c = custom[0];
  for (int k = c.firstConcealed; k < c.firstConcealed + c.concealedCount && k < kHandSlots; ++k)
    if ((c.tiles[size_t(k)].code & 0xFF) == (code & 0xFF)) return k;
  return -1;
}

void ShowOtherDiscard(int r, int code, int last) {
  auto& c = custom[size_t(r)];
  SetDiscardSize(r);
  // The last face-down slot's picture becomes the discard. The slot itself is not cleared; only
  // the count shrinks.
  g_last_image = c.tiles[size_t(last)].image;
  ShowTileImage(g_last_image, SeatFace(r, code));
  if (IsTileImage(g_last_image)) {
    PlaceInCentre(g_last_image, r);
    LayerDiscard(r, g_last_image);
  }
  --c.concealedCount;
}

// The click showed g_locked_tile; the server discarded another tile: the slot that holds the
// server's tile takes the shown one back, and the centre shows the server's tile.
void CorrectOwnDiscard(int code) {
  // For example, the click showed 0x15 but the server says 0x17: the slot holding 0x17 gets 0x15
  // back, and the centre shows 0x17.
  if ((g_locked_tile & 0xFF) == (code & 0xFF)) return;
  const int p = FirstOwnSlotWith(code);
  if (p < 0) return;
  auto& slot = custom[0].tiles[size_t(p)];
  slot.code = int16_t(g_locked_tile & 0xFF);
  ShowTileImage(slot.image, LargeFace(slot.code));
  g_locked_tile = int16_t(code & 0xFF);
  ShowTileImage(g_last_image, SeatFace(0, code));
}

void RemoveOwnDiscard(int code) {
  auto& c = custom[0];
  const int p = FirstOwnSlotWith(code);
  if (p < 0) return;
  g_last_image = c.tiles[size_t(p)].image;
  // The discard size is set before centring, because PlaceInCentre reads g_tile_w[0]. Standing
  // sizes come back before CloseOwnGap, which moves the pictures by g_tile_w[0].
  SetDiscardSize(0);
  ShowTileImage(g_last_image, SeatFace(0, code));
  if (IsTileImage(g_last_image)) {
    PlaceInCentre(g_last_image, 0);
    Tile(g_last_image).ZOrder(1);
  }
  SetStandingSizes();
  CloseOwnGap(p);
  // The hand is drawn with one fewer tile before the count drops.
  SortAndDrawHand(0, c.concealedCount - 1);
  --c.concealedCount;
}

}  // namespace

void AdvanceDiscardPlace(int r, int w, int h) {
  auto& c = custom[size_t(r)];
  const double X = g_scale_x, Y = g_scale_y;
  // The side seats step by the height minus an overlap. The zero guard below avoids a division by
  // zero on a tiny scale.
  const int column = ScaleRound(h - 17 * Y);  // the step of the side columns
  switch (r) {
    case 0:
      c.discardX = int16_t(c.discardX + w);
      // For example, w = 36 and rowX = 100: after the eighth tile x is 388, (388 - 100) / 36 = 8,
      // so the row restarts 18 scaled pixels less than a height further up.
      if ((c.discardX - c.discardRowX) / w == 8) {
        c.discardX = c.discardRowX;
        c.discardY = ScaleRound(c.discardY - h + 18 * Y);
      }
      break;
    case 1:
      c.discardY = ScaleRound(c.discardY + h - 17 * Y);
      // Each side tile shifts 5 pixels left. A new column moves over by 40 plus the width.
      c.discardX = int16_t(c.discardX - 5);
      if (column != 0 && (c.discardY - c.discardRowY) / column == 8) {
        c.discardY = c.discardRowY;
        c.discardX = ScaleRound(c.discardX + 40 + w - 5 * X);
      }
      break;
    case 2:
      c.discardX = int16_t(c.discardX - w);
      if ((c.discardRowX - c.discardX) / w == 8) {
        c.discardX = c.discardRowX;
        c.discardY = ScaleRound(c.discardY + h - 14 * Y);
      }
      break;
    default:
      c.discardY = ScaleRound(c.discardY - h + 17 * Y);
      c.discardX = int16_t(c.discardX - 5);
      if (column != 0 && (c.discardRowY - c.discardY) / column == 8) {
        c.discardY = c.discardRowY;
        c.discardX = ScaleRound(c.discardX + 40 - w + 5 * X);
      }
      break;
  }
}

void RestackRightDiscards(int image) {
  if (g_right_discard_num >= kRightDiscardMax) {
    platform::LogWarning("mj.play", "right-hand discard list full; no re-stacking");
    return;
  }
  g_right_discards[size_t(g_right_discard_num++)] = int16_t(image);
  const int n = g_right_discard_num;
  // For example, n = 19 gives rowStart 16. The previous row, 15 down to 8, is brought forward
  // first, then 18 down to 16. Bringing forward in descending order leaves the earliest in front.
  const int rowStart = (n - 1) / 8 * 8;
  auto front = [](int from, int to) {
    for (int i = from; i >= to; --i)
      if (IsTileImage(g_right_discards[size_t(i)])) Tile(g_right_discards[size_t(i)]).ZOrder(0);
  };
  if (n > 16) front(rowStart - 1, rowStart - 8);
  front(n - 1, rowStart);
}

void SetDiscardSize(int r) {
  const double sizes[4][2] = {{36, 50}, {48, 35}, {30, 36}, {48, 35}};
  // r is not checked here; LayLastDiscard passes r & 3.
  g_tile_w[size_t(r)] = ScaleRound(sizes[r][0] * g_scale_x);
  g_tile_h[size_t(r)] = ScaleRound(sizes[r][1] * g_scale_y);
}

void PlaceInCentre(int image, int r) {
  auto& w = MainForm();
  auto& pic = Tile(image);
  pic.Move((w.Pic1.Width() - pic.Width()) / 2, (w.Pic1.Height() - pic.Height()) / 2, g_tile_w[size_t(r)],
           g_tile_h[size_t(r)]);
}

void ShowDiscard(uint8_t seat, int16_t code) {
  // Set first: the chi offer and SendChi read it as the discard.
  g_last_tile = code;
  const int r = RelativeSeat(seat);
  CallDiscard(r, code);
  if (r != 0) {
    // A seat with no face-down tile left has nothing to discard from: the call is all that shows.
    const auto& c = custom[size_t(r)];
    const int last = c.firstConcealed + c.concealedCount - 1;
    if (c.concealedCount <= 0 || last < 0 || last >= kHandSlots) {
      platform::LogWarning("mj.play", "discard of seat " + std::to_string(r) + " with no concealed tile");
      return;
    }
    // Recorded for LayLastDiscard, which lays the tile into this seat's row.
    g_discard_rel = uint8_t(r);
    ShowOtherDiscard(r, code, last);
    return;
  }
  g_discard_rel = 0;
  if (g_own_discard_shown) {
    CorrectOwnDiscard(code);
    // The shown-discard flag is cleared so that the next own discard is removed from the hand
    // again.
    g_own_discard_shown = 0;
  } else {
    RemoveOwnDiscard(code);
  }
}

void LayLastDiscard() {
  if (g_hu_taken || g_last_image == -1) return;
  if (!IsTileImage(g_last_image)) return;
  const int r = g_discard_rel & 3;
  auto& c = custom[size_t(r)];
  SetDiscardSize(r);
  const int w = g_tile_w[size_t(r)], h = g_tile_h[size_t(r)];
  Tile(g_last_image).Move(c.discardX, c.discardY, w, h);
  LayerDiscard(r, g_last_image);
  // The laid position is kept before the place advances to the next tile.
  g_laid_discard_x = c.discardX;
  g_laid_discard_y = c.discardY;
  AdvanceDiscardPlace(r, w, h);
  if (r == 3) RestackRightDiscards(g_last_image);
  // Three BlinkStep calls hide, show and hide the tile. After that, the else branch makes it
  // visible for good.
  g_discard_blink = 3;
}

void BlinkStep() {
  if (g_discard_blink > 0) {
    --g_discard_blink;
    if (g_last_image >= 0 && IsTileImage(g_last_image)) Tile(g_last_image).SetVisible(!Tile(g_last_image).Visible());
    // An earlier discard whose blink was cut short is made visible, so it cannot stay hidden.
    if (g_blink_image >= 0 && g_blink_image != g_last_image && IsTileImage(g_blink_image))
      Tile(g_blink_image).SetVisible(true);
    g_blink_image = g_last_image;
  } else if (g_last_image >= 0 && IsTileImage(g_last_image)) {
    Tile(g_last_image).SetVisible(true);
  }
}
