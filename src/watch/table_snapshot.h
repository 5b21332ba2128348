// The table snapshot: a hand in play re-laid from four frames, one per seat, for a player who
// comes back to a running hand and for a spectator who joins one. Each frame lays its seat's
// set-aside tiles and melds face up, its concealed tiles as standing backs (a player's own face
// up, sorted) and the tiles it won face up in its hu row as the live table lays them; the fourth
// also re-lays the remaining wall, raises the turned-up tile over the wall's tail, lays every
// seat's discards as lying backs, moves the wall head past every picture used, and restores who
// has won as the hu display leaves it.
//
// The pictures come from the tile pool in ring order from the wall head the series started at:
// the k-th picture the series takes is (g_wall_head + k) Mod 108, k counted in g_snap_pool.
#pragma once
#include <cstdint>
#include <vector>

// A win of the seat, as the frame gives it. A tile won on the seat's own draw lies face up in its
// hu row. A tile won on a discard lies in the winner's hu row on a player's table, which takes it
// out of the discarder's row (`from`, that seat's bit), and stays in the discarder's row on a
// spectator's; `from` 0: the discard completed several hands and lies beside another winner.
struct SnapshotWin {
  uint8_t code = 0;
  bool ownDraw = true;
  uint8_t from = 0;
};

// One snapshot frame, every field decoded and checked by the command's handler.
struct SnapshotFrame {
  uint8_t seatBit = 1;             // the seat the frame describes (1, 2, 4 or 8)
  int discards = 0;                // discards that seat has made (0-255)
  int wallHi = 0, wallLo = 0;      // the two wall bounds (0-255)
  std::vector<uint8_t> melds;      // face-up tiles in frame order, tile codes only
  std::vector<uint8_t> concealed;  // concealed tiles in frame order, at most kMaxConcealed
  std::vector<SnapshotWin> won;    // the seat's wins, in the order it won them
  static constexpr int kMaxConcealed = 14;
};

// Lays one frame; the fourth frame of a series finishes it. A tile past the limits of the
// table (a slot past 17, a fifth tile on a stack, more than 108 pictures in one series) is left
// out with a log line, and the frame still counts.
void ApplyTableSnapshot(const SnapshotFrame& f);

// The finish, run by the series' fourth frame: the series count back to 0, the wall head moved
// on by the lower bound plus one (the raised tile and the discard backs count from there), the
// wall from the upper bound on to the tail re-laid as lying backs, the raised tile, the discard
// backs, and the wall head set at the upper bound, where the next draw takes its tile.
void FinishTableSnapshot();

// Dots first, then characters, bamboo and honours; ranks ascending within a suit. Sorts the
// first n codes in place.
void SortTileCodes(std::vector<uint8_t>& codes, int n);

// The finish's two steps of their own: the turned-up tile g_raised_tile face up on picture
// `image`, raised over the wall's tail, and every seat's discards as lying backs at its
// discard cursor.
void ShowRaisedWallTile(int image);
void RestoreDiscardBacks();
