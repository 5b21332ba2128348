// Globals of props, goods and rewards (subsystem 7): the props component's state, the reward
// animations the master tick steps, the cigarette order, the member-badge animation and the
// command-line settings that go to the props component and the goods catalogue.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/state_list.h"
#include "core/types.h"

using SeatShorts = std::array<int16_t, 4>;

// One owned goods item: the goods id, the count owned and the item's row in the goods catalogue
// (0 when the catalogue has no such id).
struct OwnedGoods {
  int32_t id = 0;
  int32_t count = 0;
  int16_t index = 0;
  bool operator==(const OwnedGoods&) const = default;
};
// Rows 1..size-1; row 0 holds nothing.
using OwnedGoodsList = std::vector<OwnedGoods>;

// A row of the goods catalogue: what other subsystems read of it (id, name, unit).
struct GoodsItem {
  int32_t id = 0;
  std::string name;
  std::string unit;
  bool operator==(const GoodsItem&) const = default;
};
// Rows 1..g_goods_num; row 0 holds nothing.
using GoodsList = std::vector<GoodsItem>;

// A row of the room-chip table of the match configuration file: a room key and its chip maximum.
struct RoomChip {
  std::string key;
  int32_t num = 0;
  bool operator==(const RoomChip&) const = default;
};
// Rows 1..size-1; row 0 holds nothing.
using RoomChipList = std::vector<RoomChip>;

#define MJ_STATE_REWARDS(X)                                                                        \
  /* Props component: -1 off for the run, 0 not running, 1 running, 2 running with box data. */  \
  X(int16_t, g_prop_state, 0)                                                                      \
  X(int16_t, g_prop_poll, kFalse)                                                                  \
  X(int16_t, g_prop_score_ready, kFalse)                                                           \
  X(int16_t, g_prop_exit_later, kFalse) /* leave the table after the settlement */                \
  X(int16_t, g_prop_hand_state, 0) /* 0 reset, 1 hand over with the plug-in active, 2 settled */  \
  X(int16_t, g_prop_shown, 0)      /* the props plug-in's per-hand display state */               \
  /* Reward animations stepped by the master tick while their flag is set. */                     \
  X(int16_t, g_bonus_roll, kFalse)                                                                 \
  X(int16_t, g_jade_show, kFalse)                                                                  \
  X(int16_t, g_score_pending, kFalse)                                                              \
  X(int16_t, g_finish_on, kFalse)                                                                  \
  X(int16_t, g_prize_roll, kFalse)                                                                 \
  /* A cigarette order kept during the hand, and the in-hand purchase mode. */                    \
  X(int16_t, g_can_buy_flg, kFalse)                                                                \
  X(int32_t, g_buy_smoke_num, 0)                                                                   \
  X(int16_t, g_start_buy_flg, kFalse)                                                              \
  /* Member-badge animation of the master tick, per relative seat (the layout's g_vip_ticks,   */ \
  /* g_vip_frame and g_vip_anim_on).                                                            */ \
  X(SeatShorts, g_badge_ticks, )                                                                   \
  X(SeatShorts, g_badge_phase, )                                                                   \
  X(int16_t, g_badge_anim_on, kFalse)                                                              \
  /* From the command line. */                                                                     \
  X(std::string, g_prop_user, ) /* account for the props component */                             \
  X(int16_t, g_prop_param1, 0)                                                                     \
  X(int16_t, g_prop_param2, 0)                                                                     \
  X(std::string, g_goods_base, ) /* the lobby's data folder */                                     \
  X(int16_t, g_goods_site, 0)    /* site number of the goods catalogue */                        \
  /* The owned goods (replaced by the goods list of the match channel, kept up to date by its  */ \
  /* goods counts) and the bag's cells built from them.                                         */ \
  X(OwnedGoodsList, g_my_goods, OwnedGoodsList(1))                                                 \
  X(OwnedGoodsList, g_bag, OwnedGoodsList(1))                                                      \
  /* The goods catalogue. */                                                                       \
  X(GoodsList, g_goods, GoodsList(1))                                                              \
  X(int16_t, g_goods_num, 0)                                                                       \
  /* From the match configuration: the room-chip table, and the room base of its announcement. */ \
  X(RoomChipList, g_room_chips, RoomChipList(1))                                                   \
  X(double, roombase, 0)

MJ_STATE_REWARDS(MJ_STATE_EXTERN)

void ResetStateRewards();
