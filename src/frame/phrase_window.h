// Quick phrases: ready-made lines from chat.ini sent with a double-click, the quick-phrase
// window huifu and its button imgword2 on the table window.
#pragma once
#include <string>

#include "frame/chat_windows.h"

// Fills both lists from chat.ini in the program folder (the window's load runs it once).
void LoadPhraseLists(PhraseWindow& w);
// Phrase number n (1-based) of list 1 or 2 as this client has it; "" when there is none.
std::string PhraseOf(int list, int n);

// Double-click on List1 (kind 1) or List2 (kind 2): sends the selected phrase.
void PhraseList_DblClick(int kind);
// Tab clicks and hovers (tab 1 or 2).
void PhraseTab_Click(int tab);
void PhraseTab_MouseMove(int tab);
// The quick-phrase button of the table window.
void imgword2_Click();
void imgword2_MouseMove();
