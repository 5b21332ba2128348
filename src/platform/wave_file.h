// WAV files: uncompressed PCM, 8 or 16 bits, mono or stereo.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct WaveSound {
  uint16_t channels = 0;      // 1 or 2
  uint32_t sample_rate = 0;   // frames per second
  uint16_t bits = 0;          // 8 (unsigned) or 16 (signed little-endian)
  std::vector<uint8_t> data;  // whole frames only
  size_t Frames() const { return channels && bits ? data.size() / (channels * (bits / 8u)) : 0; }
};

// Reads a WAV image. Every chunk length is checked against the bytes that are there: a data
// chunk that runs past the end gives the whole frames present (a truncated copy plays what it
// holds); a file with a format we do not play, no "fmt " or "data" chunk, or any other chunk
// that runs past the end is refused.
bool ParseWave(const std::vector<uint8_t>& bytes, WaveSound& out);
// Reads a WAV file ("\" separators accepted); false when it is missing, unreadable, larger than
// kMaxWaveFileBytes or refused by ParseWave.
bool ReadWaveFile(const std::string& path, WaveSound& out);

constexpr size_t kMaxWaveFileBytes = 64u << 20;

}  // namespace platform
