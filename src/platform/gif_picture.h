// A picture that keeps the GIF file it was decoded from, as the platform's picture objects keep
// their file: the animated GIF player takes a picture's GIF bytes back and plays them.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/picture.h"

namespace platform {

// Decodes the first frame of the GIF bytes and keeps the bytes; a null picture when they do not
// decode as a GIF.
Picture PictureFromGifBytes(const std::vector<uint8_t>& bytes);
// The GIF file bytes a picture keeps; empty for a null picture and for pictures made otherwise.
std::vector<uint8_t> GifBytesOf(const Picture& p);

}  // namespace platform
