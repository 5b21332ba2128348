// Globals of props, goods and rewards (src/rewards): the props component's state, the reward
// animations the master tick steps, the cigarette order, the member-badge animation, the
// command-line settings that go to the props component and the goods catalogue, the catalogue
// itself with its picture downloads, and the owned goods.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/state_list.h"
#include "core/types.h"
#include "platform/picture.h"

using SeatShorts = std::array<int16_t, 4>;
using PropItems = std::array<std::string, 4>;
using PropGold = std::array<double, 4>;
using BaoData = std::array<std::array<std::string, 4>, 2>;
using BaoPoint = std::array<int32_t, 2>;
using BaoPoints15 = std::array<BaoPoint, 15>;
using BaoPoints4 = std::array<BaoPoint, 4>;
using BaoTiming = std::array<int16_t, 2>;
using SeatStrings = std::array<std::string, 4>;
using SeatFloats = std::array<float, 4>;
using SeatDoubles = std::array<double, 4>;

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

// One row of the goods catalogue; its row number is the item's catalogue index.
struct GoodsItem {
  int32_t id = 0;
  std::string name;
  std::string des;    // description
  std::string sid;    // file-name stem of the item's picture
  std::string ext;    // ".gif"
  int32_t price = 0;  // at this site
  std::string unit;   // word shown after a count
  int16_t quality = 0;
  int16_t exchange = 0;  // non-zero: exchangeable on the web exchange page
  platform::Picture picture;
  int16_t loaded = kFalse;  // picture holds the item's picture
  bool operator==(const GoodsItem& o) const {
    return id == o.id && name == o.name && des == o.des && sid == o.sid && ext == o.ext && price == o.price &&
           unit == o.unit && quality == o.quality && exchange == o.exchange && picture.SameAs(o.picture) &&
           loaded == o.loaded;
  }
};
// Rows 1..g_goods_num; row 0 stays empty.
using GoodsList = std::vector<GoodsItem>;

struct GoodsQuality {
  int32_t id = 0;
  int32_t color = 0;
  std::string des;
  bool operator==(const GoodsQuality&) const = default;
};
using GoodsQualityList = std::vector<GoodsQuality>;

// One picture download. In a queue row `index` is the catalogue index; in the current job it is
// the queue row the job came from.
struct PicJob {
  int32_t goodsId = 0;
  std::string url;
  std::string sid;
  std::string ext;
  int16_t done = kFalse;
  int16_t index = 0;
  bool operator==(const PicJob&) const = default;
};
using PicJobList = std::vector<PicJob>;

// The picture a download has just stored in the cache, as it was decoded on arrival, for the
// pump to take up without reading and decoding the file again.
struct StoredPic {
  std::string file;
  platform::Picture picture;
  bool operator==(const StoredPic& o) const { return file == o.file && picture.SameAs(o.picture); }
};

// A row of the room-chip table of the match configuration file: a room key and its chip maximum.
struct RoomChip {
  std::string key;
  int32_t num = 0;
  bool operator==(const RoomChip&) const = default;
};
// Rows 1..size-1; row 0 holds nothing.
using RoomChipList = std::vector<RoomChip>;

// One prize record of the prize-record list: record id (0 = empty slot), winner, Unix time, text,
// the two numbers shown, the goods won (elements 1..itemCount; element 0 stays 0) and the prize
// level (255 = not a big prize).
struct PrizeRecord {
  uint32_t ID = 0;
  std::string name;
  uint32_t time = 0;
  std::string text;
  uint16_t shortValue = 0;
  uint32_t longValue = 0;
  uint8_t itemCount = 0;
  std::vector<uint32_t> itemIds;
  std::vector<uint32_t> itemCounts;
  uint8_t level = 255;
  bool operator==(const PrizeRecord&) const = default;
};
// prizesorts: rows 1..9 (row 0 unused), newest id first; bigPrizes: slots 1..3.
using PrizeRows = std::array<PrizeRecord, 10>;
using BigPrizeSlots = std::array<PrizeRecord, 4>;
using RollPos = std::array<uint8_t, 2>;

