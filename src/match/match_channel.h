// The match channel (commands 72-99): its gates, the feature's switch-off, the refresh of the
// list and detail after a change, and the readers every handler of the channel shares.
#pragma once
#include <cstdint>
#include <string>

#include "wire/frame_reader.h"

// Gate A: the feature is on and its list is on the screen. Gate B: the configuration file is
// being fetched or the feature is on.
bool MatchGateA();
bool MatchGateB();

// Turns the match feature off until the next configuration announcement: the flags named clear,
// the match, ranking and fold buttons hidden and disabled.
enum class SwitchOff { EnabledOnly, AllFlags };
void MatchSwitchOff(SwitchOff flags);

// Rebuilds the displayed list and, while the match panel is open, repaints its page and shows
// the detail again: the row it showed when that row belongs to scheduled match id, else the
// first row of the page.
void RefreshListAndDetail(int32_t id);
// The first current-start list row with that name ("Mirvo" and the definition's) and start text;
// 0 when none has them or a text is empty.
int16_t ListRowShowing(const std::string& name, const std::string& start);
// The list paint after the schedule or a download: page 1, the match and fold buttons shown.
// False (and the feature off) when there is nothing to paint.
bool PaintMatchListFirstTime();

// A text of the channel from byte `from` to byte `last` at most: a byte of 0x80 or more starts a
// two-byte character; a zero byte ends the text, also as the second byte of a character; a first
// byte in the field's last byte is dropped.
std::string ChannelText(const FrameReader& f, size_t from, size_t last);
// Shows a text of the channel as a system line (a blank text shows nothing).
void SysLine(std::string text);

// A 32-bit field that must have its top bit clear (ids, times, durations, counts).
int32_t PositiveField(const FrameReader& f, size_t off, const char* what);

// Handlers of the channel's commands, each decoding the frame first (a bad field drops it).
void MatchConfigAnnounced(const FrameReader& f);  // 80
void MatchSignedList(const FrameReader& f);       // 74
void MatchServerTime(const FrameReader& f);       // 81
void MatchScheduleList(const FrameReader& f);     // 82
void MatchNextStart(const FrameReader& f);        // 83
void MatchAutoSignWindow(const FrameReader& f);   // 90
void MatchSignUpAnswer(const FrameReader& f);     // 72
void MatchWithdrawn(const FrameReader& f);        // 73
void MatchState(const FrameReader& f);            // 75
void MatchSignCount(const FrameReader& f);        // 87
void MatchMultiple(const FrameReader& f);         // 88
void MatchScore(const FrameReader& f);            // 77
void MatchResult(const FrameReader& f);           // 78
void MatchChampion(const FrameReader& f);         // 89
void MatchRankingSlice(const FrameReader& f);     // 79
void MatchCoinChange(const FrameReader& f);       // 91
void MatchCoinChangeOther(const FrameReader& f);  // 92
void MatchStripText(const FrameReader& f);        // 93
