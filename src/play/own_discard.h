// The local player's tiles under the mouse: a hover raises the own concealed tile under the
// pointer, a click discards it (or, while the exchange pick is open, picks it), and a release
// reloads the table window's cursor picture.
#pragma once

void MJ_Image_MouseMove(int index);
void MJ_Image_MouseDown(int index);
void MJ_Image_MouseUp(int index);
// Wires the three events of the tile pool (after the pool exists).
void InstallTileInput();
