// Naming a hand from the server's pattern word: four bytes, most significant first, whose
// nibbles say which patterns the hand holds. The word is read as an unsigned 32-bit number, so
// every four bytes name something (the top twelve bits carry nothing the client uses).
#pragma once
#include <array>
#include <cstdint>
#include <string>

uint32_t HuPatternWord(const std::array<uint8_t, 4>& bytes);
uint32_t HuPatternWord(const std::array<int32_t, 4>& bytes);  // one byte per cell

// The name of a winning hand (hu form): "门清" needs a self-drawn win; a low nibble of 12 is
// "七对幺九".
std::string HuPatternName(uint32_t word, bool selfDraw);
// The name of a ready hand at the end checks (ready form): "门清" whenever its nibble says so;
// a low nibble of 12 adds nothing.
std::string ReadyPatternName(uint32_t word);

// The text in exactly n characters: blanks added on the right, cut after n.
std::string FixedChars(const std::string& text, size_t n);
// The text without blanks at either end, or only at its end.
std::string TrimBlanks(const std::string& text);
std::string TrimRightBlanks(const std::string& text);
