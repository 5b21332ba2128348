// The pool of 108 tile pictures MJ_Image(0..107), shared by the walls, the hands, the melds and
// the discards: what a picture shows.
#pragma once

// Puts tile face `face` (0-179, GIF 201 + face) on picture `image` (0-107) and shows it. A
// picture or face outside those ranges is refused with a log line and nothing changes: a bad
// code or slot never shows a wrong picture or touches a control that does not exist.
void ShowTileImage(int image, int face);
// True for 0-107.
bool IsTileImage(int image);
