// The small commands of the waiting table: a player is ready, a chat line (shown by the frame
// intake already), and the server's answer to a cheating report.
#include <string>

#include "connection/command_handlers.h"
#include "connection/seat_panels.h"
#include "core/globals.h"
#include "core/tiles.h"
#include "media/small_routines.h"
#include "table/main_form.h"
#include "table/report_fee.h"
#include "wire/frame_writer.h"

namespace {
constexpr uint8_t kReportRecorded = 1;
constexpr uint8_t kReportFeeNow = 11;
}  // namespace

// CMD_PLAYER_READY (23).
// 15 (Value(3)) 1: the named player is ready, other values only run the readiness check;
// 16-31 the player's name, one character per byte (built as the seat names are, so that names
// of the same bytes compare equal).
void MsgDecode_PlayerReady(MsgInfo& info) {
  FrameReader f(msg);
  const std::string name = f.gbk1(16, 16);
  const bool ready = info.Value[3] == 1;

  auto& w = MainForm();
  if (ready)
    for (int i = 0; i < 4; ++i)
      if (custom[size_t(i)].name == name && !w.Nid[i].Caption().empty()) {
        w.OK[i].SetVisible(true);
        w.OK[i].ZOrder(0);
      }
  PrepareTableWhenOthersReady();
}

// CMD_CHAT (19): the frame intake has shown the line; nothing is left to do here.
void MsgDecode_Chat(MsgInfo&) {}

// CMD_REPORT_CHEAT (66).
// 6 seat bit of the reporter, low four bits (0 or several bits are read by the relative-seat
// rule like any other); 11 (Value(1)) 1 the report is recorded, 11 the fee is taken now; 16-255
// notice text, double-byte rule, ending at byte 255 without a zero.
void MsgDecode_ReportCheat(MsgInfo& info) {
  FrameReader f(msg);
  const uint8_t seatBit = uint8_t(info.seat & 15);
  const uint8_t subCode = uint8_t(info.Value[1]);
  const std::string text = f.gbk(16, 240);

  const int r = RelativeSeat(seatBit);
  auto& w = MainForm();
  g_report_text = text;
  if (r == 0) {
    w.Sysmsg[1].Clear();
    w.Sysmsg[1].AddItem(g_report_text);
  }
  if (subCode == kReportRecorded) {
    g_reported = kTrue;
    g_reporter = int16_t(r);
  } else if (subCode == kReportFeeNow) {
    // Once per hand and seat: the settlement of the same report finds it taken.
    if (TakeReportFee(r))
      w.Cash[r].SetCaption(DecimalText(Detail[size_t(r)].ucoin) + (g_coin_unit_flg ? "金币" : "金条"));
  }
}
