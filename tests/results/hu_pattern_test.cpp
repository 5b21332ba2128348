// Naming a hand from its pattern word, in the win form and the ready form, and the fixed
// six-character event name.
#include <gtest/gtest.h>

#include "results/hu_pattern.h"

namespace {

struct NameCase {
  uint32_t word;
  bool selfDraw;
  const char* hu;     // win form
  const char* ready;  // ready form (no self-draw condition on "门清", nothing for low nibble 12)
};

TEST(HuPattern, NamesFromTheNibbles) {
  const NameCase cases[] = {
      {0x00000001, false, "平胡", "平胡"},
      {0x00000011, false, "平胡", "门清"},
      {0x00000011, true, "门清", "门清"},
      {0x00000101, false, "清一色", "清一色"},
      {0x00000100, false, "清一色", "清一色"},  // a lone "清" becomes "清一色"
      {0x00000102, false, "清碰", "清碰"},
      {0x00000002, false, "碰碰胡", "碰碰胡"},
      {0x00000202, false, "将碰", "将碰"},
      {0x00000024, false, "双龙七对", "双龙七对"},
      {0x0000000C, false, "七对幺九", ""},
      {0x00020001, false, "抢杠", "抢杠"},  // no "平胡" after a name already begun
      {0x00001012, false, "天胡", "天胡"},  // the whole name
      {0x00002000, false, "地胡", "地胡"},
      {0x00040048, false, "杠上炮三龙幺九", "杠上炮三龙幺九"},
      {0x80000001, false, "平胡", "平胡"},  // the top bits carry nothing, a first byte of 128 included
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HuPatternName(c.word, c.selfDraw), c.hu) << std::hex << c.word;
    EXPECT_EQ(ReadyPatternName(c.word), c.ready) << std::hex << c.word;
  }
}

TEST(HuPattern, WordFromFourBytesMostSignificantFirst) {
  EXPECT_EQ(HuPatternWord(std::array<uint8_t, 4>{0x00, 0x01, 0x02, 0x28}), 0x00010228u);
  EXPECT_EQ(HuPatternWord(std::array<uint8_t, 4>{0xFF, 0, 0, 1}), 0xFF000001u);
}

TEST(HuPattern, EventNameIsSixCharactersCutOrPadded) {
  const std::string seven = HuPatternName(0x00010228, false);
  EXPECT_EQ(seven, "杠开将双龙幺九");
  EXPECT_EQ(FixedChars(seven, 6), "杠开将双龙幺");
  EXPECT_EQ(FixedChars("平胡", 6), "平胡    ");
  EXPECT_EQ(TrimRightBlanks("  平胡  "), "  平胡");
  EXPECT_EQ(TrimBlanks("  平胡  "), "平胡");
}

}  // namespace
