// MD5 digests (RFC 1321), always as 32 lower-case hexadecimal digits.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Digest of the text's GBK bytes; "" for an empty text (not the digest of no bytes).
std::string Md5Str(const std::string& text);
// Digest of the first n bytes of the array; n is clamped to the array, so nothing past it is read.
std::string Md5Bytes(int64_t n, const std::vector<uint8_t>& bytes);
// Digest of the whole file; a missing or unreadable file gives the digest of no bytes.
std::string Md5File(const std::string& path);
