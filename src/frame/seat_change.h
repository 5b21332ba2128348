// The seat-change display: while the server seats the players anew between hands, a picture with
// a waiting text whose dots grow every 300 ms, and the second web box below it.
#pragma once

// Starts the display: the four seat bits emptied (the next seat messages fill them), picture,
// text and web box shown, the text cycling from its first entry.
void StartSeatChangeDisplay();
// One tick: the current text shown, then the next one chosen (0-3, round).
void TimerShuffle_Timer();
