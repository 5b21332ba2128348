// The exchange-record panel: what the three-tile exchange of this hand took and gave, opened and
// closed by the info picture on the table. The exchange result fills it; this shows and hides it.
#pragma once

void Image_xinxi_Click();  // toggles the panel
void Image7_Click();       // closes it

#include <array>
#include <cstdint>

// The exchange result fills the panel: the upright faces of the three tiles received and the
// three given away (a code that is no tile leaves its picture empty), Label1 the name of the
// player at relative seat r, Label2 the opposite player's name when the exchange die was even
// (2, 4, 6), else the same name. Visibility is left as it is.
void FillExchangeRecord(const std::array<uint8_t, 3>& received, const std::array<uint8_t, 3>& given, int r, int die);
