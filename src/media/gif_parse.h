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
constexpr int64_t kGifMaxPixels = int64_t(16) << 20;  // per frame strip and per canvas (64 MiB of ARGB)
constexpr size_t kGifMaxBytes = size_t(64) << 20;     // largest GIF file we load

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

// The extent of all frames (the logical screen of the file is not used) and the loop count of
// the NETSCAPE2.0 extension, 0 = endless (also when the file has none).
struct GifInfo {
  int32_t width = 0;
  int32_t height = 0;
  int32_t loopCount = 0;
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
