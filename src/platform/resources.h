// Pictures embedded in the program (":/gif/<n>" by number, ":/win/<name>.<ext>" by name).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/picture.h"

namespace platform {

// Reads the whole embedded resource at `path`; only ":/..." paths are resources. False (and
// `out` empty) when there is no such resource.
bool ReadResource(const std::string& path, std::vector<uint8_t>& out);

// The picture of the embedded resource at `path`; a null picture when there is none or its
// header gives no size and it does not decode. Its pixels are decoded on first use (drawing it,
// reading a pixel) and shared after: the embedded bytes never change, the tiles, the result
// windows and the exchange show the same pictures again and again, and a picture that no shown
// control draws costs no decoding and no memory.
Picture ResourcePicture(const std::string& path);

}  // namespace platform
