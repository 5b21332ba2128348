// The detail of a hand on the settlement board: for every seat, in its column score.State(s),
// the coins at the start of the hand, the room base, the banker mark, a block for every win of
// the hand and the end checks (flower pigs, the ready check). The four columns are read side by
// side, so blocks write blank lines into the columns they do not concern to keep rows in line.
// Every line is appended; the hand end empties the columns before.
#pragma once

void BuildSettlementDetail();
// The hand end's way to it; it only forwards the call.
void CallBuildSettlementDetail();
