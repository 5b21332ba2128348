// The stake (cigarettes put into play every hand, kept per account in userinfo.ini, limited by
// the room and by the cigarettes owned) and the cigarette shop of the prize panel. Both are item
// operations (command 93) on the cigarettes, goods id 3.
#pragma once
#include <cstdint>
#include <string>

// Cigarettes are this goods id of the catalogue.
constexpr int32_t kCigaretteId = 3;

// The room key: byte 2 of the room value, from the rounded quotient by 65536; 0 for a value that
// is not a finite number in range.
uint8_t RoomChipKey(double roomValue);
// Computes g_room_chip_max from the room key and the room-chip table.
void GetRoomChipNum();
// The saved stake of the local account: 1..32767 (1 when there is none).
int16_t GetUserChipSetting();
// Stores the stake of the local account; the stake when the account had an entry, 0 when one
// was appended.
int16_t SaveUserChipSetting(int16_t stake);
// The stake box's change event: brings its text to a whole number within the room maximum and
// the cigarettes owned.
void Txt_chip_Change();
// Puts the saved stake into the stake box and sends it when it changed, or always when forced.
void RefreshChipInput(bool force);
// The number the stake box starts with (0 when none).
double StakeInputValue();
// The stake button is usable again (the seat results of a hand are in).
void RestoreChipButton();
// Command 93: operation 2 buy or 3 stake, goods id, count.
void SendCmd93(uint8_t type, int32_t goodsId, int32_t count);
// A cigarette order made during the hand goes out (the hand's fourth seat result).
void SendCigaretteOrder();

// Puts the shop panel at its place on the table surface, scaled with the table on the small layout.
void PlaceShopPanel();

// Events of the stake and the shop.
void Img_add_bt_Click();
void Img_reduce_bt_Click();
void Img_chip_bt_Click();
void Img_buy_bt_Click();
void Img_buy_add_bt_Click();
void Img_buy_reduce_bt_Click();
void Txt_buy_num_Change();
// Only digits and Backspace reach the quantity box; any other key becomes 0 (dropped).
void Txt_buy_num_KeyPress(int& keyAscii);
void Img_buy_buy_bt_Click();
