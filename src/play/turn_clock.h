// The turn clock and the ready clock, one master-tick step each, and the moves the client makes
// for the player when an own decision's clock runs out: the exchange pick, hu when auto-hu asks
// for it, else a pass and the discard of the last tile. Seconds are counted on the monotonic
// clock, so a midnight or a change of the time of day neither stalls nor doubles a count.
#pragma once

void TurnClockStep();
void ReadyClockStep();
// The pass (unless one went out) and, on the own discard turn, the discard of the last
// concealed tile, shown in the table centre ahead of the server.
void AutoPlayOnTimeout();
