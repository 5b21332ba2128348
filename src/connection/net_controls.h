// The table window's connection controls: the socket Winsock1, the 50 ms master tick TimerBong
// and the 5 s keep-alive TimerKeepAlive, with their events wired to this layer's handlers.
#pragma once
#include <cstdint>

#include "core/state_connection.h"
#include "platform/socket.h"
#include "platform/timer.h"

// Received bytes Winsock1 keeps unread beside the receive ring. A server that sends faster than
// the pump takes frames is slowed down by TCP rather than stored: the bytes past this wait in the
// system's buffers and come in as the ring makes room.
constexpr int64_t kSocketReadLimit = 4 * int64_t(kRingSize);

struct NetControls {
  platform::TcpSocket Winsock1;
  platform::Timer TimerBong;
  platform::Timer TimerKeepAlive;
};

// The controls of the table window, created (as InitNetControls makes them) on first use.
NetControls& Net();
bool NetControlsExist();
// Creates the controls afresh (closed socket, both timers off) and wires their events.
void InitNetControls();
void DestroyNetControls();
