// Stand-ins until the lobby link is built: no lobby window is ever found and nothing is posted.
#include "connection/lobby_link.h"

void RestoreLobbyWindow() {}
void MinimizeLobbyWindow() {}
void PostLobbyMessage(uint32_t) {}
bool FindLobbyWindow() { return false; }
void InstallTableWndProc() {}
void RemoveTableWndProc() {}
