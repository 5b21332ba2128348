// Stand-ins until the spectator table is built: a watched table shows nothing of the hand.
#include "watch/watch_services.h"

void ShowWatchedDraw(uint8_t, int, const std::array<int16_t, 4>&) {}
void ShowWatchedDiscard(uint8_t, int16_t, int16_t) {}
void ShowWatchedClaim(int16_t, uint8_t, const std::array<int16_t, 3>&) {}
