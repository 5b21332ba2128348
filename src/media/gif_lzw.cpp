/*
 * Packs colour indices into GIF LZW data. LzwPacker gathers codes low bits first, moves each whole
 * byte into a 255-byte block, and writes the block with its size byte every 254 data bytes.
 * PackGifLzw keeps the string table in an open-addressing hash, emits a code whenever a string is
 * not yet known, and widens the code width as codes fill. When all 4096 codes are used it sends a
 * clear code. Each stream must end with WriteLZWCode(-1), which flushes the last bits and block.
 */
#include "media/gif_lzw.h"

#include <array>
#include <cstddef>

namespace media {

namespace {
// Larger than the 4096 codes, so the probe loop always meets an empty slot.
constexpr int kHashSize = 5003;
constexpr int kClearCode = 256;
constexpr int kEndCode = 257;
constexpr int kFirstFree = 258;
constexpr int kMaxCodes = 4096;
constexpr int MaskOf(int width) { return (1 << width) - 1; }
}  // namespace

void LzwPacker::WriteBlock(int dataBytes) {
  block[0] = static_cast<uint8_t>(dataBytes);
  out.insert(out.end(), block, block + dataBytes + 1);
  blockCount = 1;
}

void LzwPacker::WriteLZWCode(int code) {
  if (code >= 0) {
    accumulator |= static_cast<uint32_t>(code) << pendingBits;
    pendingBits += codeWidth;
    while (pendingBits >= 8) {
      block[blockCount] = static_cast<uint8_t>(accumulator & 0xFF);
      accumulator >>= 8;
      pendingBits -= 8;
      // When the 254th data byte is stored at index 254, the block is full and is written.
      if (blockCount == 254) {
        WriteBlock(254);
      } else {
        ++blockCount;
      }
    }
    return;
  }
  // The last partial byte goes out with its unused high bits zero.
  if (pendingBits > 0) {
    block[blockCount++] = static_cast<uint8_t>(accumulator & 0xFF);
    accumulator = 0;
    pendingBits = 0;
  }
  if (blockCount > 1) WriteBlock(blockCount - 1);
  out.push_back(0);
}

std::vector<uint8_t> PackGifLzw(const std::vector<uint8_t>& indices) {
  LzwPacker packer;
  packer.out.reserve(indices.size() + 64);
  // Open addressing keyed by (pixel << 12) + prefix; -1 marks an empty slot.
  std::array<int32_t, kHashSize> hash;
  std::array<int32_t, kHashSize> codes{};
  hash.fill(-1);
  int maxCode = MaskOf(9);
  int nextFree = kFirstFree;

  packer.WriteLZWCode(kClearCode);
  if (indices.empty()) {
    packer.WriteLZWCode(kEndCode);
    packer.WriteLZWCode(-1);
    return std::move(packer.out);
  }
  int prefix = indices[0];
  for (std::size_t i = 1; i < indices.size(); ++i) {
    const int c = indices[i];
    // The prefix is below 4096 and fits in 12 bits, so each (pixel, prefix) pair has its own key.
    const int32_t key = (c << 12) + prefix;
    int slot = (c << 4) ^ prefix;  // always below 4096 < kHashSize
    if (hash[slot] == key) {
      prefix = codes[slot];
      continue;
    }
    bool found = false;
    if (hash[slot] >= 0) {
      // A slot of 0 would step by kHashSize and never move, so it steps by 1.
      const int step = slot == 0 ? 1 : kHashSize - slot;
      do {
        slot -= step;
        if (slot < 0) slot += kHashSize;
        if (hash[slot] == key) {
          found = true;
          break;
        }
      } while (hash[slot] > 0);
    }
    if (found) {
      prefix = codes[slot];
      continue;
    }
    packer.WriteLZWCode(prefix);
    prefix = c;
    codes[slot] = nextFree;
    hash[slot] = key;
    // At width 9, maxCode is 511. Assigning code 512 makes nextFree exceed it, and later codes go
    // out at 10 bits.
    if (nextFree > maxCode) {
      if (nextFree == kMaxCodes) {
        // Table full: the clear code still goes out at 12 bits, then the decoder restarts at 9.
        packer.WriteLZWCode(kClearCode);
        hash.fill(-1);
        packer.codeWidth = 9;
        maxCode = MaskOf(9);
        nextFree = kFirstFree;
      } else {
        ++packer.codeWidth;
        maxCode = MaskOf(packer.codeWidth);
        ++nextFree;
      }
    } else {
      ++nextFree;
    }
  }
  // The last pending string, then the end code, then the flush and terminator.
  packer.WriteLZWCode(prefix);
  packer.WriteLZWCode(kEndCode);
  packer.WriteLZWCode(-1);
  return std::move(packer.out);
}

}  // namespace media
