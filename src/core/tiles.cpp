#include "core/tiles.h"

#include <cmath>

#include "core/globals.h"

int16_t ScaleRound(double v) { return int16_t(std::nearbyint(v)); }  // the default mode: ties to even

int RelativeSeat(uint8_t seatBit) { return (BitToIndex(custom[0].seat) + 4 - BitToIndex(seatBit)) & 3; }
