// The win result window XiaYu: the lines of text that describe a win. It is loaded (hidden) by
// the table layout at start-up and unloaded with the table window. It lives with the table, whose
// layout is the only code that writes it (the hand end only hides it).
#pragma once
#include "platform/controls.h"

struct XiaYuWindow {
  platform::Form form;
  // Result lines; element 0 is in the window design, the table layout creates 1-5.
  platform::ControlArray<platform::Label> lb_xiayu{&form};
  XiaYuWindow();
};

// The window; XiaYu() loads it hidden when it does not exist.
XiaYuWindow& XiaYu();
bool XiaYuLoaded();
void UnloadXiaYu();
