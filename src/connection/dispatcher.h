// The server-message dispatcher: the token rule, then one handler per command.
#pragma once
#include <cstdint>

#include "core/types.h"

// Handles the frame in msg whose header is info (always Rinfo). A frame whose fields fail the
// frame reader's checks is dropped with a log line and the client goes on; any other error of a
// handler is a fault of the client and passes through.
void MsgDecode(MsgInfo& info);

// The handler the routing gives a command from MJ_HANDLED_COMMANDS; null for every other number
// (those go to the props component or the match decoders, or nowhere).
using CommandHandler = void (*)(MsgInfo&);
CommandHandler HandlerOf(uint8_t cmd);
