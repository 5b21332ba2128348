// Dialog windows of the table window that other subsystems reach into: the quit confirmation
// frmExit, the rules window frmrule and the chat history Talk. Each is loaded (hidden) on first
// use and lives until it is unloaded.
#pragma once
#include "platform/controls.h"

struct ExitWindow {
  platform::Form form;
  platform::Label Label1{&form};  // the plain question
  platform::Label Label2{&form};  // the penalty warning the opener chooses
  platform::Label Label3{&form};  // the hand-about-to-start warning
  platform::Image pbCloseMe{&form};
  platform::Image pbCancel{&form};
  ExitWindow();
};
ExitWindow& frmExit();
bool frmExitLoaded();
void UnloadFrmExit();

// The rules window (frame/rules_window.h): its load reads rule.ini once.
struct RuleWindow {
  platform::Form form;
  platform::Label Label1{&form};  // a second caption, emptied at load
  platform::Label Label2{&form};  // the rules text
  platform::Image Image_close{&form};
  RuleWindow();
};
RuleWindow& frmrule();
bool frmruleLoaded();
void UnloadFrmrule();

// The chat history: one entry per displayed piece of a line; Label1 closes the window.
struct TalkWindow {
  platform::Form form;
  platform::ListBox Text1{&form};
  platform::Label Label1{&form};
  TalkWindow();
};
TalkWindow& Talk();
bool TalkLoaded();
void UnloadTalk();
