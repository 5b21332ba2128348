// Free routines every subsystem calls: numbers, seat bits, waits, text wrapping and padding,
// the smallest positive wealth multiplier, file existence.
#pragma once
#include <cstdint>
#include <string>

#include "core/seat_bits.h"  // BitToIndex, IndexToBit

namespace platform {
class ListBox;
}

int16_t MaxInt(int16_t a, int16_t b);
// Blocks for the given seconds; no window event runs meanwhile.
void SleepSeconds(float seconds);
// Returns once more than the given seconds have passed, letting window events run meanwhile.
void WaitSeconds(float seconds);
// Adds the text to the list box wrapped at the given width in display columns.
void AddWrappedText(platform::ListBox& list, const std::string& text, int16_t width);
// True when the first character is a single-byte character of the GBK code page.
bool IsSingleByteChar(const std::string& text);
// The text with blanks appended up to len characters; never cut.
std::string PadRight(const std::string& text, int16_t len);
// The smallest value above 0 among g_seat_wealth_mult; 0 when there is none.
int32_t GetMinPositive();
bool FileExists(const std::string& path);
// The number a text starts with (leading blanks skipped; sign, digits, a fraction and an
// exponent); 0 when it starts with none.
double Val(const std::string& text);
// A number as the table prints it: whole numbers without a decimal point, others with up to 15
// significant digits.
std::string DecimalText(double v);
// Seeds the random numbers from the time of day (dice, seat-wind draw, voice slots).
void RandomizeTimer();
