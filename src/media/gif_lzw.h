// The variable-width LZW code packer of GIF image data, with minimum code size 8.
// Pure functions over byte vectors: the one-frame GIF writer of the animated GIF player and the
// picture generator both pack their colour indices through it.
#pragma once
#include <cstdint>
#include <vector>

namespace media {

// Packing state of one image: the growing output, the pending bits and the sub-block being
// filled. Codes are written low bits first; data sub-blocks carry 254 bytes (the last fewer).
struct LzwPacker {
  std::vector<uint8_t> out;
  uint32_t accumulator = 0;
  int pendingBits = 0;
  int codeWidth = 9;
  uint8_t block[255] = {};
  int blockCount = 1;  // data bytes start at index 1; index 0 takes the size byte

  // code >= 0 appends that code at the current width; -1 flushes the pending bits and the last
  // sub-block and ends the data with the block terminator.
  void WriteLZWCode(int code);

 private:
  void WriteBlock(int dataBytes);
};

// Packs colour indices (row-major, top row first) into GIF image data: the data sub-blocks and
// the block terminator, ready to follow the LZW minimum code size byte 8. An empty input gives
// a valid stream (clear, end).
std::vector<uint8_t> PackGifLzw(const std::vector<uint8_t>& indices);

}  // namespace media
