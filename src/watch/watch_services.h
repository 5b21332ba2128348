// What the connection layer hands to the spectator table in spectator mode: the dealt and drawn
// tiles, the discards and the claims of the watched table, and the seating of its players.
#pragma once
#include <array>
#include <cstdint>

// The same arguments as the player's ReceiveTiles, ShowDiscard (with the last discard's picture)
// and ShowPlayerOperation.
void ShowWatchedDraw(uint8_t seat, int count, const std::array<int16_t, 4>& codes);
void ShowWatchedDiscard(uint8_t seat, int16_t code, int16_t lastImage);
void ShowWatchedClaim(int16_t type, uint8_t seat, const std::array<int16_t, 3>& values);

// Seats the four profiles stored in g_watch_profiles: the watched player (the one whose player
// id is Detail(0)'s, else the first stored) at position 0, the others by seat-bit rotation, and
// the compass turned to the watched seat.
void SeatWatchedPlayers();
