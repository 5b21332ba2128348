#include "core/state_shared.h"

std::array<TableSeat, 4> custom;
std::array<PlayerDetail, 4> Detail;
MsgInfo Rinfo;
std::array<uint8_t, kFrameSize> msg;
std::array<uint8_t, kFrameSize> checkinf;

int16_t g_watch_flg;
int16_t g_in_game_flg;
int16_t g_seated_flg;
int16_t g_bCanRecon;
int16_t g_sound_flg;
int16_t g_turn_secs;
int32_t G_MatchType;
int32_t G_MatchID;
double g_scale_x;
double g_scale_y;
std::array<int32_t, 4> g_seat_wealth_mult;

void ResetStateShared() {
  custom = {};
  Detail = {};
  Rinfo = {};
  msg = {};
  checkinf = {};
  g_watch_flg = kFalse;
  g_in_game_flg = kFalse;
  g_seated_flg = kFalse;
  g_bCanRecon = kFalse;
  g_sound_flg = kTrue;
  g_turn_secs = 0;
  G_MatchType = 0;
  G_MatchID = 0;
  g_scale_x = 1.0;
  g_scale_y = 1.0;
  g_seat_wealth_mult = {};
}
