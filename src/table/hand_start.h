// The start of a hand on screen: the start countdown, the banker, the shuffle of the walls, the
// dice and the wall's two ends they fix; and the banker and dice of a hand being restored.
#pragma once
#include <array>
#include <cstdint>
#include <string>

// The start countdown: the digits 3, 2 and 1, 1.5 s each, in the middle of the table.
void StartCountdown();
// One step of the countdown (the event of Timer_ani).
void Timer_ani_Timer();

// What the hand start shows, in order: (spectator mode: the table cleared and reset), the blink
// on and the hand running, the last hand put away (the hook handStarted), the ready marks
// hidden, the banker flags, the walls rebuilt for the banker, the shuffle, the dice with the wall
// head and tail (only when a seat is the banker), the banker marks and compass, the dice-doubling
// and wealth indicators, the claim buttons grey. bankerBit 0 names no seat. dice holds the
// frame's four values; 0s become 1s as the dice show.
void StartHand(uint8_t bankerBit, std::array<int16_t, 4>& dice, uint8_t diceMult);

// The shuffle: every wall gets the lying back of its side one stack at a time, the lobby hears
// that a hand started, and the per-hand bookkeeping starts empty.
void PlayShuffleAnimation();
// The two dice rolled on the table, ending on dice(0) and dice(1); every 0 among the four values
// becomes 1 in the caller's array. A value outside 1-6 ends with that die hidden.
void PlayDice(std::array<int16_t, 4>& dice);
// One die (the exchange die), the same way; 0 shows as 1.
void PlayOneDie(int16_t value);

// Where drawing starts: the upper tile of stack n (the smaller die) of the side picked by the
// banker's relative seat and the larger die, and the tail the stack before it. A die outside
// 0-6 counts as the nearest of them.
struct WallEnds {
  int16_t head, tail;
};
WallEnds ComputeWallEnds(int bankerRel, int die0, int die1);

// Banker and dice of a hand being restored: the table cleared and reset, the hand in play
// (g_in_game_flg) and the last hand put away as at a hand start (the hook handStarted, told
// whether the restore goes on with the hand that was in play, under the same banker); a restore
// that does not go on with it brings a new hand, counted as a hand start counts one (g_hand_no,
// g_hand_unscored). The banker's wind shown, and banker, dice, deal stage and raised tile kept
// for the snapshot that re-lays the hand. A spectator's send, chat and ready buttons go grey and
// disabled; a returning player's stay usable, the ready button pressed in its continue look.
// bankerBit 0 names no seat: the wind label stays empty.
void ShowBankerDice(uint8_t bankerBit, int16_t die0, int16_t die1, int16_t dealStage, int16_t raisedTile);

// The wind character the banker label shows for a banker's seat bit: bit 1 南, 2 西, 4 北, 8 东
// (the seat index counted into the wind row 南西北东南西北); a seat index past that row gives none.
std::string BankerWind(uint8_t bankerBit);

// The walls of a hand being restored, once the seats are known (for a returning player when the
// banker and dice arrive, for a spectator when the watched table is seated): the seat carrying
// g_banker_bit marked as the banker, the walls laid out for it (hidden, as the snapshot re-lays
// them), the compass and banker marks shown, and the wall's head and tail set from g_table_dice
// by the rule of the hand start, so that a table snapshot counts its pictures from where the
// hand's dealing began. No seat with the banker bit changes nothing; dice outside 1-6 leave the
// head and tail where they were.
void LayRestoredWalls();
