// Stand-in until reconnection is built: the reconnect window is not loaded.
#include "connection/reconnect.h"

void LoadReconnectWindow() {}
