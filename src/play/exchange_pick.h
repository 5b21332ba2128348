// The three-tile exchange: at the start of a hand every player passes three tiles of one suit to
// the seat the exchange die names. The start message opens the pick (18 seconds on the turn
// clock); the player picks by clicking tiles, which then stand 15 pixels (scaled) above the row,
// and confirms; the result brings the received tiles, shown after a die roll and four stacks of
// tiles circling the table, highlighted in the hand.
#pragma once
#include <array>
#include <cstdint>

using ExchangeCodes = std::array<int16_t, 3>;

// The start message: `die` is the exchange die (rolled again with the result).
void ExchangeStart(int16_t die);
// The result: the partner's seat bit, the three codes received and the three given (the
// server's echo of the pick). A given code the hand does not hold is skipped.
void ExchangeResult(uint8_t partnerSeat, const ExchangeCodes& received, const ExchangeCodes& given);

// A click on own tile picture `image` while the exchange pick is open: picks or unpicks it.
void PickExchangeTile(int image);
// Mouse-up on an exchange button: 1 confirms three picks, 0 resets the pick.
void Img_huan_MouseUp(int index);
// The clock ran out on the exchange pick: three tiles of one suit picked for the player and sent.
void AutoExchangePick();
// The four stacks circling the table: kind 1 and 2 that many laps forward, 3 one lap backward,
// 0 none; they end in the middle of their paths.
void PlayExchangeAnimation(int kind);

// Wires the exchange buttons (after the table controls exist).
void InstallExchangeInput();
