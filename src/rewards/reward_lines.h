// System lines of the shop (not enough coins, an order taken): into the chat history and the
// ticker. Tests listen in.
#pragma once
#include <functional>
#include <string>

void RewardSysLine(const std::string& text);
using RewardLineSink = std::function<void(const std::string&)>;
// Replaces where the lines go; an empty sink restores the default.
void SetRewardLineSink(RewardLineSink sink);
