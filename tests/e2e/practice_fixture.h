// The client seated at the test game server's practice table over a real loopback socket, on
// virtual time, with a watch that compares the client's table with the server's model after the
// client has handled each frame the table sent.
#pragma once
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "connection/login_frame.h"
#include "connection/net_controls.h"
#include "connection/startup.h"
#include "connection/table_windows.h"
#include "e2e/hand_fixture.h"
#include "gamesrv/practice_server.h"
#include "platform/services.h"

namespace practice {

class PracticeTest : public ::testing::Test {
 protected:
  // Options are set by the test before Start.
  void Start(double scale = 1.0) {
    ASSERT_TRUE(dir.isValid());
    platform::SetAppPath(dir.path().toStdString());
    platform::SetEndProgramHandler([](int) { ADD_FAILURE() << "the client ended"; });
    srv = std::make_unique<gamesrv::PracticeServer>(opt);
    const uint16_t port = srv->Listen();
    ASSERT_NE(port, 0);
    g_server_host = "127.0.0.1";
    g_server_port = port;
    custom[0].name = "alice";
    ASSERT_TRUE(BuildLoginFrame("alice", "secret"));
    InitNetControls();
    handtable::LayOut(scale);
    ConnectToServer();
  }
  void TearDown() override {
    laidtable::TearDown();
    UnloadTableWindows();
    DestroyNetControls();
    platform::SetEndProgramHandler(nullptr);
  }

  // Runs the table in master-tick steps until done() or maxMs of virtual time; every tick hands
  // at most one frame to the dispatcher, so after each step the client's table is compared with
  // the model as it stood when the server sent the frames handled so far. onFrame sees each
  // frame the client has just handled.
  template <class Done, class OnFrame>
  void Run(Done done, int maxMs, OnFrame onFrame) {
    for (int t = 0; t < maxMs && !done() && !HasFatalFailure(); t += 50) {
      platform::vclock::Advance(50);
      const int32_t read = g_recv_read;
      const int32_t ring = int32_t(g_recv_ring.size());
      const int32_t from = lastRead_;
      const int taken = ((read - lastRead_ + ring) % ring) / int32_t(kFrameSize);
      lastRead_ = read;
      if (!srv->Table()) continue;
      const auto& sent = srv->Table()->Sent();
      for (int k = 0; k < taken; ++k) {
        // Frames the table sent while the client was away never reached it.
        while (handled < sent.size() && !sent[handled].delivered) ++handled;
        if (handled >= sent.size()) {
          ADD_FAILURE() << "the client handled more frames than the table sent";
          return;
        }
        // The frame the client took must be the next one delivered, byte for byte: a frame lost
        // or handled twice shifts the rest.
        const auto at = g_recv_ring.begin() + (from + k * int32_t(kFrameSize)) % ring;
        const auto& want = sent[handled].bytes;
        if (!std::equal(want.begin(), want.end(), at) && frameMismatches++ == 0)
          ADD_FAILURE() << "frame " << handled << " (command " << int(want[3]) << ") is not what the client took"
                        << " (command " << int(at[3]) << ")";
        onFrame(sent[handled]);
        ++handled;
      }
      if (handled > 0) Compare(sent[handled - 1]);
      ++steps;
    }
  }
  template <class Done>
  void Run(Done done, int maxMs) {
    Run(done, maxMs, [](const gamesrv::SentFrame&) {});
  }

  // The table's seat index of relative seat r.
  int SeatOf(int r) const { return (opt.playerSeat - r + 4) % 4; }

  // Every seat's concealed count and the own tiles as the model left them when it sent the
  // frame the client handled last. The first mismatch of each kind names the frame; later ones
  // mostly follow from it.
  void Compare(const gamesrv::SentFrame& f) {
    // From a reconnect reply until the four snapshots are in, the client's table is the one the
    // drop left, then a cleared one.
    const int cmd = f.bytes[3];
    if (cmd == CMD_RECONNECT_REPLY || cmd == CMD_BANKER_DICE || (cmd == CMD_TABLE_SNAPSHOT && g_snap_count != 0))
      return;
    // The client counts a laid-open tile out of the concealed run; the model keeps it in hand.
    if (f.hand != laidHand_) {
      laidHand_ = f.hand;
      laid_ = {};
    }
    // From a hand's deal to its hand end the tiles are compared; after the board the client
    // clears its table while the model keeps the last hand's tiles until the next deal.
    if (f.bytes[3] == CMD_DEAL) inHand_ = true;
    if (f.bytes[3] == CMD_HAND_END) inHand_ = false;
    if (!inHand_) return;
    if (f.bytes[3] == CMD_SHOW_HAND)
      for (int k = 8; k < 16; k += 2) laid_[size_t(BitToIndex(f.bytes[6] & 15))] += f.bytes[size_t(k + 1)] != 0;
    std::ostringstream counts;
    for (int r = 0; r < 4; ++r) {
      const int s = SeatOf(r);
      if (f.view.seats[size_t(s)].concealed.empty()) continue;  // between hands: nothing dealt yet
      // The client shows its own discard before the table echoes it: until then it holds one
      // tile fewer than the model as the table last wrote to it.
      const int ahead = r == 0 && g_own_discard_shown ? 1 : 0;
      const int held = r == 0 ? int(f.view.seats[size_t(s)].concealed.size()) - ahead
                              : std::max(0, int(f.view.seats[size_t(s)].concealed.size()) - laid_[size_t(s)]);
      if (held != custom[size_t(r)].concealedCount)
        counts << " seat " << r << " holds " << custom[size_t(r)].concealedCount << " concealed, the model " << held
               << ";";
    }
    std::vector<int> model(f.view.seats[size_t(opt.playerSeat)].concealed.begin(),
                           f.view.seats[size_t(opt.playerSeat)].concealed.end());
    std::sort(model.begin(), model.end());
    const bool tilesDiffer =
        ownTiles && counts.str().empty() && !g_own_discard_shown && model != handtable::Concealed(0);
    const std::string where = "after frame " + std::to_string(handled - 1) + " (command " + std::to_string(f.bytes[3]) +
                              ", hand " + std::to_string(f.hand) + "):";
    if (!counts.str().empty() && countMismatches++ == 0) ADD_FAILURE() << where << counts.str();
    if (tilesDiffer && tileMismatches++ == 0) ADD_FAILURE() << where << " the own tiles differ";
  }

  QTemporaryDir dir;
  gamesrv::PracticeOptions opt;
  std::unique_ptr<gamesrv::PracticeServer> srv;
  size_t handled = 0;    // frames of Sent() the client has handled
  bool ownTiles = true;  // compare the own tiles code by code, not only their count
  int countMismatches = 0;
  int tileMismatches = 0;
  int frameMismatches = 0;  // frames the client took that were not the next delivered
  int steps = 0;

 private:
  int32_t lastRead_ = 0;
  int laidHand_ = -1;
  bool inHand_ = false;
  std::array<int, 4> laid_{};
};

}  // namespace practice
