// The hu step of a claim announcement: marks the winner, lays the winning tile face up in the
// winner's hu row beside its melds, and gives the local winner the auto-hu button.
#pragma once

// r: the winner's relative seat. The meld sizes are in the size table.
void ShowHu(int r);

// The score board's four names green, as a win leaves them.
void GreenScoreNames();

// The auto-hu button as the local player's first hu shows it (off), so that later hus can be
// answered by it.
void ShowAutoHuButton();

// Where relative seat r's hu row lays its tile `count` tiles along (the seat's g_hu_tile_count
// before it is counted); reads the seat's meld sizes from the size table (the own row has its
// own 45 x 60).
struct TileRect {
  double left, top, w, h;
};
TileRect HuTileRect(int r, int count);

// Lays a winning tile on picture `image` in relative seat r's hu row, `count` tiles along; the
// seat's meld sizes must be in the size table. The own row leaves its 45 x 60 in the table.
void PlaceHuTile(int r, int image, int count);
