// The master tick: the client's only pump (login send, send pump, receive pump, connection
// watch) and the caller of the table's time-driven duties; one pass every 50 ms.
#pragma once

void TimerBong_Timer();

// Switching the tick. A stop asked for while a pass runs holds: the pass does not switch the
// tick back on at its end. Table-closing paths use StopMasterTick, never the timer directly.
void StartMasterTick();
void StopMasterTick();
bool MasterTickRunning();
// Forgets a pass that never ended (its controls are gone).
void ResetMasterTick();
