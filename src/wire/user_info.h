// The player profile of the profile command (CMD_PLAYER_INFO, 20), decoded from its frame. The
// profile command and the spectator seating both decode profiles with it.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/types.h"
#include "wire/frame_reader.h"

// Number rule of the profile's balances: eight bytes, little-endian, unsigned, accumulated into a
// double from the highest byte down, so that values above 2^53 lose their lowest digits.
double ProfileNumber(const FrameReader& f, size_t off);

// Fills every field of d that the frame carries; voiceKind and restored stay as they were. Any
// bytes decode: texts of undecodable bytes keep a replacement character, and a voice part that
// is not plain ASCII letters and digits is left empty (it would become a file name).
void DecodeUserInfo(PlayerDetail& d, const uint8_t* frame);
