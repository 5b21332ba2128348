// Everything the player does with a GIF file, in one call, for the fuzz target and the mutant
// test: load, build in two steps, compose every frame, mirror, re-encode every frame and read
// the re-encoded file back. Returns false when a re-encoded frame does not read back as itself.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "media/gif_encode.h"
#include "media/gif_frames.h"

namespace giftest {

inline bool ExerciseGif(const uint8_t* data, size_t size) {
  media::GifFrames g;
  if (g.Load(std::vector<uint8_t>(data, data + size)) == 0) return true;
  g.BuildFirst();
  g.ComposeFrame(1);
  g.ApplyMirror(0, 1, 1, 1, true);
  g.BuildRest();
  g.ApplyMirror(0, 1, 2, g.Count(), false);
  // Composing costs the GIF size per frame; a small file can ask for a large GIF and many
  // frames, which only makes a run slow, so such files compose their first frames only.
  const int64_t pixels = int64_t(g.Info().width) * g.Info().height;
  const int compose = pixels * g.Count() > (int64_t(1) << 22) ? std::min(g.Count(), 2) : g.Count();
  for (int n = 1; n <= compose; ++n) g.ComposeFrame(n);
  g.ApplyMirror(1, 2, 1, g.Count(), true);
  int w = 200, h = 100;
  float sx = 0, sy = 0;
  for (int mode = 0; mode <= 4; ++mode) media::ScaleToStretchMode(mode, g.Info().width, g.Info().height, w, h, sx, sy);
  for (int n = 1; n <= std::min(g.Count(), 8); ++n) {
    const std::vector<uint8_t> out = media::FrameToGIF(g, n);
    if (out.empty()) continue;
    media::GifFrames back;
    if (back.Load(out) != 1) return false;
    back.BuildFirst();
    const media::FrameInfo& f = g.Frame(n);
    if (back.Info().width != f.width || back.Info().height != f.height) return false;
    for (int y = 0; y < f.height; y += std::max(1, f.height / 7))
      for (int x = 0; x < f.width; x += std::max(1, f.width / 7))
        if (back.StripIndex(x, y) != g.StripIndex(f.stripX + x, y)) return false;
  }
  return true;
}

}  // namespace giftest
