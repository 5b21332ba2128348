// What start-up uses of the table set-up.
#pragma once

// First half of the one-time layout (before the command line is read).
void InitTableLayout();
// The seat labels, the room name and the location bar; called by InitTableLayout only.
void InitPlayerPanels();
// Second half of the one-time layout (after the window is shown).
void InitTableControls();

// Per-hand clearing: the table is empty afterwards (tile pictures hidden, the stored seat names
// emptied).
void ClearTable();
// The four walls of face-down tiles; called right after ClearTable.
void BuildWalls();
// Per-hand data reset with the room base: hand slots, counters and banker flags of custom(),
// the stored seat names, g_seat_count 0.
void ResetRoundData();
