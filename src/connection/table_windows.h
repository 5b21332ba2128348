// The table window and the windows around it, unloaded together.
#pragma once

// Unloads every other window (dialogs, notices, result windows, speech bubbles), then the table
// window itself. Windows that are not loaded are passed over.
void UnloadTableWindows();
