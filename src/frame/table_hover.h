// The table surface's pointer moves and clicks: every picture left in its hover look gets its
// normal picture back when the pointer reaches the table (or, for the bag and chat tool buttons,
// the strip behind them), a tile raised under the pointer drops back once the pointer leaves it,
// the multipliers get their tooltips, and a click on the table closes the popups.
#pragma once

void Pic1_MouseMove(int button, int shift, double x, double y);
void imgLocation_MouseMove();
// Dice and wealth multiplier icons and labels.
void DiceMult_MouseMove();
void WealthMult_MouseMove();
// Click-away.
void Pic1_MouseDown();
void Pic1_Click();
void Pic2_Click();

void InstallTableHoverEvents();
