// Calls of the table set-up into subsystems above it (the chat windows, the jade panel). Start-up
// installs them; a hook not installed does nothing, so the table works alone in tests.
#pragma once
#include <functional>

struct TableHookSet {
  std::function<void()> hideChatWindows;                 // the chat history and the quick-phrase window
  std::function<void()> resetJadeState;                  // hide the jade-task panel, forget pending jade tasks
  std::function<void(int key, int shift)> tableKeyDown;  // the table surface's key handler (F1: autoplay)
  std::function<void(int key)> propKeyDown;              // the props component's key input, while it runs
  std::function<void(bool force)> refreshChipInput;      // the prize panel's stake, sent when changed or forced
  std::function<void()> startSeatChange;                 // the random seat-change notice after a ready
  // A hand begins (false), or a hand in play is restored (true when it is the hand the table held,
  // going on): the last hand's boards go.
  std::function<void(bool handGoesOn)> handStarted;
  std::function<void()> propsHandSettled;  // a hand the props component held is settled
};
TableHookSet& TableHooks();
inline void TableHook(const std::function<void()>& hook) {
  if (hook) hook();
}
