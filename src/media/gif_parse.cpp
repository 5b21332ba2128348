#include "media/gif_parse.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace media {

namespace {

// Thrown by the reader when a read would pass the last byte; the parse then keeps what it
// completed. It never leaves this file.
struct EndOfData {};

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : d_(data), n_(size) {}

  size_t pos = 0;

  uint8_t Byte() {
    if (pos >= n_) throw EndOfData{};
    return d_[pos++];
  }
  int Word() {
    if (pos + 1 >= n_) throw EndOfData{};
    const int v = d_[pos] | d_[pos + 1] << 8;
    pos += 2;
    return v;
  }
  // The next n bytes, or nullptr (without moving) when fewer remain.
  const uint8_t* Bytes(size_t count) {
    if (pos > n_ || n_ - pos < count) return nullptr;
    const uint8_t* p = d_ + pos;
    pos += count;
    return p;
  }
  // Steps over a chain of data sub-blocks and its terminator. The chain may run off the end:
  // then the position lies past the data, and the next read reports the end.
  void SkipSubBlocks() {
    while (pos < n_) {
      const uint8_t len = d_[pos];
      if (len == 0) break;
      pos += 1u + len;
    }
    ++pos;
  }

 private:
  const uint8_t* d_;
  size_t n_;
};

// Reads a colour table of 2^(sizeField + 1) entries into a new palette row.
int ReadColorTable(Reader& r, int sizeField, ParsedGif& g) {
  const int entries = 2 << sizeField;
  const uint8_t* p = r.Bytes(size_t(entries) * 3);
  if (!p) throw EndOfData{};
  PaletteRow row;
  row.first = uint32_t(g.colours.size());
  row.count = entries;
  for (int i = 0; i < entries; ++i, p += 3) g.colours.push_back(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
  g.palettes.push_back(row);
  return int(g.palettes.size()) - 1;
}

bool IsGifSignature(const uint8_t* p) {
  char sig[7] = {};
  for (int i = 0; i < 6; ++i) sig[i] = char(std::tolower(p[i]));
  return std::strcmp(sig, "gif89a") == 0 || std::strcmp(sig, "gif87a") == 0;
}

void ReadApplicationExtension(Reader& r, ParsedGif& g) {
  const uint8_t n = r.Byte();
  const uint8_t* id = r.Bytes(n);
  if (id && n == 11) {
    char text[12] = {};
    for (int i = 0; i < 11; ++i) text[i] = char(std::toupper(id[i]));
    if (std::strcmp(text, "NETSCAPE2.0") == 0) {
      if (r.Byte() == 3) {
        r.pos += 1;  // the sub-block id
        g.info.loopCount = r.Word();
      } else {
        r.pos -= 1;  // not the loop block: walk it as an ordinary sub-block
      }
    }
  }
  r.SkipSubBlocks();
}

// A graphic control extension describes the next image; a later one before that image replaces
// it. Its fields lie in a block of 4 bytes; a longer block is stepped over to its end, and a
// shorter one cannot hold them and is skipped like an unknown extension.
void ReadControlExtension(Reader& r, FrameInfo& rec, bool firstFrame) {
  const size_t blockAt = r.pos;
  const uint8_t n = r.Byte();
  if (n < 4) {
    r.pos = blockAt;
    r.SkipSubBlocks();
    return;
  }
  rec = FrameInfo{};
  const uint8_t packed = r.Byte();
  rec.disposal = (packed >> 2) & 3;
  // Nothing came before the first frame that could be restored.
  if (rec.disposal == 3 && firstFrame) rec.disposal = 0;
  rec.delayMs = r.Word() * 10;
  rec.transparent = packed & 1;
  const uint8_t index = r.Byte();
  if (rec.transparent) rec.transparentIndex = index;
  r.pos = blockAt + 1 + n;
  r.SkipSubBlocks();
}

}  // namespace

int ParseGIF(const uint8_t* data, size_t size, ParsedGif& out) {
  out = ParsedGif{};
  out.palettes.push_back(PaletteRow{});  // row 0: the global table, empty until read
  if (!data || size < 6 || !IsGifSignature(data)) return 0;
  Reader r(data, size);
  try {
    r.pos = 6;
    out.info.screenWidth = r.Word();
    out.info.screenHeight = r.Word();
    const uint8_t screenPacked = r.Byte();
    r.pos = 13;  // background colour and aspect ratio are not used
    const bool hasGlobal = screenPacked & 0x80;
    if (hasGlobal) {
      out.palettes.clear();
      ReadColorTable(r, screenPacked & 7, out);
    }
    FrameInfo rec;
    for (;;) {
      const uint8_t introducer = r.Byte();
      if (introducer == 0x00) continue;
      if (introducer == 0x21) {
        const uint8_t label = r.Byte();
        if (label == 0xFF) ReadApplicationExtension(r, out);
        else if (label == 0xF9) ReadControlExtension(r, rec, out.frames.empty());
        else r.SkipSubBlocks();
        continue;
      }
      if (introducer != 0x2C) break;  // the trailer, or anything we cannot read on from

      rec.left = r.Word();
      rec.top = r.Word();
      rec.width = r.Word();
      rec.height = r.Word();
      const uint8_t packed = r.Byte();
      if (packed & 0x80) {
        rec.paletteRow = ReadColorTable(r, packed & 7, out);
      } else if (!hasGlobal) {
        out = ParsedGif{};  // a frame with no colours at all spoils the whole file
        return 0;
      }
      ImageBlock block;
      block.interlaced = packed & 0x40;
      block.codeSizeAt = r.pos;
      r.Byte();  // the LZW minimum code size, checked when the frame is decoded
      r.SkipSubBlocks();

      out.frames.push_back(rec);
      out.blocks.push_back(block);
      out.info.width = std::max(out.info.width, rec.left + rec.width);
      out.info.height = std::max(out.info.height, rec.top + rec.height);
      rec = FrameInfo{};
      if (int(out.frames.size()) == kGifMaxFrames) break;
    }
  } catch (const EndOfData&) {
    // A cut or damaged file: keep the frames completed so far.
  }
  return int(out.frames.size());
}

}  // namespace media
