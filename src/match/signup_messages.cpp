// The sign-up and progress messages of the match channel: the answer to a sign-up (72), a
// withdrawal (73), a start beginning or ending (75), the sign-up count (87) and multiplier (88)
// of a start, and the automatic sign-up window (90).
#include "core/globals.h"
#include "match/match_channel.h"

// 16-19 the automatic sign-up window in seconds; 0 off.
void MatchAutoSignWindow(const FrameReader& f) { AutoSignWindow = PositiveField(f, 16, "automatic sign-up window"); }
