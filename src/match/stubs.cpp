// Stand-ins until the match channel is built: no match frame changes anything and the clock
// does not run.
#include "match/match_services.h"

void refreshLeftTime() {}
void MsgDecode_Match(Frame&) {}
