// What start-up uses of the table set-up.
#pragma once
#include <cstdint>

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
// Per-hand data reset: every seat's hand empty (slot state 0, no picture; codes and hidden flags
// stay for BuildWalls), the concealed run from slot 4 with no tile, the meld cursor at 3 for the
// own seat and 4 for the others, banker flags off; the deal running, the next tile from the wall
// head, no discard allowed, the laid-open and right-hand discard tables empty, no winner, no hand
// being played, the stored seat names empty. ResetRoundData also clears the room base, which
// ResetHandData keeps.
void ResetHandData();
void ResetRoundData();

// The seat-wind draw for own seat index 0-3 (about one second, blocking) and the compass turned
// to the own seat.
void ShowSeatDraw(int16_t seatIndex);
void ShowCompass();
