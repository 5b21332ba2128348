// The master tick: the client's only pump (login send, send pump, receive pump, connection
// watch) and the caller of the table's time-driven duties; one pass every 50 ms.
#pragma once

void TimerBong_Timer();

// Switching the tick. A stop asked for while a pass runs holds: the pass does not switch the
// tick back on at its end. Table-closing paths use StopMasterTick, never the timer directly.
void StartMasterTick();
void StopMasterTick();
bool MasterTickRunning();
// The socket reported a loss (its close or error event): while the tick runs, its connection
// watch looks at once rather than at its next pass. A pass may be held for seconds in a handler
// that lets events run (the exchange animation, a wait, a message box) and would see the loss
// only after it; the reconnection's first attempt is due 3 s after the loss, not after the handler.
void ConnectionLost();
// Forgets a pass that never ended (its controls are gone).
void ResetMasterTick();
