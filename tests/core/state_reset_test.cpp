// Every global of every state list is put back to its start value by ResetGlobals, so that no
// test (and no start of the program) sees what an earlier one left.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "core/globals.h"
#include "core/seat_bits.h"

namespace {

// Moves a value away from whatever it holds.
template <class T>
void Disturb(T& v) {
  if constexpr (std::is_arithmetic_v<T>) v = T(v + 1);
  else if constexpr (std::is_same_v<T, std::string>) v += "x";
  else if constexpr (std::is_same_v<T, TableSeat>) Disturb(v.tiles[17].image), Disturb(v.meldCursor), Disturb(v.name);
  else if constexpr (std::is_same_v<T, PlayerDetail>) Disturb(v.playerId), Disturb(v.voiceSet);
  else if constexpr (std::is_same_v<T, MsgInfo>) Disturb(v.Value[3]);
  else if constexpr (std::is_same_v<T, BoardSeat>) Disturb(v.picIndex);
  else if constexpr (std::is_same_v<T, OwnedGoods>) Disturb(v.count);
  else if constexpr (std::is_same_v<T, GoodsItem> || std::is_same_v<T, GoodsQuality>) Disturb(v.des);
  else if constexpr (std::is_same_v<T, PicJob>) Disturb(v.url);
  else if constexpr (std::is_same_v<T, StoredPic>) Disturb(v.file);
  else if constexpr (std::is_same_v<T, RoomChip>) Disturb(v.num);
  else if constexpr (std::is_same_v<T, PrizeRecord>) Disturb(v.ID);
  else if constexpr (requires { v.Num(); }) v.Append({});             // a table numbered from 1: one row more
  else if constexpr (requires { v.push_back({}); }) v.push_back({});  // a list: one entry more
  else Disturb(v[v.size() - 1]);                                      // std::array: its last element
}

TEST(Globals, ResetPutsEveryListedGlobalBack) {
  int n = 0;
#define MJ_DISTURB(type, name, start) \
  Disturb(name);                      \
  ASSERT_NE(name, type{start}) << #name;
  MJ_STATE_ALL(MJ_DISTURB)
#undef MJ_DISTURB
  ResetGlobals();
#define MJ_CHECK(type, name, start)      \
  EXPECT_EQ(name, type{start}) << #name; \
  ++n;
  MJ_STATE_ALL(MJ_CHECK)
#undef MJ_CHECK
  EXPECT_GT(n, 100);
}

TEST(Globals, StartValuesThatAreNotZero) {
  // The values the rest of the client relies on at start.
  EXPECT_EQ(g_sound_flg, kTrue);
  EXPECT_EQ(g_proxy_done, kTrue);
  EXPECT_EQ(g_last_image, -1);
  EXPECT_EQ(g_scale_x, 1.0);
  EXPECT_EQ(custom[2].tiles[5].image, -1);  // a slot shows no picture until one is given
}

TEST(SeatBits, OnlyTheFourBitsAreSeats) {
  for (int v = -1; v < 20; ++v) EXPECT_EQ(IsSeatBit(v), v == 1 || v == 2 || v == 4 || v == 8) << v;
}

}  // namespace
