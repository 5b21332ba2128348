// Small steps shared by the local player's decisions: the claim prompt, the claim choices, the
// turn clock and the exchange. All of them act on the table window's clock and claim buttons.
#pragma once
#include <string>

// The own hand holds 3n + 2 concealed tiles: the player has a tile to discard.
bool OnOwnDiscardTurn();
// The clock stops and leaves the screen; the seconds go back to the turn time.
void StopTurnClock();
// Claim button i (0 chi .. 4 pass) grey and disabled, and hidden unless `keepVisible`.
void GreyClaimButton(int i, bool keepVisible = false);
// The local player's voice with the given action ending, once, when sound is on.
void PlayOwnVoice(const std::string& ending);
// Shows the clock with g_secs_left in the given colour and starts it counting.
void ShowTurnClock(int color);
