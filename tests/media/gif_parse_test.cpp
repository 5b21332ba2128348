// GIF parsing and LZW decoding: the frame table a file gives, on hand-built bytes that hold one
// case each, and how damaged files fail or keep what was read.
#include <gtest/gtest.h>

#include <functional>

#include "gif_bytes.h"
#include "media/gif_decode.h"
#include "media/gif_frames.h"
#include "media/gif_parse.h"

using giftest::GifBytes;
using giftest::PackCodes;

namespace {

int Parse(const std::vector<uint8_t>& bytes, media::ParsedGif& g) {
  return media::ParseGIF(bytes.data(), bytes.size(), g);
}

}  // namespace

TEST(GifParse, FrameTableOfEachCase) {
  struct Case {
    const char* name;
    std::function<GifBytes()> make;
    int frames;
    std::function<void(const media::ParsedGif&)> check;
  };
  const Case cases[] = {
      {"the GIF size is the extent of the frames, not the logical screen",
       [] { return GifBytes(100, 100).Image(10, 20, 40, 30, 1).End(); }, 1,
       [](const media::ParsedGif& g) {
         EXPECT_EQ(g.info.width, 50);
         EXPECT_EQ(g.info.height, 50);
         EXPECT_EQ(g.frames[0].left, 10);
         EXPECT_EQ(g.frames[0].top, 20);
       }},
      {"no loop extension: endless", [] { return GifBytes().Image(0, 0, 2, 2, 1).End(); }, 1,
       [](const media::ParsedGif& g) { EXPECT_EQ(g.info.loopCount, 0); }},
      {"a loop count of 5", [] { return GifBytes().Loop(5).Image(0, 0, 2, 2, 1).End(); }, 1,
       [](const media::ParsedGif& g) { EXPECT_EQ(g.info.loopCount, 5); }},
      {"a loop block that is not 3 bytes long is walked over",
       [] {
         return GifBytes()
             .Raw({0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 0x02, 0x01, 0x05, 0})
             .Image(0, 0, 2, 2, 1)
             .End();
       },
       1, [](const media::ParsedGif& g) { EXPECT_EQ(g.info.loopCount, 0); }},
      {"disposal 3 on frame 1 reads as 0; fields 4-7 give their low two bits",
       [] {
         return GifBytes()
             .Control(3)
             .Image(0, 0, 2, 2, 1)
             .Control(3)
             .Image(0, 0, 2, 2, 1)
             .Control(5)
             .Image(0, 0, 2, 2, 1)
             .Control(6)
             .Image(0, 0, 2, 2, 1)
             .Control(7)
             .Image(0, 0, 2, 2, 1)
             .End();
       },
       5,
       [](const media::ParsedGif& g) {
         const int want[] = {0, 3, 1, 2, 3};
         for (int i = 0; i < 5; ++i) EXPECT_EQ(g.frames[size_t(i)].disposal, want[i]) << "frame " << i + 1;
       }},
      {"the last control extension before an image wins",
       [] { return GifBytes().Control(2, 7, 4).Control(1, 9).Image(0, 0, 2, 2, 1).End(); }, 1,
       [](const media::ParsedGif& g) {
         EXPECT_EQ(g.frames[0].disposal, 1);
         EXPECT_EQ(g.frames[0].delayMs, 90);
         EXPECT_EQ(g.frames[0].transparent, 0);
       }},
      {"a control extension's fields reach only the next image",
       [] { return GifBytes().Control(1, 12, 9).Image(0, 0, 2, 2, 1).Image(0, 0, 2, 2, 1).End(); }, 2,
       [](const media::ParsedGif& g) {
         EXPECT_EQ(g.frames[0].delayMs, 120);
         EXPECT_EQ(g.frames[0].transparent, 1);
         EXPECT_EQ(g.frames[0].transparentIndex, 9);
         EXPECT_EQ(g.frames[1].delayMs, 0);
         EXPECT_EQ(g.frames[1].transparent, 0);
       }},
      {"zero bytes between blocks are skipped",
       [] {
         return GifBytes().Raw({0, 0}).Image(0, 0, 2, 2, 1).Raw({0}).Image(1, 1, 2, 2, 1).End();
       },
       2, nullptr},
      {"comments and unknown extensions are skipped",
       [] {
         return GifBytes().Raw({0x21, 0xFE, 3, 'a', 'b', 'c', 2, 'd', 'e', 0}).Image(0, 0, 2, 2, 1).End();
       },
       1, nullptr},
      {"a local table on the third frame only",
       [] {
         return GifBytes().Image(0, 0, 2, 2, 1).Image(0, 0, 2, 2, 1).Image(0, 0, 2, 2, 1, 3).Image(0, 0, 2, 2, 1).End();
       },
       4,
       [](const media::ParsedGif& g) {
         const int want[] = {0, 0, 1, 0};
         for (int i = 0; i < 4; ++i) EXPECT_EQ(g.frames[size_t(i)].paletteRow, want[i]);
         EXPECT_EQ(g.palettes[1].count, 16);
         EXPECT_EQ(g.Colour(1, 3), giftest::LocalColour(3));
         EXPECT_EQ(g.Colour(0, 3), giftest::GlobalColour(3));
         EXPECT_EQ(g.Colour(1, 16), 0u) << "beyond the table: black";
       }},
      {"local tables alone are enough", [] { return GifBytes(10, 10, -1).Image(0, 0, 2, 2, 1, 1).End(); }, 1, nullptr},
      {"a frame with no colour table anywhere spoils the file",
       [] { return GifBytes(10, 10, -1).Image(0, 0, 2, 2, 1, 1).Image(0, 0, 2, 2, 1).End(); }, 0, nullptr},
      {"a control extension of 5 bytes is read and stepped over",
       [] {
         return GifBytes().Raw({0x21, 0xF9, 5, 0x09, 4, 0, 6, 0xEE, 0}).Image(0, 0, 2, 2, 1).End();
       },
       1,
       [](const media::ParsedGif& g) {
         EXPECT_EQ(g.frames[0].disposal, 2);
         EXPECT_EQ(g.frames[0].delayMs, 40);
         EXPECT_EQ(g.frames[0].transparentIndex, 6);
       }},
      {"a control extension too short for its fields is skipped",
       [] {
         return GifBytes().Raw({0x21, 0xF9, 2, 0x09, 4, 0}).Image(0, 0, 2, 2, 1).End();
       },
       1,
       [](const media::ParsedGif& g) {
         EXPECT_EQ(g.frames[0].disposal, 0);
         EXPECT_EQ(g.frames[0].transparent, 0);
       }},
      {"the trailer ends the file; what follows is ignored",
       [] { return GifBytes().Image(0, 0, 2, 2, 1).End().Image(0, 0, 2, 2, 1); }, 1, nullptr},
      {"no trailer: the frames are still there", [] { return GifBytes().Image(0, 0, 2, 2, 1); }, 1, nullptr},
      {"GIF87a", [] { return GifBytes(10, 10, 7, "GIF87a").Image(0, 0, 2, 2, 1).End(); }, 1, nullptr},
      {"gif89a", [] { return GifBytes(10, 10, 7, "gif89a").Image(0, 0, 2, 2, 1).End(); }, 1, nullptr},
      {"Gif87a", [] { return GifBytes(10, 10, 7, "Gif87a").Image(0, 0, 2, 2, 1).End(); }, 1, nullptr},
      {"GIF90a is refused", [] { return GifBytes(10, 10, 7, "GIF90a").Image(0, 0, 2, 2, 1).End(); }, 0, nullptr},
      {"PNG bytes are refused", [] { return GifBytes(10, 10, -1, "\x89PNG\r\n"); }, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    media::ParsedGif g;
    EXPECT_EQ(Parse(c.make().bytes(), g), c.frames);
    EXPECT_EQ(int(g.frames.size()), c.frames);
    if (c.check && int(g.frames.size()) == c.frames) c.check(g);
  }
}

TEST(GifParse, ACutFileKeepsTheFramesItCompleted) {
  GifBytes five;
  size_t fifth = 0;  // offset of the fifth image descriptor
  for (int i = 0; i < 5; ++i) {
    five.Control(1, 5);
    fifth = five.b.size();
    five.Image(i, i, 3, 3, uint8_t(i));
  }
  five.End();
  const std::vector<uint8_t> all = five.bytes();
  media::ParsedGif g;
  struct Cut {
    const char* where;
    size_t length;
    int frames;
  } cuts[] = {
      {"inside the signature", 4, 0},
      {"inside the screen descriptor", 11, 0},
      {"inside the global table", 13 + 300, 0},
      {"right after the global table", 13 + 768, 0},
      {"inside the fifth image descriptor", fifth + 5, 4},
      {"right before the fifth code size", fifth + 10, 4},
      // The data of the last image runs past the end: it counts, and decodes what exists.
      {"inside the fifth image's data", fifth + 12, 5},
      {"before the trailer", all.size() - 1, 5},
  };
  for (const Cut& c : cuts) {
    SCOPED_TRACE(c.where);
    const std::vector<uint8_t> cut(all.begin(), all.begin() + long(c.length));
    EXPECT_EQ(Parse(cut, g), c.frames);
    media::GifFrames frames;
    ASSERT_EQ(frames.Load(cut), c.frames);
    if (c.frames > 0) {
      frames.BuildFirst();
      frames.BuildRest();
      EXPECT_TRUE(frames.Built());
    }
  }
}

TEST(GifParse, SizesAndCountsFromTheFileAreCapped) {
  media::GifFrames f;
  // Frames of size 0 only: a GIF size of 0.
  EXPECT_EQ(f.Load(GifBytes().NoPixels(0, 0, 0, 0).End().bytes()), 0);
  // A 0-sized frame beside a real one is kept.
  EXPECT_EQ(f.Load(GifBytes().NoPixels(0, 0, 0, 0).Image(0, 0, 2, 2, 1).End().bytes()), 2);
  // 65,535 x 65,535 asks for 4 G pixels: refused before anything is allocated.
  EXPECT_EQ(f.Load(GifBytes().NoPixels(0, 0, 65535, 65535).End().bytes()), 0);
  // A tiny frame far out gives a canvas above the cap just as well.
  EXPECT_EQ(f.Load(GifBytes().Image(65535, 65535, 1, 1, 1).End().bytes()), 0);
  // The strip is the sum of widths times the tallest height: 5 frames of 2048 x 2048 pass the
  // GIF size (2048 x 2048) but not the strip (10240 x 2048); 4 of them fit both.
  GifBytes frames;
  for (int i = 0; i < 4; ++i) frames.NoPixels(0, 0, 2048, 2048);
  EXPECT_EQ(f.Load(GifBytes(frames).End().bytes()), 4);
  EXPECT_EQ(f.Load(frames.NoPixels(0, 0, 2048, 2048).End().bytes()), 0);
  // A canvas one row past 2048 x 2048 is refused, whatever the logical screen says.
  EXPECT_EQ(f.Load(GifBytes().NoPixels(0, 0, 2048, 2049).End().bytes()), 0);
  EXPECT_EQ(f.Load(GifBytes(1, 1).NoPixels(0, 0, 4096, 1025).End().bytes()), 0);
  // Within the caps it loads.
  EXPECT_EQ(f.Load(GifBytes().NoPixels(0, 0, 2048, 2048).End().bytes()), 1);
  EXPECT_EQ(f.Load(GifBytes().NoPixels(0, 0, 4096, 1024).End().bytes()), 1);

  // More than 32,767 frames: the first 32,767 are kept.
  GifBytes many;
  const std::vector<uint8_t> px(1, 3);
  for (int i = 0; i < media::kGifMaxFrames + 5; ++i) many.Image(0, 0, 1, 1, px);
  many.End();
  EXPECT_EQ(f.Load(many.bytes()), media::kGifMaxFrames);

  // A file above the byte cap is not parsed at all.
  std::vector<uint8_t> huge = GifBytes().Image(0, 0, 2, 2, 1).End().bytes();
  huge.resize(media::kGifMaxBytes + 1);
  EXPECT_EQ(f.Load(std::move(huge)), 0);
  EXPECT_EQ(f.Count(), 0);
}

TEST(GifDecode, DamagedDataEndsTheFrameAndKeepsWhatWasDecoded) {
  // A 4 x 2 image at code size 2 (clear 4, end 5): pixels stay 9 where the data does not reach.
  struct Case {
    const char* name;
    std::vector<uint8_t> data;  // code size byte, then sub-blocks
    std::vector<uint8_t> want;
  } cases[] = {
      {"plain", {}, {1, 2, 3, 0, 1, 2, 3, 0}},
      {"a code beyond the next free one ends the frame", {}, {1, 2, 3, 9, 9, 9, 9, 9}},
      {"the code just made (colour + its first colour)", {}, {1, 1, 1, 9, 9, 9, 9, 9}},
      {"surplus data after the last pixel is ignored", {}, {1, 1, 1, 1, 1, 1, 1, 1}},
      {"no end code, data cut short", {}, {1, 2, 3, 1, 9, 9, 9, 9}},
      {"first code after clear is not a colour", {}, {9, 9, 9, 9, 9, 9, 9, 9}},
      {"code size 1 is refused", {}, {9, 9, 9, 9, 9, 9, 9, 9}},
      {"code size 9 is refused", {}, {9, 9, 9, 9, 9, 9, 9, 9}},
      {"no data at all", {}, {9, 9, 9, 9, 9, 9, 9, 9}},
  };
  auto with = [](int codeSize, std::vector<uint8_t> blocks) {
    blocks.insert(blocks.begin(), uint8_t(codeSize));
    return blocks;
  };
  // Entry 7 is made by the fourth code; from the fifth on codes are 4 bits wide.
  cases[0].data = with(2, PackCodes({{4, 3}, {1, 3}, {2, 3}, {3, 3}, {0, 4}, {1, 4}, {2, 4}, {3, 4}, {0, 4}, {5, 4}}));
  cases[1].data = with(2, PackCodes({{4, 3}, {1, 3}, {2, 3}, {3, 3}, {12, 4}, {0, 4}}));  // next free is 8
  cases[2].data = with(2, PackCodes({{4, 3}, {1, 3}, {6, 3}, {5, 3}}));
  // 1, then 6 = "1 1", then 7 = "1 1 1": 6 pixels; of the next string only 2 fit, and the codes
  // after it are never read.
  cases[3].data = with(2, PackCodes({{4, 3}, {1, 3}, {6, 3}, {7, 3}, {7, 4}, {1, 4}, {1, 4}, {5, 4}}));
  cases[4].data = with(2, PackCodes({{4, 3}, {1, 3}, {2, 3}, {3, 3}, {1, 4}}));  // 16 bits, no padding
  cases[4].data.pop_back();                                                      // no terminator either
  cases[5].data = with(2, PackCodes({{4, 3}, {7, 3}, {1, 3}, {5, 3}}));
  cases[6].data = with(1, PackCodes({{2, 2}, {1, 2}, {3, 2}}));
  cases[7].data = with(9, PackCodes({{512, 10}, {1, 10}, {513, 10}}));
  cases[8].data = {2};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> dst(8, 9);
    media::DecodeGifImage(c.data.data(), c.data.size(), 0, false, 4, 2, dst.data(), 4);
    EXPECT_EQ(dst, c.want);
  }
}

