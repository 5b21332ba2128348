// The cases of the hand-end command (hand_end.cpp, hand_end_leave.cpp).
#pragma once
#include <cstdint>

// The settlement board's eight lists emptied and the win popup hidden.
void EmptyBoard();
// The hand is settled now or, while the props component runs, handed to it (the props poll
// settles it later); once per hand.
void SettleOrHandOver();
// The players missing from seatsStaying left the table.
void PlayersLeft(uint8_t seatsStaying);
// The players missing from seatsWithCoins lack coins and leave; changeRoom holds the seat bits
// of those told to change room.
void CoinShortage(uint8_t seatsWithCoins, uint8_t changeRoom);
