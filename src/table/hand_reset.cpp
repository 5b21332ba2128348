// The per-hand reset of the table data: every seat's hand empty and its counters at their start,
// the per-hand flags of hand play, the laid-open and discard-order tables and a few per-seat
// result values back at their start values. Nothing is drawn here: ClearTable and BuildWalls,
// which every caller runs beside it, hide and lay out the pictures. Slot codes and hidden flags
// stay; BuildWalls clears them.
#include "core/globals.h"
#include "table/table_hooks.h"
#include "table/table_services.h"

namespace {

void ResetSeat(size_t s) {
  auto& c = custom[s];
  g_seat_amount[s] = 0;
  c.handCoins = 0;
  c.banker = kFalse;
  for (auto& slot : c.tiles) {
    slot.state = 0;
    slot.image = -1;
  }
  c.firstConcealed = 4;
  c.concealedCount = 0;
  c.chiScratch = 0;
  c.snapCountA = c.snapCountB = 0;
  // The own meld cursor starts one lower: the own melds stand one slot further left.
  c.meldCursor = s == 0 ? 3 : 4;
  g_hu_items[s][16] = 0;
  g_seat_extra[s] = 0;
  g_seat_names[s].clear();
}

void ResetHandTables() {
  g_deal_stage = -1;
  g_draw_head = kTrue;
  g_can_discard = kFalse;
  g_seat_count = 0;
  g_revealed = {};
  g_right_discards = {};
  g_right_discard_num = 0;
  g_snap_images = {};
  g_snap_count = 0;  // a snapshot series cut short by a new hand starts over
  g_first_winner = -1;
  g_hu_msg_count = 0;
  g_seat_msg_count = 0;
  g_in_game_flg = kFalse;
  TableHook(TableHooks().resetJadeState);
}

}  // namespace

void ResetHandData() {
  for (size_t s = 0; s < custom.size(); ++s) ResetSeat(s);
  ResetHandTables();
}

// Getting ready for the next hand: the room base of the last hand goes too.
void ResetRoundData() {
  g_room_base = 0;
  ResetHandData();
}
