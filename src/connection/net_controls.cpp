#include "connection/net_controls.h"

#include <memory>

#include "connection/master_tick.h"
#include "connection/socket_events.h"

namespace {
std::unique_ptr<NetControls> g_net;
}

NetControls& Net() { return *g_net; }
bool NetControlsExist() { return g_net != nullptr; }

void InitNetControls() {
  g_net.reset();
  g_net = std::make_unique<NetControls>();
  auto& n = *g_net;
  n.TimerBong.SetInterval(50);
  n.TimerBong.OnTimer = [] { TimerBong_Timer(); };
  n.TimerKeepAlive.SetInterval(5000);
  n.TimerKeepAlive.OnTimer = [] { TimerKeepAlive_Timer(); };
  n.Winsock1.OnDataArrival = [](int64_t total) { Winsock1_DataArrival(total); };
  n.Winsock1.OnConnect = [] { Winsock1_Connect(); };
  n.Winsock1.OnClose = [] { Winsock1_Close(); };
  n.Winsock1.OnError = [](int number, const std::string& d) { Winsock1_Error(number, d); };
}

void DestroyNetControls() { g_net.reset(); }
