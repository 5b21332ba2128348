// Reduces drawn ARGB pictures to at most 256 palette colours for GIF output.
#pragma once
#include <QImage>
#include <cstdint>
#include <vector>

namespace artgen {

// How pixels that are not drawn (alpha below one half) are written.
enum class Cut {
  Opaque,       // the picture covers itself; alpha is ignored (composited over black)
  Key,          // undrawn pixels take the exact key colour, which is also the transparent index;
                // drawn pixels never equal it
  Transparent,  // undrawn pixels take the GIF transparent index
};

struct Indexed {
  std::vector<QRgb> palette;    // at most 256 entries, RGB
  std::vector<uint8_t> pixels;  // one index per pixel, row-major, top row first
  int transparentIndex = -1;
};

// Quantizes one or more pictures of the same size to one shared palette. With Cut::Key the key
// colour is palette entry 0 (and the transparent index) and only undrawn pixels map to it; with Cut::Transparent entry
// 0 is the transparent index. `reserveTransparent` keeps entry 0 free for transparency even when every pixel is drawn
// (frames that are later reduced to their changes).
std::vector<Indexed> Quantize(const std::vector<QImage>& frames, Cut cut, QRgb key = 0,
                              bool reserveTransparent = false);

}  // namespace artgen
