// Pictures embedded in the program (":/gif/<n>" by number, ":/win/<name>.<ext>" by name).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Reads the whole embedded resource at `path`; only ":/..." paths are resources. False (and
// `out` empty) when there is no such resource.
bool ReadResource(const std::string& path, std::vector<uint8_t>& out);

}  // namespace platform
