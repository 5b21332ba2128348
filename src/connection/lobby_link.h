// The link with the lobby window. The window is looked up afresh by g_lobby_title for every
// operation; no handle is kept.
#pragma once
#include <cstdint>
#include <string>

// Messages exchanged with the lobby window (wParam and lParam always 0).
constexpr uint32_t LOBBY_CONNECT = 22;          // lobby: connect again now; client: about to log in
constexpr uint32_t LOBBY_STATUS = 0x303;        // lobby: report the state (leave when idle)
constexpr uint32_t LOBBY_IDLE = 0x400;          // lobby: leave the table; client: at no game
constexpr uint32_t LOBBY_IN_GAME = 0x465;       // lobby: status question; client: a hand runs
constexpr uint32_t LOBBY_RECONNECTING = 0x466;  // client: connecting again
constexpr uint32_t LOBBY_HAND_STARTED = 0x467;  // client: a hand was dealt

// Brings the lobby window back (the first step of every fatal path). A blank title does
// nothing; a title that no window has ends the program.
void RestoreLobbyWindow();
// The same on a refused start: a title that no window has ends the program with the refusal's
// exit status and reason (platform::EndProgram), not as the normal end of a lobby gone away.
// False when it ended the program (the caller returns then).
bool RestoreLobbyOrEnd(int status, const std::string& reason);
// Sends the lobby window to the taskbar; the same rules as RestoreLobbyWindow.
void MinimizeLobbyWindow();
// Posts the message to the lobby window and returns at once; nothing when there is no window.
void PostLobbyMessage(uint32_t message);
// True when a window titled g_lobby_title exists.
bool FindLobbyWindow();

// The table window's procedure for the lobby's messages. The link carries only the lobby's
// records, so every message heard here is the lobby's own (a system notice numbered 22 never
// arrives). Returns 0.
int32_t TableWndProc(uint32_t message, uint32_t wParam, uint32_t lParam);
// Starts and stops hearing the lobby's messages: the last step of the table window's load and
// the first of its unload.
void InstallTableWndProc();
void RemoveTableWndProc();
