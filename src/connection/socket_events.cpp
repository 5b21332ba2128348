#include "connection/socket_events.h"

#include "connection/commands.h"
#include "connection/net_controls.h"
#include "connection/send_queue.h"
#include "connection/socks5.h"
#include "core/globals.h"
#include "platform/log.h"

namespace {
// Room left in the receive ring; one byte always stays free so that equal positions mean empty.
int32_t RecvRoom() { return kRingSize - 1 - RecvRingUsed(); }

// Appends up to the ring's room; returns the count taken.
int64_t TakeIntoRing() {
  auto& sock = Net().Winsock1;
  auto bytes = sock.GetData(RecvRoom());
  for (uint8_t b : bytes) {
    g_recv_ring[size_t(g_recv_write)] = b;
    g_recv_write = (g_recv_write + 1) % kRingSize;
  }
  return int64_t(bytes.size());
}
}  // namespace

void Winsock1_DataArrival(int64_t /*bytesTotal*/) {
  if (!g_proxy_done) {
    ReadProxyBytes(Net().Winsock1.GetData());
    return;
  }
  if (TakeIntoRing() == 0 && Net().Winsock1.BytesReceived() > 0)
    platform::LogDebug("mj.connection", "receive ring full: bytes wait in the socket");
  g_bytes_arrived = kTrue;
  g_recv_ticks = 0;
}

void PullWaitingBytes() {
  if (!NetControlsExist() || !g_proxy_done) return;
  if (Net().Winsock1.BytesReceived() <= 0) return;
  if (TakeIntoRing() > 0) g_bytes_arrived = kTrue;
}

void Winsock1_Connect() { g_login_sent = kFalse; }

void Winsock1_Close() {
  g_login_sent = kFalse;
  // Frames the server sent before it closed still count: take them first.
  PullWaitingBytes();
  if (Net().Winsock1.BytesReceived() > 0)
    platform::LogWarning("mj.connection", "connection closed with a full receive ring: bytes lost");
  Net().Winsock1.Close();
}

void Winsock1_Error(int number, const std::string& description) {
  platform::LogDebug("mj.connection", "socket error " + std::to_string(number) + ": " + description);
  ReportError(number);
}

void ReportError(int /*number*/) {}

void TimerKeepAlive_Timer() {
  MsgInfo info;
  info.cmd = CMD_KEEP_ALIVE;
  info.seat = custom[0].seat;
  SendCommand(info);
}
