// Writes one frame of a GifFrames back as a one-frame GIF89a file: the frame's colour indices as
// they stand in the strip (mirrored when the frames are), its colour table padded to 256
// entries, its transparent colour, and LZW data in 254-byte sub-blocks.
#pragma once
#include <cstdint>
#include <vector>

#include "media/gif_frames.h"

namespace media {

// The file bytes; empty for a frame number out of range, a frame not decoded yet, or a frame
// of width or height 0.
std::vector<uint8_t> FrameToGIF(const GifFrames& gif, int n);

}  // namespace media
