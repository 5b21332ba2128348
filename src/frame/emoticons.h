// Emoticons: 18 paid animations sent from the picker window frmBiaoqing (three pages of eight
// cells), played for three seconds over the sender's place on the table.
#pragma once
#include <cstdint>

#include "frame/chat_windows.h"

// The table window's emoticon button.
void imgword1_Click();
void imgword1_MouseMove();
// Picker: next and previous page, the pager hovers, the window's own mouse move, a cell click.
void Cmd_Dnp_Click();
void Cmd_Dpp_Click();
void Cmd_Dnp_MouseMove();
void Cmd_Dpp_MouseMove();
void Picker_MouseMove();
void ucAni_DBQ_Click(int cell);

// A received emoticon: the four players placed; for a number 1-18 the player of the seat plays
// it (seat: the position whose name sent it).
void ShowEmoticon(int number, int seat);
// The master tick's clearing, at the end of every pass: three seconds after the last emoticon
// started at any seat, every player is emptied.
void EmoticonClearStep();
