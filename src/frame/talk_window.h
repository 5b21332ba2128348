// The chat history window Talk and the table window's chat-history label Lbchat.
#pragma once
#include "frame/dialog_windows.h"

// Lbchat click: hides a visible history; otherwise shows it by the table surface and hides the
// quick-phrase window.
void Lbchat_Click();
// Talk's own close label and its keys (Alt, then C, closes the window).
void Talk_Label1_Click();
void Talk_Text1_KeyDown(int keyCode);
// The Alt-then-C latch shared with the table's keys: true when the key completes the pair (the
// latch is then cleared).
bool AltCLatch(int keyCode);
