// One frame of a table snapshot: the seat's set-aside tiles, melds, concealed tiles and its wins.
#include <algorithm>
#include <string>

#include "core/globals.h"
#include "core/tiles.h"
#include "platform/log.h"
#include "play/hand_slots.h"
#include "play/hu_display.h"
#include "table/main_form.h"
#include "table/tile_pool.h"
#include "watch/table_snapshot.h"
#include "watch/tile_rows.h"

namespace {

void Log(const std::string& line) { platform::LogWarning("mj.watch", "snapshot: " + line); }

platform::Image& Pic(int image) { return MainForm().MJ_Image[image]; }

// The next picture of the series, or -1 once the series has taken all 108: a series never lays
// one picture twice. The caller counts it in g_snap_pool once the tile lies.
int NextPoolImage() {
  if (g_snap_pool >= kTilePool) {
    Log("no picture left in the pool; tile left out");
    return -1;
  }
  return (g_wall_head + g_snap_pool) % kTilePool;
}

// Size, place and face of a tile the series lays; it shows.
void Lay(int image, int r, double left, double top, int face) {
  auto& p = Pic(image);
  p.SetWidth(g_tile_w[size_t(r)]);
  p.SetHeight(g_tile_h[size_t(r)]);
  p.Move(left, top);
  ShowTileImage(image, face);
}

// Starts a series on the first frame, then widens its wall bounds.
void CountFrame(int r, const SnapshotFrame& f) {
  if (g_snap_count == 0) {
    g_snap_pool = 0;       // each series counts its pictures from the wall head it starts at
    g_hu_tile_count = {};  // the table was cleared: the hu rows hold what the series lays
    g_snap_won_discards = {};
    g_snap_winners = {};
    g_snap_wall_hi = int16_t(f.wallHi);
    g_snap_wall_lo = int16_t(f.wallLo);
  }
  int discards = f.discards;
  if (r == 3 && discards > 24) {
    Log("right seat with " + std::to_string(discards) + " discards; three rows of eight are laid");
    discards = 24;
  }
  g_snap_discards[size_t(r)] = int16_t(discards);
  ++g_snap_count;
  g_snap_wall_hi = std::max<int16_t>(g_snap_wall_hi, int16_t(f.wallHi));
  g_snap_wall_lo = std::min<int16_t>(g_snap_wall_lo, int16_t(f.wallLo));
}

// The stacks take the tiles of code 21 and those equal to g_deal_stage out of the meld list.
void LayAsideTiles(int r, std::vector<uint8_t>& melds) {
  auto& c = custom[size_t(r)];
  for (size_t i = 0; i < melds.size();) {
    const int code = melds[i];
    const bool first = code == 21;
    if (!first && code != g_deal_stage) {
      ++i;
      continue;
    }
    melds.erase(melds.begin() + long(i));
    int16_t& count = first ? c.snapCountA : c.snapCountB;
    const int n = count;
    if (n >= kStackHeight) {
      Log("a fifth tile " + std::to_string(code) + " on a set-aside stack of seat " + std::to_string(r) + " left out");
      continue;
    }
    const int p = NextPoolImage();
    if (p < 0) continue;
    const AsideStack k = first ? AsideStack::kFirst : AsideStack::kSecond;
    Lay(p, r, StackLeft(r, k, n), StackTop(r, k, n), SeatFace(r, code));
    g_snap_images[size_t(r)][size_t(first ? n : 4 + n)] = int16_t(p);
    count = int16_t(n + 1);
    // The left seat's stacks lie under its melds, the first stack's upper tiles over its lowest.
    const bool back = r == 1 && (!first || count == 1);
    Pic(p).ZOrder(back ? 1 : 0);
    ++g_snap_pool;
  }
}

bool SlotInRange(int r, int s, const char* what) {
  if (s >= 0 && s < kHandSlots) return true;
  Log(std::string(what) + " of seat " + std::to_string(r) + " would take slot " + std::to_string(s) + "; left out");
  return false;
}

// The melds, sorted: each run of three or four equal codes is a peng (state 3), and a fourth
// equal code is the kong's fourth tile, laid over the middle one of the three. Meld tiles take
// the slots from meldCursor - 2 on (the own melds from slot 1, the others' from slot 2). The
// concealed tiles start as many slots further on as the melds took: a kong's fourth tile has no
// slot, as after a claimed kong, so that a restored hand with a kong still has room for its draw
// and its next meld.
void LayMelds(int r, std::vector<uint8_t>& melds) {
  auto& c = custom[size_t(r)];
  const int k = int(melds.size());
  const int cursor = c.meldCursor;
  SortTileCodes(melds, k);
  const int first = c.meldCursor - 2;
  for (int i = 0; i + 2 < k; ++i) {
    if (melds[size_t(i)] != melds[size_t(i) + 1] || melds[size_t(i)] != melds[size_t(i) + 2]) continue;
    for (int j = i; j <= i + 2; ++j)
      if (first + j >= 0 && first + j < kHandSlots) c.tiles[size_t(first + j)].state = 3;
  }
  std::vector<int> images(size_t(k), -1);
  for (int i = 0; i < k; ++i) {
    const int s = c.meldCursor - 2;
    if (!SlotInRange(r, s, "a meld tile")) continue;
    const int p = NextPoolImage();
    if (p < 0) continue;
    const int code = melds[size_t(i)];
    auto& slot = c.tiles[size_t(s)];
    slot.image = int16_t(p);
    slot.code = int16_t(code);
    Lay(p, r, MeldLeft(r, s), MeldTop(r, s), SeatFace(r, code));
    LayerMeldTile(r, p);
    images[size_t(i)] = p;
    const int middle = i >= 3 && code == melds[size_t(i) - 3] ? images[size_t(i) - 2] : -1;
    if (middle >= 0) {
      // The slot stays the next meld's: the fourth tile lives only as a picture.
      Pic(p).Move(Pic(middle).Left(), Pic(middle).Top() - KongRise());
      Pic(p).ZOrder(0);
    } else {
      ++c.meldCursor;
    }
    ++g_snap_pool;
  }
  c.firstConcealed = int16_t(c.firstConcealed + c.meldCursor - cursor);
}

void LayConcealed(int r, const std::vector<uint8_t>& concealed) {
  auto& c = custom[size_t(r)];
  for (uint8_t code : concealed) {
    SetStandingSizes();
    const int n = c.firstConcealed + c.concealedCount;
    if (!SlotInRange(r, n, "a concealed tile")) continue;
    const int p = NextPoolImage();
    if (p < 0) continue;
    ++c.concealedCount;
    auto& slot = c.tiles[size_t(n)];
    slot.state = 1;
    slot.image = int16_t(p);
    slot.code = code;
    Lay(p, r, HandLeft(r, n), HandTop(r, n), StandingBack(r));
    LayerHandTile(r, p);
    ++g_snap_pool;
  }
}

// A player sees the own tiles: they stand face up, sorted as a draw leaves the rest of the hand
// (the codes move between the slots, each picture keeps its slot's place). Which tile came last
// is not in the snapshot, so none stands apart. A spectator keeps the watched seat's backs.
void ShowOwnHand() {
  if (g_watch_flg) return;
  SortAndDrawHand(0, custom[0].concealedCount);
}

// The seat's wins, in order, in its hu row as the hu displays lay them, face up: a tile won on
// its own draw, and a tile won on a discard, which the discarder's row then lacks (on a player's
// table the own one with its large face; a spectator's shows every tile as seen from its seat). A
// discard that completed several hands lies beside its first winner only. Every win marks the
// seat as a winner. The hand is drawn over the own row; the size table is left as it was.
void LayWonTiles(int r, const std::vector<SnapshotWin>& won) {
  if (won.empty()) return;
  g_snap_winners[size_t(r)] = 1;
  const auto w = g_tile_w, h = g_tile_h;
  SetWatchMeldSizes();
  auto& count = g_hu_tile_count[size_t(r)];
  for (const SnapshotWin& win : won) {
    const bool leavesRow = !win.ownDraw && win.from != 0;
    if (!win.ownDraw && !leavesRow) continue;
    const int p = NextPoolImage();
    if (p < 0) continue;
    ShowTileImage(p, leavesRow && r == 0 && !g_watch_flg ? LargeFace(win.code) : SeatFace(r, win.code));
    PlaceHuTile(r, p, count);
    ++count;
    ++g_snap_pool;
    if (leavesRow) ++g_snap_won_discards[size_t(RelativeSeat(win.from))];
  }
  g_tile_w = w;
  g_tile_h = h;
  if (r != 0) return;
  const auto& c = custom[0];
  for (int k = c.firstConcealed; k < c.firstConcealed + c.concealedCount && k < kHandSlots; ++k)
    if (IsTileImage(c.tiles[size_t(k)].image)) Pic(c.tiles[size_t(k)].image).ZOrder(0);
}

void ZOrderOf(int image, int position) {
  if (IsTileImage(image)) Pic(image).ZOrder(position);
}

// The side columns overlap: nearer tiles over farther ones, the stacks over or under the hand.
void RestackSide(int r) {
  const auto& c = custom[size_t(r)];
  for (int k = c.firstConcealed; k < c.firstConcealed + c.concealedCount && k < kHandSlots; ++k)
    ZOrderOf(c.tiles[size_t(k)].image, r == 1 ? 0 : 1);
  RestackStacks(r);
}

}  // namespace

void SortTileCodes(std::vector<uint8_t>& codes, int n) {
  n = std::min<int>(n, int(codes.size()));
  for (int i = 0; i + 1 < n; ++i)
    for (int j = i + 1; j < n; ++j) {
      const int a = codes[size_t(i)], b = codes[size_t(j)];
      if (TileSuit(a) < TileSuit(b) || (TileSuit(a) == TileSuit(b) && TileRank(a) > TileRank(b)))
        std::swap(codes[size_t(i)], codes[size_t(j)]);
    }
}

void ApplyTableSnapshot(const SnapshotFrame& f) {
  const int r = RelativeSeat(f.seatBit);
  if (r == 0) Detail[0].restored = 0;
  CountFrame(r, f);
  std::vector<uint8_t> melds = f.melds;
  SetWatchMeldSizes();
  LayAsideTiles(r, melds);
  LayMelds(r, melds);
  LayConcealed(r, f.concealed);
  if (r == 0) ShowOwnHand();
  LayWonTiles(r, f.won);
  if (r == 1 || r == 3) RestackSide(r);
  if (g_snap_count >= 4) FinishTableSnapshot();
}
