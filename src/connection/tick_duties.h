// Time-driven duties of the table that the master tick runs after its wire duties.
#pragma once

// Blink of the last discard, every 400 ms while g_blink_on.
void BlinkDuty();
// Turn clock and its timeout moves; ready clock and the automatic ready.
void TurnClockDuty();
void ReadyClockDuty();
// Claim-word bubbles, every pass (counts g_bubble_ticks).
void BubbleDuty();
// While the props component is polled: its outputs, the hand-end wait and the treasure-box
// countdown; otherwise the hand-end wait alone. The pass always goes on.
void PropsDuty();
// Emoticon clearing (counts DBQS_Num) and badge animation.
void EmoticonAndBadgeDuty();
