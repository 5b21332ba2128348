// The chat windows beside the history: the quick-phrase window huifu and the emoticon picker
// frmBiaoqing. Each is loaded (hidden) on first use and lives until it is unloaded.
#pragma once
#include <cstdint>

#include "media/controls/gif_player.h"
#include "platform/controls.h"

// Two phrase lists behind two tabs; entry n - 1 of a list holds phrase number n.
struct PhraseWindow {
  platform::Form form;
  platform::Image Picture1{&form};  // tab of the first list (phrases with voices)
  platform::Image Picture2{&form};  // tab of the second list
  platform::ListBox List1{&form};
  platform::ListBox List2{&form};
  platform::Label Label1{&form};  // closes the window
  PhraseWindow();
};
PhraseWindow& huifu();
bool huifuLoaded();
void UnloadHuifu();

// Eight emoticon cells in two rows of four, three pages.
struct PickerWindow {
  platform::Form form;
  platform::ControlArray<ucAniGIF> ucAni_DBQ{&form};
  platform::Image Cmd_Dpp{&form};  // previous page
  platform::Image Cmd_Dnp{&form};  // next page
  platform::Label Lbl_Dcp{&form};  // the page number
  int16_t curpage = 1;
  PickerWindow();
};
PickerWindow& frmBiaoqing();
bool frmBiaoqingLoaded();
void UnloadFrmBiaoqing();
