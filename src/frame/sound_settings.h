// The sound settings dialog VosSet: four on/off rows (music, system sounds, effects and voices,
// dialect or Mandarin voices), each taking effect at once, and OK / Cancel. Cancel switches back
// every row toggled an odd number of times since the dialog was last closed with OK or Cancel.
// Nothing is written to disk.
#pragma once
#include <array>
#include <cstdint>

#include "platform/controls.h"

struct VosSetWindow {
  platform::Form form;
  platform::ControlArray<platform::Image> Image1{&form};    // anchors of the four rows
  platform::ControlArray<platform::Image> Command2{&form};  // the row toggles
  platform::ControlArray<platform::Image> Command1{&form};  // 0 OK, 1 Cancel
  std::array<int16_t, 4> optChanged{};                      // toggled an odd number of times
  VosSetWindow();
};
VosSetWindow& VosSet();
bool VosSetLoaded();
void UnloadVosSet();

// The bar's settings button: hides the dialog when it shows, else places it in the bottom-right
// corner of the table surface and shows it.
void ToggleSoundSettings();
// Hides the dialog when it is loaded (hide, exit, F1, a drag of the title strip, a click away).
void HideSoundSettings();

// The dialog's handlers.
void VosSet_Command2_Click(int row);
void VosSet_Command1_Click(int index);
void VosSet_Command2_MouseMove(int row);
void VosSet_Command1_MouseMove(int index);
void VosSet_Form_MouseMove();
