/*
 * Sends shop system lines to a sink that can be replaced; while no sink is set, each line goes to
 * AddSysMsg.
 */
#include "rewards/reward_lines.h"

#include "frame/chat_lines.h"

namespace {
RewardLineSink& Sink() {
  static RewardLineSink s;
  return s;
}
}  // namespace

void SetRewardLineSink(RewardLineSink sink) { Sink() = std::move(sink); }

void RewardSysLine(const std::string& text) {
  if (Sink()) Sink()(text);
  else AddSysMsg(std::string(text));
}
