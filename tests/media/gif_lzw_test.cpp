// The GIF code packer: exact bytes for the smallest image, and whole files built on it that
// Qt's reader, ImageMagick and gifsicle decode to exactly the indices that were packed.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <cstdio>
#include <random>

#include "media/gif_lzw.h"
#include "temp_dir.h"

namespace {

// Colour of palette index i: all 256 differ.
uint32_t PaletteRgb(int i) { return uint32_t(i) << 16 | uint32_t(255 - i) << 8 | uint32_t((i * 7) & 0xFF); }

// Builds a complete GIF89a file around the packed data. The header gives the width and height
// little-endian. Packed field 0xF7 sets the global-table flag, and its size field 7 means 2^(7+1)
// = 256 entries. Background index and aspect byte are both 0.
std::vector<uint8_t> OneFrameGif(int w, int h, const std::vector<uint8_t>& indices) {
  std::vector<uint8_t> g = {'G',  'I', 'F', '8', '9', 'a', uint8_t(w), uint8_t(w >> 8), uint8_t(h), uint8_t(h >> 8),
                            0xF7, 0,   0};
  // Writes all 256 entries, 768 bytes, so every index from 0 to 255 the packer can emit has its
  // own distinct colour.
  for (int i = 0; i < 256; ++i) {
    const uint32_t c = PaletteRgb(i);
    g.insert(g.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
  }
  // Image descriptor at (0, 0) with the full size, no local table and no interlace. The trailing 8
  // is the minimum code size byte, which PackGifLzw does not write, since its output starts with
  // the first sub-block length.
  g.insert(g.end(), {0x2C, 0, 0, 0, 0, uint8_t(w), uint8_t(w >> 8), uint8_t(h), uint8_t(h >> 8), 0, 8});
  const std::vector<uint8_t> data = media::PackGifLzw(indices);
  g.insert(g.end(), data.begin(), data.end());
  // The trailer byte closes the file after the data's zero-length terminator block.
  g.push_back(0x3B);
  return g;
}

// Runs the command through the shell and collects all of its standard output. The status is
// pclose's result, or -1 when popen itself fails, in which case the output is empty.
std::string Shell(const std::string& cmd, int& status) {
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) {
    status = -1;
    return out;
  }
  char buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  status = pclose(p);
  return out;
}

// command -v exits 0 only when the shell can find the tool, so the tool's own behaviour is never
// exercised here.
bool Have(const char* tool) {
  int status = 0;
  Shell(std::string("command -v ") + tool + " >/dev/null 2>&1", status);
  return status == 0;
}

// One image to pack: its name for the trace, its size, and the palette index of each pixel.
struct Case {
  const char* name;
  int w, h;
  std::function<uint8_t(int x, int y)> pixel;
};

}  // namespace

// Codes are packed LSB first: 256 fills bits 0-8, 5 fills bits 9-17 and 257 fills bits 18-26. That
// gives 0x00, then 1 | 5 << 1 = 0x0B, then 257's low bit at bit 18 = 0x04, then 257 >> 6 = 0x04.
TEST(GifLzw, OnePixelGivesTheThreeNineBitCodes) {
  // Codes 256, 5, 257 at 9 bits: one sub-block of 4 bytes, then the terminator.
  EXPECT_EQ(media::PackGifLzw({5}), (std::vector<uint8_t>{4, 0x00, 0x0B, 0x04, 0x04, 0}));
}

// Random bytes barely compress, so 4000 pixels give far more than one 254-byte block. The loop
// walks the length bytes as a decoder would.
TEST(GifLzw, SubBlocksCarry254BytesAndChainToTheTerminator) {
  std::mt19937 rng(1);
  std::vector<uint8_t> px(4000);
  for (auto& v : px) v = uint8_t(rng());
  const std::vector<uint8_t> data = media::PackGifLzw(px);
  ASSERT_GT(data.size(), 300u);
  EXPECT_EQ(data[0], 254);
  size_t pos = 0, blocks = 0;
  while (pos < data.size() && data[pos] != 0) {
    // A block may be shorter than 254 only if the byte right after it is the zero terminator.
    EXPECT_TRUE(data[pos] == 254 || data[pos + data[pos] + 1] == 0) << "short block before the last at " << pos;
    pos += data[pos] + 1u;
    ++blocks;
  }
  // The walk must stop on the very last byte, so the data has no trailing bytes and does not stop
  // early.
  EXPECT_EQ(pos, data.size() - 1) << "the terminator ends the data";
  EXPECT_GT(blocks, 1u);
}

