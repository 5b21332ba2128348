// Socket events of the table window and the keep-alive.
#pragma once
#include <cstdint>
#include <string>

// Takes the waiting bytes into the receive ring (or, during a proxy handshake, to the proxy
// reader). Only as many bytes are taken as the ring has room for; the rest stays in the socket
// until the receive pump has made room (PullWaitingBytes), so nothing is ever dropped.
void Winsock1_DataArrival(int64_t bytesTotal);
// A new connection is up: nothing queued may leave before its login frame, and a partial frame
// the old connection left in the receive ring is dropped.
void Winsock1_Connect();
// The peer closed: close our side, and the master tick's connection watch looks at once
// (ConnectionLost); an error event likewise.
void Winsock1_Close();
void Winsock1_Error(int number, const std::string& description);
// Keep-alive: queues command 24 with the own seat bit.
void TimerKeepAlive_Timer();
// Called as the login (or reconnect) frame is sent on a new connection: a server speaks only
// after it, so what this connection brought before (the ring's bytes past its last whole frame,
// and any bytes still waiting in the socket) is no frame and would shift every frame after it.
// Dropped, with a log line. Whole frames waiting in the ring belong to the old connection and stay.
void DropBytesBeforeLogin();
// Moves bytes still waiting in the socket into the receive ring as far as it has room; used by
// the receive pump after it took a frame out.
void PullWaitingBytes();

// Public procedure of the table window that start-up's error path and the socket's error event
// call; it does nothing.
void ReportError(int number);
