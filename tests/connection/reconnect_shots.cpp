// Not a test: runs the table window's start-up on a screen of the given size, seats four players
// and saves what a player sees after a dropped connection, as a PNG:
//   restored  the table just after a restore mid-hand: the practice table's model plays a hand to
//             its twentieth discard, and the reply, banker and dice and the four snapshot frames it
//             gives a returning player go through the dispatcher;
//   giveup    the notice over the table after 2001 failed attempts, made on virtual time against a
//             port that refuses every connection.
//   reconnect_shots WIDTH HEIGHT restored|giveup OUT.png
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/window_overlay.h"
#include "connection/net_controls.h"
#include "connection/other_exit_form.h"
#include "connection/reconnect.h"
#include "connection/table_windows.h"
#include "core/globals.h"
#include "core/seat_bits.h"
#include "gamesrv/robot.h"
#include "gamesrv/table_frames.h"
#include "gamesrv/table_model.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "support/shot_client.h"
#include "table/main_form.h"
#include "table/table_services.h"

namespace {

constexpr int kOwnSeat = 2;  // the client's seat index at the table

void SeatPlayers(MainFormWindow& w) {
  const char* coins[4] = {"金币:128500", "金币:36200", "金币:990", "金币:7700"};
  for (int r = 0; r < 4; ++r) {
    custom[size_t(r)].seat = IndexToBit(uint8_t((kOwnSeat - r + 4) % 4));
    w.Cash[r].SetCaption(coins[r]);
  }
  shots::ShowPlayers(w);
  g_seated_flg = kTrue;
  g_in_game_flg = kTrue;
}

// The hand: played by robots for all four seats up to its twentieth discard, the client seeing
// it as it goes; then the connection drops and the table restores the hand with the reply,
// banker and dice and the four snapshot frames it gives a returning player.
void PlayAndRestore() {
  gamesrv::TableModel m(gamesrv::HandSeed(11, 1), 1);
  gamesrv::frames::Context ctx;
  ctx.viewer = kOwnSeat;
  m.Start();
  int discards = 0;
  for (int guard = 0; guard < 10000 && m.phase() != gamesrv::TableModel::Phase::kEnded && discards < 20; ++guard) {
    for (const auto& e : m.TakeEvents()) {
      discards += e.kind == gamesrv::Event::kDiscard ? 1 : 0;
      for (const Frame& f : gamesrv::frames::ForEvent(e, ctx)) shots::Deliver(f);
    }
    for (int s = 0; s < 4 && discards < 20; ++s) gamesrv::robot::Act(m, s);
  }
  for (const auto& e : m.TakeEvents())
    for (const Frame& f : gamesrv::frames::ForEvent(e, ctx)) shots::Deliver(f);
  platform::vclock::Advance(3000);
  const auto view = m.View();
  shots::Deliver(gamesrv::frames::ReconnectReply(true));
  shots::Deliver(gamesrv::frames::BankerDice(m.Banker(), m.Dice(), 1, gamesrv::frames::TurnedUpTile(m)));
  for (const Frame& f : gamesrv::frames::SnapshotFrames(view)) shots::Deliver(f);
  platform::vclock::Advance(1000);
}

// 2001 attempts, one every 3 s, against a port nobody listens on; the give-up comes at the next.
void GiveUp() {
  g_lobby_title.clear();  // no lobby window to bring back beside this program
  g_server_host = "127.0.0.1";
  g_server_port = 1;
  InitNetControls();
  LoadReconnectWindow();
  for (int i = 0; i < 2003 && !(frmOtherExitLoaded() && frmOtherExit().form.Visible()); ++i)
    platform::vclock::Advance(3000);
  DestroyNetControls();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: reconnect_shots WIDTH HEIGHT restored|giveup OUT.png\n");
    return 2;
  }
  shots::Program program(argc, argv, "reconnect_shots");
  platform::SetAppPath(program.DataFolder());
  shots::LoadTable(std::atoi(argv[1]), std::atoi(argv[2]), shots::CommandLine(program.DataFolder()));
  auto& w = MainForm();
  w.form.Move(0, 0);
  SeatPlayers(w);
  PlayAndRestore();
  platform::Picture out;
  if (std::string(argv[3]) == "restored") {
    shots::Pump();
    out = w.form.Snapshot();
  } else {
    GiveUp();
    if (!frmOtherExitLoaded() || !frmOtherExit().form.Visible()) {
      std::fprintf(stderr, "reconnect_shots: no notice after the attempts\n");
      return 1;
    }
    shots::Pump();
    auto& n = frmOtherExit();
    // The notice is drawn at the opacity its load gives it.
    out = WindowOver(w.form.Snapshot(), w.form, n.form, platform::Picture(), 200);
  }
  const bool ok = out.SavePng(argv[4]);
  UnloadTableWindows();
  platform::ReleaseSingleInstance();
  return ok ? 0 : 1;
}
