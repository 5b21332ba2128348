// Numbers and columns as the result windows print them.
#pragma once
#include <cstdint>
#include <string>

// A number as the table prints it: whole numbers without a decimal point (no digit grouping, a
// leading "-" when negative), others with up to 15 significant digits.
std::string NumberText(double v);
std::string NumberText(int64_t v);
// The text right-aligned in n characters: blanks in front, never cut.
std::string AlignRight(const std::string& text, size_t n);
