// The prize area of the table window: the prize panel under the table (pool digits, stake
// controls, the shop button), the cigarette shop, the chip information, the prize-record list
// with its button and the own-bonus digit sprites; their places, pictures and hover pictures.
#pragma once

// Lays the area out and resets the stake, pool, record and own-bonus state (start-up and table
// reset). The sprites are created once.
void initPrizeChipUI();
// Pointer at (x, y) twips of the prize panel: the pool digits open the chip information, the
// rest of the panel closes it when hovering opened it, and every hovered button goes back.
void Pic_prize_MouseMove(double x, double y);
void Pic_buy_MouseMove();
void Img_yan_Click();
// Esc closes a panel.
void PrizePanelKeyDown(int panel, int keyCode);
// Connects the controls of the prize area to their handlers.
void InstallPrizePanelEvents();
