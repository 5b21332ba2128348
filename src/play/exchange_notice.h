// The notice window shown when an exchange pick clicks a tile of another suit. It is loaded on
// first use, centred over the table window, and afterwards only hidden and shown again where it
// was.
#pragma once
#include "platform/controls.h"

struct XuanhuanWindow {
  platform::Form form;
  platform::Label Label1{&form};  // over the close mark
  XuanhuanWindow();
};
XuanhuanWindow& xuanhuan();
bool xuanhuanLoaded();
void UnloadXuanhuan();
// Shows the notice (loading it the first time).
void ShowExchangeNotice();
// Hides it when it is loaded.
void HideExchangeNotice();
