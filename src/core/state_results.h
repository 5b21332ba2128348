// Globals of hand results that the connection layer writes. Only the UI thread touches them (see
// globals.h).
#pragma once
#include <array>

// Running total of each seat since the login, by relative seat.
extern std::array<double, 4> g_seat_totals;

void ResetStateResults();
