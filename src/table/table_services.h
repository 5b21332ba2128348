// What start-up uses of the table set-up.
#pragma once

// First half of the one-time layout (before the command line is read).
void InitTableLayout();
// The seat labels, the room name and the location bar; called by InitTableLayout only.
void InitPlayerPanels();
// Second half of the one-time layout (after the window is shown).
void InitTableControls();
