// What the connection layer uses of the matches subsystem.
#pragma once
#include <cstdint>

#include "wire/frame_writer.h"

// Empties all match state.
void initMatchData();
// Type of the match with that id; 1 when the list holds no such match.
int32_t GetMatchType(int32_t matchId);
// Lays the table out for G_MatchType.
void ShowMainFormByMatchType();
// Once the match definitions are parsed: the room's kind from the type of the room's match
// (G_MatchID; none keeps the room ordinary), and the table laid out for it.
void RoomTypeFromDefinitions();
// In a match room: the match score and place of every seated player the last match-table roster
// names, on the seat's labels.
void ShowMatchRoster();
// One step of the match clock, every master-tick pass.
void refreshLeftTime();
// Decoders of the match commands: 47, and 72-99; the whole frame.
void MsgDecode_47(Frame& frame);
void MsgDecode_Match(Frame& frame);