TEST(GifDecode, InterlacedRowsLandInTheirPassOrderAndTheStripStrideIsKept) {
  // 3 x 11 image, row r of the stream is all r: rows of the image in pass order are
  // 0, 8 | 4 | 2, 6, 10 | 1, 3, 5, 7, 9.
  std::vector<uint8_t> stream;
  for (int r = 0; r < 11; ++r) stream.insert(stream.end(), 3, uint8_t(r));
  std::vector<uint8_t> data = media::PackGifLzw(stream);
  data.insert(data.begin(), 8);
  // Decoded into columns 2-4 of a strip 7 wide; the other columns stay 0xEE.
  std::vector<uint8_t> strip(7 * 11, 0xEE);
  EXPECT_EQ(media::DecodeGifImage(data.data(), data.size(), 0, true, 3, 11, strip.data() + 2, 7), 33u);
  const int streamRowOf[11] = {0, 6, 3, 7, 2, 8, 4, 9, 1, 10, 5};
  for (int y = 0; y < 11; ++y) {
    for (int x = 0; x < 7; ++x) {
      const uint8_t want = x >= 2 && x < 5 ? uint8_t(streamRowOf[y]) : 0xEE;
      EXPECT_EQ(strip[size_t(y) * 7 + size_t(x)], want) << "x " << x << " y " << y;
    }
  }
}
