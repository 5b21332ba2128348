// The player card Information: a seated player's name, sex, location, points, member level and
// four counters, shown while the pointer rests on that player's seat panel.
#pragma once
#include <string>

#include "platform/controls.h"

struct InformationWindow {
  platform::Form form;
  platform::ControlArray<platform::Label> Inf{&form};  // the nine values, beside their row titles
  InformationWindow();
};
InformationWindow& Information();
bool InformationLoaded();
void UnloadInformation();

// A seat panel under the pointer (portrait, name, coins or level of relative seat 0-3; the props
// component asks the same): the card of that seat, unless a card shows or the seat is empty.
void Tou_MouseMove(int index);
// The table surface under the pointer hides the card.
void HideInformation();

// Member level word of a level 0-6; any other value (2.5, 7) has none.
std::string MemberLevelWord(double vipLevel);
// A number in its shortest decimal form (1000, 0.5, 18446744073709551616).
std::string ShortestDecimal(double v);
