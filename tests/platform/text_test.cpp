#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text.h"

using namespace platform;

namespace {
// "中文" and "麻将" in GBK, as they come off the wire.
const std::vector<uint8_t> kZhongWen = {0xD6, 0xD0, 0xCE, 0xC4};
const std::vector<uint8_t> kMaJiang = {0xC2, 0xE9, 0xBD, 0xAB};

std::vector<uint8_t> Field(std::vector<uint8_t> bytes, size_t len) {
  bytes.resize(len, 0);
  return bytes;
}
}  // namespace

TEST(GbkText, RoundTripsChineseText) {
  EXPECT_EQ(GbkToUtf8(kZhongWen), "中文");
  EXPECT_EQ(Utf8ToGbk("麻将"), kMaJiang);
  EXPECT_EQ(Utf8ToGbk("a麻b"), (std::vector<uint8_t>{'a', 0xC2, 0xE9, 'b'}));
  EXPECT_EQ(GbkToUtf8(Utf8ToGbk("正在连接服务器...")), "正在连接服务器...");
}

TEST(GbkText, FieldRules) {
  struct Case {
    const char* name;
    std::vector<uint8_t> field;
    std::string single, dbcs, pair;
  };
  const std::vector<Case> cases = {
      {"ascii to zero", Field({'a', 'b', 'c', 0, 'x'}, 8), "abc", "abc", "abcx"},
      {"field full, no zero", {'a', 'b', 'c', 'd'}, "abcd", "abcd", "abcd"},
      {"empty", Field({}, 8), "", "", ""},
      {"chinese", Field(kZhongWen, 8), "", "中文", "中文"},
      {"mixed ascii then chinese", Field({'A', 0xC2, 0xE9, 0xBD, 0xAB}, 8), "", "A麻将", ""},
      // A lead byte in the field's last place stands alone under the double-byte rule.
      {"lead byte last", {'a', 'b', 0xC2}, "", "ab\xEF\xBF\xBD", ""},
      // The pair rule stops only at a pair whose first byte is zero; a zero second byte doesn't.
      {"pair with zero low byte", Field({'a', 0, 'b', 'c'}, 6), "a", "a", "abc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GbkDoubleByteField(c.field.data(), c.field.size()), c.dbcs);
    if (!c.pair.empty() || c.field.empty() || c.field[0] == 0) {
      EXPECT_EQ(GbkPairField(c.field.data(), c.field.size()), c.pair);
    }
    if (!c.single.empty() || c.field.empty() || c.field[0] == 0) {
      EXPECT_EQ(GbkSingleByteField(c.field.data(), c.field.size()), c.single);
    }
  }
  // The single-byte rule makes one character of every byte, so Chinese bytes don't pair up.
  auto one = GbkSingleByteField(kZhongWen.data(), kZhongWen.size());
  EXPECT_EQ(Utf8Length(one), 4u);
}

TEST(GbkText, CharactersAndAnsiCodes) {
  EXPECT_EQ(Utf8Chars("a中b"), (std::vector<std::string>{"a", "中", "b"}));
  EXPECT_EQ(Utf8Length("麻将abc"), 5u);
  EXPECT_EQ(AnsiCode("A"), 65u);
  EXPECT_EQ(AnsiCode("中"), 0xD6D0u);
  EXPECT_EQ(AnsiCode(""), 0u);
}
