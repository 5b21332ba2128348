// The per-hand reset: every hand empty with its counters at their start, the hand-play tables and
// flags back, slot codes left for the walls, and the room base kept or cleared by the two kinds.
#include <gtest/gtest.h>

#include "core/globals.h"
#include "table/table_hooks.h"
#include "table/table_services.h"

namespace {

// A table in the middle of a hand: melds, counters, flags and tables all away from their start.
void MidHand() {
  for (size_t s = 0; s < 4; ++s) {
    auto& c = custom[s];
    c.seat = uint8_t(1 << s);
    c.name = "p" + std::to_string(s);
    c.handX = 100;
    c.banker = s == 2 ? kTrue : kFalse;
    c.handCoins = 12.5;
    for (auto& slot : c.tiles) slot = HandSlot{3, 0x25, 1, 40, 1};
    c.firstConcealed = 10;
    c.concealedCount = 5;
    c.meldCursor = 9;
    c.chiScratch = c.snapCountA = c.snapCountB = 2;
    g_seat_amount[s] = 7;
    g_seat_extra[s] = 3;
    g_hu_items[s][16] = 4;
    g_hu_items[s][3] = 6;
    g_seat_names[s] = "x";
  }
  g_deal_stage = 1;
  g_draw_head = kFalse;
  g_can_discard = kTrue;
  g_seat_count = 3;
  g_revealed[2][17] = 0x21;
  g_right_discards[23] = 9;
  g_right_discard_num = 24;
  g_snap_images[3][7] = 5;
  g_first_winner = 2;
  g_hu_msg_count = 3;
  g_seat_msg_count = 2;
  g_in_game_flg = kTrue;
  g_room_base = 500;
  g_wall_head = 40;
  g_last_image = 33;
}

void ExpectHandStart() {
  for (size_t s = 0; s < 4; ++s) {
    const auto& c = custom[s];
    EXPECT_EQ(c.concealedCount, 0);
    EXPECT_EQ(c.firstConcealed, 4);
    EXPECT_EQ(c.meldCursor, s == 0 ? 3 : 4) << s;
    EXPECT_EQ(c.banker, kFalse);
    EXPECT_EQ(c.handCoins, 0);
    EXPECT_EQ(c.chiScratch + c.snapCountA + c.snapCountB, 0);
    for (const auto& slot : c.tiles) {
      EXPECT_EQ(slot.state, 0);
      EXPECT_EQ(slot.image, -1);
      EXPECT_EQ(slot.code, 0x25);  // codes and flags stay for the walls to clear
      EXPECT_EQ(slot.hidden, 1);
    }
    EXPECT_EQ(g_seat_amount[s], 0);
    EXPECT_EQ(g_seat_extra[s], 0);
    EXPECT_EQ(g_hu_items[s][16], 0);
    EXPECT_EQ(g_hu_items[s][3], 6);
    EXPECT_EQ(g_seat_names[s], "");
    // What the seating and the walls own is not touched.
    EXPECT_EQ(c.seat, 1 << s);
    EXPECT_EQ(c.name, "p" + std::to_string(s));
    EXPECT_EQ(c.handX, 100);
  }
  EXPECT_EQ(g_deal_stage, -1);
  EXPECT_EQ(g_draw_head, kTrue);
  EXPECT_EQ(g_can_discard, kFalse);
  EXPECT_EQ(g_seat_count, 0);
  EXPECT_EQ(g_revealed[2][17], 0);
  EXPECT_EQ(g_right_discards[23], 0);
  EXPECT_EQ(g_right_discard_num, 0);
  EXPECT_EQ(g_snap_images[3][7], 0);
  EXPECT_EQ(g_first_winner, -1);
  EXPECT_EQ(g_hu_msg_count, 0);
  EXPECT_EQ(g_seat_msg_count, 0);
  EXPECT_EQ(g_in_game_flg, kFalse);
  EXPECT_EQ(g_wall_head, 40);
  EXPECT_EQ(g_last_image, 33);
}

TEST(HandReset, HandDataEmptiesEveryHandAndKeepsTheRoomBase) {
  MidHand();
  ResetHandData();
  ExpectHandStart();
  EXPECT_EQ(g_room_base, 500);
}

TEST(HandReset, RoundDataAlsoClearsTheRoomBase) {
  MidHand();
  ResetRoundData();
  ExpectHandStart();
  EXPECT_EQ(g_room_base, 0);
}

TEST(HandReset, TheJadeStateIsResetThroughItsHook) {
  int calls = 0;
  TableHooks().resetJadeState = [&] { ++calls; };
  ResetHandData();
  ResetRoundData();
  TableHooks().resetJadeState = nullptr;
  EXPECT_EQ(calls, 2);
}

}  // namespace
