// Time-driven duties of the table that the master tick runs after its wire duties.
#pragma once

// Blink of the last discard, every 400 ms while g_blink_on.
void BlinkDuty();
// Turn clock and its timeout moves; ready clock and the automatic ready.
void TurnClockDuty();
void ReadyClockDuty();
// Claim-word bubbles, every pass (counts g_bubble_ticks).
void BubbleDuty();
// Outputs of the props component and the treasure-box countdown, while g_prop_poll. True when
// the duty ends the pass early.
bool PropOutputsDuty();
// Emoticon clearing (counts DBQS_Num) and badge animation.
void EmoticonAndBadgeDuty();
