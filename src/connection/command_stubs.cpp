// Stand-ins for the command handlers not built yet. The only work they do now is the
// keep-alive's on/off rule for their command, so that an idle table keeps its connection.
#include "connection/command_handlers.h"
#include "connection/net_controls.h"

namespace {
void KeepAlive(bool on) {
  if (NetControlsExist()) Net().TimerKeepAlive.SetEnabled(on);
}
}  // namespace

void MsgDecode_SeatResult(MsgInfo&) {}
void MsgDecode_HandEnd(MsgInfo&) { KeepAlive(false); }
void MsgDecode_HuResult(MsgInfo&) {}
