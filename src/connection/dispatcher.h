// The server-message dispatcher: the token rule, then one handler per command.
#pragma once
#include "core/types.h"

// Handles the frame in msg whose header is info (always Rinfo). A handler that fails drops the
// frame with a log line; the client goes on.
void MsgDecode(MsgInfo& info);
