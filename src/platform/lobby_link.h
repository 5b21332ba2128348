// The client's side of the lobby window link. The lobby is another program; in place of its
// window it listens on a local socket named by LobbyWindowName(title), and finding the window is
// connecting there. A connection, once made, is kept and reused by later lookups of the same
// title while the lobby keeps it open; the lobby's records arrive on it and go to the message
// handler. When the lobby closes the connection the window is gone; the next lookup connects
// afresh, so a lobby started again under the same title is found again.
// Everything runs on the UI thread; records are delivered from the event loop.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/lobby_record.h"

namespace platform {

// True when a lobby window with this title exists (connects when no live connection is held).
bool FindLobbyWindow(const std::string& title);

// Sends one record to the lobby window and returns once its bytes are written. False when no
// such window exists or the bytes could not be written.
bool SendLobbyMessage(const std::string& title, uint32_t message, uint32_t wParam, uint32_t lParam);

// Posts one record to the lobby window and returns at once; bytes the socket cannot take yet go
// out from the event loop. False when no such window exists.
bool PostLobbyRecord(const std::string& title, uint32_t message, uint32_t wParam, uint32_t lParam);

// Receives every whole record the lobby sends on any held connection, in order per connection,
// from the event loop. The handler may let events run (a wait, a message box): records that
// arrive meanwhile are handed to a nested call, as a window procedure hears the messages sent
// to it while it shows a message box.
using LobbyMessageHandler = std::function<void(uint32_t message, uint32_t wParam, uint32_t lParam)>;
void SetLobbyMessageHandler(LobbyMessageHandler handler);

// Drops every held connection (records not yet delivered are lost); the handler stays.
void CloseLobbyLink();

}  // namespace platform
