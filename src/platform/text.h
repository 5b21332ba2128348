// Text on the wire and in files is GBK; inside the program every text is UTF-8 (std::string).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Whole-buffer conversions. Undecodable bytes become U+FFFD; characters GBK lacks become '?'.
std::string GbkToUtf8(const uint8_t* data, size_t len);
std::string GbkToUtf8(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> Utf8ToGbk(const std::string& text);

// The three rules by which a fixed text field of a frame or file is read. Each stops at the
// first zero byte (for the pair rule: a pair whose first byte is zero) or at the field's end.
// Single-byte rule: every byte is one character.
std::string GbkSingleByteField(const uint8_t* field, size_t len);
// Double-byte rule: a byte >= 0x80 starts a two-byte character, except in the field's last byte.
std::string GbkDoubleByteField(const uint8_t* field, size_t len);
// Pair rule: two bytes at a time, first byte high; a pair with a first byte below 0x80 is two
// single-byte characters.
std::string GbkPairField(const uint8_t* field, size_t len);

// Characters of a UTF-8 text, as the program counts them (one per code point).
std::vector<std::string> Utf8Chars(const std::string& text);
size_t Utf8Length(const std::string& text);
// The first character's code in the GBK code page (0 for an empty text): below 0x100 for a
// single-byte character.
uint32_t AnsiCode(const std::string& text);

}  // namespace platform
