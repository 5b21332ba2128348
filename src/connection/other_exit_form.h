// The notice window frmOtherExit ("退出"): tells the player that the table is over for them. The
// caller writes the reason into Label1 and shows the window (ShowOtherExit). Loaded (hidden) on
// first use.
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
// Shows the notice topmost, centred on the table window. It is the table's own while the table is
// on the screen (a window manager lifts a focused table that fills the screen over every window
// kept on top, never over its own); put up while the table is minimised, it stands alone, or it
// would go down with the table unseen.
void ShowOtherExit();
