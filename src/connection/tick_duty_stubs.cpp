// Stand-ins until the table clocks, blinks and props duties are built, with the chat duties that
// run in them. They keep their own counters in range so that an idle table never overflows them.
#include "connection/tick_duties.h"
#include "core/globals.h"
#include "frame/emoticons.h"

bool PropOutputsDuty() { return false; }
// The badge animation is still to come.
void EmoticonAndBadgeDuty() { EmoticonClearStep(); }
