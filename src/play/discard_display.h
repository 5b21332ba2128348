// Discards on the table: the discarder's voice, the tile in the table centre, then, at the next
// delivery, the tile laid into the discarder's row, where it blinks three times.
#pragma once
#include <cstdint>

// A discard the server announced (seat bit, tile code). For another seat one of its face-down
// tiles becomes the discard; for the local player the click has usually shown it already, and
// the server's tile confirms or corrects it; otherwise the tile leaves the hand now.
void ShowDiscard(uint8_t seat, int16_t code);
// Lays the discard still in the centre into its discarder's row, unless a kong or hu took it
// (g_hu_taken) or there is none. Runs at the start of every delivery of tiles.
void LayLastDiscard();
// One 400 ms step of the last discard's blink (master tick).
void BlinkStep();

// Discard size of relative seat r into the tile size table: own 36 x 50, left and right 48 x 35,
// opposite 30 x 36.
void SetDiscardSize(int r);
// Where the next discard of relative seat r goes (w x h its discard size), and the start of a
// new row after eight.
void AdvanceDiscardPlace(int r, int w, int h);
// Appends a picture to the right seat's discards and stacks that column anew: within a row the
// earlier discard lies on top, and each row on top of the row before it. A full list takes no
// more (log line).
void RestackRightDiscards(int image);

// Centres a pool picture on the table surface by the size it has now, then gives it the
// discard size of relative seat r (which must be in the size table).
void PlaceInCentre(int image, int r);
