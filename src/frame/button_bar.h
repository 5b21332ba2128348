// The table window's button bar AnNiu(0..8): 0 send the typed line, 1 chat history, 2 ready /
// continue (from one hand to the next), 3 sound settings, 4 hide into autoplay, 5 score board,
// 6 hand history, 7 rules, 8 quit.
#pragma once

void AnNiu_Click(int index);
void AnNiu_MouseMove(int index);
// Normal picture of button i (the ready button's start or continue look as it stands).
void AnNiuNormalLook(int index);

void InstallButtonBarEvents();
