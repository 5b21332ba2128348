// Stand-ins until the matches subsystem is built: no match is known, nothing is shown.
#include "match/match_services.h"

void initMatchData() {}
int32_t GetMatchType(int32_t) { return 1; }
void ShowMainFormByMatchType() {}
void refreshLeftTime() {}
void MsgDecode_47(Frame&) {}
void MsgDecode_Match(Frame&) {}
