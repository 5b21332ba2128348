// Hands on the table. A seat's hand is the row of slots custom(r).tiles(0..17): announced melds
// below firstConcealed, then the concealedCount concealed tiles. Each slot names the pool picture
// that shows it; the slot index, not the tile, fixes where that picture stands. Sorting moves only
// the codes between slots, so every picture keeps its place.
#pragma once
#include <string>

// Sorts the codes of the first `count` concealed slots of relative seat `seat` (dots, characters,
// bamboo, honours; ranks ascending within a suit) and redraws their faces: large faces for the
// own seat, the tile seen from the seat's side for the others. A run that would reach past slot
// 17 is cut there.
void SortAndDrawHand(int seat, int count);
// The same for the own hand: tiles given away in the exchange stay hidden, every tile stands back
// in the row, and with `highlight` the tiles received in the exchange (g_exch_recv) show their
// highlighted faces and are marked; without it every mark of the run is cleared.
void SortAndDrawHandMarked(int seat, int count, bool highlight);
// Whether a picture shows a tile of the own concealed run, and the first such slot (-1 none).
// Meld slots never match.
bool IsOwnHandImage(int image);
int OwnHandImagePos(int image);
// Short name of a tile, such as "5万"; "" for honours and anything else.
std::string TileName(int rank, int suitBit);

// The hand rows. Standing sizes into the tile size table: own 48 x 78, left and right 35 x 66,
// opposite 36 x 50 (design pixels, scaled and rounded).
void SetStandingSizes();
// Where the picture of slot k of relative seat r stands (reads g_tile_w/g_tile_h: the standing
// sizes must be set).
double HandLeft(int r, int k);
double HandTop(int r, int k);
// Moves a place by the offset that marks a freshly drawn tile of relative seat r.
void SetApart(int r, double& left, double& top);
// Layering of a tile newly placed in relative seat r's row: the left column to the front, the
// right column to the back (nearer tiles cover farther ones), the others unchanged.
void LayerHandTile(int r, int image);
