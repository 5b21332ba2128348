#include <cstring>

#include "connection/frame_reader.h"
#include "connection/frame_writer.h"
#include "platform/text.h"

double FrameReader::f64le(size_t off) const {
  uint64_t bits = uint64_t(i64le(off));
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

size_t FrameWriter::gbk(size_t off, const std::string& text, size_t maxLen) {
  size_t end = off + maxLen < f_.size() ? off + maxLen : f_.size();
  size_t p = off;
  // Character by character, so that a two-byte character is never cut in half at the limit.
  for (const auto& ch : platform::Utf8Chars(text)) {
    auto b = platform::Utf8ToGbk(ch);
    if (p + b.size() > end) break;
    for (uint8_t x : b) f_[p++] = x;
  }
  return p - off;
}
