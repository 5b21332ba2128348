// The stake (cigarettes put into play every hand, kept per account in userinfo.ini) and the
// cigarette shop of the prize panel; both are item operations (command 93) on goods id 3.
#pragma once
#include <cstdint>

// The saved stake of the local account; at least 1.
int16_t GetUserChipSetting();
// Puts the saved stake into the stake box and sends it when it changed, or always when forced.
void RefreshChipInput(bool force);
// The number the stake box starts with (0 when none).
double StakeInputValue();
// Command 93: operation 2 buy or 3 stake, goods id, count.
void SendCmd93(uint8_t type, int32_t goodsId, int32_t count);
// Command 95 without payload: asks for the broadcast values (ordinary rooms only).
void SendCmd95();
