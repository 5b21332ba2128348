// Handlers of the server commands, one per entry of MJ_HANDLED_COMMANDS (wire/commands.h). Each
// takes the header record of the frame (Rinfo) and reads the payload from msg through the
// frame reader, every field first, then acts (see wire/frame_reader.h). A bad field throws
// FrameError, and the dispatcher drops the frame.
#pragma once
#include "core/types.h"
#include "wire/commands.h"

#define MJ_DECLARE_HANDLER(n, name, handler) void handler(MsgInfo& info);
MJ_HANDLED_COMMANDS(MJ_DECLARE_HANDLER)
#undef MJ_DECLARE_HANDLER

// Spectator mode, once a player has left (command 21, or a hand ended by a leave): the message,
// then the program ends at once, sending nothing and leaving the lobby window as it is.
void EndWatching();
