/*
 * Checks the media number helpers: Val and IsNumeric text parsing, three rounding modes, checked
 * and clamped conversions to 16- and 32-bit integers, and NumText formatting. Each table row is
 * one input with all its expected results.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "media/numbers.h"

using namespace media;

TEST(Numbers, ValReadsTheNumberATextStartsWith) {
  const struct {
    const char* text;
    double v;
    bool numeric;
  } cases[] = {
      {"", 0, false},           {"12abc", 12, false}, {"  7.9", 7.9, true},     {"-3", -3, true},
      {"+4", 4, true},          {".5", 0.5, true},    {"5.", 5, true},          {"abc", 0, false},
      {"-", 0, false},          {"1e3", 1000, true},  {"1e", 1, false},         {"2E-1x", 0.2, false},
      {" 12 ", 12, true},       {"1 2", 1, false},    {"1e999", DBL_MAX, true}, {"-1e999", -DBL_MAX, true},
      {"229376", 229376, true}, {"香烟", 0, false},   {"0x10", 0, false},
  };
  for (const auto& c : cases) {
    // Val reads the leading number after leading blanks. IsNumeric is true only if the whole text
    // is a number, trailing blanks allowed: "12abc" gives 12 but false. An overflowing exponent
    // saturates to ±DBL_MAX.
    EXPECT_EQ(Val(c.text), c.v) << c.text;
    EXPECT_EQ(IsNumeric(c.text), c.numeric) << c.text;
  }
}

TEST(Numbers, RoundingCuttingAndWidths) {
  const struct {
    double v, even, fix, floor;
  } cases[] = {
      {2.5, 2, 2, 2},     {3.5, 4, 3, 3}, {-2.5, -2, -2, -3}, {-3.5, -4, -3, -4}, {7.9, 8, 7, 7},
      {-7.1, -7, -7, -8}, {0.5, 0, 0, 0}, {1.5, 2, 1, 1},     {2.75, 3, 2, 2},    {0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    // RoundEven sends halves to even (2.5→2, 3.5→4), Fix cuts toward zero, and Int floors
    // (-2.5→-3).
    EXPECT_EQ(RoundEven(c.v), c.even) << c.v;
    EXPECT_EQ(Fix(c.v), c.fix) << c.v;
    EXPECT_EQ(Int(c.v), c.floor) << c.v;
  }
  EXPECT_EQ(ToInt16(32767.4), 32767);
  // The checked conversions round first, then give nullopt when the result is out of range, NaN or
  // infinite.
  EXPECT_EQ(ToInt16(32767.5), std::nullopt);  // rounds to 32768
  EXPECT_EQ(ToInt16(-32768.5), -32768);       // halves to even
  EXPECT_EQ(ToInt16(std::nan("")), std::nullopt);
  EXPECT_EQ(ToInt32(2147483647.0), 2147483647);
  EXPECT_EQ(ToInt32(2147483648.0), std::nullopt);
  EXPECT_EQ(ToInt32(-std::numeric_limits<double>::infinity()), std::nullopt);
  // The clamping versions saturate at the type's limits instead, and NaN gives 0.
  EXPECT_EQ(ClampInt16(1e9), 32767);
  EXPECT_EQ(ClampInt16(-1e9), -32768);
  EXPECT_EQ(ClampInt16(std::nan("")), 0);
  EXPECT_EQ(ClampInt32(1e300), INT32_MAX);
}

TEST(Numbers, NumTextIsPlainDecimal) {
  const struct {
    double v;
    const char* text;
  } cases[] = {
      {0, "0"},        {12345, "12345"},       {-3, "-3"},
      {0.5, "0.5"},    {12400.25, "12400.25"}, {999999999999999, "999999999999999"},
      {1e20, "1E+20"}, {1.5e-7, "1.5E-7"},     {-0.0, "0"},
  };
  // Up to 15 digits print plainly. Beyond that the exponent form with E and a sign is used, and
  // negative zero prints as "0".
  for (const auto& c : cases) EXPECT_EQ(NumText(c.v), c.text) << c.v;
}
