// What the connection layer hands to the spectator table in spectator mode: the dealt and drawn
// tiles, the discards and the claims of the watched table, and the seating of its players.
#pragma once
#include <array>
#include <cstdint>

// Every tile the watched table deals or draws comes from the wall head and stands as a back,
// the watched seat's too (its codes are kept in its slots). count 1 is one draw; any other count
// is one deal step of four tiles. A tile that would lie past the hand's last slot is left out.
void ShowWatchedDraw(uint8_t seat, int count, const std::array<int16_t, 4>& codes);
// A discard: the call in the discarder's voice, the last of its backs turned face up, shown
// enlarged in the middle for a second once the table is restored, then laid in its row. A seat
// with no tile in hand is only called. The third argument is not read.
void ShowWatchedDiscard(uint8_t seat, int16_t code, int16_t lastImage);
// A claim: another seat's word and voice with a two-second pause once the table is restored,
// then the meld from the claimer's first backs (an added kong's tile from its last), or the
// first hu's colours on the settlement board. A claim the claimer's counts cannot carry is
// announced and changes no tile.
void ShowWatchedClaim(int16_t type, uint8_t seat, const std::array<int16_t, 3>& values);

// Seats the four profiles kept in g_watch_profiles: the first whose player id is Detail(0)'s is
// the watched player at position 0, the others around it by seat bit; then the banker, the walls
// and their ends from the banker and dice that came before. False, and nobody seated, when no
// profile carries the watched id.
bool SeatWatchedPlayers();
