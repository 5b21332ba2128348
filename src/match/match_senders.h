// The match requests to the server, and the append that the rewards' commands 93-95 use too.
#pragma once
#include "core/state_match.h"
#include "wire/frame_writer.h"

// Stamps the server token into the frame and queues it on the send ring; the master tick sends
// it. False when the ring refused the frame (it never overwrites one that was not sent).
bool SendMatchCmd(Frame& frame);
// Command 72, the sign-up for the row's scheduled match.
void SendMatchSign(const MatchSession& row);
// Command 79, the ranking of the row's scheduled match.
void SendMatchSortReq(const MatchSession& row);
// Command 81, the server time; marks a request as pending.
void SendServerTimeReq();
