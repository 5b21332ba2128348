// Where the table snapshot and the spectator displays lay a seat's melds and its two stacks of
// set-aside tiles, by relative seat r (0 bottom, 1 left, 2 top, 3 right). The discard rows are
// hand play's (play/discard_display.h).
//
// Every per-slot step of a row (the 5-pixel drift of the side columns, the overlap of their
// tiles, the rise of a stack) scales with the layout, as the hand rows of hand play do, so that
// a row the snapshot laid and one that later draws and claims grow line up on both layouts.
// At scale 1 every value is the design value. Positions are handed to the pictures unrounded.
#pragma once

// Meld and set-aside sizes into g_tile_w/g_tile_h (design size times the scale, rounded half to
// even): 45 x 56, 45 x 35, 34 x 40, 45 x 35. (The own melds of a player are taller: hand play.)
void SetWatchMeldSizes();

// Meld slot s of seat r (reads the meld sizes: set them first). Slot s is the slot of the hand
// row whose meld tile it is: the own melds start at slot 1, the others' at slot 2.
double MeldLeft(int r, int s);
double MeldTop(int r, int s);
// Drawing order of a meld tile just placed: bottom and left to the front, right to the back.
void LayerMeldTile(int r, int image);
// How far a kong's fourth tile stands above the middle tile it lies over.
double KongRise();

// The set-aside stacks at the start of a seat's meld row: the first holds the tiles of code 21,
// the second those equal to g_deal_stage; n counts the tiles below (0-3). Reads the meld sizes.
enum class AsideStack { kFirst, kSecond };
constexpr int kStackHeight = 4;
double StackLeft(int r, AsideStack k, int n);
double StackTop(int r, AsideStack k, int n);
// The set-aside stacks of a side seat layered with its meld row: the left seat's lowest meld
// tile and its first stack under the rest, the right seat's stacks over its row. Other seats:
// nothing.
void RestackStacks(int r);
