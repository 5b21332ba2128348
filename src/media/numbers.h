// Numbers read from texts and written as texts, the way the client's texts and controls hold
// them: Val reads the number a text starts with, the conversions round halves to the even
// integer, Fix cuts towards 0, Int rounds down, and NumText writes a double as plain decimal.
// Every result is finite: text from outside (a typed stake, a catalogue, a server text) can hold
// anything.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace media {

// The number the text starts with: leading blanks skipped, an optional sign, digits with an
// optional fraction and an optional exponent (e or E); 0 when the text starts with no number.
// Values beyond the double range read as the largest double of their sign.
double Val(const std::string& text);
// True when the whole text, blanks around it aside, is one number as Val reads it.
bool IsNumeric(const std::string& text);

// Nearest integer, halves to the even one (2.5 gives 2, 3.5 gives 4, -2.5 gives -2).
double RoundEven(double v);
// Cut towards 0 (7.9 gives 7, -7.9 gives -7).
double Fix(double v);
// Round down (7.9 gives 7, -7.1 gives -8).
double Int(double v);

// The value rounded (halves to even) when it fits the width; nothing when it does not (NaN,
// infinite or out of range).
std::optional<int16_t> ToInt16(double v);
std::optional<int32_t> ToInt32(double v);
// The rounded value held to the width's range (NaN gives 0).
int16_t ClampInt16(double v);
int32_t ClampInt32(double v);

// Plain decimal text of a double, without grouping: whole numbers below 10^15 as their digits,
// others with at most 15 significant digits ("0.5", "12345", "-3", "1E+20").
std::string NumText(double v);

}  // namespace media
