// Calls of the table's dialogs into subsystems above them (the props component). Start-up
// installs them; a hook not installed does nothing, so the dialogs work alone in tests.
#pragma once
#include <functional>

struct FrameHookSet {
  std::function<void(bool on)> tellPropsSound;  // the effects switch, while the component runs
};
FrameHookSet& FrameHooks();
