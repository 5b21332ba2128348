// The hu step of a claim announcement: marks the winner, lays the winning tile face up in the
// winner's hu row beside its melds, and gives the local winner the auto-hu button.
#pragma once

// r: the winner's relative seat. The meld sizes are in the size table.
void ShowHu(int r);

// Lays a winning tile on picture `image` in relative seat r's hu row, `count` tiles along (the
// seat's g_hu_tile_count); the seat's meld sizes must be in the size table (the own row uses
// its own 45 x 60).
void PlaceHuTile(int r, int image, int count);
