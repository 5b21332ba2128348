/*
 * Computes MD5 digests of a text's GBK bytes, of part of a byte array and of a whole file. Each
 * entry point makes a fresh Md5Context, feeds bytes through Update and ends with Finish. Update
 * keeps a partial block in the context and hands whole 64-byte blocks to Transform, which folds
 * them into the four state words. Finish pads the input, adds the bit length and writes the state
 * as 32 hex digits. A context is meant for one digest only, because Finish pads it in place.
 */
#include "media/md5.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/services.h"
#include "platform/text.h"

namespace {

// One digest in progress. The byte count is 64 bits wide, so inputs of any size hash correctly.
struct Md5Context {
  // The chaining state: every block's result is added to these words, and Finish writes them out.
  uint32_t a = 0x67452301, b = 0xefcdab89, c = 0x98badcfe, d = 0x10325476;
  // Bytes passed to Update so far; Finish reads it before it adds the padding, so the padding is
  // not counted in the encoded length.
  uint64_t count = 0;
  uint8_t block[64];
  // Between calls this stays within 0..63, because a full block is transformed at once.
  size_t used = 0;  // bytes waiting in block
};

// Here s is always between 4 and 23, so neither shift is by 0 or 32 bits.
inline uint32_t Rotl(uint32_t x, int s) { return (x << s) | (x >> (32 - s)); }

// Built byte by byte, so the result does not depend on the host's byte order or on alignment.
inline uint32_t LoadLe32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Each step changes only w; the callers rotate the roles of a, b, c and d through the argument
// order.
#define MD5_STEP(f, w, x, y, z, k, s) w = Rotl(w + f(x, y, z) + (k), s) + x
// The second round's function as two sums of disjoint bits, (y & ~z) + (x & z): the half that does
// not wait for x, the previous step's result, is added first.
#define MD5_STEP_G(w, x, y, z, k, s) w = Rotl(w + (k) + (y & ~z) + (x & z), s) + x

// For each bit this takes y where x is 1 and z where x is 0, using one operation fewer than the
// and/or form.
inline uint32_t F(uint32_t x, uint32_t y, uint32_t z) { return z ^ (x & (y ^ z)); }
inline uint32_t H(uint32_t x, uint32_t y, uint32_t z) { return x ^ y ^ z; }
inline uint32_t I(uint32_t x, uint32_t y, uint32_t z) { return y ^ (x | ~z); }

// Runs the 64 rounds over nblocks consecutive 64-byte blocks.
void Transform(Md5Context& ctx, const uint8_t* p, size_t nblocks) {
  // The state is kept in locals across all nblocks and is stored back only once, after the loop.
  uint32_t a = ctx.a, b = ctx.b, c = ctx.c, d = ctx.d;
  for (; nblocks > 0; --nblocks, p += 64) {
    uint32_t x[16];
    for (int i = 0; i < 16; ++i) x[i] = LoadLe32(p + 4 * i);
    // Saved so that the block's result can be added to the state it started from, after its 64
    // steps.
    const uint32_t sa = a, sb = b, sc = c, sd = d;

    MD5_STEP(F, a, b, c, d, x[0] + 0xd76aa478, 7);
    MD5_STEP(F, d, a, b, c, x[1] + 0xe8c7b756, 12);
    MD5_STEP(F, c, d, a, b, x[2] + 0x242070db, 17);
    MD5_STEP(F, b, c, d, a, x[3] + 0xc1bdceee, 22);
    MD5_STEP(F, a, b, c, d, x[4] + 0xf57c0faf, 7);
    MD5_STEP(F, d, a, b, c, x[5] + 0x4787c62a, 12);
    MD5_STEP(F, c, d, a, b, x[6] + 0xa8304613, 17);
    MD5_STEP(F, b, c, d, a, x[7] + 0xfd469501, 22);
    MD5_STEP(F, a, b, c, d, x[8] + 0x698098d8, 7);
    MD5_STEP(F, d, a, b, c, x[9] + 0x8b44f7af, 12);
    MD5_STEP(F, c, d, a, b, x[10] + 0xffff5bb1, 17);
    MD5_STEP(F, b, c, d, a, x[11] + 0x895cd7be, 22);
    MD5_STEP(F, a, b, c, d, x[12] + 0x6b901122, 7);
    MD5_STEP(F, d, a, b, c, x[13] + 0xfd987193, 12);
    MD5_STEP(F, c, d, a, b, x[14] + 0xa679438e, 17);
    MD5_STEP(F, b, c, d, a, x[15] + 0x49b40821, 22);

    MD5_STEP_G(a, b, c, d, x[1] + 0xf61e2562, 5);
    MD5_STEP_G(d, a, b, c, x[6] + 0xc040b340, 9);
    MD5_STEP_G(c, d, a, b, x[11] + 0x265e5a51, 14);
    MD5_STEP_G(b, c, d, a, x[0] + 0xe9b6c7aa, 20);
    MD5_STEP_G(a, b, c, d, x[5] + 0xd62f105d, 5);
    MD5_STEP_G(d, a, b, c, x[10] + 0x02441453, 9);
    MD5_STEP_G(c, d, a, b, x[15] + 0xd8a1e681, 14);
    MD5_STEP_G(b, c, d, a, x[4] + 0xe7d3fbc8, 20);
    MD5_STEP_G(a, b, c, d, x[9] + 0x21e1cde6, 5);
    MD5_STEP_G(d, a, b, c, x[14] + 0xc33707d6, 9);
    MD5_STEP_G(c, d, a, b, x[3] + 0xf4d50d87, 14);
    MD5_STEP_G(b, c, d, a, x[8] + 0x455a14ed, 20);
    MD5_STEP_G(a, b, c, d, x[13] + 0xa9e3e905, 5);
    MD5_STEP_G(d, a, b, c, x[2] + 0xfcefa3f8, 9);
    MD5_STEP_G(c, d, a, b, x[7] + 0x676f02d9, 14);
    MD5_STEP_G(b, c, d, a, x[12] + 0x8d2a4c8a, 20);

    MD5_STEP(H, a, b, c, d, x[5] + 0xfffa3942, 4);
    MD5_STEP(H, d, a, b, c, x[8] + 0x8771f681, 11);
    MD5_STEP(H, c, d, a, b, x[11] + 0x6d9d6122, 16);
    MD5_STEP(H, b, c, d, a, x[14] + 0xfde5380c, 23);
    MD5_STEP(H, a, b, c, d, x[1] + 0xa4beea44, 4);
    MD5_STEP(H, d, a, b, c, x[4] + 0x4bdecfa9, 11);
    MD5_STEP(H, c, d, a, b, x[7] + 0xf6bb4b60, 16);
    MD5_STEP(H, b, c, d, a, x[10] + 0xbebfbc70, 23);
    MD5_STEP(H, a, b, c, d, x[13] + 0x289b7ec6, 4);
    MD5_STEP(H, d, a, b, c, x[0] + 0xeaa127fa, 11);
    MD5_STEP(H, c, d, a, b, x[3] + 0xd4ef3085, 16);
    MD5_STEP(H, b, c, d, a, x[6] + 0x04881d05, 23);
    MD5_STEP(H, a, b, c, d, x[9] + 0xd9d4d039, 4);
    MD5_STEP(H, d, a, b, c, x[12] + 0xe6db99e5, 11);
    MD5_STEP(H, c, d, a, b, x[15] + 0x1fa27cf8, 16);
    MD5_STEP(H, b, c, d, a, x[2] + 0xc4ac5665, 23);

    MD5_STEP(I, a, b, c, d, x[0] + 0xf4292244, 6);
    MD5_STEP(I, d, a, b, c, x[7] + 0x432aff97, 10);
    MD5_STEP(I, c, d, a, b, x[14] + 0xab9423a7, 15);
    MD5_STEP(I, b, c, d, a, x[5] + 0xfc93a039, 21);
    MD5_STEP(I, a, b, c, d, x[12] + 0x655b59c3, 6);
    MD5_STEP(I, d, a, b, c, x[3] + 0x8f0ccc92, 10);
    MD5_STEP(I, c, d, a, b, x[10] + 0xffeff47d, 15);
    MD5_STEP(I, b, c, d, a, x[1] + 0x85845dd1, 21);
    MD5_STEP(I, a, b, c, d, x[8] + 0x6fa87e4f, 6);
    MD5_STEP(I, d, a, b, c, x[15] + 0xfe2ce6e0, 10);
    MD5_STEP(I, c, d, a, b, x[6] + 0xa3014314, 15);
    MD5_STEP(I, b, c, d, a, x[13] + 0x4e0811a1, 21);
    MD5_STEP(I, a, b, c, d, x[4] + 0xf7537e82, 6);
    MD5_STEP(I, d, a, b, c, x[11] + 0xbd3af235, 10);
    MD5_STEP(I, c, d, a, b, x[2] + 0x2ad7d2bb, 15);
    MD5_STEP(I, b, c, d, a, x[9] + 0xeb86d391, 21);

    a += sa;
    b += sb;
    c += sc;
    d += sd;
  }
  ctx.a = a;
  ctx.b = b;
  ctx.c = c;
  ctx.d = d;
}

#undef MD5_STEP
#undef MD5_STEP_G

// The count grows even when n is 0, and the early return means p is never read then.
void Update(Md5Context& ctx, const uint8_t* p, size_t n) {
  ctx.count += n;
  if (n == 0) return;
  if (ctx.used > 0) {
    // This fills the pending block first. For example, with used 60 and n 10, 4 bytes complete the
    // block and it is transformed; the other 6 bytes are copied, leaving used at 6.
    size_t take = std::min(n, 64 - ctx.used);
    std::memcpy(ctx.block + ctx.used, p, take);
    ctx.used += take;
    p += take;
    n -= take;
    if (ctx.used < 64) return;
    Transform(ctx, ctx.block, 1);
    ctx.used = 0;
  }
  // Whole blocks straight from the caller's memory, without a copy.
  if (n >= 64) {
    Transform(ctx, p, n / 64);
    // n & ~63 is the number of whole-block bytes. For n 150, two blocks (128 bytes) are
    // transformed and 22 bytes remain.
    p += n & ~size_t(63);
    n &= 63;
  }
  if (n > 0) std::memcpy(ctx.block, p, n);
  ctx.used = n;
}

// Pads with 0x80, zeros up to 56 modulo 64, then the bit count as eight little-endian bytes.
std::string Finish(Md5Context& ctx) {
  const uint64_t bits = ctx.count * 8;
  static const uint8_t kPad[64] = {0x80};
  // The 0x80 byte plus zeros bring used to 56. With used 55 the pad is 1 byte; with used 56 it is
  // 64, so the length goes into a second block. The pad is never longer than kPad's 64 bytes.
  const size_t pad = ctx.used < 56 ? 56 - ctx.used : 120 - ctx.used;
  Update(ctx, kPad, pad);
  uint8_t len[8];
  for (int i = 0; i < 8; ++i) len[i] = uint8_t(bits >> (8 * i));
  // After these 8 bytes used is 0, so every byte has gone through Transform.
  Update(ctx, len, 8);

  static const char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(32);
  // Each word is written lowest byte first, two hex digits per byte.
  for (uint32_t w : {ctx.a, ctx.b, ctx.c, ctx.d}) {
    for (int i = 0; i < 4; ++i) {
      const uint8_t byte = uint8_t(w >> (8 * i));
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  return out;
}

std::string DigestOf(const uint8_t* p, size_t n) {
  Md5Context ctx;
  Update(ctx, p, n);
  return Finish(ctx);
}

}  // namespace

std::string Md5Str(const std::string& text) {
  // An empty text returns before the conversion, so it never yields the digest of no bytes.
  if (text.empty()) return {};
  const std::vector<uint8_t> bytes = platform::Utf8ToGbk(text);
  return DigestOf(bytes.data(), bytes.size());
}

std::string Md5Bytes(int64_t n, const std::vector<uint8_t>& bytes) {
  if (n < 0) n = 0;
  // A negative n becomes 0 and n is capped at the array's size. With len 0, Update returns before
  // it reads the data pointer.
  const size_t len = std::min<uint64_t>(uint64_t(n), bytes.size());
  return DigestOf(bytes.data(), len);
}

std::string Md5File(const std::string& path) {
  // The path is mapped first, and the unique_ptr closes the file on every return path.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(platform::MapPath(path).c_str(), "rb"), &std::fclose);
  if (!f) return DigestOf(nullptr, 0);
  // Large reads keep the per-call cost small against the transform itself.
  constexpr size_t kChunk = size_t(1) << 20;
  std::unique_ptr<uint8_t[]> buf(new uint8_t[kChunk]);
  Md5Context ctx;
  for (;;) {
    const size_t got = std::fread(buf.get(), 1, kChunk, f.get());
    if (got > 0) Update(ctx, buf.get(), got);
    // A short read means end of file or an error; ferror below tells the two apart.
    if (got < kChunk) break;
  }
  // A read that failed part-way (a folder, an I/O error) counts as an unreadable file.
  if (std::ferror(f.get())) return DigestOf(nullptr, 0);
  return Finish(ctx);
}
