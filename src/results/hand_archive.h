// The hand archive: every settled hand's board stored in "info.kv" in the user's folder, one
// section "juNum:" & n per hand, so that the board of an earlier hand at this table can be shown
// again (also after a restart: the table reset is what deletes the file). A save writes the
// whole board in one rewrite of the file, so the archive is never left half written.
#pragma once
#include <cstdint>
#include <string>

// Stores the settlement board as it stands now under hand n.
void SaveScoreRecord(int16_t n);
// Puts the board of hand n back into the settlement board; n = 0 does nothing. A key that is
// missing or unreadable leaves what it would set as it was (see the .cpp).
void LoadScoreRecord(int16_t n);
// The archive's path.
std::string ScoreRecordPath();
