// Stand-ins until the spectator table is built: a watched table shows nothing of the hand, and
// its seating places the players without the banker mark, the wall head and the panels.
#include "core/globals.h"
#include "core/seat_bits.h"
#include "table/table_services.h"
#include "watch/watch_services.h"
#include "wire/user_info.h"

void ShowWatchedDraw(uint8_t, int, const std::array<int16_t, 4>&) {}
void ShowWatchedDiscard(uint8_t, int16_t, int16_t) {}
void ShowWatchedClaim(int16_t, uint8_t, const std::array<int16_t, 3>&) {}

void SeatWatchedPlayers() {
  std::array<PlayerDetail, 4> stored{};
  for (size_t j = 0; j < 4; ++j) DecodeUserInfo(stored[j], g_watch_profiles[j].data());
  size_t watched = 0;
  for (size_t j = 0; j < 4; ++j)
    if (stored[j].playerId == Detail[0].playerId) {
      watched = j;
      break;
    }
  // Stored frames that carry no seat bit keep the places they arrived in.
  auto bitOf = [](size_t j) { return uint8_t(g_watch_profiles[j][6] & 15); };
  const uint8_t own = bitOf(watched);
  for (size_t j = 0; j < 4; ++j) {
    const uint8_t bit = bitOf(j);
    const bool seated = IsSeatBit(own) && IsSeatBit(bit);
    const size_t p = seated ? size_t((BitToIndex(own) + 4 - BitToIndex(bit)) & 3) : (j + 4 - watched) & 3;
    Detail[p] = stored[j];
    custom[p].name = stored[j].uid;
    custom[p].seat = seated ? bit : 0;
  }
  ShowCompass();
}
