#include "media/gif_decode.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace media {

namespace {

constexpr int kMaxCodes = 4096;

// The data sub-blocks joined into one run of bytes; a chain cut by the end of the file gives
// what exists.
void JoinSubBlocks(const uint8_t* data, size_t size, size_t p, std::vector<uint8_t>& out) {
  while (p < size) {
    const size_t len = data[p++];
    if (len == 0) break;
    const size_t n = std::min(len, size - p);
    out.insert(out.end(), data + p, data + p + n);
    p += n;
  }
}

// Row of the image that the r-th decoded row fills.
int InterlacedRow(int r, int h) {
  const int pass1 = (h + 7) / 8;
  if (r < pass1) return r * 8;
  r -= pass1;
  const int pass2 = (h + 3) / 8;
  if (r < pass2) return 4 + r * 8;
  r -= pass2;
  const int pass3 = (h + 1) / 4;
  if (r < pass3) return 2 + r * 4;
  r -= pass3;
  return 1 + r * 2;
}

// Decodes into `px` (the image's pixels in stream order); returns how many were written.
size_t DecodeStream(const std::vector<uint8_t>& bits, int minSize, uint8_t* px, size_t total) {
  uint16_t prefix[kMaxCodes];
  uint8_t suffix[kMaxCodes];
  uint8_t first[kMaxCodes];
  uint16_t length[kMaxCodes];
  const int clear = 1 << minSize, end = clear + 1;
  for (int i = 0; i < clear; ++i) {
    suffix[i] = first[i] = uint8_t(i);
    length[i] = 1;
    prefix[i] = 0;
  }
  int codeSize = minSize + 1;
  int next = clear + 2;
  int prev = -1;
  uint32_t acc = 0;
  int nbits = 0;
  size_t bp = 0, pos = 0;
  const size_t nbytes = bits.size();

  while (pos < total) {
    while (nbits < codeSize) {
      if (bp >= nbytes) return pos;
      acc |= uint32_t(bits[bp++]) << nbits;
      nbits += 8;
    }
    const int code = int(acc & ((1u << codeSize) - 1));
    acc >>= codeSize;
    nbits -= codeSize;

    if (code == clear) {
      codeSize = minSize + 1;
      next = clear + 2;
      prev = -1;
      continue;
    }
    if (code == end) break;
    if (prev < 0) {
      if (code > end) break;  // the first code after a clear must be a single colour
      px[pos++] = uint8_t(code);
      prev = code;
      continue;
    }
    if (code > next) break;  // a code the encoder cannot have made yet

    // The string of `code`, or for the one code not in the table yet, prev's string followed by
    // its own first colour.
    const int base = code < next ? code : prev;
    const size_t len = length[base];
    const uint8_t firstColour = first[base];
    size_t stringLen = len + (code == next ? 1 : 0);
    if (code == next) {
      if (pos + len < total) px[pos + len] = firstColour;
    }
    // Written backwards along the prefix chain; what lies past the image is dropped.
    size_t at = pos + len;
    int c = base;
    for (size_t k = 0; k < len; ++k) {
      --at;
      if (at < total) px[at] = suffix[c];
      c = prefix[c];
    }
    pos = std::min(total, pos + stringLen);

    if (next < kMaxCodes) {
      prefix[next] = uint16_t(prev);
      suffix[next] = code < next ? firstColour : first[prev];
      first[next] = first[prev];
      length[next] = uint16_t(length[prev] + 1);
      ++next;
      if (next == (1 << codeSize) && codeSize < 12) ++codeSize;
    }
    prev = code;
  }
  return pos;
}

}  // namespace

size_t DecodeGifImage(const uint8_t* data, size_t size, size_t codeSizeAt, bool interlaced, int w, int h, uint8_t* dst,
                      size_t stride) {
  if (!data || w <= 0 || h <= 0 || codeSizeAt >= size) return 0;
  const int minSize = data[codeSizeAt];
  if (minSize < 2 || minSize > 8) return 0;
  std::vector<uint8_t> bits;
  JoinSubBlocks(data, size, codeSizeAt + 1, bits);
  const size_t total = size_t(w) * size_t(h);
  // Only the written part is read back, so the block needs no clearing.
  std::unique_ptr<uint8_t[]> px(new uint8_t[total]);
  const size_t written = DecodeStream(bits, minSize, px.get(), total);

  const size_t rows = written / size_t(w), rest = written % size_t(w);
  for (size_t r = 0; r <= rows && r < size_t(h); ++r) {
    const size_t n = r < rows ? size_t(w) : rest;
    if (n == 0) break;
    const size_t y = interlaced ? size_t(InterlacedRow(int(r), h)) : r;
    std::memcpy(dst + y * stride, px.get() + r * size_t(w), n);
  }
  return written;
}

}  // namespace media
