// The win results: four frames per win, one for each seat, each leaving that seat's score items,
// pattern words, end-check data, hand total and the base amount; the fourth announces the win
// (names, score bubbles) and records it in the hand's win log, which the settlement reads.
#pragma once
#include <array>
#include <cstdint>

// One seat's line of a win, as its frame carries it (already read and checked).
struct HuResultLine {
  int seat = 0;                           // relative seat 0-3
  std::array<uint8_t, 32> itemPairs{};    // sixteen (item number, value byte) pairs
  uint16_t unitsMagnitude = 0;            // of item 2 (the seat's units in this win)
  uint16_t item6Magnitude = 0;            // of item 6
  std::array<uint8_t, 4> pattern{};       // the winning hand's pattern word, most significant first
  uint8_t pig = 0;                        // above 0: a flower pig
  uint8_t notReady = 0;                   // 0 ready, 1 not ready
  std::array<uint8_t, 4> readyPattern{};  // the ready hand's pattern word
  uint8_t endSign = 0;                    // 1 receives, 0 pays
  uint16_t endUnits = 0;
  int64_t base = 0;  // coins per unit
  double total = 0;  // the seat's hand total in units, signed
};

// Most wins one hand can record: more than a hand's tiles could make.
constexpr int kMaxHuEvents = 108;

// Stores the seat's line; the fourth line of a group announces and records the win.
void TakeHuResult(const HuResultLine& line);
// Announces the win now being recorded: its names and score bubbles; clears the won marks and
// the winners of the claim.
void ShowHuInfo();
