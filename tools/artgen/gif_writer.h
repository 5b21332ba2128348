// Writes GIF89a files: one global 256-entry colour table, full-size frames, optional looping.
#pragma once
#include <cstdint>
#include <vector>

#include "quantize.h"

namespace artgen {

struct GifFrame {
  Indexed image;
  int delayCs = 0;   // hundredths of a second
  int disposal = 0;  // 0 none, 1 leave in place, 2 restore to background
};

// `loop` adds the NETSCAPE2.0 application extension (loop forever). Every frame uses the
// palette of the first one.
std::vector<uint8_t> WriteGif(int width, int height, const std::vector<GifFrame>& frames, bool loop);

}  // namespace artgen
