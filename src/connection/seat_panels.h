// The seat panels of the table window (portrait, name, badge, coins, level, and their copies on
// the history window and the settlement board) and the wealth-multiplier display beside them.
#pragma once
#include <cstdint>
#include <string>

#include "core/types.h"

// Portrait number 0-19 of a figure code: a letter ("w" for the women's portraits 10-19) and one
// or two digits, counted from 1. A code of another shape, or one whose digits count from 0,
// gets the first portrait of its kind.
int PortraitNumber(const std::string& figure);

// What the table forgets of a player who leaves: account, tag, voice and player id stay.
void ForgetProfile(PlayerDetail& d);

// Fills the panel of position p (0-3) from Detail(p).
void FillSeatPanel(int p);
// Empties the panel of position p: portrait, name, coins, level, score and place, and the badge
// with its blink.
void ClearSeatPanel(int p);

// The three ways the wealth display follows the multipliers: a profile of the own seat (m from
// the frame), a profile placed at position p (with the frame's dice-doubling flag), and a leave
// of position i.
void ShowWealthOwnSeat(int32_t m);
void ShowWealthPlaced(int p, int32_t m, bool diceDoubling);
void ShowWealthLeave(int i);

// When a hand has been played since the login and the three other players are ready, the ready
// button shows its continue look and the table is prepared for the next hand.
void PrepareTableWhenOthersReady();
