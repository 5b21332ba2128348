// Stand-in until the configuration file is read: an announcement changes nothing.
#include "match/match_channel.h"

void MatchConfigAnnounced(const FrameReader&) {}
