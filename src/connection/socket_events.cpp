#include "connection/socket_events.h"

#include "connection/master_tick.h"
#include "connection/net_controls.h"
#include "connection/socks5.h"
#include "core/globals.h"
#include "platform/log.h"
#include "wire/commands.h"
#include "wire/rings.h"
#include "wire/send_queue.h"

namespace {
// Appends up to the ring's room; returns the count taken.
int64_t TakeIntoRing() { return AppendReceived(Net().Winsock1.GetData(RecvRoom())); }
}  // namespace

void Winsock1_DataArrival(int64_t /*bytesTotal*/) {
  if (!g_proxy_done) {
    ReadProxyBytes(Net().Winsock1.GetData());
    return;
  }
  // An arrival restarts the decode count only for a ring that held no whole frame: behind a
  // backlog the pump keeps its pace of one frame a pass, or a steady stream would never be read.
  const bool backlog = RecvFrameWaiting();
  if (TakeIntoRing() == 0 && Net().Winsock1.BytesReceived() > 0)
    platform::LogDebug("mj.connection", "receive ring full: bytes wait in the socket");
  g_bytes_arrived = kTrue;
  if (!backlog) g_recv_ticks = 0;
}

void PullWaitingBytes() {
  if (!NetControlsExist() || !g_proxy_done) return;
  if (Net().Winsock1.BytesReceived() <= 0) return;
  if (TakeIntoRing() > 0) g_bytes_arrived = kTrue;
}

void Winsock1_Connect() {
  g_login_sent = kFalse;
  // The start of a frame the old connection never finished would glue itself to the new
  // stream's first frame.
  DropPartialRecvFrame();
}

void DropBytesBeforeLogin() {
  const int32_t inRing = RecvRingUsed() % kFrameSize;
  g_recv_write = (g_recv_write - inRing + kRingSize) % kRingSize;
  const size_t inSocket = Net().Winsock1.GetData().size();
  if (inRing + inSocket > 0)
    platform::LogWarning("mj.connection",
                         std::to_string(inRing + int32_t(inSocket)) + " bytes received before the login frame dropped");
}

void Winsock1_Close() {
  g_login_sent = kFalse;
  if (!g_proxy_done) {
    // Closed before the failure's message shows: a lobby order carried out while it is open
    // makes a new connection, which nothing here may touch once it is closed.
    Net().Winsock1.Close();
    ProxyConnectionClosed();
    return;
  }
  // Frames the server sent before it closed still count: take them first.
  PullWaitingBytes();
  if (Net().Winsock1.BytesReceived() > 0)
    platform::LogWarning("mj.connection", "connection closed with a full receive ring: bytes lost");
  Net().Winsock1.Close();
  ConnectionLost();
}

void Winsock1_Error(int number, const std::string& description) {
  platform::LogDebug("mj.connection", "socket error " + std::to_string(number) + ": " + description);
  ReportError(number);
  ConnectionLost();
}

void ReportError(int /*number*/) {}

// Nothing is queued while the socket is down: a keep-alive every 5 s through a long outage would
// fill the send ring, and the player's own frames after it would be refused.
void TimerKeepAlive_Timer() {
  if (Net().Winsock1.State() != platform::TcpSocket::kConnected) return;
  MsgInfo info;
  info.cmd = CMD_KEEP_ALIVE;
  info.seat = custom[0].seat;
  SendCommand(info);
}
