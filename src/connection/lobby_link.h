// The link with the lobby window.
#pragma once
#include <cstdint>

// Messages to the lobby window.
constexpr uint32_t LOBBY_CONNECT = 22;
constexpr uint32_t LOBBY_STATUS = 0x303;
constexpr uint32_t LOBBY_IDLE = 0x400;
constexpr uint32_t LOBBY_IN_GAME = 0x465;
constexpr uint32_t LOBBY_RECONNECTING = 0x466;
constexpr uint32_t LOBBY_HAND_STARTED = 0x467;

// Brings the lobby window back (the first step of every fatal path).
void RestoreLobbyWindow();
void MinimizeLobbyWindow();
void PostLobbyMessage(uint32_t message);
// True when a window titled g_lobby_title exists.
bool FindLobbyWindow();
// Starts and stops hearing the lobby's messages (the table window's procedure).
void InstallTableWndProc();
void RemoveTableWndProc();
