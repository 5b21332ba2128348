/*
 * Checks Md5Str, Md5Bytes and Md5File against fixed digests and against the md5sum tool run over
 * the same bytes written to a temporary file. Md5sumOf and RandomBytes supply the reference digest
 * and reproducible input. The cases cover counts of zero or less, lengths at the 64-byte block and
 * padding edges, GBK text, unreadable paths, backslash paths and a file past 256 MiB. The tests
 * need md5sum on the PATH.
 */
#include "media/md5.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "temp_dir.h"

namespace {

// Lowercase hex digest of zero bytes, which empty or unreadable input is expected to produce.
const char kEmptyDigest[] = "d41d8cd98f00b204e9800998ecf8427e";

// The reference: md5sum over a file.
std::string Md5sumOf(const std::string& path) {
  // md5sum prints the 32 hex digits first, so only those are read from its output.
  std::string cmd = "md5sum '" + path + "'";
  std::FILE* p = popen(cmd.c_str(), "r");
  // This text can never equal a digest, so every comparison against it fails visibly.
  if (!p) return "popen failed";
  char out[33] = {};
  size_t got = std::fread(out, 1, 32, p);
  pclose(p);
  // If md5sum fails, got is below 32 and the shorter string cannot match any digest.
  return std::string(out, got);
}

// Each byte is the low 8 bits of one generator draw, so a given seed always gives the same bytes
// and a failing length can be reproduced.
std::vector<uint8_t> RandomBytes(size_t n, uint32_t seed) {
  std::mt19937 gen(seed);
  std::vector<uint8_t> v(n);
  for (auto& b : v) b = uint8_t(gen());
  return v;
}

TEST(Md5, Rfc1321Suite) {
  const std::pair<const char*, const char*> cases[] = {
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& [text, digest] : cases) EXPECT_EQ(Md5Str(text), digest) << text;
}

TEST(Md5, EmptyInputs) {
  EXPECT_EQ(Md5Str(""), "");  // an empty text is not hashed
  EXPECT_EQ(Md5Bytes(0, {1, 2, 3}), kEmptyDigest);
  EXPECT_EQ(Md5Bytes(0, {}), kEmptyDigest);
  // A negative count is treated like zero, not as an error.
  EXPECT_EQ(Md5Bytes(-5, {1, 2, 3}), kEmptyDigest);
}

// Lengths around the block and padding edges: from 56 bytes on the closing marker and length
// need a further block. Each digest is checked against md5sum, through bytes and through a file.
TEST(Md5, BlockEdgesMatchMd5sum) {
  TempDir dir;
  const std::string file = dir.File("data.bin");
  // The seed is the length, so each length hashes different data. 55 bytes plus the marker byte
  // plus the 8-byte length fill exactly 64. 119 and 120 are the same edge one block later.
  for (size_t n : {1, 55, 56, 57, 63, 64, 65, 119, 120, 127, 128, 129, 1000, 100003}) {
    const auto bytes = RandomBytes(n, uint32_t(n));
    WriteBytes(file, bytes);
    const std::string ref = Md5sumOf(file);
    EXPECT_EQ(Md5Bytes(int64_t(n), bytes), ref) << n;
    EXPECT_EQ(Md5File(file), ref) << n;
  }
}

TEST(Md5, BytesTakesOnlyTheCountGivenAndNeverReadsPastTheArray) {
  const auto bytes = RandomBytes(100, 7);
  const std::vector<uint8_t> first60(bytes.begin(), bytes.begin() + 60);
  EXPECT_EQ(Md5Bytes(60, bytes), Md5Bytes(60, first60));
  // The two digests differ, so bytes 60 to 99 are hashed when the count asks for them.
  EXPECT_NE(Md5Bytes(60, bytes), Md5Bytes(100, bytes));
  // A count beyond the array hashes the array.
  EXPECT_EQ(Md5Bytes(1000, first60), Md5Bytes(60, first60));
}

TEST(Md5, ChineseTextHashesItsGbkBytes) {
  TempDir dir;
  const std::pair<const char*, std::vector<uint8_t>> cases[] = {
      {"中文", {0xD6, 0xD0, 0xCE, 0xC4}},
      {"麻将ab1", {0xC2, 0xE9, 0xBD, 0xAB, 'a', 'b', '1'}},
      {"x刮风下雨", {'x', 0xB9, 0xCE, 0xB7, 0xE7, 0xCF, 0xC2, 0xD3, 0xEA}},
  };
  // md5sum hashes the GBK bytes written to the file, so Md5Str must convert its UTF-8 argument to
  // GBK before hashing.
  for (const auto& [text, gbk] : cases) {
    WriteBytes(dir.File("t"), gbk);
    EXPECT_EQ(Md5Str(text), Md5sumOf(dir.File("t"))) << text;
  }
}

TEST(Md5, FileThatCannotBeReadHashesAsEmpty) {
  TempDir dir;
  EXPECT_EQ(Md5File(dir.File("missing.xml")), kEmptyDigest);
  EXPECT_EQ(Md5File(dir.path()), kEmptyDigest);  // a folder
  EXPECT_EQ(Md5File(""), kEmptyDigest);
  WriteBytes(dir.File("empty"), {});
  EXPECT_EQ(Md5File(dir.File("empty")), kEmptyDigest);
}

TEST(Md5, FilePathWithBackslashes) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("sub"));
  WriteBytes(dir.File("sub/m.xml"), {'a', 'b', 'c'});
  // Forward slashes from dir.path() are mixed with backslashes, and the expected digest is that of
  // "abc".
  std::string win = dir.path() + "\\sub\\m.xml";
  EXPECT_EQ(Md5File(win), "900150983cd24fb0d6963f7d28e17f72");
}

// A file past 256 MiB: the byte and bit counts must not overflow 32 bits.
TEST(Md5, LargeFileMatchesMd5sum) {
  TempDir dir;
  const std::string file = dir.File("big.bin");
  {
    std::ofstream f(file, std::ios::binary);
    // The file is 300 MiB plus 13 bytes. Its bit count, about 2.52e9, is above the largest signed
    // 32-bit value.
    auto chunk = RandomBytes(1 << 20, 42);
    for (int i = 0; i < 300; ++i) {
      chunk[i] ^= uint8_t(i);  // no two MiB alike
      f.write(reinterpret_cast<const char*>(chunk.data()), std::streamsize(chunk.size()));
    }
    // 13 bytes leave the length off a 64-byte boundary, so the final partial block and its padding
    // are exercised.
    f.write("tail-13-bytes", 13);
  }
  EXPECT_EQ(Md5File(file), Md5sumOf(file));
}

}  // namespace
