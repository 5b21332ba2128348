// The speech-bubble windows: one window per bubble slot, captioned "speakbox" and tagged "speak"
// followed by the slot number.
#pragma once
#include <string>

#include "platform/controls.h"

struct SpeakBoxWindow {
  platform::Form form;
  std::string Tag;
};

// The bubble window of the slot, created hidden when it does not exist.
SpeakBoxWindow& LoadSpeakBox(int slot);
// Open bubble windows.
int SpeakBoxCount();
// Unloads every open window whose caption is "speakbox".
void UnloadSpeakBoxes();
