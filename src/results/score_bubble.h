// The score bubble of a win: a small picture of one seat's change (for a gain the pattern above
// a plus sign and the digits, for a loss a minus sign and the digits), painted on an off-screen
// canvas and shown in the seat's score slot of the speech bubbles (slot = relative seat + 4).
#pragma once
#include <cstdint>
#include <string>

#include "platform/picture.h"

// seat: relative seat 0-3; amount: the seat's change, positive a gain; name: the win's pattern
// name. An amount of 0 does nothing.
void ShowScoreBubble(int16_t seat, double amount, const std::string& name);
// The picture number of the pattern picture for a pattern name.
int16_t getHupaiPic(const std::string& name);
// The canvas's latest picture (PicShowNum).
const platform::Picture& PicShowNum();
