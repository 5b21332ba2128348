// Hand-built GIF files for the GIF engine and player tests: every block written byte by byte,
// so a test can put exactly the fault it is about into a file.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "media/gif_lzw.h"

namespace giftest {

// Colour of entry i of the global table and of local tables (they differ, so a test can tell
// which table a pixel came from). 0xRRGGBB.
inline uint32_t GlobalColour(int i) {
  return uint32_t((i * 37 + 11) & 0xFF) << 16 | uint32_t((i * 91 + 3) & 0xFF) << 8 | uint32_t((i * 13 + 200) & 0xFF);
}
inline uint32_t LocalColour(int i) {
  return uint32_t((i * 53 + 90) & 0xFF) << 16 | uint32_t((i * 17 + 40) & 0xFF) << 8 | uint32_t((i * 29 + 7) & 0xFF);
}

// Packs codes (value, width in bits) low bits first into data sub-blocks with their terminator.
inline std::vector<uint8_t> PackCodes(const std::vector<std::pair<int, int>>& codes) {
  std::vector<uint8_t> bytes;
  uint32_t acc = 0;
  int n = 0;
  for (auto [code, width] : codes) {
    acc |= uint32_t(code) << n;
    n += width;
    while (n >= 8) {
      bytes.push_back(uint8_t(acc));
      acc >>= 8;
      n -= 8;
    }
  }
  if (n > 0) bytes.push_back(uint8_t(acc));
  std::vector<uint8_t> out;
  for (size_t i = 0; i < bytes.size(); i += 255) {
    const size_t len = std::min<size_t>(255, bytes.size() - i);
    out.push_back(uint8_t(len));
    out.insert(out.end(), bytes.begin() + long(i), bytes.begin() + long(i + len));
  }
  out.push_back(0);
  return out;
}

class GifBytes {
 public:
  // Header and logical screen; globalSize is the table's size field (entries 2^(field+1)), -1
  // for no global table.
  explicit GifBytes(int screenW = 100, int screenH = 100, int globalSize = 7, const std::string& sig = "GIF89a") {
    b.assign(sig.begin(), sig.end());
    Word(screenW);
    Word(screenH);
    b.push_back(uint8_t(globalSize >= 0 ? 0x80 | globalSize : 0));
    b.push_back(0);
    b.push_back(0);
    if (globalSize >= 0) Table(globalSize, GlobalColour);
  }

  GifBytes& Loop(int count) {
    Raw({0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 0x03, 0x01});
    Word(count);
    b.push_back(0);
    return *this;
  }
  // A graphic control extension; transparentIndex -1 for none.
  GifBytes& Control(int disposal, int delayCs = 0, int transparentIndex = -1) {
    Raw({0x21, 0xF9, 0x04, uint8_t((disposal & 7) << 2 | (transparentIndex >= 0 ? 1 : 0))});
    Word(delayCs);
    b.push_back(uint8_t(transparentIndex >= 0 ? transparentIndex : 0));
    b.push_back(0);
    return *this;
  }
  // An image descriptor with its indices (top row first) packed at code size 8. localSize is
  // the local table's size field, -1 for none.
  GifBytes& Image(int left, int top, int w, int h, const std::vector<uint8_t>& indices, int localSize = -1) {
    Descriptor(left, top, w, h, localSize);
    b.push_back(8);
    const std::vector<uint8_t> data = media::PackGifLzw(indices);
    b.insert(b.end(), data.begin(), data.end());
    return *this;
  }
  // An image whose data holds no pixel (clear and end codes only): any size costs nothing.
  GifBytes& NoPixels(int left, int top, int w, int h) { return Image(left, top, w, h, std::vector<uint8_t>{}); }
  // One colour everywhere.
  GifBytes& Image(int left, int top, int w, int h, uint8_t index, int localSize = -1) {
    return Image(left, top, w, h, std::vector<uint8_t>(size_t(w) * size_t(h), index), localSize);
  }
  GifBytes& Descriptor(int left, int top, int w, int h, int localSize = -1, bool interlaced = false) {
    b.push_back(0x2C);
    Word(left);
    Word(top);
    Word(w);
    Word(h);
    b.push_back(uint8_t((localSize >= 0 ? 0x80 | localSize : 0) | (interlaced ? 0x40 : 0)));
    if (localSize >= 0) Table(localSize, LocalColour);
    return *this;
  }
  GifBytes& Raw(std::initializer_list<uint8_t> bytes) {
    b.insert(b.end(), bytes);
    return *this;
  }
  GifBytes& Raw(const std::vector<uint8_t>& bytes) {
    b.insert(b.end(), bytes.begin(), bytes.end());
    return *this;
  }
  GifBytes& End() {
    b.push_back(0x3B);
    return *this;
  }
  std::vector<uint8_t> bytes() const { return b; }

  std::vector<uint8_t> b;

 private:
  void Word(int v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
  }
  void Table(int sizeField, uint32_t (*colour)(int)) {
    for (int i = 0; i < (2 << sizeField); ++i) {
      const uint32_t c = colour(i);
      b.insert(b.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
    }
  }
};

}  // namespace giftest
