// The result windows: Hero (the results of the table so far) and score (the settlement board).
// Each is loaded (hidden) on first use and lives until it is unloaded. Per-seat arrays are
// indexed by relative seat 0-3 and exist whole once the window is loaded.
#pragma once
#include "platform/controls.h"

struct HeroWindow {
  platform::Form form;
  platform::ControlArray<platform::Image> Tou{&form};
  platform::ControlArray<platform::Label> ID{&form};
  platform::ControlArray<platform::Label> sunScore{&form};
  platform::ControlArray<platform::ListBox> Grade{&form};
  platform::ListBox Num{&form};
  HeroWindow();
};
HeroWindow& Hero();
bool HeroLoaded();
void UnloadHero();

struct ScoreWindow {
  platform::Form form;
  platform::ControlArray<platform::Image> Tou{&form};
  platform::ControlArray<platform::Label> ID{&form};
  platform::ControlArray<platform::ListBox> State{&form};  // 0-3 detail lines, 4-7 totals
  ScoreWindow();
};
ScoreWindow& score();
bool scoreLoaded();
void UnloadScore();
