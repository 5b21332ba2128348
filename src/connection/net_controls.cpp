/*
 * Keeps the table's socket and timers in one object made on first use. InitNetControls builds them
 * fresh, sets their intervals, wires their events and registers DestroyNetControls as a reset
 * step.
 */
#include "connection/net_controls.h"

#include <memory>

#include "connection/master_tick.h"
#include "connection/socket_events.h"
#include "platform/program_reset.h"

namespace {
std::unique_ptr<NetControls> net;
}

NetControls& Net() {
  if (!net) InitNetControls();
  return *net;
}
bool NetControlsExist() { return net != nullptr; }

void InitNetControls() {
  net.reset();
  net = std::make_unique<NetControls>();
  platform::AddResetStep("net controls", DestroyNetControls);
  auto& n = *net;
  n.TimerBong.SetInterval(50);
  n.TimerBong.OnTimer = [] { TimerBong_Timer(); };
  n.TimerKeepAlive.SetInterval(5000);
  n.TimerKeepAlive.OnTimer = [] { TimerKeepAlive_Timer(); };
  n.Winsock1.SetReadLimit(kSocketReadLimit);
  n.Winsock1.OnDataArrival = [](int64_t total) { Winsock1_DataArrival(total); };
  n.Winsock1.OnConnect = [] { Winsock1_Connect(); };
  n.Winsock1.OnClose = [] { Winsock1_Close(); };
  n.Winsock1.OnError = [](int number, const std::string& d) { Winsock1_Error(number, d); };
}

void DestroyNetControls() {
  net.reset();
  // A pass cut off when the controls went would leave in_pass set, so StartMasterTick would never
  // switch the new timer on.
  ResetMasterTick();
}
