// The match records' services: the state reset, the id lookups, the prize table of a scheduled
// match and the displayed list built from the scheduled matches.
#pragma once
#include <cstdint>
#include <string>

#include "core/state_match.h"

// Resets the whole match state (and empties the owned goods and the bag).
void initMatchData();
// Row of AllMatch whose MId is id; 0 when id is 0 or no row has it (the first row wins).
int16_t GetAllMatchIndex(int32_t id);
// Row of CurMatch whose CId is id; 0 when id is 0 or no row has it (the first row wins).
int16_t GetCurMatchIndex(int32_t id);
// Rebuilds the prize table of the CurMatch row with row's CId from its definition, the jade
// scaled by multiplier (0: the row's own prizeMultiple). Nothing changes and the result is False
// when no row has the id, startText is given and is not the row's StratTime, or the row's
// definition is not resolved.
bool SetMatchPrize(const MatchSession& row, int32_t multiplier, const std::string& startText);
// Rebuilds CurMatchShow from CurMatch: each scheduled match gives its current start (when it
// has one), then its last finished start (when it is listed).
void splitMatchInfo();
// The definition of a row: AllMatch(matchIndex), or nothing when the index is 0 or beyond the
// definitions. Every reader of a row's definition goes through here.
const MatchInfo* DefinitionOf(const MatchSession& row);
// The reward that a prize table gives a place: the first row whose place text ("第", a place or
// a range lo-hi, "名") covers it; "" when none does.
std::string PrizeOfPlace(const PrizeTable& table, int place);
// The following start of a row becomes its current one, not signed up, with its own duration;
// no following start is left.
void PromoteNextStart(MatchSession& row);
