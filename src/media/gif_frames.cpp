/*
 * Loads a GIF into one strip of colour indices and composes each frame into the ARGB picture a
 * player shows. Load parses the file and gives every frame its columns in the strip. BuildFirst
 * decides whether a canvas and mask are needed and decodes frame 1, and BuildRest decodes the
 * remaining frames. ComposeFrame draws a frame through LayFrame, either alone or onto the shared
 * canvas, and then applies the frame's disposal to that canvas. ApplyMirror flips the strip areas
 * and frame places, and optionally the canvas and the shown picture.
 */
#include "media/gif_frames.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "media/gif_decode.h"

namespace media {

namespace {

constexpr uint32_t kOpaqueBlack = 0xFF000000;
constexpr uint32_t kClear = 0;  // transparent: the window behind shows

// A transparent index beyond the frame's colour table makes no hole: such pixels draw black
// like every other index beyond the table.
bool HasHole(const ParsedGif& g, const FrameInfo& f) {
  return f.transparent && f.transparentIndex < g.palettes[size_t(f.paletteRow)].count;
}

// Mirrors a w x h rectangle at (x, y) in place. lr reverses each row, and ud swaps row r with row
// h-1-r over the top half. For h = 5, rows 0↔4 and 1↔3 swap and row 2 stays.
template <class T>
void Flip(std::vector<T>& px, int stride, int x, int y, int w, int h, bool lr, bool ud) {
  if (w <= 0 || h <= 0) return;
  T* base = px.data() + size_t(y) * size_t(stride) + size_t(x);
  if (lr)
    for (int r = 0; r < h; ++r) std::reverse(base + size_t(r) * size_t(stride), base + size_t(r) * size_t(stride) + w);
  if (ud)
    for (int r = 0; r < h / 2; ++r)
      std::swap_ranges(base + size_t(r) * size_t(stride), base + size_t(r) * size_t(stride) + w,
                       base + size_t(h - 1 - r) * size_t(stride));
}

void FillRect(std::vector<uint32_t>& px, int stride, int x, int y, int w, int h, uint32_t v) {
  for (int r = 0; r < h; ++r) {
    uint32_t* row = px.data() + size_t(y + r) * size_t(stride) + size_t(x);
    std::fill(row, row + w, v);
  }
}

}  // namespace

int RoundHalfEven(double v) {
  const double r = std::nearbyint(v);  // the default rounding mode: to nearest, ties to even
  // A NaN fails this test too and gives INT32_MIN. Otherwise 2.5 gives 2 and 3.5 gives 4.
  if (!(r > -2147483648.0)) return INT32_MIN;
  if (r > 2147483647.0) return INT32_MAX;
  return int(r);
}

void GifFrames::Clear() { *this = GifFrames{}; }

int GifFrames::Load(std::vector<uint8_t> bytes) {
  Clear();
  if (bytes.empty() || bytes.size() > kGifMaxBytes) return 0;
  const int n = ParseGIF(bytes.data(), bytes.size(), gif_);
  // This is 64-bit because width and height are each a sum of two 16-bit words and their product
  // can pass int32.
  const int64_t gifPixels = int64_t(gif_.info.width) * gif_.info.height;
  int64_t stripW = 0, stripH = 0;
  // Frames sit side by side. Widths 10, 20 and 5 get stripX 0, 10 and 30, a strip width of 35, and
  // the height of the tallest frame.
  for (FrameInfo& f : gif_.frames) {
    f.stripX = int32_t(stripW);
    stripW += f.width;
    stripH = std::max<int64_t>(stripH, f.height);
  }
  if (n == 0 || gifPixels == 0 || gifPixels > kGifMaxCanvasPixels || stripW * stripH > kGifMaxStripPixels) {
    Clear();
    return 0;
  }
  stripW_ = int(stripW);
  stripH_ = int(stripH);
  bytes_ = std::move(bytes);
  return n;
}

void GifFrames::BuildFirst() {
  if (Count() == 0 || built_ > 0) return;
  const int n = Count();
  const FrameInfo& f1 = gif_.frames[0];
  bool allDisposal2 = true, anyRestore = false;
  for (const FrameInfo& f : gif_.frames) {
    allDisposal2 = allDisposal2 && f.disposal == 2;
    anyRestore = anyRestore || f.disposal >= 2;
  }
  // When every frame has disposal 2, each frame clears its own rectangle after it is shown. Each
  // frame then starts from an empty canvas and looks the same drawn alone.
  hasCanvas_ = n > 1 && !allDisposal2;
  // Without a mask the canvas is opaque everywhere. That is only right when frame 1 covers the
  // whole GIF and nothing is ever cleared; otherwise the uncovered and cleared parts must stay
  // transparent, not black.
  hasMask_ =
      hasCanvas_ && (anyRestore || HasHole(gif_, f1) || f1.width != gif_.info.width || f1.height != gif_.info.height);
  // The strip is zero-filled, so pixels the decoder does not reach read as index 0.
  strip_.assign(size_t(stripW_) * size_t(stripH_), 0);
  if (hasCanvas_) canvas_.assign(size_t(gif_.info.width) * size_t(gif_.info.height), kClear);
  DecodeFrame(1);
  built_ = 1;
  // A one-frame GIF is already complete, so the file bytes can go.
  if (built_ == n) bytes_ = {};
}

void GifFrames::BuildRest() {
  // Before BuildFirst, built_ is 0 and nothing is decoded.
  if (built_ == 0 || built_ == Count()) return;
  for (int i = built_ + 1; i <= Count(); ++i) DecodeFrame(i);
  built_ = Count();
  bytes_ = {};
}

void GifFrames::DecodeFrame(int n) {
  const FrameInfo& f = Frame(n);
  if (f.width <= 0 || f.height <= 0) return;
  // The frame is written at column stripX, with the whole strip width as the row stride.
  DecodeGifImage(bytes_.data(), bytes_.size(), gif_.blocks[size_t(n - 1)].codeSizeAt,
                 gif_.blocks[size_t(n - 1)].interlaced, f.width, f.height, strip_.data() + f.stripX, size_t(stripW_));
}

// Puts the frame's opaque pixels into an ARGB block at (dx, dy); its hole pixels leave what is
// there.
void GifFrames::LayFrame(const FrameInfo& f, uint32_t* dst, int dstW, int dx, int dy) {
  uint32_t lut[256];
  const PaletteRow& row = gif_.palettes[size_t(f.paletteRow)];
  // The table has all 256 entries, so any byte indexes it safely. Indices past the row's count
  // draw opaque black.
  for (int i = 0; i < 256; ++i) lut[i] = kOpaqueBlack | (i < row.count ? gif_.colours[row.first + uint32_t(i)] : 0);
  const bool hole = HasHole(gif_, f);
  const uint8_t holeIndex = f.transparentIndex;
  for (int y = 0; y < f.height; ++y) {
    const uint8_t* src = strip_.data() + size_t(y) * size_t(stripW_) + size_t(f.stripX);
    uint32_t* out = dst + size_t(dy + y) * size_t(dstW) + size_t(dx);
    if (hole) {
      for (int x = 0; x < f.width; ++x)
        if (src[x] != holeIndex) out[x] = lut[src[x]];
    } else {
      for (int x = 0; x < f.width; ++x) out[x] = lut[src[x]];
    }
  }
}

void GifFrames::ComposeFrame(int n) {
  // Before BuildFirst the strip is empty and nothing is composed.
  if (n < 1 || n > Count() || strip_.empty()) return;
  const FrameInfo& f = Frame(n);
  if (!hasCanvas_) {
    shownX_ = f.left;
    shownY_ = f.top;
    shownW_ = f.width;
    shownH_ = f.height;
    // Hole pixels keep kClear in this frame-sized picture.
    shown_.assign(size_t(f.width) * size_t(f.height), kClear);
    LayFrame(f, shown_.data(), f.width, 0, 0);
    return;
  }
  const int W = gif_.info.width;
  // Without a mask, frame 1 covers the canvas with opaque pixels and no frame has disposal 2 or 3,
  // so this black is always overwritten.
  const uint32_t empty = hasMask_ ? kClear : kOpaqueBlack;
  // Frame 1 resets the canvas, which is why jumping back to it is always right.
  if (n == 1) std::fill(canvas_.begin(), canvas_.end(), empty);
  std::vector<uint32_t> saved;
  // An empty frame (a width or height of 0) has no rectangle to keep and give back.
  const bool restore = f.disposal == 3 && f.width > 0 && f.height > 0;
  // Disposal 3 keeps the canvas under the frame so it can be put back once the frame has been
  // shown.
  if (restore) {
    saved.resize(size_t(f.width) * size_t(f.height));
    for (int y = 0; y < f.height; ++y)
      std::memcpy(saved.data() + size_t(y) * size_t(f.width),
                  canvas_.data() + size_t(f.top + y) * size_t(W) + size_t(f.left), size_t(f.width) * 4);
  }
  LayFrame(f, canvas_.data(), W, f.left, f.top);
  // The copy is taken before disposal: the picture shows the frame while the canvas moves on to
  // what the next frame finds.
  shown_ = canvas_;
  shownX_ = shownY_ = 0;
  shownW_ = W;
  shownH_ = gif_.info.height;
  if (f.disposal == 2) FillRect(canvas_, W, f.left, f.top, f.width, f.height, empty);
  if (restore)
    for (int y = 0; y < f.height; ++y)
      std::memcpy(canvas_.data() + size_t(f.top + y) * size_t(W) + size_t(f.left),
                  saved.data() + size_t(y) * size_t(f.width), size_t(f.width) * 4);
}

void GifFrames::ApplyMirror(int fromStyle, int toStyle, int first, int last, bool canvasToo) {
  // XOR gives only the flips that differ. Going from style 1 to 2 gives diff 3 (both flips), and
  // from 3 to 1 gives diff 2 (upside down only).
  const int diff = (fromStyle ^ toStyle) & 3;
  const bool lr = diff & 1, ud = diff & 2;
  if (!diff || Count() == 0) return;
  const int W = gif_.info.width, H = gif_.info.height;
  first = std::max(first, 1);
  last = std::min(last, Count());
  for (int i = first; i <= last; ++i) {
    FrameInfo& f = gif_.frames[size_t(i - 1)];
    if (!strip_.empty()) Flip(strip_, stripW_, f.stripX, 0, f.width, f.height, lr, ud);
    // With W = 100, left = 10 and width = 30, the new left is 60.
    if (lr) f.left = W - (f.left + f.width);
    if (ud) f.top = H - (f.top + f.height);
  }
  if (!canvasToo) return;
  if (!canvas_.empty()) Flip(canvas_, W, 0, 0, W, H, lr, ud);
  if (!shown_.empty()) {
    Flip(shown_, shownW_, 0, 0, shownW_, shownH_, lr, ud);
    // A canvas picture has shownX_ 0 and shownW_ W, so it stays at 0.
    if (lr) shownX_ = W - (shownX_ + shownW_);
    if (ud) shownY_ = H - (shownY_ + shownH_);
  }
}

// Mode 3 with w = 400, h = 300 for a 100x50 GIF gives rx 4 and ry 6. Both exceed 1, so s = 1 and
// the size is 100x50. Mode 1 gives s = 4 and 400x200. Mode 2 keeps w and h, and an unknown mode
// changes nothing.
void ScaleToStretchMode(int mode, int gifW, int gifH, int& w, int& h, float& scaleX, float& scaleY) {
  if (gifW <= 0 || gifH <= 0) return;
  const float rx = float(w) / float(gifW), ry = float(h) / float(gifH);
  switch (mode) {
    case 0:
      scaleX = scaleY = 1.0f;
      w = std::min(w, gifW);
      h = std::min(h, gifH);
      break;
    case 1:
    case 3: {
      float s = std::min(rx, ry);
      if (mode == 3 && rx > 1.0f && ry > 1.0f) s = 1.0f;
      scaleX = scaleY = s;
      w = RoundHalfEven(double(s) * gifW);
      h = RoundHalfEven(double(s) * gifH);
      break;
    }
    case 2:
      scaleX = rx;
      scaleY = ry;
      break;
    case 4:
      scaleX = scaleY = 1.0f;
      w = gifW;
      h = gifH;
      break;
    default: break;
  }
}

}  // namespace media
