// A GIF as the player holds it in tests: loaded and built in its two steps, and the frame it
// shows laid on a clear picture of the GIF's size.
#pragma once
#include <QImage>
#include <cstdint>
#include <vector>

#include "media/gif_frames.h"

namespace giftest {

// A file that fails to load stays unbuilt.
inline media::GifFrames Built(const std::vector<uint8_t>& bytes) {
  media::GifFrames g;
  if (g.Load(bytes) > 0) {
    g.BuildFirst();
    g.BuildRest();
  }
  return g;
}

inline QImage Seen(const media::GifFrames& g) {
  QImage img(g.Info().width, g.Info().height, QImage::Format_ARGB32);
  img.fill(0);
  for (int y = 0; y < g.ShownHeight(); ++y)
    for (int x = 0; x < g.ShownWidth(); ++x)
      img.setPixel(g.ShownLeft() + x, g.ShownTop() + y, g.Shown()[size_t(y) * size_t(g.ShownWidth()) + size_t(x)]);
  return img;
}

}  // namespace giftest
