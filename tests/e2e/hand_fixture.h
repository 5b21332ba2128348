// The client's table for end-to-end hand play: the table window laid out as start-up lays it
// (picture tables, both layout halves, the hooks and the tile input), on virtual time.
#pragma once
#include <algorithm>
#include <vector>

#include "connection/startup.h"
#include "core/globals.h"
#include "core/seat_bits.h"
#include "core/tiles.h"
#include "e2e/server_fixture.h"
#include "gamesrv/table_frames.h"
#include "media/res_pic.h"
#include "platform/clock.h"
#include "play/claim_prompt.h"
#include "play/exchange_pick.h"
#include "play/own_discard.h"
#include "support/laid_table.h"
#include "wire/rings.h"

namespace handtable {

inline void LayOut(double scale = 1.0) {
  laidtable::LayOut(scale);
  InstallTableHooks();
  InstallTileInput();
  InstallClaimInput();
  InstallExchangeInput();
  g_sound_flg = kFalse;
}

// The local player at seat index own; the others by relative seat.
inline void Seat(int own) {
  for (int r = 0; r < 4; ++r) custom[size_t(r)].seat = IndexToBit(uint8_t((own - r + 4) % 4));
}
inline int Rel(int seatIndex) { return RelativeSeat(IndexToBit(uint8_t(seatIndex))); }

// Runs the client until every frame that has arrived is handled (two quiet passes in a row).
inline void Settle(int maxMs = 20000) {
  int quiet = 0;
  for (int t = 0; t < maxMs && quiet < 3; t += 50) {
    platform::vclock::Advance(50);
    quiet = RecvFrameWaiting() ? 0 : quiet + 1;
  }
}

// The codes of relative seat r's concealed run, as a sorted multiset.
inline std::vector<int> Concealed(int r) {
  std::vector<int> out;
  const auto& c = custom[size_t(r)];
  for (int k = c.firstConcealed; k < c.firstConcealed + c.concealedCount; ++k) out.push_back(c.tiles[size_t(k)].code);
  std::sort(out.begin(), out.end());
  return out;
}

// A client seated at the test game server's table, admitted, with the own seat at index own.
class HandServerTest : public ServerTest {
 protected:
  void SetUp() override {
    ServerTest::SetUp();
    LayOut();
    Seat(own_);
    LogIn();
    Send(gamesrv::MakeFrame(CMD_LOGIN, 0, {0, 4, 0, 1}));  // admitted: the table is cleared
    ASSERT_EQ(g_seated_flg, kTrue);
    g_btn_down[2] = kTrue;
  }
  void TearDown() override {
    laidtable::TearDown();
    ServerTest::TearDown();
  }
  // Sends a frame and runs the client until it has handled it.
  void Send(const Frame& f) {
    srv.SendNow({f.begin(), f.end()});
    Settle();
  }
  std::vector<Frame> Received(int cmd) const {
    std::vector<Frame> out;
    for (auto& r : srv.Received())
      if (r.bytes[3] == cmd) out.push_back(r.bytes);
    return out;
  }
  int own_ = 2;  // the client's seat index (seat bit 4)
};

}  // namespace handtable
