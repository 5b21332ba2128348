/*
 * Converts between GBK bytes and UTF-8 strings through Qt's string codecs, and reads fixed byte
 * fields by three rules that differ in how they pair bytes. All three field readers stop at the
 * first zero lead byte and fall back to ByteChar for a byte read on its own.
 */
#include "platform/text.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace platform {

std::string GbkToUtf8(const uint8_t* data, size_t len) {
  if (len == 0) return {};
  QStringDecoder dec("GBK");
  QString s = dec.decode(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(len)));
  return s.toStdString();
}

std::string GbkToUtf8(const std::vector<uint8_t>& bytes) { return GbkToUtf8(bytes.data(), bytes.size()); }

std::vector<uint8_t> Utf8ToGbk(const std::string& text) {
  QStringEncoder enc("GBK", QStringConverter::Flag::Default);
  QByteArray b = enc.encode(QString::fromStdString(text));
  return std::vector<uint8_t>(b.begin(), b.end());
}

// One byte as one character: a lone byte of the upper half that GBK cannot decode on its own
// becomes U+FFFD, so that a field keeps one character per byte.
static std::string ByteChar(uint8_t b) {
  // ASCII bytes pass through unchanged, without calling the decoder.
  if (b < 0x80) return std::string(1, char(b));
  std::string s = GbkToUtf8(&b, 1);
  return s.empty() ? std::string("\xEF\xBF\xBD") : s;
}

std::string GbkSingleByteField(const uint8_t* field, size_t len) {
  std::string out;
  for (size_t i = 0; i < len && field[i] != 0; ++i) out += ByteChar(field[i]);
  return out;
}

std::string GbkDoubleByteField(const uint8_t* field, size_t len) {
  std::string out;
  size_t i = 0;
  while (i < len && field[i] != 0) {
    // A high byte takes the next byte as its partner whatever that byte is, even zero; only a high
    // byte in the field's last slot is read alone.
    if (field[i] >= 0x80 && i + 1 < len) {
      out += GbkToUtf8(field + i, 2);
      i += 2;
    } else {
      out += ByteChar(field[i]);
      i += 1;
    }
  }
  return out;
}

std::string GbkPairField(const uint8_t* field, size_t len) {
  std::string out;
  for (size_t i = 0; i + 1 < len + 1 && i < len; i += 2) {
    uint8_t hi = field[i];
    if (hi == 0) break;
    uint8_t lo = i + 1 < len ? field[i + 1] : 0;
    if (hi >= 0x80) {
      uint8_t pair[2] = {hi, lo};
      // A zero second byte means the high byte is decoded alone.
      out += GbkToUtf8(pair, lo ? 2 : 1);
    } else {
      out += ByteChar(hi);
      if (lo) out += ByteChar(lo);
    }
  }
  return out;
}

std::vector<std::string> Utf8Chars(const std::string& text) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // A lead byte 110xxxxx opens 2 bytes, 1110xxxx opens 3 and 11110xxx opens 4; any other byte,
    // including a stray continuation byte, is one element.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    // A sequence cut off by the text's end is taken as far as it goes.
    if (i + n > text.size()) n = text.size() - i;
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

size_t Utf8Length(const std::string& text) {
  size_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

uint32_t AnsiCode(const std::string& text) {
  if (text.empty()) return 0;
  auto first = Utf8Chars(text).front();
  auto b = Utf8ToGbk(first);
  if (b.empty()) return 0;
  if (b.size() == 1) return b[0];
  // The bytes 0xB0 0xA1 give 0xB0A1; any bytes past the second are ignored.
  return (uint32_t(b[0]) << 8) | b[1];
}

}  // namespace platform
