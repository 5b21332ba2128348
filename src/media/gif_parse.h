// GIF87a/89a parsing: the frame table, the colour tables and where each frame's image data lies.
// Plain bytes in, plain records out; nothing here touches a byte outside the buffer it is given.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace media {

// Limits on what a file may ask of us. Sizes from the file are computed in 64 bits and checked
// against these before anything is allocated.
constexpr int kGifMaxFrames = 32767;
// The player keeps the GIF's picture twice in ARGB (its canvas and the frame shown) and every
// frame's colour indices in one strip of a byte a pixel; each stays within 16 MiB. A canvas of
// 4 M pixels is larger than the screens the client runs on (2560 x 1600 is 4.1 M), and the
// player's file and remote loads take GIFs from outside.
constexpr int64_t kGifMaxCanvasPixels = int64_t(4) << 20;
constexpr int64_t kGifMaxStripPixels = int64_t(16) << 20;
constexpr size_t kGifMaxBytes = size_t(64) << 20;  // largest GIF file we load

// One frame, as its graphic control extension and image descriptor describe it.
struct FrameInfo {
  int32_t left = 0, top = 0;      // position inside the GIF
  int32_t width = 0, height = 0;  // size of the frame
  int32_t delayMs = 0;            // control extension delay x 10; 0 without one
  int32_t paletteRow = 0;         // 0 the global colour table, k the k-th local table
  int32_t stripX = 0;             // first column of the frame in the frame strip
  uint8_t transparentIndex = 0;
  uint8_t transparent = 0;  // 1 when the frame has a transparent colour
  uint8_t disposal = 0;     // 0-3; 3 on the first frame reads as 0
};

// The extent of all frames (what the player draws: it does not use the logical screen of the
// file) and the loop count of the NETSCAPE2.0 extension, 0 = endless (also when the file has none).
// The logical screen is kept for those who judge what another decoder would make of the file,
// which may size its picture from it.
struct GifInfo {
  int32_t width = 0;
  int32_t height = 0;
  int32_t loopCount = 0;
  int32_t screenWidth = 0;
  int32_t screenHeight = 0;
};

// One colour table: `count` colours (0xRRGGBB) from `first` in ParsedGif::colours.
struct PaletteRow {
  uint32_t first = 0;
  int count = 0;
};

// Where a frame's compressed data starts (its LZW minimum code size byte) and how its rows are
// ordered. The data may run past the end of the file; the decoder reads only what exists.
struct ImageBlock {
  size_t codeSizeAt = 0;
  bool interlaced = false;
};

struct ParsedGif {
  GifInfo info;
  std::vector<FrameInfo> frames;
  std::vector<ImageBlock> blocks;    // one per frame
  std::vector<PaletteRow> palettes;  // row 0 the global table (count 0 when the file has none)
  std::vector<uint32_t> colours;     // every table's colours, one after the other

  // Colour `index` of a palette row; black beyond the row's entries.
  uint32_t Colour(int row, int index) const {
    const PaletteRow& r = palettes[size_t(row)];
    return index < r.count ? colours[r.first + uint32_t(index)] : 0;
  }
};

// Parses the whole file. Returns the number of frames (0: not a GIF, no frame, or a frame with
// no colour table anywhere). A file that is cut or damaged keeps the frames completed before
// the fault; the parse stops at kGifMaxFrames.
int ParseGIF(const uint8_t* data, size_t size, ParsedGif& out);

}  // namespace media
