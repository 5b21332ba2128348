// The commands that show claims and the end of a hand's tiles: a claim (7) and an opponent's
// hand laid open (15). What they show is hand play's (play/claim_display.h, play/open_hands.h),
// or the spectator table's.
#include <array>
#include <cstdint>

#include "connection/action_prompt.h"
#include "connection/command_handlers.h"
#include "core/globals.h"
#include "core/seat_bits.h"
#include "core/tiles.h"
#include "play/claim_display.h"
#include "play/claim_prompt.h"
#include "play/open_hands.h"
#include "watch/watch_services.h"
#include "wire/frame_reader.h"

namespace {

// The claim's codes a claim type uses: a chi's three tiles, a peng's and an exposed kong's tile
// three times, a concealed and an added kong's tile in the last; a pass and a hu use none.
int FirstCodeUsed(int type) {
  switch (type) {
    case kClaimChi:
    case kClaimPeng:
    case kClaimExposedKong: return 1;
    case kClaimConcealedKong:
    case kClaimAddedKong: return 3;
    default: return 4;
  }
}

}  // namespace

// CMD_ACTION_PROMPT (6).
// 6 the seat bit of the player to act; 7 the turn id, echoed by the answer; 8-9 Value(0) the
// offer mask (1 pass, 2 and 4 chi, 8 peng, 16 exposed kong, 32 concealed kong, 64 added kong,
// 128 hu); 100 the countdown seconds (2 or less: 8).
void MsgDecode_ActionPrompt(MsgInfo& info) {
  FrameReader f(msg);
  const uint8_t secs = f.u8(100);
  ClearActionPrompt();
  ShowActionPrompt(info.seat, info.turn, info.Value[0], secs);
}

// CMD_CLAIM (7).
// 6 the claimant's seat bit; 8-9 Value(0) the claim type (1 pass, 4 chi, 8 peng, 16 exposed kong,
// 32 concealed kong, 64 added kong, 128 hu); 10-15 Value(1..3) the claim's tile codes; 16 the
// winning tile of a hu (0 or a tile); 17-19 seat bits of up to three winners (0 none).
void MsgDecode_Claim(MsgInfo& info) {
  FrameReader f(msg);
  const uint8_t seat = IndexToBit(uint8_t(FrameReader::SeatIndexOf(info.seat & 15, 6)));
  const int16_t type = info.Value[0];
  ClaimValues values = {info.Value[1], info.Value[2], info.Value[3]};
  for (int k = FirstCodeUsed(type); k <= 3; ++k)
    values[size_t(k - 1)] = FrameReader::Tile(info.Value[size_t(k)], 8 + 2 * size_t(k) + 1);
  const uint8_t huTile = f.u8(16);
  if (type == kClaimHu && huTile != 0) FrameReader::Tile(huTile, 16);
  std::array<uint8_t, 3> winners{};
  for (size_t i = 0; i < 3; ++i) {
    const uint8_t bit = f.u8(17 + i);
    winners[i] = bit == 0 ? 0 : IndexToBit(uint8_t(FrameReader::SeatIndexOf(bit, 17 + i)));
  }

  ClearActionPrompt();
  g_hu_tile = huTile;
  g_hu_winners = winners;
  if (g_watch_flg) ShowWatchedClaim(type, seat, values);
  else ShowPlayerOperation(type, seat, values);
}

// CMD_SHOW_HAND (15).
// 6 the seat bit of the player laid open; 8-15 Value(0..3) up to four of its concealed tiles,
// used from Value(3) down, as many as it still holds.
void MsgDecode_ShowHand(MsgInfo& info) {
  const uint8_t seat = IndexToBit(uint8_t(FrameReader::SeatIndexOf(info.seat & 15, 6)));
  const int r = RelativeSeat(seat);
  const int used = r == 0 ? 0 : std::min<int>(4, std::max<int>(0, custom[size_t(r)].concealedCount));
  std::array<int16_t, 4> codes = info.Value;
  for (int k = 0; k < used; ++k)
    codes[size_t(3 - k)] = FrameReader::Tile(info.Value[size_t(3 - k)], 15 - 2 * size_t(k));
  ShowOtherHand(seat, codes);
}
