// The match configuration file: the announcement (command 80), the file's name and digest, its
// download into the program folder, and the parse into the match definitions and the room-chip
// table.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/state_match.h"
#include "core/state_rewards.h"
#include "platform/xml.h"

// The fee text of a definition ("100金币+2张参赛券") from its fee definition.
std::string FeeTextOf(const std::string& ex);
// The prize table of a definition from its prize definition.
PrizeTable PrizeTableOf(const std::string& pz);

// Reads the definitions and, when the document has them, the room rows. False for a malformed
// document: a missing element or attribute, a match type that is no number, an empty prize
// definition, a count below 0 or above 1000, no definitions.
bool ReadMatchConfig(const platform::XmlDocument& doc, std::vector<MatchInfo>& defs,
                     std::optional<RoomChipList>& chips);

// MatchFileName from the announced address: a plain XML file name ([A-Za-z0-9_.-], ending in
// ".xml", not "tmp.xml", no leading "."), taken from an http or https address. False (and no
// name) otherwise.
bool GetMatchFileName();
// The local file exists and has the announced digest (compared without regard to case).
bool checkMd5();
// Parses the local file into AllMatch and, when it has one, the room-chip table. False for a
// missing or malformed file (nothing of it is taken then).
bool GetAllMatch();
// The transfer control's state event.
void Inet1_StateChanged(int state);
// Stops a running download and forgets it (an accepted login does this).
void CancelMatchDownload();

// The body of a download is refused beyond this size.
constexpr size_t kMatchFileMaxBytes = 4u << 20;
