// What a received chat frame shows: a quick phrase in the speaker's bubble with the speaker's
// voice, an emoticon over the sender's place, the line in the history and the ticker, and the
// chat button's flash when another player speaks. The frame intake decodes the frame and calls
// this; the dispatcher does nothing more with it.
#pragma once
#include <cstdint>
#include <string>

struct ReceivedChat {
  int kind = 0;    // 0 typed line, 1 and 2 the phrase lists, 3 emoticon; others are lines
  int number = 0;  // phrase or emoticon number, 1-based
  int rel = 0;     // the sender's relative seat (0 while the own seat bit is 0 counts index 0)
  int named = 0;   // the position whose name sent it; 0 when no seat has that name
  std::string line;
};

void ShowReceivedChat(const ReceivedChat& c);

// The chat button's flash, one step per blink of the master tick (every 400 ms).
void ChatButtonBlinkStep();
