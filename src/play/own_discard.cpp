#include "play/own_discard.h"

#include "core/globals.h"
#include "core/tiles.h"
#include "media/res_pic.h"
#include "platform/controls.h"
#include "platform/picture.h"
#include "platform/services.h"
#include "play/discard_display.h"
#include "play/exchange_pick.h"
#include "play/hand_slots.h"
#include "table/main_form.h"
#include "table/tile_pool.h"
#include "wire/commands.h"
#include "wire/send_queue.h"

namespace {

// A hovered tile stands this many pixels above the row, at every scale; an exchange pick stands
// higher, so the hover leaves it alone.
constexpr double kRaise = 10;
constexpr int16_t kDiscardMarker = 0x4000;
constexpr int16_t kPass = 1;

platform::Image& Tile(int image) { return MainForm().MJ_Image[image]; }

bool OnDiscardTurn() { return (custom[0].concealedCount - 2) % 3 == 0; }

void StopTurnClock() {
  auto& w = MainForm();
  g_turn_clock_on = kFalse;
  g_secs_left = g_turn_secs;
  w.Time_Img.SetVisible(false);
  w.Number.SetVisible(false);
}

void GreyClaimButtons() {
  auto& w = MainForm();
  for (int i = 0; i <= 4; ++i) {
    w.Operation[i].SetEnabled(false);
    w.Operation[i].SetVisible(false);
    media::LoadResPic(g_op_pics[size_t(3 * i)], "GIF", w.Operation[i]);
  }
}

// A prompt still open is answered with a pass first, so the server hears the pass before the
// discard.
void PassFirst() {
  if (g_op_sent) return;
  MsgInfo pass;
  pass.cmd = CMD_CLAIM;
  pass.seat = custom[0].seat;
  pass.Value = {kPass, 0, 0, 0};
  SendCommand(pass);
  g_op_sent = kTrue;
}

void SendDiscard(int p, int code) {
  const auto& c = custom[0];
  MsgInfo d;
  d.cmd = CMD_DISCARD;
  d.seat = c.seat;
  // 0 when the tile is the one just drawn (the last slot of the run), else 1.
  d.Value = {0, int16_t(p == c.firstConcealed + c.concealedCount - 1 ? 0 : 1), 0,
             int16_t((code & 0xFFF) | kDiscardMarker)};
  SendCommand(d);
  g_can_discard = kFalse;
}

// The gap the discard left closes: the slots above it move down one, each picture to its new
// slot's place.
void CloseGap(int p) {
  auto& c = custom[0];
  const int last = c.firstConcealed + c.concealedCount - 2;
  for (int k = p; k <= last && k + 1 < kHandSlots; ++k) {
    c.tiles[size_t(k)] = c.tiles[size_t(k + 1)];
    const int image = c.tiles[size_t(k)].image;
    if (IsTileImage(image)) Tile(image).Move(c.handX + k * g_tile_w[0], c.handY);
  }
}

void Discard(int index) {
  auto& c = custom[0];
  g_action_state = 2;
  g_timeout_num = 0;
  g_can_discard = kFalse;
  StopTurnClock();
  PassFirst();
  GreyClaimButtons();
  const int p = OwnHandImagePos(index);
  const int code = c.tiles[size_t(p)].code;
  SetDiscardSize(0);
  ShowTileImage(index, SeatFace(0, code));
  SendDiscard(p, code);
  g_last_image = int16_t(index);
  g_own_discard_shown = 1;
  g_locked_tile = int16_t(code);
  g_discard_rel = 0;
  PlaceInCentre(index, 0);
  Tile(index).ZOrder(1);
  SetStandingSizes();
  CloseGap(p);
  SortAndDrawHand(0, c.concealedCount - 1);
  --c.concealedCount;
}

}  // namespace

void MJ_Image_MouseMove(int index) {
  if (!IsTileImage(index)) return;
  auto& pic = Tile(index);
  const auto& c = custom[0];
  const bool hover =
      pic.Top() >= c.handY - kRaise && !g_watch_flg && g_btn_down[2] && IsOwnHandImage(index) && g_won[0] == 0;
  if (!hover) {
    if (pic.MousePointer() != platform::kPointerDefault) pic.SetMousePointer(platform::kPointerDefault);
    return;
  }
  if (pic.MousePointer() != platform::kPointerHand) pic.SetMousePointer(platform::kPointerHand);
  if (pic.Top() != c.handY) return;  // raised already
  for (int k = c.firstConcealed; k < c.firstConcealed + c.concealedCount && k < kHandSlots; ++k) {
    const int image = c.tiles[size_t(k)].image;
    if (IsTileImage(image) && Tile(image).Top() == c.handY - kRaise) Tile(image).SetTop(c.handY);
  }
  pic.SetTop(c.handY - kRaise);
}

void MJ_Image_MouseDown(int index) {
  if (!g_seated_flg || g_action_state == 3 || !IsOwnHandImage(index) || !g_can_discard) return;
  if (g_exch_selecting) {
    PickExchangeTile(index);
    return;
  }
  // Off the discard turn a click changes nothing: the tile must not leave the hand while the
  // server still counts it there.
  if (!OnDiscardTurn()) return;
  Discard(index);
}

void MJ_Image_MouseUp(int) {
  const std::string cursor = platform::AppPath() + "/pic/maima1.cur";
  // Read at every click: a cursor is at most 256 x 256, and a file asking for more is none.
  const auto bytes = platform::ReadFileBytes(cursor, size_t(1) << 20);
  const platform::Picture icon = bytes ? platform::Picture::FromBytesWithin(*bytes, 256, 256) : platform::Picture();
  if (!icon.IsNull()) MainForm().form.SetMouseIcon(icon);
}

void InstallTileInput() {
  auto& pool = MainForm().MJ_Image;
  pool.OnMouseMove = [](int i, int, int, double, double) { MJ_Image_MouseMove(i); };
  pool.OnMouseDown = [](int i, int, int, double, double) { MJ_Image_MouseDown(i); };
  pool.OnMouseUp = [](int i, int, int, double, double) { MJ_Image_MouseUp(i); };
}
