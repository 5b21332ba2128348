// The result windows: Hero ("英雄榜", the hands settled at this table, each seat's result and the
// running totals) and score ("战绩板", the settlement board of one hand). Each is loaded (hidden)
// on first use and lives until it is unloaded. Per-seat arrays are indexed by relative seat 0-3
// and exist whole once the window is loaded. Both are borderless, dragged by their body and
// closed by a close picture of their own (Image1(1)).
#pragma once
#include "platform/controls.h"

struct HeroWindow {
  platform::Form form;
  platform::ControlArray<platform::Image> Tou{&form};
  platform::ControlArray<platform::Label> ID{&form};
  platform::Label Label1{&form};  // "点击查看明细"
  // Row k of Num and of every Grade(i) belong to the same hand; Num shows its number.
  platform::ListBox Num{&form};
  platform::ControlArray<platform::ListBox> Grade{&form};
  platform::ControlArray<platform::Label> sunScore{&form};
  platform::ControlArray<platform::Image> Image1{&form};
  HeroWindow();
};
HeroWindow& Hero();
bool HeroLoaded();
void UnloadHero();

struct ScoreWindow {
  platform::Form form;
  platform::ControlArray<platform::Image> Tou{&form};
  platform::ControlArray<platform::Label> ID{&form};
  platform::ControlArray<platform::ListBox> State{&form};  // 0-3 detail columns, 4-7 final lines
  platform::ControlArray<platform::Image> Image1{&form};
  ScoreWindow();
};
ScoreWindow& score();
bool scoreLoaded();
void UnloadScore();

// Puts the hand history and the settlement board away (neither is loaded for it).
void HideHandBoards();
// A board centred on the table surface, or on the whole table window; either way it leaves the
// table's button bar free (lifted, no higher than the window's top, when its lower edge would lie
// over the bar's upper row). Every placing of the two boards is one of these; neither moves anything
// while the table window is not loaded.
void CentreOnSurface(platform::Form& form);
void CentreOnTableWindow(platform::Form& form);

// Event handlers, as the windows wire them (also called by the code that stands in for a click).
void Score_Image1_Click(int index);
void Score_State_Sync(int index);  // a click or scroll of State(index)
void Hero_Open_Hand();             // a double-click on the history
// Places the board centred over the table surface, shows it and brings it to the front.
void ShowScoreOverTable();
