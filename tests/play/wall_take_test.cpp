// The wall rules: the head runs forward, the tail backwards upper tile first, and where they meet
// each skips what the other has handed out.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/globals.h"
#include "core/tiles.h"
#include "play/wall_take.h"

namespace {

struct Case {
  const char* name;
  int head, tail;
  std::vector<char> takes;  // 'h' head, 't' tail
  std::vector<int> pictures;
  int headAfter, tailAfter;
};

TEST(WallTake, Examples) {
  const Case cases[] = {
      {"replacements from a tail far from the head", 10, 84, {'t', 't', 't', 't'}, {84, 85, 82, 83}, 10, 80},
      {"head meets a tail that took the upper tile", 39, 41, {'h'}, {39}, 41, 41},
      {"tail meets a head that took the upper tile", 49, 51, {'t'}, {51}, 49, 49},
      {"head take from equal ends", 40, 40, {'h'}, {40}, 41, 41},
      {"tail take from equal ends", 40, 40, {'t'}, {40}, 41, 41},
      {"the head wraps round the ring", 107, 50, {'h', 'h'}, {107, 0}, 1, 50},
      {"the tail wraps backwards", 60, 1, {'t', 't'}, {1, 106}, 60, 107},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g_wall_head = int16_t(c.head);
    g_wall_tail = int16_t(c.tail);
    std::vector<int> got;
    for (char t : c.takes) got.push_back(t == 'h' ? TakeFromHead() : TakeFromTail());
    EXPECT_EQ(got, c.pictures);
    EXPECT_EQ(g_wall_head, c.headAfter);
    EXPECT_EQ(g_wall_tail, c.tailAfter);
  }
}

// Draws from the head and replacements from the tail, mixed, from a full wall until every
// picture is out: none is handed out twice, wherever the ends meet. (The very first replacement
// of a full wall takes the stack just before the head, the case where the tail's jump must not
// fire.)
TEST(WallTake, HeadAndTailNeverHandOutOnePictureTwice) {
  for (int pattern = 0; pattern < 64; ++pattern) {
    g_wall_head = 20;
    g_wall_tail = 18;
    std::set<int> seen;
    for (int i = 0; i < kTilePool; ++i) {
      const bool tail = (pattern >> (i % 6) & 1) && (i * 7 + pattern) % 3 == 0;
      const int p = tail ? TakeFromTail() : TakeFromHead();
      ASSERT_TRUE(seen.insert(p).second) << "picture " << p << " twice, pattern " << pattern << " take " << i;
    }
  }
}

}  // namespace
