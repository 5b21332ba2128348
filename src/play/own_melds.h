// The local player's melds after a claim the server confirmed: the claimed tiles' pictures laid
// as a meld in the meld row at the left of the own hand, and the concealed hand closed up behind
// it. The meld of a claim takes slots m - 2, m - 1 and m (m = meldCursor); the claim's sender
// has copied the claimed entries there. Each procedure runs while the hand's counters still hold
// their values from before the claim; the claim display advances them afterwards.
#pragma once
#include <array>
#include <cstdint>

using ClaimValues = std::array<int16_t, 3>;  // the claim's tile codes, Value(1..3)

// a < b: the two concealed slots of the chi.
void ShowOwnChi(int a, int b, const ClaimValues& values);
void ShowOwnPeng(const ClaimValues& values);
// s: the first of the three (exposed) or four (concealed) equal concealed slots.
void ShowOwnExposedKong(int s, const ClaimValues& values);
void ShowOwnConcealedKong(int s, const ClaimValues& values);
// s: the concealed slot of the tile added to a peng.
void ShowOwnAddedKong(int s);

// Meld sizes into the tile size table: own 45 x 60, left and right 45 x 35, opposite 34 x 40.
void SetMeldSizes();
// Appends a picture to the own meld list (four kongs fill it); a fifth kong's is left out.
void AppendOwnMeldImage(int image);
