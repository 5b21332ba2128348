// Builds WAV images for tests: a RIFF header, the given chunks in order.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Appends the n low bytes of x, least significant first; n is 2 or 4 here.
inline void PutLe(std::vector<uint8_t>& v, uint32_t x, int n) {
  for (int i = 0; i < n; ++i) v.push_back(uint8_t(x >> (8 * i)));
}

// The size field counts the body only. An odd body gets one zero pad byte after it unless pad is
// false, which lets tests build chunks without the pad.
inline std::vector<uint8_t> Chunk(const char* id, const std::vector<uint8_t>& body, bool pad = true) {
  std::vector<uint8_t> v(id, id + 4);
  PutLe(v, uint32_t(body.size()), 4);
  v.insert(v.end(), body.begin(), body.end());
  if (pad && (body.size() & 1)) v.push_back(0);
  return v;
}

// Byte rate and block align are derived from the other fields: 2 channels at 22050 Hz and 16 bits
// give 88200 bytes per second and 4 bytes per frame.
inline std::vector<uint8_t> FmtBody(uint16_t channels, uint32_t rate, uint16_t bits, uint16_t format = 1) {
  std::vector<uint8_t> v;
  PutLe(v, format, 2);
  PutLe(v, channels, 2);
  PutLe(v, rate, 4);
  PutLe(v, rate * channels * bits / 8, 4);
  PutLe(v, channels * bits / 8, 2);
  PutLe(v, bits, 2);
  return v;
}

// The RIFF length covers WAVE and every chunk that follows, but not the 8-byte RIFF tag and length
// themselves.
inline std::vector<uint8_t> Riff(const std::vector<std::vector<uint8_t>>& chunks) {
  std::vector<uint8_t> body{'W', 'A', 'V', 'E'};
  for (const auto& c : chunks) body.insert(body.end(), c.begin(), c.end());
  std::vector<uint8_t> v{'R', 'I', 'F', 'F'};
  PutLe(v, uint32_t(body.size()), 4);
  v.insert(v.end(), body.begin(), body.end());
  return v;
}

// A short 16-bit sound: frames frames of the given channels, every sample = value.
inline std::vector<uint8_t> SimpleWave(uint16_t channels = 1, size_t frames = 100, int16_t value = 1000) {
  std::vector<uint8_t> data;
  for (size_t i = 0; i < frames * channels; ++i) PutLe(data, uint16_t(value), 2);
  // Always 22050 Hz, so 100 mono frames make a 200-byte data chunk.
  return Riff({Chunk("fmt ", FmtBody(channels, 22050, 16)), Chunk("data", data)});
}
