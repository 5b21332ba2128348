#include "rewards/reward_lines.h"

#include "platform/log.h"

namespace {
RewardLineSink& Sink() {
  static RewardLineSink s;
  return s;
}
}  // namespace

void SetRewardLineSink(RewardLineSink sink) { Sink() = std::move(sink); }

void RewardSysLine(const std::string& text) {
  if (Sink()) Sink()(text);
  else platform::LogDebug("mj.rewards", text);
}
