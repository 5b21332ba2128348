// Text helpers of the match subsystem: numbers read from texts as the configuration file and
// the control tags hold them, replacing without regard to case, splitting, the clock and
// duration texts.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The number at the start of a text: leading blanks skipped, an optional sign, digits and an
// optional fraction; 0 when there is none.
double LeadingNumber(const std::string& text);
// A whole number of -32768..32767 written as the whole text (blanks around allowed); nothing
// for any other text. Tags that carry rows and pages are read through here.
std::optional<int16_t> TagNumber(const std::string& tag);
// The tag's number, or 0 when it holds none (an empty tag reads as 0).
int16_t TagValue(const std::string& tag);
// A whole number of 32 bits written as the whole text (tags that carry a scheduled match's id).
std::optional<int32_t> TagLong(const std::string& tag);
// Rounds to the nearest whole number, halves to the even one; nothing when the value does not fit
// in 32 bits.
std::optional<int32_t> RoundEven32(double v);
// Every occurrence of what in text (ASCII letters compared without case) replaced by with.
std::string ReplaceNoCase(const std::string& text, const std::string& what, const std::string& with);
std::string Trim(const std::string& text);
// The pieces of text between the separators: one more than there are separators.
std::vector<std::string> Split(const std::string& text, char sep);

// Clock text of a server time: "hh:mm:ss" in an ordinary room (G_MatchType 1), else
// "MM-DD hh:mm:ss"; the time is taken as seconds from 1970-01-01 00:00:00 with no time zone.
// With flg 0 the duration text of t instead ("1天1小时1分1秒", "0秒" for nothing).
std::string TimeNumToStr(int64_t t, int flg);
// A duration as "HH:MM:SS" (hours may take more digits); "00:00:00" for 0 and below.
std::string StrDuration(int64_t t);
// A score as the panels show it: whole scores without a fraction.
std::string ScoreText(double v);
// "yyyy-mm-dd HH:mm:ss" of a server time.
std::string ServerDateTimeText(int64_t t);
