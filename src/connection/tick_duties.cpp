// The table duties of the master tick that are built.
#include "connection/tick_duties.h"

#include "frame/chat_receive.h"
#include "play/claim_display.h"
#include "play/discard_display.h"
#include "play/turn_clock.h"

void BlinkDuty() {
  BlinkStep();
  ChatButtonBlinkStep();
}
void BubbleDuty() { BubbleStep(); }
void TurnClockDuty() { TurnClockStep(); }
void ReadyClockDuty() { ReadyClockStep(); }
