// Globals of hand play that several subsystems read or write. Only the UI thread touches them
// (see globals.h). Booleans are 16-bit with True = -1.
#pragma once
#include <array>
#include <cstdint>

extern int16_t g_turn_clock_on;   // the turn clock counts down
extern int16_t g_ready_clock_on;  // the ready clock between hands counts down
extern int16_t g_bubble_on;       // a claim-word bubble shows (g_bubble_shown)
extern int16_t g_bubble_index;    // bubble Speak(0..2) of the last claim word (g_bubble_seat)
extern int16_t g_timeout_num;     // consecutive turn timeouts
extern int16_t g_secs_left;       // seconds left on the clock label

// The wall ring: the picture the next dealt or drawn tile takes, and the one the next kong
// replacement takes (0-107). Set from the dice at hand start, moved only by the wall rules.
extern int16_t g_wall_head;
extern int16_t g_wall_tail;
extern int16_t g_draw_head;     // False for the one delivery after an announced kong: from the tail
extern int16_t g_hu_taken;      // a kong or hu took the last discard; the next delivery lays nothing
extern int16_t g_deal_stage;    // 0 or less while the deal runs, 1 after the fifth single tile
extern int16_t g_single_deals;  // single-tile deliveries of this hand
extern int16_t g_drawn_tile;    // code of the tile the local player just drew; 0 otherwise

// The last discard: its picture (-1 none) in the table centre until the next delivery lays it
// into its row, its code and its discarder's relative seat.
extern int16_t g_last_image;
extern int16_t g_last_tile;
extern uint8_t g_discard_rel;
extern int16_t g_blink_image;        // the discard picture the blink toggled last (g_blinked_image)
extern int16_t g_discard_blink;      // blinks still to do (g_blink_count)
extern int16_t g_own_discard_shown;  // an own discard shows in the centre ahead of the server
extern int16_t g_locked_tile;        // the code that click put in the centre
extern int16_t g_laid_discard_x;     // row place the last laid discard took
extern int16_t g_laid_discard_y;
// Pictures of the right-hand seat's discards in laying order, for re-stacking that seat's rows
// (a row holds eight; the list holds five rows, more than a seat ever discards).
constexpr int kRightDiscardMax = 40;
extern std::array<int16_t, kRightDiscardMax> g_right_discards;
extern int16_t g_right_discard_num;

// Laid-open codes of the three opponents (column r - 1 for relative seat r), in arrival order.
extern std::array<std::array<int16_t, 18>, 3> g_revealed;

// Wins of this hand.
extern int16_t g_first_winner;                // the winner's relative seat while a hu step runs, else -1
extern std::array<int16_t, 4> g_won;          // 1 once that relative seat has won in this hand
extern int16_t g_own_hu;                      // the local player has won in this hand
extern std::array<int16_t, 4> g_hu_tile_count;  // winning tiles laid out per relative seat
extern int16_t g_hu_image;                    // picture of the winning tile being laid out; -1 none
extern int16_t g_last_hu_image;               // picture of the winning tile laid out last; -1 none
extern int16_t g_hu_tile;                     // winning tile of another seat's self-drawn hu
// Pictures of the local meld tiles: entry 0 the count, entries 1-16 the pictures in laying order.
extern std::array<int16_t, 17> g_own_meld_images;

// The local player's decision state.
extern int16_t g_can_discard;     // a click discards (or picks for the exchange)
extern int16_t g_action_state;    // 0 prompt open, 2 answer in progress, 1 answered, 3 timed out
extern int16_t g_op_sent;         // an answer to the open prompt has gone out
extern int16_t g_exch_selecting;  // the three-tile exchange pick is open
extern std::array<int16_t, 3> g_exch_recv;  // codes received in the exchange
extern std::array<int16_t, 6> g_chi_cands;  // chi candidate slots in pairs; 0 and 1 the chosen pair
extern std::array<int16_t, 10> g_gang_cands;  // kong candidate slots; 0 the chosen one
extern int16_t g_auto_hu;         // the auto-hu toggle is on
extern int16_t g_auto_hu_due;     // the timeout answers hu

void ResetStatePlay();
