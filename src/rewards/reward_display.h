// The end-of-hand reward display: the jade count (a badge with digit sprites, five seconds), then
// the own bonus (digit sprites that spin and land, about eight seconds), and only then the
// settlement board. The continue button cuts it short: final digits at once, then one step
// every two seconds. Everything but the continue press runs in steps of the master tick.
#pragma once
#include <string>

void initJadeUI();
void ResetJadeState();
// The jade display starts with g_jade_text.
void ShowJadeNum();
// The reward text of the server's type-7 broadcast: "x;bonus;y;jade".
void RewardAmountsArrived(const std::string& text);
// The continue button, just before it sends the continue message.
void SkipRewardShow();
// A new hand begins: a bonus whose roll has not begun belongs to a hand whose board never
// showed, and is dropped.
void DropStaleBonus();
// A hand begins, or a hand in play is restored: the last hand is over on the table. Its boards
// (the settlement board and the hand history) are put away, a board still waiting for the
// display is not shown over the new hand, and a bonus whose roll has not begun is dropped. The
// player opens a board again with its button. A restore that goes on with the hand the table
// held (handGoesOn) leaves open what the player opened during that hand.
void PutAwayLastHand(bool handGoesOn);

// Master-tick steps, each while its flag is set.
void RollBonusDigits();
void JadeTimerStep();
void ScoreFormWaitStep();
void FinishRewardShowStep();

// The jade digit sprites stand right of the frame; a longer text keeps its last digits.
constexpr int kMaxJadeDigits = 12;
