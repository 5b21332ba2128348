// Not a test: runs the table window's start-up as a spectator on a screen of the given size,
// seats a watched table and restores a hand in play from its snapshot, plays a scene of server
// frames through the dispatcher on virtual time, and saves the window as a PNG to look at.
//   watch_shots WIDTH HEIGHT SCENE OUT.png
// Scenes: restored (the hand as the snapshot lays it: melds, backs, the wall with the raised
// tile, discard backs), discard (a discard of the right seat shown enlarged in the middle),
// claim (the left seat's peng in its bubble), melds (two pengs and a concealed kong of the other
// seats, and discards in their rows).
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/seat_bits.h"
#include "platform/clock.h"
#include "support/shot_client.h"
#include "support/wire_frames.h"
#include "table/main_form.h"
#include "wire/commands.h"
#include "wire/frame_writer.h"

namespace {

// The watched player: seat bit 4, id 10003. Left 2, top 1, right 8.
constexpr uint8_t kBit[4] = {4, 2, 1, 8};

using shots::Deliver;
using wiretest::MakeFrame;

Frame Profile(uint8_t seat, const std::string& nick, const std::string& figure, int64_t coins, int64_t id) {
  FrameWriter w;
  w.cmd(CMD_PLAYER_INFO).seat(seat).u8(64, 1).i64le(96, coins);
  w.gbk(16, nick, 32);
  w.gbk(48, figure, 16);
  w.gbk(112, "雀友", 16);
  w.gbk(168, nick, 16);
  w.gbk(184, "川", 24);
  w.gbk(210, "27", 8);
  w.gbk(218, "1", 8);
  w.i64le(226, id).u8(255, 1);
  return w.frame();
}

Frame Snapshot(uint8_t seat, int discards, std::vector<uint8_t> melds, std::vector<uint8_t> concealed) {
  FrameWriter w = FrameWriter();
  w.cmd(CMD_TABLE_SNAPSHOT).seat(seat).turn(uint8_t(discards)).value(1, 89).value(3, 107);
  size_t u = 0;
  for (uint8_t t : melds) w.u8(16 + 2 * u, 0x20).u8(17 + 2 * u, t), ++u;
  for (uint8_t t : concealed) w.u8(16 + 2 * u, 0x10).u8(17 + 2 * u, t), ++u;
  return w.frame();
}

void Restored() {
  const char* names[4] = {"东风不败", "小竹子", "九筒王", "清一色"};
  const char* figures[4] = {"m1", "w3", "m5", "w7"};
  const int64_t coins[4] = {128500, 36200, 990, 7700};
  // The banker opposite, dice 3 and 4; the 5 of dots turned up.
  Deliver(MakeFrame(CMD_BANKER_DICE, kBit[2], {3, 4, 1, 0x85}));
  for (int s = 0; s < 4; ++s) {
    const int r = (2 - s + 4) % 4;  // seat index s has bit 1 << s
    Deliver(Profile(uint8_t(1 << s), names[r], figures[r], coins[r], 10001 + s));
  }
  Deliver(Snapshot(kBit[0], 9, {0x23, 0x23, 0x23}, {0x81, 0x82, 0x83, 0x44, 0x45, 0x46, 0x29, 0x29, 0x47, 0x48}));
  Deliver(Snapshot(kBit[1], 8, {0x82, 0x82, 0x82, 0x47, 0x47, 0x47, 0x47}, {0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27}));
  Deliver(Snapshot(kBit[2], 8, {}, {0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x41, 0x42, 0x43, 0x44}));
  Deliver(Snapshot(kBit[3], 10, {0x89, 0x89, 0x89}, {0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x81}));
}

void Draw(int r) { Deliver(MakeFrame(CMD_DRAW, kBit[r], {0, 0, 0, int16_t(r == 0 ? 0x88 : 0)})); }
void Discard(int r, int16_t tile) { Deliver(MakeFrame(CMD_DISCARD, kBit[r], {0, 0, 0, tile})); }
void Claim(int r, int16_t type, int16_t tile) { Deliver(MakeFrame(CMD_CLAIM, kBit[r], {type, tile, tile, tile})); }

std::string g_out;
std::string g_shoot_at;  // "discard" or "claim": saved during the first pause of that length

void Melds() {
  Restored();
  Draw(3);
  Discard(3, 0x26);
  Claim(1, 8, 0x26);
  Discard(1, 0x49);
  Draw(2);
  Claim(2, 32, 0x42);
  Draw(2);
  Discard(2, 0x88);
  Claim(3, 8, 0x88);
  Discard(3, 0x21);
  Draw(0);
  Discard(0, 0x83);
}

const std::map<std::string, std::function<void()>>& Scenes() {
  static const std::map<std::string, std::function<void()>> scenes = {
      {"restored", [] { Restored(); }},
      {"discard",
       [] {
         Restored();
         Draw(3);
         g_shoot_at = "1000";
         Discard(3, 0x26);
       }},
      {"claim",
       [] {
         Restored();
         Draw(3);
         Discard(3, 0x26);
         g_shoot_at = "2000";
         Claim(1, 8, 0x26);
       }},
      {"melds", [] { Melds(); }},
  };
  return scenes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 || !Scenes().count(argv[3])) {
    std::fprintf(stderr, "usage: watch_shots WIDTH HEIGHT SCENE OUT.png  (scenes:");
    for (auto& s : Scenes()) std::fprintf(stderr, " %s", s.first.c_str());
    std::fprintf(stderr, ")\n");
    return 2;
  }
  shots::Program program(argc, argv, "watch_shots", shots::Options().Ended("the program ended, no picture taken"));
  g_out = argv[4];
  bool saved = false;
  // A pause of the watched table's discard or claim: the picture is taken while it shows.
  platform::vclock::SetSleepObserver([&saved](int64_t ms) {
    if (!saved && !g_shoot_at.empty() && std::to_string(ms) == g_shoot_at)
      saved = MainForm().form.Snapshot().SavePng(g_out);
  });

  // A spectator's lobby line: it ends in the watched id.
  shots::LoadTable(std::atoi(argv[1]), std::atoi(argv[2]),
                   shots::CommandLine(program.DataFolder(), shots::LobbyLine().Account("guest").Watching("10003")));
  g_sound_flg = kFalse;
  Scenes().at(argv[3])();
  platform::vclock::RunUntilQuiet();
  if (!saved) saved = MainForm().form.Snapshot().SavePng(g_out);
  platform::vclock::SetSleepObserver(nullptr);
  shots::UnloadTable();
  return saved ? 0 : 1;
}
