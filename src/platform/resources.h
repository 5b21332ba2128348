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

// The decoded picture of the embedded resource at `path`; a null picture when there is none or
// it does not decode. Each is decoded once and shared after: the embedded bytes never change,
// and the tiles, the result windows and the exchange show the same pictures again and again.
Picture ResourcePicture(const std::string& path);

}  // namespace platform