#define MJ_STATE_REWARDS(X)                                                                           \
  /* Props component: -1 off for the run, 0 not running, 1 running, 2 running with box data. */       \
  X(int16_t, g_prop_state, 0)                                                                         \
  X(int16_t, g_prop_poll, kFalse)                                                                     \
  X(int16_t, g_prop_score_ready, kFalse)                                                              \
  X(int16_t, g_prop_exit_later, kFalse) /* leave the table after the settlement */                    \
  X(int16_t, g_prop_hand_state, 0)      /* 0 reset, 1 hand over with the plug-in active, 2 settled */ \
  X(int16_t, g_prop_shown, 0)           /* the props plug-in's per-hand display state */              \
  /* A hand end handed to the props component waits for its settlement, since the mark (ms). */       \
  X(int16_t, g_prop_settle, kFalse)                                                                   \
  X(int64_t, g_prop_settle_since, 0)                                                                  \
  /* The component's results of the hand: each seat's props lines ("|"-separated parts) and   */      \
  /* gold, and the treasure-box data ((0, s) the seat's name, (1, s) its box items).          */      \
  X(PropItems, g_prop_items, )                                                                        \
  X(PropGold, g_prop_gold, )                                                                          \
  X(BaoData, g_bao_data, )                                                                            \
  /* Reward animations stepped by the master tick while their flag is set. */                         \
  X(int16_t, g_bonus_roll, kFalse)                                                                    \
  X(int16_t, g_jade_show, kFalse)                                                                     \
  X(int16_t, g_score_pending, kFalse)                                                                 \
  X(int64_t, g_score_time, 0) /* when the board was marked pending (monotonic ms) */                  \
  X(int16_t, g_finish_on, kFalse)                                                                     \
  X(int16_t, g_prize_roll, kFalse)                                                                    \
  /* End-of-hand rewards: the jade count as sent, the own bonus (0 below 1000), and the steps  */     \
  /* of the jade display, the bonus roll and the finishing steps (monotonic ms marks).          */    \
  X(std::string, g_jade_text, )                                                                       \
  X(int64_t, g_jade_time, 0)                                                                          \
  X(int16_t, g_jade_digits_on, kFalse)                                                                \
  X(double, g_own_bonus, 0)                                                                           \
  X(int16_t, g_bonus_pending, kFalse)                                                                 \
  X(uint8_t, g_bonus_phase, 0)                                                                        \
  X(int64_t, g_bonus_time, 0)                                                                         \
  X(int64_t, g_finish_time, 0)                                                                        \
  /* The prize pool shown (0 none yet) and its roll: digit position from the right and step.   */     \
  X(double, g_prize_pool, 0)                                                                          \
  X(RollPos, g_prize_roll_pos, )                                                                      \
  X(int64_t, g_prize_roll_tick, 0)                                                                    \
  /* Prize records: the newest nine, the big-prize slots kept beside them, and the requests.   */     \
  X(PrizeRows, prizesorts, )                                                                          \
  X(BigPrizeSlots, bigPrizes, )                                                                       \
  X(int16_t, bigPrizeNum, 0)                                                                          \
  X(int16_t, prizeNeedUpdate, kFalse)                                                                 \
  X(int16_t, prizeFirstRequest, kTrue)                                                                \
  /* Largest stake of this room; 0 until the next stake operation computes it. */                     \
  X(int32_t, g_room_chip_max, 0)                                                                      \
  /* A cigarette order kept during the hand, and the in-hand purchase mode. */                        \
  X(int16_t, g_can_buy_flg, kFalse)                                                                   \
  X(int32_t, g_buy_smoke_num, 0)                                                                      \
  X(int16_t, g_start_buy_flg, kFalse)                                                                 \
  X(int16_t, g_skip_prize_once, kFalse) /* the next continue does not resend the stake */             \
  /* Member-badge animation of the master tick, per relative seat (the layout's g_vip_ticks,   */     \
  /* g_vip_frame and g_vip_anim_on).                                                            */    \
  X(SeatShorts, g_badge_ticks, )                                                                      \
  X(SeatShorts, g_badge_phase, )                                                                      \
  X(int16_t, g_badge_anim_on, kFalse)                                                                 \
  /* From the command line. */                                                                        \
  X(std::string, g_prop_user, ) /* account for the props component */                                 \
  X(std::string, g_prop_key, )  /* text the props component hands back at its start */                \
  X(int16_t, g_prop_param1, 0)                                                                        \
  X(int16_t, g_prop_param2, 0)                                                                        \
  X(std::string, g_goods_base, ) /* the lobby's data folder */                                        \
  X(int16_t, g_goods_site, 0)    /* site number of the goods catalogue */                             \
  /* The owned goods (replaced by the goods list of the match channel, kept up to date by its  */     \
  /* goods counts) and the bag's cells built from them.                                         */    \
  X(OwnedGoodsList, g_my_goods, OwnedGoodsList(1))                                                    \
  X(OwnedGoodsList, g_bag, OwnedGoodsList(1))                                                         \
  /* The goods catalogue (rows 1..g_goods_num), its quality table, the picture cache folder and */    \
  /* the catalogue file, and the URL base of the pictures.                                      */    \
  X(GoodsList, g_goods, GoodsList(1))                                                                 \
  X(int16_t, g_goods_num, 0)                                                                          \
  X(GoodsQualityList, g_goods_quality, GoodsQualityList(1))                                           \
  X(std::string, g_goods_pic_dir, )                                                                   \
  X(std::string, g_goods_xml, )                                                                       \
  X(std::string, g_goods_res_url, )                                                                   \
  /* Picture downloads: the queue (rows 1..g_pic_queue_num), the job being transferred, the     */    \
  /* pump's marker (0 idle, -1 a transfer runs, a goods id whose picture has just been stored)  */    \
  /* and that picture.                                                                          */    \
  X(PicJobList, g_pic_queue, PicJobList(1))                                                           \
  X(int16_t, g_pic_queue_num, 0)                                                                      \
  X(PicJob, g_pic_current, )                                                                          \
  X(int32_t, g_pic_done_id, 0)                                                                        \
  X(StoredPic, g_pic_stored, )                                                                        \
  X(int16_t, g_bank_hover, kFalse) /* the bag button shows its hover picture */                       \
  /* From the match configuration: the room-chip table, and the room base of its announcement. */     \
  X(RoomChipList, g_room_chips, RoomChipList(1))                                                      \
  X(double, roombase, 0)                                                                              \
  /* The props label's timeout: TimerProp steps counted up to the limit while it is on. */            \
  X(int16_t, g_prop_label_ticks, 0)                                                                   \
  X(int16_t, g_prop_label_limit, 0)                                                                   \
  X(int16_t, g_prop_label_on, kFalse)                                                                 \
  /* Treasure-box layout from the component, in pixels of the table surface: Left and Top of  */      \
  /* each box, the centre, the seat targets, the label point (x centre line, y top), the count- */    \
  /* up (ms per step, steps) and the sizes (w, h) of the closed and opened box.                */     \
  X(BaoPoints15, g_bao_pos, )                                                                         \
  X(BaoPoint, g_bao_centre, )                                                                         \
  X(BaoPoints4, g_bao_seat_target, )                                                                  \
  X(BaoPoint, g_bao_label_pt, )                                                                       \
  X(BaoTiming, g_bao_timing, )                                                                        \
  X(BaoPoint, g_bao_closed_size, )                                                                    \
  X(BaoPoint, g_bao_open_size, )                                                                      \
  /* The box stage: each relative seat's pick (-1 none), the own click, the countdown (ticks   */     \
  /* within the second, seconds left), the count-up (step of steps, names, increment per step, */     \
  /* amount shown) and the label's column widths.                                              */     \
  X(int16_t, g_bao_stage, kFalse) /* a box stage runs and has not settled its hand yet */             \
  X(SeatShorts, Prop_BaoChs, SeatShorts({-1, -1, -1, -1}))                                            \
  X(int16_t, g_bao_chosen, kFalse)                                                                    \
  X(int16_t, g_bao_phase, kFalse)                                                                     \
  X(int16_t, g_bao_tick, 0)                                                                           \
  X(int16_t, g_bao_secs, 0)                                                                           \
  X(int16_t, g_bao_counting, kFalse)                                                                  \
  X(int16_t, g_bao_step, 0)                                                                           \
  X(int16_t, g_bao_steps, 0)                                                                          \
  X(SeatStrings, g_bao_names, )                                                                       \
  X(SeatFloats, g_bao_inc, )                                                                          \
  X(SeatDoubles, g_bao_shown, )                                                                       \
  X(int16_t, g_bao_name_width, 0)                                                                     \
  X(int16_t, g_bao_digit_width, 0)

MJ_STATE_REWARDS(MJ_STATE_EXTERN)

void ResetStateRewards();
