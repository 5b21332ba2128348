// The other players' concealed tiles laid open at the end of a hand: the codes arrive up to four
// a message; once every opponent is open, every hand is re-laid face up.
#pragma once
#include <array>
#include <cstdint>

// seat: the seat bit of the player laid open; codes: up to four codes, taken from element 3
// down, as many as the player still holds concealed.
void ShowOtherHand(uint8_t seat, const std::array<int16_t, 4>& codes);
