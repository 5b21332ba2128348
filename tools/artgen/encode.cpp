/*
 * Turns an entry's frames into file bytes. JPEG and PNG entries save only the first frame through
 * Qt. GIF entries are quantized to indexed frames, optionally reduced to changed pixels, given
 * timing when animated, and passed to WriteGif.
 */
#include <QBuffer>
#include <stdexcept>

#include "art.h"
#include "gif_writer.h"

namespace artgen {

std::vector<uint8_t> Encode(const Entry& e, const Art& art) {
  if (e.format != Format::Gif) {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    // JPEG keeps no alpha, so the frame is converted to RGB32 first; quality is 88.
    if (e.format == Format::Jpeg) art.frames.front().convertToFormat(QImage::Format_RGB32).save(&buf, "JPG", 88);
    else art.frames.front().convertToFormat(QImage::Format_ARGB32).save(&buf, "PNG");
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
  }
  std::vector<Indexed> indexed = Quantize(art.frames, art.cut, art.key, art.onlyChanges);
  if (art.onlyChanges && indexed.front().transparentIndex >= 0) {
    // Later frames draw over the previous one: unchanged pixels become transparent.
    const int t = indexed.front().transparentIndex;
    // Goes from the last frame backwards, so each frame is compared with its predecessor before
    // that predecessor is reduced. For example, a pixel at index 5 in both frames becomes t.
    for (size_t f = indexed.size() - 1; f >= 1; --f) {
      auto& cur = indexed[f].pixels;
      const auto& prev = indexed[f - 1].pixels;
      for (size_t i = 0; i < cur.size(); ++i) {
        // Transparency can only keep a pixel, never erase one.
        if (cur[i] == t && prev[i] != t) throw std::runtime_error("a changes-only frame erases a pixel");
        if (cur[i] == prev[i]) cur[i] = uint8_t(t);
      }
    }
  }
  std::vector<GifFrame> frames;
  for (size_t i = 0; i < indexed.size(); ++i) {
    GifFrame f;
    f.image = std::move(indexed[i]);
    // Single frames get no delay or disposal. Missing delays default to 10 centiseconds.
    if (art.frames.size() > 1) {
      f.delayCs = i < art.delaysCs.size() ? art.delaysCs[i] : 10;
      f.disposal = i < art.disposals.size() ? art.disposals[i] : 0;
    }
    frames.push_back(std::move(f));
  }
  return WriteGif(e.width, e.height, frames, art.frames.size() > 1);
}

}  // namespace artgen
