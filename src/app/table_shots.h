// Pictures of the table for the main job: the table window with the windows that stand over it
// (score bubbles, the settlement board), saved as PNG files at two moments a player would look
// at: mid-hand, shortly after the hand's first win, the settlement board of the hand and, when the
// props component runs the treasure boxes, their countdown and their count-up.
#pragma once
#include <string>

// Starts watching the table; the pictures go to dir/midhand.png, dir/settlement.png,
// dir/props_countdown.png and dir/props_countup.png, once each (the first hand that reaches the
// moment).
void WatchTableShots(const std::string& dir);
