/*
 * Turns drawn ARGB frames into indexed images that share one palette, for GIF output. Flatten
 * reduces every pixel to opaque RGB or an undrawn marker according to the cut mode. Quantize then
 * counts the colours of all frames together, keeps them exactly when they fit or reduces them with
 * a weighted median cut, and maps each colour to its nearest palette entry. When entry 0 is
 * reserved for the key or transparent colour, the nearest-colour search skips it, so only undrawn
 * pixels get index 0.
 */
#include "quantize.h"

#include <algorithm>
#include <unordered_map>

namespace artgen {

namespace {

// The alpha byte is set, so the marker never equals a masked 24-bit colour.
constexpr uint32_t kUndrawn = 0xFF000000u;  // marker: not an RGB value

// Opaque RGB of every pixel, or kUndrawn for a cut-out pixel.
std::vector<uint32_t> Flatten(const QImage& src, Cut cut, QRgb key) {
  // Converted to non-premultiplied ARGB so that the colour channels read straight.
  const QImage img = src.convertToFormat(QImage::Format_ARGB32);
  std::vector<uint32_t> out;
  out.reserve(size_t(img.width()) * size_t(img.height()));
  const uint32_t keyRgb = key & 0xFFFFFF;
  for (int y = 0; y < img.height(); ++y) {
    auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      const QRgb p = line[x];
      if (cut == Cut::Opaque) {
        const int a = qAlpha(p);
        // Composites over black: (200, 100, 50) at alpha 128 becomes (100, 50, 25).
        out.push_back(uint32_t(qRgb(qRed(p) * a / 255, qGreen(p) * a / 255, qBlue(p) * a / 255)) & 0xFFFFFF);
        continue;
      }
      // With Key or Transparent, alpha below 128 makes a pixel undrawn; at or above it the colour
      // is kept whole and the alpha dropped.
      if (qAlpha(p) < 128) {
        out.push_back(kUndrawn);
        continue;
      }
      uint32_t rgb = p & 0xFFFFFF;
      // A drawn pixel must never read as the key colour: move it by one step.
      if (cut == Cut::Key && rgb == keyRgb) rgb ^= 0x000001;
      out.push_back(rgb);
    }
  }
  return out;
}

struct Entry {
  uint32_t rgb;
  uint32_t count;
};

// Channel 0 is red (bits 16–23), 1 is green and 2 is blue.
int Channel(uint32_t rgb, int ch) { return int((rgb >> (16 - 8 * ch)) & 0xFF); }

// Median cut over the colour histogram, weighted by pixel counts.
std::vector<uint32_t> MedianCut(std::vector<Entry> colours, size_t limit) {
  // Each box is an index range into colours. Splitting reorders colours only inside the box, so
  // the ranges stay disjoint and together cover the whole list.
  struct Box {
    size_t begin, end;
  };
  std::vector<Box> boxes{{0, colours.size()}};
  // Returns the widest min-to-max range over the three channels and sets channel to that channel;
  // on a tie the earlier channel is kept.
  auto spread = [&](const Box& b, int& channel) {
    int best = -1;
    for (int ch = 0; ch < 3; ++ch) {
      int lo = 255, hi = 0;
      for (size_t i = b.begin; i < b.end; ++i) {
        lo = std::min(lo, Channel(colours[i].rgb, ch));
        hi = std::max(hi, Channel(colours[i].rgb, ch));
      }
      if (hi - lo > best) {
        best = hi - lo;
        channel = ch;
      }
    }
    return best;
  };
  // Stops at the limit or when no box can be split, so the palette can come out smaller than the
  // limit.
  while (boxes.size() < limit) {
    int bestBox = -1, bestChannel = 0;
    double bestScore = 0;
    for (size_t b = 0; b < boxes.size(); ++b) {
      if (boxes[b].end - boxes[b].begin < 2) continue;
      int ch = 0;
      const int s = spread(boxes[b], ch);
      uint64_t weight = 0;
      for (size_t i = boxes[b].begin; i < boxes[b].end; ++i) weight += colours[i].count;
      // The score is the spread times a weight factor from 1 to 11. A spread of 100 over 800
      // pixels scores 100 × 3 = 300, and weight beyond 4000 adds nothing. Boxes with one colour or
      // zero spread are never chosen.
      const double score = double(s) * (1.0 + std::min<double>(double(weight), 4000.0) / 400.0);
      if (s > 0 && score > bestScore) {
        bestScore = score;
        bestBox = int(b);
        bestChannel = ch;
      }
    }
    if (bestBox < 0) break;
    Box box = boxes[size_t(bestBox)];
    std::sort(colours.begin() + long(box.begin), colours.begin() + long(box.end), [&](const Entry& a, const Entry& b) {
      return Channel(a.rgb, bestChannel) < Channel(b.rgb, bestChannel);
    });
    uint64_t total = 0;
    for (size_t i = box.begin; i < box.end; ++i) total += colours[i].count;
    uint64_t acc = 0;
    // The cut falls at the first place where the running count reaches half of the box's pixels.
    // It is kept between begin+1 and end-1 so both halves hold a colour; counts 5, 1, 1, 1 split
    // after the first.
    size_t cut = box.begin + 1;
    for (size_t i = box.begin; i < box.end - 1; ++i) {
      acc += colours[i].count;
      cut = i + 1;
      if (acc * 2 >= total) break;
    }
    boxes[size_t(bestBox)] = {box.begin, cut};
    boxes.push_back({cut, box.end});
  }
  std::vector<uint32_t> palette;
  for (const Box& b : boxes) {
    uint64_t r = 0, g = 0, bl = 0, n = 0;
    for (size_t i = b.begin; i < b.end; ++i) {
      r += uint64_t(Channel(colours[i].rgb, 0)) * colours[i].count;
      g += uint64_t(Channel(colours[i].rgb, 1)) * colours[i].count;
      bl += uint64_t(Channel(colours[i].rgb, 2)) * colours[i].count;
      n += colours[i].count;
    }
    if (n == 0) continue;
    // Each box yields its pixel-weighted mean colour.
    palette.push_back(uint32_t((r / n) << 16 | (g / n) << 8 | (bl / n)));
  }
  return palette;
}

int Distance(uint32_t a, uint32_t b) {
  const int dr = Channel(a, 0) - Channel(b, 0), dg = Channel(a, 1) - Channel(b, 1), db = Channel(a, 2) - Channel(b, 2);
  // Squared channel differences weighted 3, 4 and 2, so green counts most.
  return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

}  // namespace

std::vector<Indexed> Quantize(const std::vector<QImage>& frames, Cut cut, QRgb key, bool reserveTransparent) {
  std::vector<std::vector<uint32_t>> flat;
  std::unordered_map<uint32_t, uint32_t> histogram;
  bool anyUndrawn = false;
  for (const QImage& f : frames) {
    flat.push_back(Flatten(f, cut, key));
    for (uint32_t p : flat.back()) {
      if (p == kUndrawn) {
        anyUndrawn = true;
        continue;
      }
      ++histogram[p];
    }
  }
  // Key always reserves entry 0, Transparent does so only when some pixel is undrawn or the caller
  // asks, and Opaque never does, so it can use all 256 entries.
  const bool reserve = cut == Cut::Key || (cut == Cut::Transparent && (anyUndrawn || reserveTransparent));
  const size_t limit = reserve ? 255 : 256;
  std::vector<Entry> colours;
  colours.reserve(histogram.size());
  for (auto& [rgb, n] : histogram) colours.push_back({rgb, n});
  // Sorting by colour makes the palette independent of the hash map's order, so the same frames
  // always give the same file.
  std::sort(colours.begin(), colours.end(), [](const Entry& a, const Entry& b) { return a.rgb < b.rgb; });

  std::vector<uint32_t> drawn;
  if (colours.size() <= limit) {
    for (auto& e : colours) drawn.push_back(e.rgb);
  } else {
    drawn = MedianCut(colours, limit);
  }
  const uint32_t keyRgb = key & 0xFFFFFF;
  if (cut == Cut::Key)
    for (uint32_t& c : drawn)
      if (c == keyRgb) c ^= 0x000001;  // an averaged entry must not become the key either

  std::vector<QRgb> palette;
  // For Transparent the reserved entry is a fixed magenta that no pixel can map to by colour.
  if (reserve) palette.push_back(cut == Cut::Key ? QRgb(0xFF000000u | keyRgb) : qRgb(255, 0, 255));
  const int first = int(palette.size());
  for (uint32_t c : drawn) palette.push_back(QRgb(0xFF000000u | c));
  // With no colours and nothing reserved, the palette still gets one black entry.
  if (palette.empty()) palette.push_back(qRgb(0, 0, 0));

  std::unordered_map<uint32_t, uint8_t> lookup;
  for (auto& e : colours) {
    // The search starts at first, so entry 0 is never a drawn pixel's match; ties go to the lower
    // index.
    int best = first, bestD = 1 << 30;
    for (size_t i = size_t(first); i < palette.size(); ++i) {
      const int d = Distance(e.rgb, palette[i] & 0xFFFFFF);
      if (d < bestD) {
        bestD = d;
        best = int(i);
      }
    }
    lookup[e.rgb] = uint8_t(best);
  }
  std::vector<Indexed> result;
  for (auto& pixels : flat) {
    Indexed ix;
    ix.palette = palette;
    // The key entry is also the file's transparent colour: plain image controls that show these
    // pictures then leave the corners clear, and controls that cut the key still find it there.
    ix.transparentIndex = reserve ? 0 : -1;
    ix.pixels.reserve(pixels.size());
    // Undrawn pixels take index 0, the reserved entry; the Opaque mode produces none.
    for (uint32_t p : pixels) ix.pixels.push_back(p == kUndrawn ? 0 : lookup[p]);
    result.push_back(std::move(ix));
  }
  return result;
}

}  // namespace artgen
