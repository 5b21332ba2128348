// The decoded frames of one GIF and the picture a player shows for each of them.
//
// Loading parses the bytes; building decodes frames into the frame strip, one 8-bit block that
// holds every frame's colour indices side by side (frame i in columns stripX .. stripX+width-1
// of its top `height` rows). Building runs in two steps, frame 1 and then the rest, so that a
// player can show frame 1 at once and decode the others a moment later.
//
// Composition turns frame n into the ARGB picture on screen (alpha 0 = the window behind shows
// through). GIFs whose frames build on one another keep a canvas of the GIF size that carries
// the picture from frame to frame: the canvas always holds what the next frame must find, so a
// frame is composed once, when it becomes current, and shown as often as needed. The others show
// each frame alone at its own place.
#pragma once
#include <cstdint>
#include <vector>

#include "media/gif_parse.h"

namespace media {

class GifFrames {
 public:
  // Parses the bytes (kept until the build finishes). Returns the frame count; 0 when the bytes
  // are not a usable GIF: not a GIF, no frame, no colour table, a GIF size of 0, or a strip or
  // canvas above its cap (kGifMaxStripPixels, kGifMaxCanvasPixels). A failed load leaves nothing loaded.
  int Load(std::vector<uint8_t> bytes);
  // Drops everything loaded.
  void Clear();

  // First build step: decides strip and canvas, decodes frame 1. Only after a successful Load.
  void BuildFirst();
  // Second step: decodes frames 2..n and drops the file bytes. Does nothing once done.
  void BuildRest();
  bool Built() const { return built_ == Count() && Count() > 0; }
  // Frames 1..BuiltCount() are in the strip.
  int BuiltCount() const { return built_; }

  int Count() const { return int(gif_.frames.size()); }
  const GifInfo& Info() const { return gif_.info; }
  GifInfo& Info() { return gif_.info; }
  // Frame n, 1-based.
  const FrameInfo& Frame(int n) const { return gif_.frames[size_t(n - 1)]; }
  const ParsedGif& Parsed() const { return gif_; }

  bool HasCanvas() const { return hasCanvas_; }
  bool HasMask() const { return hasMask_; }

  // The frame strip: indices, top row first.
  int StripWidth() const { return stripW_; }
  int StripHeight() const { return stripH_; }
  uint8_t StripIndex(int x, int y) const { return strip_[size_t(y) * size_t(stripW_) + size_t(x)]; }

  // Composes frame n (1-based) as it is seen when it becomes current after the frame before it
  // (frame 1 starts from an empty canvas). Frames must come in play order for the canvas to be
  // right; a jump back to frame 1 always is.
  void ComposeFrame(int n);
  // What ComposeFrame made: ShownWidth x ShownHeight ARGB pixels, top row first, to be drawn at
  // (ShownLeft, ShownTop) of the GIF. Empty before the first composition.
  const std::vector<uint32_t>& Shown() const { return shown_; }
  int ShownLeft() const { return shownX_; }
  int ShownTop() const { return shownY_; }
  int ShownWidth() const { return shownW_; }
  int ShownHeight() const { return shownH_; }

  // Flips frames first..last (1-based, inclusive) between mirror styles: bit 1 left to right,
  // bit 2 upside down. Their strip areas are flipped in place and their places move to the
  // mirrored places in the GIF. With `canvasToo` the canvas and the shown picture flip as well.
  void ApplyMirror(int fromStyle, int toStyle, int first, int last, bool canvasToo);

 private:
  void DecodeFrame(int n);
  void LayFrame(const FrameInfo& f, uint32_t* dst, int dstW, int dx, int dy);

  ParsedGif gif_;
  std::vector<uint8_t> bytes_;
  std::vector<uint8_t> strip_;
  int stripW_ = 0, stripH_ = 0;
  int built_ = 0;  // frames decoded into the strip
  bool hasCanvas_ = false, hasMask_ = false;
  std::vector<uint32_t> canvas_;
  std::vector<uint32_t> shown_;
  int shownX_ = 0, shownY_ = 0, shownW_ = 0, shownH_ = 0;
};

// The drawing size and scale factors for a stretch mode (0 none, cut down; 1 proportional fit;
// 2 fill; 3 fit, never enlarged; 4 the GIF size), given the available size in w and h. Ratios
// are single precision; sizes round half to even. Nothing changes for a GIF size of 0.
void ScaleToStretchMode(int mode, int gifW, int gifH, int& w, int& h, float& scaleX, float& scaleY);

// Rounds half to even, as every pixel size here is rounded.
int RoundHalfEven(double v);

}  // namespace media
