/*
 * Turns the server's pattern word into a hand name, and pads or trims names for fixed columns.
 * Both public name functions go through one builder that reads the word nibble by nibble. The Form
 * only changes how 门清 and a low nibble of 12 are treated.
 */
#include "results/hu_pattern.h"

#include "platform/text.h"

namespace {
enum class Form { kHu, kReady };

// Nibble n is bits 4n to 4n+3: for word 0x1204, nibble 2 is 2 and nibble 0 is 4.
unsigned Nibble(uint32_t word, int n) { return (word >> (4 * n)) & 15u; }

std::string Name(uint32_t word, bool selfDraw, Form form) {
  // A nibble-3 value of 1 or 2 returns at once, and every other nibble is ignored.
  switch (Nibble(word, 3)) {
    case 2: return "地胡";
    case 1: return "天胡";  // the whole name
  }
  std::string name;
  switch (Nibble(word, 4)) {
    case 4: name = "杠上炮"; break;
    case 2: name = "抢杠"; break;
    case 1: name = "杠开"; break;
  }
  const unsigned q = Nibble(word, 2);
  const unsigned low = Nibble(word, 0);
  if (q == 2) name += "将";
  if (q == 1) name += low == 1 ? "清一色" : "清";
  switch (Nibble(word, 1)) {
    case 4: name += "三龙"; break;
    case 2: name += "双龙"; break;
    case 1:
      if (selfDraw || form == Form::kReady) name += "门清";
      break;
  }
  switch (low) {
    case 8: name += "幺九"; break;
    case 4: name += "七对"; break;
    case 12:
      if (form == Form::kHu) name += "七对幺九";
      break;
    // After 将 or 清 only 碰 is added, so q 1 with a low nibble of 2 gives 清碰.
    case 2: name += q >= 1 ? "碰" : "碰碰胡"; break;
    case 1:
      if (name.empty()) name = "平胡";
      break;
  }
  // A name that is only 清, as for word 0x100, becomes 清一色.
  if (TrimBlanks(name) == "清") name = "清一色";
  return name;
}
}  // namespace

uint32_t HuPatternWord(const std::array<uint8_t, 4>& b) {
  return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | uint32_t(b[3]);
}

uint32_t HuPatternWord(const std::array<int32_t, 4>& b) {
  return HuPatternWord(std::array<uint8_t, 4>{uint8_t(b[0]), uint8_t(b[1]), uint8_t(b[2]), uint8_t(b[3])});
}

std::string HuPatternName(uint32_t word, bool selfDraw) { return Name(word, selfDraw, Form::kHu); }
std::string ReadyPatternName(uint32_t word) { return Name(word, false, Form::kReady); }

std::string FixedChars(const std::string& text, size_t n) {
  std::string out;
  size_t count = 0;
  for (const std::string& c : platform::Utf8Chars(text)) {
    if (count == n) break;
    out += c;
    ++count;
  }
  // count never exceeds n, so the padding never underflows: ("平胡", 6) gives the two characters and
  // four blanks.
  out.append(n - count, ' ');
  return out;
}

std::string TrimRightBlanks(const std::string& text) {
  const size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

std::string TrimBlanks(const std::string& text) {
  const std::string right = TrimRightBlanks(text);
  const size_t start = right.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : right.substr(start);
}
