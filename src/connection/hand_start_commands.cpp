// The commands that open a hand: the start countdown (13), the hand start (4) and the banker and
// dice of a hand already running (41). What they show is the table set-up's (table/hand_start.h).
#include <array>
#include <cstdint>

#include "connection/command_handlers.h"
#include "core/globals.h"
#include "core/seat_bits.h"
#include "frame/dialog_windows.h"
#include "table/hand_start.h"
#include "table/report_fee.h"
#include "wire/frame_reader.h"
#include "wire/send_queue.h"

namespace {

// Props frames parked between hands go out now, as the own seat's, each once.
void SendParkedPropsFrames() {
  struct Hold {
    std::array<uint8_t, kFrameSize>& buf;
    int16_t flag;
  } holds[2] = {{g_prop_hold_buf1, g_prop_hold1}, {g_prop_hold_buf2, g_prop_hold2}};
  for (auto& h : holds) {
    if (h.buf[3] == 0 || h.flag != 0) continue;
    h.buf[6] = custom[0].seat;
    Frame f = h.buf;
    SendRawMsg(f);
    h.buf[3] = 0;
  }
}

struct ReportData {
  bool valid;
  std::array<uint8_t, 4> seats, rights;
  double fee;
};

// Whether the own seat may report, from the last of the four pairs that names it.
void OpenReports(const ReportData& r) {
  g_report_fee = r.fee;
  for (size_t k = 0; k < 4; ++k)
    if (r.seats[k] == custom[0].seat) g_can_report = r.rights[k] == 1 ? kTrue : kFalse;
  g_report_open = kTrue;
  g_reported = kFalse;
  g_reporter = -1;
  ClearReportFees();
}

}  // namespace

// CMD_START_COUNTDOWN (13): Value(0) 2 starts the countdown; any other value does nothing.
void MsgDecode_StartCountdown(MsgInfo& info) {
  if (info.Value[0] == 2) StartCountdown();
}

// CMD_HAND_START (4).
// 6 banker's seat bit (0: no banker); 8-11 Value(0), Value(1) the two dice (1-6 expected);
// 16-19 room base, 32-bit big-endian two's complement; 20 dice doubling (0 none);
// 239-246 four pairs (seat bit, report right 1); 247-254 report fee, 64-bit little-endian
// unsigned; 255 1 = bytes 239-254 valid.
void MsgDecode_HandStart(MsgInfo& info) {
  FrameReader f(msg);
  const uint8_t bankerBit = info.seat == 0 ? 0 : IndexToBit(uint8_t(FrameReader::SeatIndexOf(info.seat, 6)));
  const int32_t roomBase = int32_t(f.u32be(16));
  const uint8_t diceMult = f.u8(20);
  ReportData report{};
  report.valid = f.u8(255) == 1;
  for (size_t k = 0; k < 4; ++k) {
    report.seats[k] = f.u8(239 + 2 * k);
    report.rights[k] = f.u8(240 + 2 * k);
  }
  report.fee = double(uint64_t(f.i64le(247)));

  SendParkedPropsFrames();
  g_autoplay_flg = kFalse;
  g_timeout_num = 0;
  g_prop_hold1 = kFalse;
  // A score announcement that came too late for the last hand is not this hand's.
  g_prop_score_ready = kFalse;
  g_hold_quit = kFalse;
  g_hand_begun_flg = 1;
  // A seat change the last hand announced and that did not come is over: left set, the next
  // seat-change notice would drop every seat at the ready though no new seating follows.
  g_reseat_flg = kFalse;
  g_seat_change_flg = kFalse;
  g_props_hand_flg = kTrue;
  g_table_started = kTrue;
  g_table_closed = kFalse;
  g_room_base = roomBase;
  if (frmExitLoaded() && frmExit().form.Visible()) UnloadFrmExit();
  g_reconnect_tries = g_reconnect_secs = 0;

  StartHand(bankerBit, info.Value, diceMult);
  if (report.valid) OpenReports(report);
}

// CMD_BANKER_DICE (41).
// 6 banker's seat bit (0: none); 8-15 Value(0), Value(1) the dice, Value(2) the deal stage, Value(3) the
// tile raised over the wall tail after the snapshot.
void MsgDecode_BankerDice(MsgInfo& info) {
  const uint8_t seat = uint8_t(info.seat & 15);
  const uint8_t bankerBit = seat == 0 ? 0 : IndexToBit(uint8_t(FrameReader::SeatIndexOf(seat, 6)));
  ShowBankerDice(bankerBit, info.Value[0], info.Value[1], info.Value[2], info.Value[3]);
  // A returning player's seats are known now; a spectator's are once the watched table is
  // seated, which lays the walls then.
  LayRestoredWalls();
}
