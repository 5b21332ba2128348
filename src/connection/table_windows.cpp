/*
 * Both unloads go to the window registry, one passing kRankTableWindow.
 */
#include "connection/table_windows.h"

#include "core/window_order.h"
#include "platform/window_registry.h"

void UnloadOtherWindows() { platform::UnloadWindows(kRankTableWindow); }

void UnloadTableWindows() { platform::UnloadWindows(); }
