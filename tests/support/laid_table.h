// A table window laid out as start-up lays it (picture tables, both layout halves) at a chosen
// scale, and ways to ask which tile face a pool picture shows.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "core/globals.h"
#include "core/tiles.h"
#include "media/res_pic.h"
#include "support/same_pixels.h"
#include "table/main_form.h"
#include "table/table_services.h"
#include "table/xiayu_form.h"

namespace laidtable {

inline void LayOut(double scale) {
  g_scale_x = g_scale_y = scale;
  media::InitResIds();
  UnloadMainForm();
  UnloadXiaYu();
  auto& w = MainForm();
  if (scale < 1) w.Host.Move(13 * scale + w.ZhiNan.Width() + 3, 176 * scale);
  InitTableLayout();
  InitTableControls();
}

inline void TearDown() {
  UnloadMainForm();
  UnloadXiaYu();
}

using ::SamePixels;

// Numbered GIF pictures, decoded once per test program.
inline const platform::Picture& Gif(int n) {
  static std::map<int, platform::Picture> cache;
  auto it = cache.find(n);
  if (it == cache.end()) it = cache.emplace(n, media::GetResPic(n, "GIF")).first;
  return it->second;
}

// The tile face (0-179) pool picture `image` shows, -1 when it shows none of them.
inline int FaceOf(int image) {
  const auto p = MainForm().MJ_Image[image].GetPicture();
  for (int f = 0; f < kFaceCount; ++f)
    if (SamePixels(p, Gif(201 + f))) return f;
  return -1;
}
inline bool Shows(int image, int gif) { return SamePixels(MainForm().MJ_Image[image].GetPicture(), Gif(gif)); }
// Whether pool picture `image` shows tile face `face`. Some faces look alike (a symmetric tile
// seen from the left and from the right, the side columns' backs), so FaceOf names only the
// first of them; this asks for the one face.
inline bool ShowsFace(int image, int face) { return face >= 0 && face < kFaceCount && Shows(image, 201 + face); }

inline platform::Image& Pic(int image) { return MainForm().MJ_Image[image]; }

}  // namespace laidtable
