// Tiles into hands: a deal pass of four or a single drawn tile for one seat, taken from the wall.
#pragma once
#include <array>
#include <cstdint>

// Delivers count tiles (4: a deal pass, 1: a draw) to the seat with that seat bit. codes holds
// the own tiles' codes (low bytes): all four of a pass, element 3 for a single tile; another
// seat's tiles come face down and their codes are not used. The discard still in the table
// centre is laid into its row first (a single tile waits 150 ms before). A single tile comes
// from the wall head, or from the tail right after a kong. A tile that would land past slot 17
// is dropped with a log line and takes no wall picture.
void ReceiveTiles(uint8_t seat, int count, const std::array<int16_t, 4>& codes);
