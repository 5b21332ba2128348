#include "core/state_results.h"

std::array<double, 4> g_seat_totals;

void ResetStateResults() { g_seat_totals = {}; }
