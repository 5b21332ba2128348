/*
 * Checks the small helper routines one at a time: integer and seat-bit arithmetic, space padding,
 * byte-width tests, the smallest positive wealth multiplier, word-wrapping into a list box,
 * waiting with and without event processing, and file checks. Some cases write shared globals, and
 * some rely on a running timer and the monotonic clock.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/globals.h"
#include "media/small_routines.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/timer.h"

namespace {
// Copies a list box's entries in order, so a whole result can be compared with one expected
// vector.
std::vector<std::string> Items(platform::ListBox& lb) {
  std::vector<std::string> v;
  for (int i = 0; i < lb.ListCount(); ++i) v.push_back(lb.List(i));
  return v;
}
}  // namespace

TEST(SmallRoutines, NumbersAndSeatBits) {
  EXPECT_EQ(MaxInt(3, 3), 3);
  EXPECT_EQ(MaxInt(-1, -5), -1);
  EXPECT_EQ(MaxInt(-32768, 32767), 32767);
  // Pairs of input and expected index. The result is the position of the highest set bit, so 3
  // gives 1, 12 gives 3, and both 0 and 1 give 0.
  const std::pair<int, int> bits[] = {{0, 0}, {1, 0}, {2, 1}, {4, 2}, {8, 3}, {16, 4}, {3, 1}, {12, 3}, {255, 7}};
  for (auto [v, want] : bits) EXPECT_EQ(BitToIndex(uint8_t(v)), want) << v;
  for (int n = 0; n < 4; ++n) EXPECT_EQ(IndexToBit(uint8_t(n)), 1 << n);
}

TEST(SmallRoutines, PadRightNeverCuts) {
  EXPECT_EQ(PadRight("abc", 2), "abc");
  EXPECT_EQ(PadRight("abc", 5), "abc  ");
  EXPECT_EQ(PadRight("麻将", 4), "麻将  ");  // a double-byte character counts as one
  EXPECT_EQ(PadRight("", 0), "");
}

TEST(SmallRoutines, SingleByteTest) {
  EXPECT_TRUE(IsSingleByteChar("a"));
  EXPECT_TRUE(IsSingleByteChar(" "));
  EXPECT_FALSE(IsSingleByteChar("中"));
  EXPECT_FALSE(IsSingleByteChar("，"));
}

TEST(SmallRoutines, MinPositiveMultiplier) {
  // GetMinPositive reads g_seat_wealth_mult directly, so each case overwrites the global. The
  // answer is the smallest entry above zero, or 0 when there is none; for example {-9, -1, 0, 7}
  // gives 7.
  const std::array<int32_t, 4> cases[] = {{0, 5, 3, 0}, {2, 5, 3, 0}, {0, 0, 0, 0}, {-9, -1, 0, 7}};
  const int32_t want[] = {3, 2, 0, 7};
  for (int i = 0; i < 4; ++i) {
    g_seat_wealth_mult = cases[i];
    EXPECT_EQ(GetMinPositive(), want[i]) << i;
  }
}

TEST(SmallRoutines, WrappedTextPieces) {
  platform::Form f;
  const std::string sixty(60, 'x');
  struct Case {
    std::string text;
    std::vector<std::string> want;
  };
  // Text stops at the first NUL, so a leading NUL adds no piece. The first piece holds 45
  // single-byte characters, and 150 characters split as 45 + 43 + 44 + 18.
  const std::vector<Case> cases = {
      {"", {}},
      {std::string(1, '\0') + "abc", {}},
      {"0123456789", {"0123456789"}},
      {std::string("abc") + '\0' + "def", {"abc"}},
      {sixty, {std::string(45, 'x'), " " + std::string(15, 'x')}},
      // Later pieces hold a blank and at most 44 characters; the second one 43.
      {std::string(150, 'y'),
       {std::string(45, 'y'), " " + std::string(43, 'y'), " " + std::string(44, 'y'), " " + std::string(18, 'y')}},
  };
  for (const auto& c : cases) {
    // A fresh list box for each case keeps pieces from earlier cases out of the comparison.
    platform::ListBox lb(&f);
    AddWrappedText(lb, c.text, 44);
    EXPECT_EQ(Items(lb), c.want) << c.text.size();
  }
  // Double-byte characters count two columns: 23 of them fill the first piece (46 columns).
  platform::ListBox lb(&f);
  std::string han;
  for (int i = 0; i < 30; ++i) han += "中";
  AddWrappedText(lb, han, 44);
  auto items = Items(lb);
  // Thirty characters take sixty columns, so after the first 23 the remaining 7 form the second
  // and last piece.
  ASSERT_EQ(items.size(), 2u);
  std::string first;
  for (int i = 0; i < 23; ++i) first += "中";
  EXPECT_EQ(items[0], first);
}

TEST(SmallRoutines, WaitSecondsRunsEventsAndSleepDoesNot) {
  platform::Timer t;
  int runs = 0;
  t.SetInterval(100);
  // The timer adds one to runs every 100 ms, but only while events are being processed.
  t.OnTimer = [&] { ++runs; };
  t.SetEnabled(true);
  const int64_t t0 = platform::MonotonicMs();
  WaitSeconds(0.5f);
  EXPECT_GT(platform::MonotonicMs() - t0, 500);
  EXPECT_LT(platform::MonotonicMs() - t0, 520);
  // Five ticks during the half-second wait show that WaitSeconds processes events; the unchanged
  // count after SleepSeconds shows that it does not.
  EXPECT_EQ(runs, 5);
  const int64_t t1 = platform::MonotonicMs();
  SleepSeconds(1.0f);
  EXPECT_EQ(platform::MonotonicMs() - t1, 1000);
  EXPECT_EQ(runs, 5);
  const int64_t t2 = platform::MonotonicMs();
  WaitSeconds(0);  // returns after the first reading that differs from the start
  EXPECT_GT(platform::MonotonicMs() - t2, 0);
}

TEST(SmallRoutines, FileExistsOnlyForRegularFiles) {
  const std::string dir = ::testing::TempDir();
  const std::string file = dir + "/small_routines_exists.txt";
  std::ofstream(file) << "x";
  EXPECT_TRUE(FileExists(file));
  // A directory, an empty path and a missing name all give false.
  EXPECT_FALSE(FileExists(dir));
  EXPECT_FALSE(FileExists(""));
  EXPECT_FALSE(FileExists(file + ".missing"));
  std::remove(file.c_str());
}
