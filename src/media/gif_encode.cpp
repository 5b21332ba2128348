#include "media/gif_encode.h"

#include "media/gif_lzw.h"

namespace media {

namespace {
void Put16(std::vector<uint8_t>& out, int v) {
  out.push_back(uint8_t(v & 0xFF));
  out.push_back(uint8_t((v >> 8) & 0xFF));
}
}  // namespace

// Layout: header and screen of the frame's size with a 256-entry global table (offset 13), the
// control extension at 781 only for a transparent frame, the image descriptor at (0, 0), code
// size 8, the data sub-blocks with their terminator, the trailer.
std::vector<uint8_t> FrameToGIF(const GifFrames& gif, int n) {
  if (n < 1 || n > gif.BuiltCount()) return {};
  const FrameInfo& f = gif.Frame(n);
  const int w = f.width, h = f.height;
  if (w <= 0 || h <= 0) return {};

  std::vector<uint8_t> indices;
  indices.reserve(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) indices.push_back(gif.StripIndex(f.stripX + x, y));
  const std::vector<uint8_t> data = PackGifLzw(indices);

  std::vector<uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
  out.reserve(800 + data.size());
  Put16(out, w);
  Put16(out, h);
  out.insert(out.end(), {0x87, 0, 0});
  const ParsedGif& g = gif.Parsed();
  for (int i = 0; i < 256; ++i) {
    const uint32_t c = g.Colour(f.paletteRow, i);
    out.insert(out.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
  }
  if (f.transparent) out.insert(out.end(), {0x21, 0xF9, 0x04, 0x01, 0, 0, f.transparentIndex, 0});
  out.insert(out.end(), {0x2C, 0, 0, 0, 0});
  Put16(out, w);
  Put16(out, h);
  out.insert(out.end(), {0, 8});
  out.insert(out.end(), data.begin(), data.end());
  out.push_back(0x3B);
  return out;
}

}  // namespace media
