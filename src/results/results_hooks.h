// Calls of the hand results into subsystems above them: the score bubbles live in the frame's
// speech-bubble windows, and the props component is closed by the props subsystem. Start-up
// installs them; a hook not installed does nothing, so the results work alone in tests.
#pragma once
#include <functional>

#include "platform/picture.h"

struct ResultsHookSet {
  // The score bubble of a slot (4-7): stopped, transparent and hidden; and shown with a picture.
  std::function<void(int slot)> resetBubble;
  std::function<void(int slot, const platform::Picture& picture)> showBubble;
  // The props component is closed (when it runs).
  std::function<void()> exitProps;
};
ResultsHookSet& ResultsHooks();
