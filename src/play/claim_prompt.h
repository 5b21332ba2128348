// The claim prompt: the five claim buttons (0 chi, 1 peng, 2 kong, 3 hu, 4 pass) lit as the
// server offers them, the turn clock with the server's seconds, and the player's answers: a lit
// button, a right click on the table as a quick pass, and the auto-hu toggle.
#pragma once
#include <cstdint>

// A prompt for seat bit `seat`, after the common reset of the prompt (buttons grey and hidden,
// clock stopped, no discard). For another seat nothing more changes. `value0` is the offer mask
// (operation bits, low byte), `secs` the countdown (0-255; 2 or less means 8).
void ShowActionPrompt(uint8_t seat, uint8_t turn, int16_t value0, int secs);

void Operation_Click(int index);
// Mouse-up on the table surface; a right click (button 2) passes.
void Pic1_MouseUp(int button);
void hp_Image_Click();

// Wires the claim buttons, the table surface's mouse-up, the auto-hu toggle and the claim choice
// pictures (after the table controls exist).
void InstallClaimInput();
