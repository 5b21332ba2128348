// The notice window frmOtherExit ("退出"): tells the player that the table is over for them. The
// caller writes the reason into Label1 and shows the window. Loaded (hidden) on first use.
#pragma once
#include "platform/controls.h"

struct OtherExitWindow {
  platform::Form form;
  platform::Label Label1{&form};
  platform::Image imgOK{&form};
  platform::Image imgCancel{&form};
  OtherExitWindow();
};

OtherExitWindow& frmOtherExit();
bool frmOtherExitLoaded();
void UnloadFrmOtherExit();
