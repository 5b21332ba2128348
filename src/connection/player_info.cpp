#include <string>

#include "connection/command_handlers.h"
#include "connection/lobby_link.h"
#include "connection/seat_panels.h"
#include "connection/voice_assign.h"
#include "core/globals.h"
#include "media/small_routines.h"
#include "rewards/rewards_services.h"
#include "table/main_form.h"
#include "table/table_services.h"
#include "watch/watch_services.h"
#include "wire/frame_writer.h"
#include "wire/user_info.h"

namespace {
constexpr uint8_t kOwnProfile = 15;  // header seat of the local player's own profile
constexpr uint8_t kNoSeatYet = 0;

// Every field of the profile frame that the case reads beside the profile itself.
struct ProfileFrame {
  uint8_t seat;         // 15, a seat bit, or 0
  std::string account;  // 168-183
  bool ready;           // 208 = 1
  int32_t wealthMult;   // 234-237
  bool diceDoubling;    // 238
  bool withoutProps;    // 255
  PlayerDetail detail;  // everything DecodeUserInfo reads
};

// Whether the props component may run; it is tried again on every profile until it does.
void StartProps(bool withoutProps) {
  if (withoutProps || g_prop_param1 != 1) {
    PropDll_SwitchedOff();
    g_prop_state = -1;
  } else if (g_prop_state == 0) InitPropDll();
}

// Spectator mode: the first four profiles are kept whole for the spectator seating. True when
// the case goes on with this frame (the fourth, and any later one, which finds no free place).
bool KeepWatchedProfile() {
  for (size_t j = 0; j < g_watch_profiles.size(); ++j) {
    if (g_watch_profiles[j][3] != 0) continue;
    g_watch_profiles[j] = msg;
    if (j < 3) return false;
    // Nobody to watch: nothing is seated or shown rather than a stranger's chair.
    if (!SeatWatchedPlayers()) return false;
    for (int k = 0; k < 4; ++k) FillSeatPanel(k);
    return true;
  }
  return true;
}

void EndSeatChangeDisplay() {
  auto& w = MainForm();
  if (!g_seat_change_flg && !w.TimerShuffle.Enabled() && !w.LblShuffle.Visible()) return;
  w.TimerShuffle.SetEnabled(false);
  w.LblShuffle.SetVisible(false);
  w.ImgShuffle.SetVisible(false);
  g_seat_change_flg = g_seat_change_wait = kFalse;
}

// The props component shows the player itself: the portrait steps aside. A refusal switches the
// component off for the rest of the run.
void HandToProps(const PlayerDetail& who, int p, uint8_t seatBit) {
  if (!PropDllExists() || who.ucoin <= 0) return;
  if (!PropDll_SetUserinfo(who, custom[size_t(p)].name, seatBit, int16_t(p))) {
    int16_t code = 0;
    ExitPropDll(code);
    g_prop_state = -1;
  }
  MainForm().Tou[p].SetVisible(false);
  MainForm().Tou[p].SetEnabled(false);
}

// A profile without a seat bit takes the first position whose name label is empty.
int PlaceUnseated(const std::string& account) {
  auto& w = MainForm();
  int p = 1;
  if (g_unseated_count > 0)
    for (int k = 1; k <= 3; ++k)
      if (w.Nid[k].Caption().empty()) {
        p = k;
        break;
      }
  custom[size_t(p)].name = account;
  if (++g_unseated_count == 3) {
    w.form.SetWindowState(0);
    MinimizeLobbyWindow();
    w.form.SetFocus();
  }
  return p;
}

void UpdateOwnSeat(const ProfileFrame& pf) {
  HandToProps(Detail[0], 0, custom[0].seat);
  g_wealth_mult = pf.wealthMult;
  ShowWealthOwnSeat(pf.wealthMult);
}

void PlaceProfile(const ProfileFrame& pf, int p) {
  auto& w = MainForm();
  custom[size_t(p)].name = pf.account;
  if (pf.ready) {
    w.OK[p].SetVisible(true);
    w.OK[p].ZOrder(0);
  }
  const int16_t kind = Detail[size_t(p)].voiceKind, restored = Detail[size_t(p)].restored;
  Detail[size_t(p)] = pf.detail;
  Detail[size_t(p)].voiceKind = kind;
  Detail[size_t(p)].restored = restored;
  const uint8_t seatBit = custom[size_t(p)].seat ? custom[size_t(p)].seat : IndexToBit(uint8_t(p));
  HandToProps(Detail[size_t(p)], p, seatBit);
  PrepareTableWhenOthersReady();
  FillSeatPanel(p);
  if (g_unseated_count == 3 && !g_table_cleared) {
    ClearTable();
    BuildWalls();
    ResetHandData();
    g_table_cleared = kTrue;
    w.Sysmsg[0].Clear();
    w.Sysmsg[0].AddItem("游戏将在15秒内开始");
  }
  g_wealth_mult = pf.wealthMult;
  ShowWealthPlaced(p, pf.wealthMult, pf.diceDoubling);
}

// The fourth profile after four seat names: the seat winds are drawn, the compass turns to the
// own seat and every player gets a voice.
void CompleteSeating() {
  if (!g_seating_flg || g_seat_count != 4) return;
  g_seating_flg = kFalse;
  g_seat_count = 5;
  ShowSeatDraw(BitToIndex(custom[0].seat) & 3);
  ShowCompass();
  g_btn_down[5] = g_btn_down[6] = kFalse;
  AssignSeatVoices();
}
}  // namespace

// CMD_PLAYER_INFO (20): one player's profile.
// 6 seat: 15 the own profile, 1/2/4/8 a seat bit, 0 no seat yet; 16-233 the profile
// (wire/user_info.cpp); 168-183 account name, one character per byte; 208 ready mark (1);
// 234-237 the table's wealth multiplier, 32-bit two's complement (0 none); 238 dice doubling
// (non-zero on); 255 non-zero: this table runs without the props component.
void MsgDecode_PlayerInfo(MsgInfo& info) {
  FrameReader f(msg);
  ProfileFrame pf;
  pf.seat = info.seat & 15;
  // Any other header seat names no position: the frame is dropped rather than written over the
  // own profile.
  if (pf.seat != kOwnProfile && pf.seat != kNoSeatYet) FrameReader::SeatIndexOf(pf.seat, frame::kSeat);
  pf.account = f.gbk1(168, 16);
  pf.ready = f.u8(208) == 1;
  pf.wealthMult = f.i32le(234);
  pf.diceDoubling = f.u8(238) != 0;
  pf.withoutProps = f.u8(255) != 0;
  DecodeUserInfo(pf.detail, msg.data());

  StartProps(pf.withoutProps);
  info.seat = pf.seat;
  g_table_closed = kFalse;
  if (g_watch_flg && !KeepWatchedProfile()) return;
  EndSeatChangeDisplay();
  MainForm().WebBrowser2.SetVisible(false);
  if (g_seating_flg) ++g_seat_count;

  if (pf.seat == kOwnProfile) {
    g_btn_down[2] = kFalse;
    PlaceProfile(pf, 0);
  } else if (pf.seat == kNoSeatYet) {
    PlaceProfile(pf, PlaceUnseated(pf.account));
  } else {
    if (PropDllExists())
      for (int16_t k = 1; k <= 3; ++k) PropDll_rec_state(2, true, k);
    if (pf.seat == custom[0].seat) UpdateOwnSeat(pf);  // the own panel keeps what it shows
    else PlaceProfile(pf, (BitToIndex(custom[0].seat) + 4 - BitToIndex(pf.seat)) & 3);
  }
  CompleteSeating();
}
