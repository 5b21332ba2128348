// The table window's connection controls: the socket Winsock1, the 50 ms master tick TimerBong
// and the 5 s keep-alive TimerKeepAlive, with their events wired to this layer's handlers.
#pragma once
#include "platform/socket.h"
#include "platform/timer.h"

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
