#include "connection/lobby_link.h"

#include <string>

#include "core/globals.h"
#include "platform/lobby_link.h"
#include "platform/services.h"

namespace {
bool BlankTitle() { return g_lobby_title.find_first_not_of(' ') == std::string::npos; }

// Restore or minimise: the system command, sent and handled before this returns. A lobby
// window that is gone (or cannot take the message) ends the program, with this status; false then.
bool SystemCommand(uint32_t command, int status = platform::kExitNormal, const std::string& reason = "") {
  if (BlankTitle()) return true;
  if (platform::SendLobbyMessage(g_lobby_title, platform::kWmSysCommand, command, 0)) return true;
  platform::EndProgram(status, reason);
  return false;
}
}  // namespace

void RestoreLobbyWindow() { SystemCommand(platform::kScRestore); }
bool RestoreLobbyOrEnd(int status, const std::string& reason) {
  return SystemCommand(platform::kScRestore, status, reason);
}
void MinimizeLobbyWindow() { SystemCommand(platform::kScMinimize); }

void PostLobbyMessage(uint32_t message) { platform::PostLobbyRecord(g_lobby_title, message, 0, 0); }

bool FindLobbyWindow() { return platform::FindLobbyWindow(g_lobby_title); }

void InstallTableWndProc() {
  platform::SetLobbyMessageHandler([](uint32_t m, uint32_t w, uint32_t l) { TableWndProc(m, w, l); });
}

void RemoveTableWndProc() { platform::SetLobbyMessageHandler(nullptr); }
