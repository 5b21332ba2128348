// The settlement of a hand: from the seat results and the win results to what the players keep
// and see. Each seat's balance, points and win/loss count change; its column on the settlement
// board gets its totals and final line; the history (Hero) gets the hand's row and the running
// totals; the board is archived and handed to the reward display; the continue prompt and the
// 15-second ready clock start. The client computes no payment: it adds, clamps and lays out.
#pragma once

// Always right after BuildSettlementDetail.
void ShowHandSettlement();
// The pair that settles a hand at once: BuildSettlementDetail, then ShowHandSettlement.
void SettleHand();

// The board's names and portraits from g_board_seat.
void ShowBoardSeats();
// The close of a hand in which nothing moved (no win, no coins): the board shown with its names,
// the continue prompt and the ready clock; balances, history and archive untouched.
void CloseQuietHand();
// The continue prompt in the two system lines; the ready button released.
void ContinuePrompt();
// The 15-second ready clock, shown (not for a spectator).
void StartReadyClock();
