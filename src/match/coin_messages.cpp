// Messages of the match channel that are not about matches and need nothing of the goods: a
// change of the player's own coins (91), of another seated player's (92), and a text for the
// message strip (93).
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/globals.h"
#include "match/match_channel.h"
#include "match/match_text.h"
#include "media/small_routines.h"
#include "table/main_form.h"

namespace {

// 16 sign (0 gain, anything else loss); 17-24 the amount, 64-bit unsigned.
double CoinDelta(const FrameReader& f) {
  const double amount = double(uint64_t(f.i64le(17)));
  return f.u8(16) == 0 ? amount : -amount;
}

// A loss beyond the coins held leaves none, never fewer.
void ChangeCoins(int rel, double delta) {
  double& coins = Detail[size_t(rel)].ucoin;
  coins = std::max(coins + delta, 0.0);
  MainForm().Cash[rel].SetCaption(DecimalText(coins) + "金币");
}

}  // namespace

// 16 sign; 17-24 amount; 25-255 a notice in which "%d" stands for the amount.
void MatchCoinChange(const FrameReader& f) {
  const double delta = CoinDelta(f);
  const std::string notice = ChannelText(f, 25, 255);

  ChangeCoins(0, delta);
  SysLine(ReplaceNoCase(notice, "%d", DecimalText(std::fabs(delta))));
}

// 16 sign; 17-24 amount; 25-41 the user id of the seated player whose coins change.
void MatchCoinChangeOther(const FrameReader& f) {
  const double delta = CoinDelta(f);
  const std::string uid = ChannelText(f, 25, 41);

  if (uid.empty()) return;  // no seated player has no id
  for (int rel = 1; rel <= 3; ++rel) {
    if (Detail[size_t(rel)].uid != uid) continue;
    ChangeCoins(rel, delta);
    return;
  }
}

// 16-255 a text for the message strip.
void MatchStripText(const FrameReader& f) { MainForm().moveWord1.Add(ChannelText(f, 16, 255)); }
