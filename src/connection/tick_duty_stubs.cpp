// Stand-ins until the table clocks, blinks and props duties are built. They keep their own
// counters in range so that an idle table never overflows them.
#include "connection/tick_duties.h"
#include "core/globals.h"

void TurnClockDuty() {}
void ReadyClockDuty() {}
bool PropOutputsDuty() { return false; }
void EmoticonAndBadgeDuty() {
  if (DBQS_Num > 59) DBQS_Num = 0;
}
