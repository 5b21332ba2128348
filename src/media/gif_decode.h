// LZW decoding of one GIF image into rows of colour indices.
#pragma once
#include <cstddef>
#include <cstdint>

namespace media {

// Decodes the image whose LZW minimum code size byte is at data[codeSizeAt] into a w x h block
// of `dst` (rows `stride` bytes apart, top row first; interlaced images in their four passes).
// Only the bytes that exist are read. Pixels the data does not reach keep what `dst` holds, and
// so does the whole block for a code size outside 2-8. Decoding ends at the end code, at the end
// of the data, or at a code beyond the next free code; data past the last pixel is ignored.
// Returns the number of pixels written.
size_t DecodeGifImage(const uint8_t* data, size_t size, size_t codeSizeAt, bool interlaced, int w, int h, uint8_t* dst,
                      size_t stride);

}  // namespace media
