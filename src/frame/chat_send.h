// Sending typed lines from the chat box Chat: the 800 ms send gate for Enter, private lines to a
// player chosen by a click on the avatar, and the Backspace that leaves private mode.
#pragma once

void Chat_KeyPress(int& keyAscii);
void Chat_Change();
void Chat_GotFocus();
void Chat_LostFocus();
void TimerChat_Timer();
// Avatar click (relative seat 1-3): the next line goes to that player only.
void Tou_Click(int index);
