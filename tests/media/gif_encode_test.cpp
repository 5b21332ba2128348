// Re-encoding a frame as a one-frame GIF: the exact layout, and files that our decoder and Qt's
// reader turn back into the frame's indices and colours.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <random>

#include "gif_bytes.h"
#include "gif_seen.h"
#include "media/gif_encode.h"
#include "media/gif_frames.h"

using giftest::Built;
using giftest::GifBytes;

namespace {

std::vector<uint8_t> Slice(const std::vector<uint8_t>& b, size_t at, size_t n) {
  return std::vector<uint8_t>(b.begin() + long(at), b.begin() + long(std::min(b.size(), at + n)));
}

}  // namespace

TEST(GifEncode, LayoutOfTheOneFrameFile) {
  // 1 x 1 of index 5: codes 256, 5, 257 at 9 bits.
  media::GifFrames one = Built(GifBytes().Image(3, 4, 1, 1, 5).End().bytes());
  const std::vector<uint8_t> out = media::FrameToGIF(one, 1);
  ASSERT_EQ(out.size(), 781u + 10 + 1 + 6 + 1);
  EXPECT_EQ(Slice(out, 0, 13), (std::vector<uint8_t>{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x87, 0, 0}));
  EXPECT_EQ(Slice(out, 781, 10), (std::vector<uint8_t>{0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0}))
      << "no extension for an opaque frame; placed at (0, 0)";
  EXPECT_EQ(Slice(out, 791, 8), (std::vector<uint8_t>{8, 4, 0x00, 0x0B, 0x04, 0x04, 0, 0x3B}));

  // Transparent index 7: the extension at 781. A 16-entry table: 48 colour bytes, then zeros.
  // A frame shorter than the tallest encodes its own rows from its own top-left pixel.
  std::vector<uint8_t> tall(3 * 9, 1), small = {2, 3, 4, 5};
  media::GifFrames g =
      Built(GifBytes().Image(0, 0, 3, 9, tall).Control(1, 0, 7).Image(1, 1, 2, 2, small, 3).End().bytes());
  const std::vector<uint8_t> t = media::FrameToGIF(g, 2);
  EXPECT_EQ(Slice(t, 6, 4), (std::vector<uint8_t>{2, 0, 2, 0}));
  EXPECT_EQ(Slice(t, 781, 8), (std::vector<uint8_t>{0x21, 0xF9, 0x04, 0x01, 0, 0, 7, 0}));
  EXPECT_EQ(t[789], 0x2C);
  for (int i = 0; i < 16; ++i) {
    const uint32_t c = giftest::LocalColour(i);
    EXPECT_EQ(Slice(t, 13 + size_t(i) * 3, 3), (std::vector<uint8_t>{uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)}));
  }
  EXPECT_EQ(Slice(t, 13 + 48, 720), std::vector<uint8_t>(720, 0));
  QImage q = QImage::fromData(QByteArray(reinterpret_cast<const char*>(t.data()), qsizetype(t.size())));
  ASSERT_EQ(q.size(), QSize(2, 2));
  EXPECT_EQ(q.pixel(1, 1) & 0xFFFFFF, giftest::LocalColour(5));

  // Nothing to write: no such frame, or a frame of size 0.
  media::GifFrames empty = Built(GifBytes().NoPixels(0, 0, 0, 0).Image(0, 0, 2, 2, 1).End().bytes());
  EXPECT_TRUE(media::FrameToGIF(empty, 1).empty());
  EXPECT_TRUE(media::FrameToGIF(empty, 3).empty());
  EXPECT_TRUE(media::FrameToGIF(empty, 0).empty());
}

TEST(GifEncode, OurFilesDecodeToTheStripIndicesInOurDecoderAndInQt) {
  // Noise over all 256 indices fills the code table many times (clear codes at 12 bits) and
  // its data runs over many 254-byte sub-blocks; the frame is mirrored, as the strip holds it.
  std::mt19937 rng(11);
  std::vector<uint8_t> noise(97 * 83);
  for (auto& v : noise) v = uint8_t(rng());
  media::GifFrames g = Built(GifBytes().Control(1, 0, 3).Image(0, 0, 97, 83, noise).End().bytes());
  g.ApplyMirror(0, 3, 1, 1, false);
  const std::vector<uint8_t> out = media::FrameToGIF(g, 1);
  const size_t data = 781 + 8 + 10 + 1;
  EXPECT_EQ(out[data], 254) << "the first sub-block carries 254 bytes";

  media::GifFrames back = Built(out);
  ASSERT_EQ(back.Count(), 1);
  EXPECT_EQ(back.Frame(1).transparent, 1);
  EXPECT_EQ(back.Frame(1).transparentIndex, 3);
  QImage q = QImage::fromData(QByteArray(reinterpret_cast<const char*>(out.data()), qsizetype(out.size())))
                 .convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(q.size(), QSize(97, 83));
  int wrongOurs = 0, wrongQt = 0;
  for (int y = 0; y < 83; ++y)
    for (int x = 0; x < 97; ++x) {
      const uint8_t want = g.StripIndex(x, y);
      EXPECT_EQ(want, noise[size_t(82 - y) * 97 + size_t(96 - x)]);
      if (back.StripIndex(x, y) != want) ++wrongOurs;
      const QRgb qp = q.pixel(x, y);
      if (want == 3 ? qAlpha(qp) != 0 : qp != (0xFF000000u | giftest::GlobalColour(want))) ++wrongQt;
    }
  EXPECT_EQ(wrongOurs, 0);
  EXPECT_EQ(wrongQt, 0);
}