TEST(GifLzw, FilesDecodeToThePackedPixelsInEveryReader) {
  std::mt19937 rng(7);
  std::vector<uint8_t> noise(300 * 300);
  for (auto& v : noise) v = uint8_t(rng());
  const Case cases[] = {
      {"single colour, long runs", 500, 400, [](int, int) { return uint8_t(3); }},
      {"gradient", 97, 61, [](int x, int y) { return uint8_t((x + 3 * y) & 0xFF); }},
      {"few colours in stripes", 123, 77, [](int x, int y) { return uint8_t(((x / 5) ^ (y / 3)) & 3); }},
      // Random bytes fill the 4096-code table many times: clear codes at 12 bits, back to 9.
      {"noise over all 256 indices", 300, 300, [&](int x, int y) { return noise[size_t(y) * 300 + x]; }},
      {"one row", 1000, 1, [](int x, int) { return uint8_t(x % 17); }},
  };
  TempDir dir;
  // Looked up once. Each external check below runs only when its tool exists.
  const bool magick = Have("convert"), gifsicle = Have("gifsicle");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> idx;
    std::string expectRgb;
    // Raw RGB, three bytes per pixel in row order, which is the form convert writes for rgb:-.
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        idx.push_back(c.pixel(x, y));
        const uint32_t rgb = PaletteRgb(idx.back());
        expectRgb += {char(rgb >> 16), char(rgb >> 8), char(rgb)};
      }
    const std::vector<uint8_t> gif = OneFrameGif(c.w, c.h, idx);

    QImage img = QImage::fromData(QByteArray(reinterpret_cast<const char*>(gif.data()), qsizetype(gif.size())));
    ASSERT_FALSE(img.isNull());
    ASSERT_EQ(img.size(), QSize(c.w, c.h));
    int wrong = 0;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x)
        if ((img.pixel(x, y) & 0xFFFFFF) != PaletteRgb(idx[size_t(y) * c.w + x])) ++wrong;
    EXPECT_EQ(wrong, 0) << "pixels Qt decodes differently";

    // Every case overwrites the same file, so the external tools always read the current case.
    const std::string path = dir.File("case.gif");
    WriteBytes(path, gif);
    int status = 0;
    if (magick) {
      // -depth 8 with rgb:- sends the decoded pixels to stdout as bytes, comparable with expectRgb
      // directly.
      const std::string rgb = Shell("convert " + path + " -depth 8 rgb:- 2>/dev/null", status);
      EXPECT_EQ(status, 0);
      EXPECT_TRUE(rgb == expectRgb) << "ImageMagick decodes other pixels (" << rgb.size() << " bytes)";
    }
    if (gifsicle) {
      // --info also prints gifsicle's complaints about the data. These go to stdout through 2>&1,
      // so they can be searched for below.
      const std::string info = Shell("gifsicle --info " + path + " 2>&1", status);
      EXPECT_EQ(status, 0) << info;
      EXPECT_EQ(info.find("warning"), std::string::npos) << info;
      EXPECT_EQ(info.find("error"), std::string::npos) << info;
      // gifsicle's own re-encode decodes every code: it must give the same pixels again.
      const std::string copy = dir.File("copy.gif");
      // The copy is checked only through convert, so without ImageMagick just the exit status is
      // tested.
      Shell("gifsicle " + path + " -o " + copy + " 2>&1", status);
      EXPECT_EQ(status, 0);
      if (magick) {
        EXPECT_TRUE(Shell("convert " + copy + " -depth 8 rgb:- 2>/dev/null", status) == expectRgb);
      }
    }
  }
  // The skip comes after every case has run, so the Qt comparisons still count. The test is only
  // marked skipped for the missing tools.
  if (!magick || !gifsicle) GTEST_SKIP() << "convert or gifsicle missing: checked with Qt only";
}
