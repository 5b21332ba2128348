// Sound effects, music and player voices. There is one shared playback buffer for effects,
// voices and the background tune alike, so every sound played through PlayWave ends the one
// before it; quick-phrase voices have four seat channels of their own. Callers test g_sound_flg
// first, then call StopWave, PlayWave (file, 0) and SetWaveVolume (3000). Nothing about sound is
// ever reported: a failing device switches sound off (g_sound_flg False), a bad file plays
// nothing.
#pragma once
#include <cstdint>
#include <string>

#include "core/types.h"

// Fills g_sound_files(1..6) from the shared music folder beside the program and sets
// g_voice_dir to the dialect voice folder.
void LoadSoundPaths();
// Opens the default audio output; without one, g_sound_flg becomes False.
void InitDirectSound();
// Plays a WAV file on the shared buffer, looping when looping is non-zero. A voice file (one in
// g_voice_dir) plays only when its name is letters and digits followed by ".wav".
void PlayWave(const std::string& file, int16_t looping);
// Stops and rewinds the shared buffer, which is kept.
void StopWave();
// 3000 is full volume, 0 is 30 dB down; values outside 0-3000 are ignored.
void SetWaveVolume(int32_t volume);
// Plays a voice once on seat channel 0-3 (the speaker's relative seat) at 8 dB down; other
// channels do nothing. Errors are ignored.
void PlaySeatVoice(const std::string& file, int16_t channel);

// A player's voice file: g_voice_dir & "v" & voice set & voice code & sex & voice kind & ending
// (numbers in decimal).
std::string VoiceFile(const PlayerDetail& who, const std::string& ending);

// The table window's load: switches on, reads the paths, opens the output and starts the
// background tune. The table window's unload: stops the music segment (music on) and the shared
// buffer (sound on), and lets the output go.
void StartUpSound();
void ShutDownSound();
// Stops the background music segment; shutdown runs it while music is on.
void StopMusicSegment();
// Drops every buffer and the output device (program end and tests).
void ReleaseDirectSound();
