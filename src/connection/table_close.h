// Leaving and closing the table, each at its own depth.
#pragma once

// The master tick's flags and counters of a table back to idle (both leave paths run it).
void ClearTickState();
// Tells the server that the local player leaves (the leave frame straight to the socket, when
// connected), stops the table's timers and clears the table-bound flags. The connection stays
// open. Waits 0.4 s (0.8 s after an accepted reconnect) letting events run, so that the frame
// leaves before anything can close the socket.
void LeaveTable();
// The server closed the table for this client: the other three seats emptied, the connection
// closed, the results shown, and the notice frmOtherExit (its Label1 set by the caller) shown.
// Blocks for 2 s.
void ShowTableClosed();
// Back to the state without a table: connection closed, every seat and panel emptied, dialogs
// unloaded, props closed, the hand archive and "tmp" deleted, the table window minimised.
void ResetTable();
// What the table forgets of a seat's profile when the seat is emptied; account, voice and player
// id stay.
struct PlayerDetail;
void ForgetProfile(PlayerDetail& d);
