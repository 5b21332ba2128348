// The table window's keys: F1 hides the table and plays the player's turns by itself
// (hide-and-autoplay), F1-F6 go to the props component, Alt then C opens the chat history, and
// Esc closes the open panel or toggles the quit dialog. Five handlers, each with its own list.
#pragma once

void Pic1_KeyDown(int& keyCode, int shift);
void Pic2_KeyDown(int& keyCode, int shift);
void Sysmsg_KeyDown(int index, int& keyCode, int shift);
void Chat_KeyDown(int& keyCode, int shift);
// Runs first for every key typed in the window while keys are previewed (the props bridge turns
// previewing on); the bar's hide button calls it with F1.
void Form_KeyDown(int& keyCode, int shift);

// Connects the five handlers to their controls.
void InstallTableKeyEvents();
