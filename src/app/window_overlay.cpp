/*
 * Composes a picture of the table with a window that stands over it: WindowOver grabs the top
 * window, keeps only its outlined pixels at one opacity and draws them at the window's screen
 * offset, and OutlineOf builds that outline from a bubble picture's key colour.
 */
#include "window_overlay.h"

#include <cstdint>
#include <vector>

platform::Picture WindowOver(const platform::Picture& table, const platform::Form& tableForm, const platform::Form& top,
                             const platform::Picture& outline, int alpha) {
  const platform::Picture shot = top.Snapshot();
  const int w = shot.Width(), h = shot.Height();
  std::vector<uint32_t> px(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Outline pixels beyond the outline's size count as outside.
      const bool in =
          outline.IsNull() || (x < outline.Width() && y < outline.Height() && outline.Pixel(x, y) >> 24 != 0);
      // The given alpha replaces the grab's own and keeps its colour; outside pixels become fully
      // transparent.
      px[size_t(y) * size_t(w) + size_t(x)] = in ? (uint32_t(alpha) << 24 | (shot.Pixel(x, y) & 0xFFFFFF)) : 0;
    }
  const platform::Picture layer = platform::Picture::FromArgb(w, h, px);
  // Screen offset, e.g. top at (300, 200) over a table at (100, 50) draws at (200, 150).
  const double dx = top.Left() - tableForm.Left(), dy = top.Top() - tableForm.Top();
  return platform::RenderPicture(table.Width(), table.Height(), [&](platform::Surface& s) {
    s.DrawPicture(table, 0, 0);
    s.DrawPicture(layer, dx, dy);
  });
}

platform::Picture OutlineOf(const platform::Picture& pic) {
  const int w = pic.Width(), h = pic.Height();
  const uint32_t key = pic.Pixel(0, 0);
  std::vector<uint32_t> px(size_t(w) * size_t(h), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x + 1 < w; ++x)
      if (pic.Pixel(x, y) != key) px[size_t(y) * size_t(w) + size_t(x)] = 0xFF000000u;
  return platform::Picture::FromArgb(w, h, px);
}
