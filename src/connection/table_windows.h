// The table window and the windows around it, which the window registry unloads by rank
// (core/window_order.h).
#pragma once

// Unloads every other window (dialogs, notices, result windows, speech bubbles) in shutdown
// order; the table window stays.
void UnloadOtherWindows();
// Unloads every loaded window, the table window last.
void UnloadTableWindows();
