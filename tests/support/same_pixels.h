// Whether two pictures show the same thing: both loaded, of one size, every pixel equal.
#pragma once
#include "platform/picture.h"

inline bool SamePixels(const platform::Picture& a, const platform::Picture& b) {
  if (a.IsNull() || b.IsNull() || a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
  return true;
}
