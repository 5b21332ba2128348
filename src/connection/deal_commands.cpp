// The commands of tiles in and out of hands: the deal (1), a draw (5) and a discard (2). What
// they show is hand play's (play/receive_tiles.h, play/discard_display.h), or the spectator
// table's in spectator mode.
#include <array>
#include <cmath>
#include <cstdint>

#include "connection/action_prompt.h"
#include "connection/command_handlers.h"
#include "core/globals.h"
#include "core/seat_bits.h"
#include "core/tiles.h"
#include "media/res_pic.h"
#include "media/sound.h"
#include "play/discard_display.h"
#include "play/receive_tiles.h"
#include "rewards/rewards_services.h"
#include "table/main_form.h"
#include "watch/watch_services.h"
#include "wire/frame_reader.h"

namespace {

// The own tiles of a deal frame: three passes of four.
constexpr int kMaxPasses = 3;

void PlayEffect(int entry) {
  if (!g_sound_flg) return;
  PlayWave(g_sound_files[size_t(entry)], 0);
  SetWaveVolume(3000);
}

void Deliver(uint8_t seat, int count, const std::array<int16_t, 4>& codes) {
  if (g_watch_flg) ShowWatchedDraw(seat, count, codes);
  else ReceiveTiles(seat, count, codes);
}

}  // namespace

void ClearActionPrompt() {
  auto& w = MainForm();
  g_can_discard = kFalse;
  g_turn_clock_on = kFalse;
  g_secs_left = g_turn_secs;
  w.Time_Img.SetVisible(false);
  w.Number.SetVisible(false);
  for (int i = 0; i <= 4; ++i) {
    w.Operation[i].SetEnabled(false);
    w.Operation[i].SetVisible(false);
    media::LoadResPic(g_op_pics[size_t(3 * i)], "GIF", w.Operation[i]);
  }
}

// CMD_DEAL (1).
// 8-15 Value(1) tiles every seat gets in this frame, in passes of four (12 in a full deal);
// 16-39 the own tiles, twelve (rank, suit bit) byte pairs in dealing order: code = suit x 16 +
// rank; codes 4p-4p+3 are pass p. A frame asking for more passes than its codes cover deals the
// three it has.
void MsgDecode_Deal(MsgInfo& info) {
  FrameReader f(msg);
  // Passes: Value(1) / 4 - 1 rounded half to even, plus 1 (4, 8, 12 give 1, 2, 3); a spectator
  // takes whole passes of four. Never more than the frame's codes cover.
  const int passes = g_watch_flg ? std::clamp(info.Value[1] / 4, 0, kMaxPasses)
                                 : std::clamp(int(std::nearbyint(info.Value[1] / 4.0 - 1)) + 1, 0, kMaxPasses);
  std::array<int16_t, 12> own{};
  for (int i = 0; i < 4 * passes; ++i) {
    const size_t off = 16 + 2 * size_t(i);
    own[size_t(i)] = FrameReader::Tile(long(f.u8(off + 1)) * 16 + f.u8(off), off);
  }

  if (custom[0].concealedCount == 0 && g_prop_state > 0) ResetPropShow();
  g_hu_taken = kFalse;
  const int ownIndex = BitToIndex(custom[0].seat);
  for (int p = 0; p < passes; ++p) {
    const std::array<int16_t, 4> codes = {own[size_t(4 * p)], own[size_t(4 * p + 1)], own[size_t(4 * p + 2)],
                                          own[size_t(4 * p + 3)]};
    // The own seat first, then the seats after it in seat order: right, opposite, left.
    for (int k = 0; k < 4; ++k) {
      PlayEffect(3);
      Deliver(IndexToBit(uint8_t((ownIndex + k) % 4)), 4, codes);
    }
  }
}

// CMD_DRAW (5).
// 6 the drawing seat's bit; 14-15 Value(3) the drawn tile's code (read for the own seat only).
void MsgDecode_Draw(MsgInfo& info) {
  const uint8_t seat = IndexToBit(uint8_t(FrameReader::SeatIndexOf(info.seat, 6)));
  std::array<int16_t, 4> codes = {0, 0, 0, 0};
  if (seat == custom[0].seat) codes[3] = FrameReader::Tile(info.Value[3], 15);

  ClearActionPrompt();
  Deliver(seat, 1, codes);
  // The exchange highlights go with the first draw after the exchange, whoever draws.
  auto& c = custom[0];
  for (int k = c.firstConcealed; k < c.firstConcealed + c.concealedCount && k < kHandSlots; ++k)
    if (k >= 0) c.tiles[size_t(k)].mark = 0;
}

// CMD_DISCARD (2).
// 6 the discarder's seat bit; 14-15 Value(3) the discarded tile's code.
void MsgDecode_Discard(MsgInfo& info) {
  const uint8_t seat = IndexToBit(uint8_t(FrameReader::SeatIndexOf(info.seat & 15, 6)));
  const int16_t code = FrameReader::Tile(info.Value[3], 15);

  auto& w = MainForm();
  if (!w.cmdImpeach.Visible() && g_report_open) {
    w.cmdImpeach.SetVisible(true);
    w.cmdImpeach.SetEnabled(true);
  }
  ClearActionPrompt();
  PlayEffect(2);
  if (g_watch_flg) ShowWatchedDiscard(seat, code, g_last_image);
  else ShowDiscard(seat, code);
}
