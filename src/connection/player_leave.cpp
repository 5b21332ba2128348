#include <vector>

#include "connection/command_handlers.h"
#include "connection/lobby_link.h"
#include "connection/net_controls.h"
#include "core/globals.h"
#include "platform/services.h"
#include "platform/text.h"

// CMD_PLAYER_LEAVE (21): a player left the table.
// 8 marker: 1 means byte 16 is one above the name's first byte; 16-31 the leaver's account name,
// byte 16 always taken, 17-31 one character each up to the first zero byte.
void MsgDecode_PlayerLeave(MsgInfo&) {
  uint8_t first = msg[16];
  if (msg[8] == 1) first = uint8_t(first - 1);
  // A first byte of 0 is a character that no account name has: nobody's name.
  if (first != 0) {
    std::vector<uint8_t> name{first};
    for (size_t i = 17; i < 32 && msg[i] != 0; ++i) name.push_back(msg[i]);
    if (platform::GbkSingleByteField(name.data(), name.size()) == custom[0].name) {
      // The local player has left: the program ends, the lobby window first brought back.
      RestoreLobbyWindow();
      platform::EndProgram();
      return;
    }
  }
  if (NetControlsExist() && !Net().TimerKeepAlive.Enabled()) Net().TimerKeepAlive.SetEnabled(true);
}
