// The prize pool under the table (twelve digit labels; a new value rolls in digit by digit) and
// the prize-record list: the newest nine records the server reports, with up to three big-prize
// records kept in the last rows.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/state_rewards.h"
#include "wire/frame_reader.h"

// One step of the pool display (a plain display when no roll runs).
void RollPrizeLabels();
// A pool value from the server: rolls in when a pool was shown and it differs, else shows at once.
void PrizePoolArrived(double v);
// Command 94 with the newest record id the client holds (0: all of them).
void SendCmd94(uint32_t recordId);
// Command 95 without payload: asks for the broadcast values (ordinary rooms only).
void SendCmd95();
// Command 94 from the server: the record list.
void DecodePrizeRecords(const FrameReader& f);
// Files one record into the newest rows and the big-prize slots.
void AddPrizeRecord(const PrizeRecord& rec);
// Paints the record list into Pic_prizesort.
void DrawPrizeList();
// The goods of a record as text: name, count and unit of each goods the catalogue holds.
std::string GetPrizeItemsText(const PrizeRecord& rec);
// "MM-DD hh:mm" of a Unix time read as UTC+8.
std::string PrizeTimeText(uint32_t unixTime);
// The list button.
void bt_prizesort_Click();
// Puts the pool and the record lists back to their start (the prize panel's set-up).
void ResetPrizeState();
