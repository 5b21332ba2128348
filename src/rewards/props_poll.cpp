// The hand-end wait of the props poll: a hand handed to the component is settled from its
// results, through the treasure boxes, or without them.
#include <cmath>
#include <limits>

#include "core/globals.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "results/hand_settlement.h"
#include "rewards/props_bridge.h"
#include "rewards/rewards_services.h"
#include "table/table_hooks.h"

namespace {
constexpr const char* kLog = "mj.rewards";

// Gold the count-up can show: a number, within 32 bits.
double BoundGold(double g) {
  constexpr double kMax = std::numeric_limits<int32_t>::max(), kMin = std::numeric_limits<int32_t>::min();
  if (std::isnan(g)) {
    platform::LogWarning(kLog, "props gold not a number: taken as 0");
    return 0;
  }
  if (g > kMax || g < kMin) {
    platform::LogWarning(kLog, "props gold beyond 32 bits: cut");
    return g > kMax ? kMax : kMin;
  }
  return g;
}

void TakeScore(const platform::PropScore& s) {
  for (size_t i = 0; i < 4; ++i) {
    g_prop_items[i] = s.items[i];
    g_prop_gold[i] = BoundGold(s.gold[i]);
    g_bao_data[0][i] = s.names[i];
    g_bao_data[1][i] = s.boxItems[i];
  }
}

void SettleAndGoOn() {
  g_prop_settle = kFalse;
  SettlePropsHand();
  if (PropActive()) PropDll()->InitShowNext(false);
}
}  // namespace

void PropHandEndWait() {
  if (!g_prop_settle) return;
  if (!PropActive()) {
    g_prop_settle = kFalse;
    SettlePropsHand();
    return;
  }
  if (!g_prop_score_ready) {
    SettleAndGoOn();
    return;
  }
  platform::PropScore score;
  if (PropDll()->GetScoreInfo(score) == 1) {
    TakeScore(score);
    g_prop_score_ready = kFalse;
    g_prop_settle = kFalse;
    g_bao_chosen = kFalse;
    if (g_prop_state == 2) {
      PlayBaoXiang();
    } else {
      SettlePropsHand();
      if (PropActive()) PropDll()->InitShowNext(false);
    }
    return;
  }
  // A component that never has its data ready would hold the board, and every frame held
  // behind a leave, for good.
  if (platform::MonotonicMs() - g_prop_settle_since > kPropSettleBoundMs) {
    platform::LogWarning(kLog, "props component gave no score data in time: hand settled without it");
    SettleAndGoOn();
  }
}

namespace {
std::function<void()> settle_observer;
}

void SetPropsSettleObserver(std::function<void()> observer) { settle_observer = std::move(observer); }

void SettlePropsHand() {
  if (settle_observer) settle_observer();
  platform::LogDebug(kLog, "props hand settled");
  SettleHand();
  TableHook(TableHooks().propsHandSettled);
}
