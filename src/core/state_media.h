// Globals of the sound layer: the sound files, the voice folder and the sound switches.
// g_sound_flg, the switch every caller tests, lives with the shared flags (state_shared.h).
#pragma once
#include <array>
#include <cstdint>
#include <string>

// Full paths of the six sound files, entries 1-6 (0 unused): 1 background tune, 2 discard,
// 3 tile taken, 4 shuffle, 5 dice, 6 prompt.
extern std::array<std::string, 7> g_sound_files;
// Folder of the per-player voice files, ending in a backslash.
extern std::string g_voice_dir;
// Background-music option of the sound dialog.
extern int16_t g_music_flg;
// A further option of the sound dialog; nothing reads it.
extern int16_t g_sound_opt1;

void ResetStateMedia();
