#include "wire/frame_writer.h"

#include "platform/text.h"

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
