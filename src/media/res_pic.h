// Numbered picture resources: loading by number into any control with a picture, and the
// number tables (InitResIds).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/picture.h"

namespace media {

// A picture number as callers pass it: a number, or its decimal text ("201" and 201 name the
// same picture). Text that is not a plain decimal number names no picture.
struct ResId {
  int number;
  ResId(int n) : number(n) {}  // NOLINT(google-explicit-constructor): callers pass either form
  ResId(const std::string& text);
  ResId(const char* text) : ResId(std::string(text ? text : "")) {}
};

// Decodes picture `id` of resource type `type` (every caller passes "GIF"); a null picture when
// there is no such resource or it does not decode. Each picture is decoded once, on first use,
// and shared by later calls.
platform::Picture GetResPic(ResId id, const std::string& type);

// The numbered resource's bytes as they are stored (emoticons play from them); empty when there
// is no such resource.
std::vector<uint8_t> GetResBytes(ResId id, const std::string& type);

// A design picture of a window, embedded by name ("talk.gif"); a null picture when missing.
platform::Picture GetWindowPic(const std::string& name);

// Loads the picture into the target's Picture (image, picture box or form). True on success;
// on any failure the target keeps the picture it had.
template <class Target>
bool LoadResPic(ResId id, const std::string& type, Target& target) {
  const platform::Picture p = GetResPic(id, type);
  if (p.IsNull()) return false;
  target.SetPicture(p);
  return true;
}

// The second entry point, with the same behaviour.
template <class Target>
bool LoadResPic2(ResId id, const std::string& type, Target& target) {
  return LoadResPic(id, type, target);
}

// A window picture of the design, embedded by name ("goods.gif"); a null picture when missing.
platform::Picture GetWinPic(const std::string& name);

// Fills the ten picture-number tables; reads g_scale_x for the button bar.
void InitResIds();

}  // namespace media
