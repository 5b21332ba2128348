// Reconnection after a lost connection.
#pragma once

// Loads the hidden reconnect window, whose timers run the reconnect attempts.
void LoadReconnectWindow();
