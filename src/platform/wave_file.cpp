#include "platform/wave_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/services.h"

namespace platform {

namespace {

uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t U32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

bool ParseWave(const std::vector<uint8_t>& bytes, WaveSound& out) {
  const uint8_t* b = bytes.data();
  if (bytes.size() < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) return false;
  // The RIFF length may overstate (a truncated copy) or understate (trailing bytes): read no
  // further than both allow.
  const size_t end = std::min<uint64_t>(bytes.size(), uint64_t(U32(b + 4)) + 8);

  bool have_fmt = false, have_data = false;
  WaveSound w;
  size_t pos = 12;
  while (pos + 8 <= end && !have_data) {
    const uint8_t* id = b + pos;
    const size_t body = pos + 8;
    uint32_t len = U32(b + pos + 4);
    if (len > end - body) {
      // A copy cut short still plays the sound that is there; any other chunk must be whole.
      if (std::memcmp(id, "data", 4) != 0) return false;
      len = uint32_t(end - body);
    }
    if (std::memcmp(id, "fmt ", 4) == 0) {
      if (len < 16) return false;
      const uint8_t* f = b + body;
      uint16_t format = U16(f);
      if (format == kFormatExtensible) {
        // The sub-format GUID's first two bytes carry the actual format code.
        if (len < 40 || U16(f + 16) < 22) return false;
        format = U16(f + 24);
      }
      w.channels = U16(f + 2);
      w.sample_rate = U32(f + 4);
      const uint16_t block_align = U16(f + 12);
      w.bits = U16(f + 14);
      if (format != kFormatPcm || (w.channels != 1 && w.channels != 2) || (w.bits != 8 && w.bits != 16) ||
          w.sample_rate < 1000 || w.sample_rate > 192000 || block_align != w.channels * w.bits / 8)
        return false;
      have_fmt = true;
    } else if (std::memcmp(id, "data", 4) == 0) {
      if (!have_fmt) return false;
      const size_t frame = w.channels * (w.bits / 8u);
      const size_t usable = len - len % frame;
      w.data.assign(b + body, b + body + usable);
      have_data = true;
    }
    pos = body + len + (len & 1);  // chunks are padded to even lengths
  }
  if (!have_data) return false;
  out = std::move(w);
  return true;
}

bool ReadWaveFile(const std::string& path, WaveSound& out) {
  if (path.empty()) return false;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(MapPath(path).c_str(), "rb"), &std::fclose);
  if (!f) return false;
  std::vector<uint8_t> bytes;
  uint8_t buf[65536];
  size_t got;
  while ((got = std::fread(buf, 1, sizeof buf, f.get())) > 0) {
    if (bytes.size() + got > kMaxWaveFileBytes) return false;
    bytes.insert(bytes.end(), buf, buf + got);
  }
  if (std::ferror(f.get())) return false;
  return ParseWave(bytes, out);
}

}  // namespace platform
