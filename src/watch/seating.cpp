// The spectator's seating: the four kept profiles placed around the watched player.
#include <array>
#include <string>

#include "core/globals.h"
#include "core/seat_bits.h"
#include "platform/log.h"
#include "table/hand_start.h"
#include "table/table_services.h"
#include "watch/watch_services.h"
#include "wire/user_info.h"

namespace {

// The relative seat of seat bit p seen from the watched seat s: 3 the one after it in seat order
// (right), 2 opposite, 1 the one before it (left); -1 for s itself and for anything that is no
// seat bit.
int PlaceOf(uint8_t p, uint8_t s) {
  if (!IsSeatBit(p) || !IsSeatBit(s) || p == s) return -1;
  return (BitToIndex(s) + 4 - BitToIndex(p)) & 3;
}

// A kept profile into position r; the voice kind and the restored mark are the position's own,
// which no profile frame carries.
void Place(int r, const PlayerDetail& d) {
  auto& to = Detail[size_t(r)];
  const uint8_t kind = to.voiceKind;
  const int16_t restored = to.restored;
  to = d;
  to.voiceKind = kind;
  to.restored = restored;
}

}  // namespace

bool SeatWatchedPlayers() {
  std::array<PlayerDetail, 4> profile{};
  for (size_t i = 0; i < 4; ++i) {
    DecodeUserInfo(profile[i], g_watch_profiles[i].data());
    g_watch_profiles[i][6] &= 15;
  }
  size_t watched = 4;
  for (size_t i = 0; i < 4 && watched == 4; ++i)
    if (profile[i].playerId == Detail[0].playerId && IsSeatBit(g_watch_profiles[i][6])) watched = i;
  if (watched == 4) {
    // Nobody here is the one to watch: nobody is seated, rather than the table seen from a
    // stranger's chair.
    platform::LogWarning("mj.watch", "no profile of the watched player " + std::to_string(Detail[0].playerId));
    return false;
  }
  const uint8_t s = g_watch_profiles[watched][6];
  custom[0].seat = s;
  custom[0].name = profile[watched].uid;
  Place(0, profile[watched]);
  ShowCompass();
  for (size_t j = 0; j < 4; ++j) {
    const int r = PlaceOf(g_watch_profiles[j][6], s);
    if (r < 0) continue;
    custom[size_t(r)].seat = g_watch_profiles[j][6];
    custom[size_t(r)].name = profile[j].uid;
    Place(r, profile[j]);
  }
  // The banker, the walls and their head and tail, from the banker and dice the table sent
  // before the profiles (nothing when they have not come yet).
  LayRestoredWalls();
  return true;
}
