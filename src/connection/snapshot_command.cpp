// The table snapshot command. What its frames lay on the table is the spectator table's
// (watch/table_snapshot.h); here the frame is read.
#include <string>

#include "connection/command_handlers.h"
#include "core/globals.h"
#include "core/seat_bits.h"
#include "core/tiles.h"
#include "platform/log.h"
#include "watch/table_snapshot.h"
#include "wire/frame_reader.h"
#include "wire/frame_writer.h"

namespace {
constexpr size_t kPairs = 16;  // 24 pairs (marker, tile code)
constexpr int kPairCount = 24;
constexpr uint8_t kFaceUp = 0x20, kConcealed = 0x10, kWonOnOwnDraw = 0x30, kWonOnDiscard = 0x40;

void Skipped(const std::string& why) { platform::LogWarning("mj.connection", "table snapshot: " + why); }
}  // namespace

// CMD_TABLE_SNAPSHOT (40): one seat of a hand being restored; four frames make a snapshot.
// 6 the seat bit; 7 the seat's discards; 11 the upper wall bound (low byte of Value(1));
// 15 the lower wall bound (low byte of Value(3)); 16-63 24 pairs (marker, tile code): a marker
// whose high nibble is 2 carries a face-up tile (meld or set-aside), 1 a concealed tile, 3 a tile
// the seat won on its own draw (it lies in the seat's hu row, which the other two cannot say), 4
// a tile it won on a discard, the low nibble the discarder's seat bit (0: the tile lies beside
// another winner of that discard), and any other pair is no tile. The wins come in the order the
// seat won them. A pair whose code is no tile, and a concealed tile past the fourteenth, are left
// out with a log line; a win on a discard that names no other seat counts as a win whose tile
// lies elsewhere. The frame still counts as one of the four.
void MsgDecode_TableSnapshot(MsgInfo& info) {
  FrameReader f(msg);
  SnapshotFrame s;
  s.seatBit = IndexToBit(uint8_t(FrameReader::SeatIndexOf(info.seat, frame::kSeat)));
  s.discards = f.u8(7);
  s.wallHi = f.u8(11);
  s.wallLo = f.u8(15);
  for (int u = 0; u < kPairCount; ++u) {
    const size_t at = kPairs + 2 * size_t(u);
    const uint8_t kind = f.u8(at) & 0xF0;
    const uint8_t code = f.u8(at + 1);
    if (kind != kFaceUp && kind != kConcealed && kind != kWonOnOwnDraw && kind != kWonOnDiscard) continue;
    if (!IsTileCode(code)) {
      Skipped("pair " + std::to_string(u) + " carries " + std::to_string(code) + ", no tile");
      continue;
    }
    if (kind == kFaceUp) {
      s.melds.push_back(code);
    } else if (kind == kWonOnOwnDraw) {
      s.won.push_back({code, true, 0});
    } else if (kind == kWonOnDiscard) {
      uint8_t from = f.u8(at) & 0x0F;
      if (from != 0 && (!IsSeatBit(from) || from == s.seatBit)) {
        Skipped("a win on a discard of seat bits " + std::to_string(from) + "; its tile is left where it lies");
        from = 0;
      }
      s.won.push_back({code, false, from});
    } else if (int(s.concealed.size()) < SnapshotFrame::kMaxConcealed) {
      s.concealed.push_back(code);
    } else {
      Skipped("a concealed tile past the fourteenth left out");
    }
  }
  ApplyTableSnapshot(s);
}
