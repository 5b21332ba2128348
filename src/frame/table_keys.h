// Keys of the table surface and the random seat-change notice: the least the hand play needs of
// them until the window frame's own handlers are built.
#pragma once

// Key down on the table surface; F1 (112) hides the table and plays automatically.
void Pic1_KeyDown(int keyCode, int shift);
// The random seat-change notice shown after a ready while the server re-seats the table.
void StartSeatChangeNotice();
