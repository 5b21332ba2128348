#include "connection/voice_assign.h"

#include <array>

#include "core/globals.h"
#include "media/small_routines.h"
#include "platform/clock.h"

namespace {
constexpr std::array<const char*, 6> kWomanCodes = {"10", "20", "30", "10", "20", "30"};
constexpr std::array<const char*, 5> kManCodes = {"10", "20", "30", "30", "10"};

// A random slot of n, or the first free one when it is taken. -1 when every slot is taken (a
// table of more players of one sex than there are slots gives the last of them no new voice).
int TakeSlot(std::array<int16_t, 6>& used, int n) {
  int r = int(platform::Rnd() * float(n));
  if (used[size_t(r)]) {
    r = -1;
    for (int k = 0; k < n; ++k)
      if (!used[size_t(k)]) {
        r = k;
        break;
      }
  }
  if (r >= 0) used[size_t(r)] = kTrue;
  return r;
}
}  // namespace

void AssignSeatVoices() {
  g_male_voice_used = {};
  g_female_voice_used = {};
  RandomizeTimer();
  for (size_t i = 0; i < 4; ++i) {
    auto& d = Detail[i];
    if (d.sex == 0) {
      const int r = TakeSlot(g_female_voice_used, 6);
      if (r == 1) g_female_voice_used[3] = kTrue;  // the second and fourth women's slots share a voice
      if (r >= 0) {
        d.voiceSet = "27";
        d.voiceCode = kWomanCodes[size_t(r)];
      }
    } else if (d.sex == 1) {
      const int r = TakeSlot(g_male_voice_used, 5);
      if (r >= 0) {
        d.voiceSet = "27";
        d.voiceCode = kManCodes[size_t(r)];
      }
    }
    g_saved_voice_codes[i] = d.voiceCode;
    d.voiceKind = d.voiceCode == "30" ? 3 : 2;
  }
}
