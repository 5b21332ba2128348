/*
 * Writes a GIF89a file in this order: header, screen size, a 256-entry global palette from the
 * first frame, an optional loop block, and then each frame. A frame is an optional control block
 * followed by a full-canvas image with LZW data. The file ends with the trailer byte.
 */
#include "gif_writer.h"

#include "media/gif_lzw.h"

namespace artgen {

namespace {
// Little-endian, as GIF stores 16-bit fields: 300 becomes 0x2C, 0x01.
void Put16(std::vector<uint8_t>& out, int v) {
  out.push_back(uint8_t(v & 0xFF));
  out.push_back(uint8_t((v >> 8) & 0xFF));
}
}  // namespace

std::vector<uint8_t> WriteGif(int width, int height, const std::vector<GifFrame>& frames, bool loop) {
  std::vector<uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
  Put16(out, width);
  Put16(out, height);
  // The global-table flag, colour resolution 7 and size field 7 give 2^(7+1) = 256 entries.
  out.push_back(0xF7);  // global table of 256 entries, 8 bits per primary
  out.push_back(0);     // background index
  out.push_back(0);     // no aspect ratio
  const auto& palette = frames.front().image.palette;
  for (int i = 0; i < 256; ++i) {
    // Slots past the palette's end are padded with black.
    const QRgb c = i < int(palette.size()) ? palette[size_t(i)] : 0;
    out.push_back(uint8_t(qRed(c)));
    out.push_back(uint8_t(qGreen(c)));
    out.push_back(uint8_t(qBlue(c)));
  }
  if (loop) {
    // Netscape loop block with loop count 0, which viewers play endlessly.
    const uint8_t app[] = {0x21, 0xFF, 0x0B, 'N', 'E',  'T',  'S', 'C', 'A', 'P',
                           'E',  '2',  '.',  '0', 0x03, 0x01, 0,   0,   0};
    out.insert(out.end(), std::begin(app), std::end(app));
  }
  for (const GifFrame& f : frames) {
    const bool transparent = f.image.transparentIndex >= 0;
    if (transparent || f.delayCs > 0 || f.disposal > 0) {
      out.insert(out.end(), {0x21, 0xF9, 0x04});
      // Disposal goes in bits 2 to 4 and the transparency flag in bit 0: disposal 2 with
      // transparency gives 0x09.
      out.push_back(uint8_t((f.disposal & 7) << 2 | (transparent ? 1 : 0)));
      Put16(out, f.delayCs);
      out.push_back(uint8_t(transparent ? f.image.transparentIndex : 0));
      out.push_back(0);
    }
    out.push_back(0x2C);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, width);
    Put16(out, height);
    out.push_back(0);  // no local table, not interlaced
    out.push_back(8);  // LZW minimum code size
    const std::vector<uint8_t> data = media::PackGifLzw(f.image.pixels);
    out.insert(out.end(), data.begin(), data.end());
  }
  out.push_back(0x3B);
  return out;
}

}  // namespace artgen
