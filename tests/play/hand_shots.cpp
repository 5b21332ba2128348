// Not a test: runs the table window's start-up on a screen of the given size, seats four players,
// plays a scene of server frames through the dispatcher on virtual time, and saves the window as
// a PNG to look at.
//   hand_shots WIDTH HEIGHT SCENE OUT.png
// Scenes: walls (the walls standing after a hand start), midhand (after the deal and eleven
// rounds of discards: hands, thinned walls, the discard rows of all four seats), claims (two
// pengs, a kong and a hu, the hand going on), open (the same hand at its end, laid open), prompt
// (a claim prompt with peng, kong and hu lit), picked (three tiles raised for the exchange),
// received (the exchange's received tiles highlighted).
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include "core/globals.h"
#include "core/seat_bits.h"
#include "platform/clock.h"
#include "play/claim_display.h"
#include "play/exchange_pick.h"
#include "play/own_discard.h"
#include "support/shot_client.h"
#include "support/wire_frames.h"
#include "table/main_form.h"
#include "table/table_services.h"
#include "table/xiayu_form.h"
#include "wire/commands.h"
#include "wire/frame_writer.h"

namespace {

using shots::Deliver;
using wiretest::MakeFrame;

// The local player at seat bit 4; the banker on the left.
void SeatPlayers(MainFormWindow& w) {
  const char* coins[4] = {"金币:128500", "金币:36200", "金币:990", "金币:7700"};
  for (int r = 0; r < 4; ++r) {
    custom[size_t(r)].seat = IndexToBit(uint8_t((2 - r + 4) % 4));
    w.Cash[r].SetCaption(coins[r]);
  }
  shots::ShowPlayers(w);
  g_seated_flg = kTrue;
  g_btn_down[2] = kTrue;
}

void HandStart() {
  ClearTable();
  BuildWalls();
  ResetRoundData();
  g_table_cleared = kTrue;
  Deliver(MakeFrame(CMD_HAND_START, custom[1].seat, {3, 5, 0, 0}));
}

Frame Deal(const std::array<int, 12>& own) {
  FrameWriter w;
  w.cmd(CMD_DEAL).value(1, 12);
  for (size_t i = 0; i < 12; ++i) w.u8(16 + 2 * i, uint8_t(own[i] & 15)).u8(17 + 2 * i, uint8_t(own[i] >> 4));
  return w.frame();
}

// The deal with the banker on the left: its five draws, the left seat first and last.
void Dealt() {
  HandStart();
  Deliver(Deal({0x81, 0x83, 0x85, 0x45, 0x46, 0x47, 0x21, 0x22, 0x29, 0x29, 0x88, 0x42}));
  const int order[5] = {1, 0, 3, 2, 1};
  for (int r : order) Deliver(MakeFrame(CMD_DRAW, custom[size_t(r)].seat, {0, 0, 0, int16_t(r == 0 ? 0x24 : 0)}));
}

// Rounds of discards from the banker on: each seat discards, the next one draws. The own seat
// discards the tile it drew.
void Rounds(int n) {
  const int codes[12] = {0x21, 0x49, 0x87, 0x25, 0x43, 0x89, 0x26, 0x41, 0x82, 0x28, 0x44, 0x86};
  int own = 0x24, k = 0;
  for (int round = 0; round < n; ++round) {
    for (int r : {1, 0, 3, 2}) {
      const int code = r == 0 ? own : codes[k++ % 12];
      Deliver(MakeFrame(CMD_DISCARD, custom[size_t(r)].seat, {0, 0, 0, int16_t(code)}));
      const int next = r == 1 ? 0 : r == 0 ? 3 : r == 3 ? 2 : 1;
      if (next == 0) own = codes[(k + 5) % 12];
      Deliver(MakeFrame(CMD_DRAW, custom[size_t(next)].seat, {0, 0, 0, int16_t(next == 0 ? own : 0)}));
    }
  }
  platform::vclock::Advance(2000);  // the last discard done blinking
}

void Claim(int r, int op, int tile) {
  FrameWriter w;
  w.cmd(CMD_CLAIM).seat(custom[size_t(r)].seat).value(0, int16_t(op));
  const bool one = op == 64 || op == 128;
  w.value(1, int16_t(one ? 0 : tile)).value(2, int16_t(one ? 0 : tile)).value(3, int16_t(tile));
  if (op == 128) w.u8(16, uint8_t(tile)).u8(17, custom[size_t(r)].seat);
  Deliver(w.frame());
}
void Discard(int r, int code) { Deliver(MakeFrame(CMD_DISCARD, custom[size_t(r)].seat, {0, 0, 0, int16_t(code)})); }
void Draw(int r, int code = 0) { Deliver(MakeFrame(CMD_DRAW, custom[size_t(r)].seat, {0, 0, 0, int16_t(code)})); }

// After the deal: a peng of the own seat and one of the opposite seat, an exposed kong of the
// right-hand seat, the own seat winning on a discard, and the hand going on for a few rounds.
void Claims() {
  Dealt();
  Discard(1, 0x29);
  Claim(0, 8, 0x29);
  Discard(0, 0x88);
  Draw(3);
  Discard(3, 0x45);
  Claim(2, 8, 0x45);
  Discard(2, 0x21);
  Draw(1);
  Discard(1, 0x47);
  Claim(3, 16, 0x47);
  Draw(3);
  Discard(3, 0x83);
  Draw(2);
  Discard(2, 0x85);
  Claim(0, 128, 0x85);
  const int tiles[6] = {0x26, 0x43, 0x87, 0x22, 0x49, 0x86};
  for (int i = 0; i < 6; ++i) {
    const int r = i % 4 == 0 ? 1 : i % 4 == 1 ? 0 : i % 4 == 2 ? 3 : 2;
    Draw(r, r == 0 ? tiles[i] : 0);
    Discard(r, tiles[i]);
  }
  platform::vclock::Advance(2000);
}

// The others' concealed tiles laid open, four codes a frame, as many as each still holds.
void Open() {
  Claims();
  for (int i = 0; i < 40; ++i) {  // the last claim word goes, as the master tick takes it away
    ++g_bubble_ticks;
    BubbleStep();
  }
  const int codes[3][14] = {{0x21, 0x21, 0x22, 0x23, 0x24, 0x41, 0x41, 0x42, 0x43, 0x44, 0x81, 0x82, 0x83, 0x84},
                            {0x25, 0x26, 0x27, 0x28, 0x28, 0x47, 0x48, 0x49, 0x49, 0x85, 0x86, 0x87, 0x88, 0x89},
                            {0x42, 0x42, 0x43, 0x44, 0x45, 0x46, 0x46, 0x24, 0x25, 0x26, 0x81, 0x81, 0x89, 0x89}};
  for (int r = 1; r <= 3; ++r) {
    int left = custom[size_t(r)].concealedCount, i = 0;
    while (left > 0) {
      std::array<int16_t, 4> v{};
      for (int k = 0; k < 4 && left > 0; ++k, --left) v[size_t(3 - k)] = int16_t(codes[r - 1][i++]);
      Deliver(MakeFrame(CMD_SHOW_HAND, custom[size_t(r)].seat, v));
    }
  }
}

// The left seat discards a tile the own seat holds two of; the prompt offers peng, kong and hu.
void Prompt() {
  Dealt();
  Discard(1, 0x29);
  FrameWriter w;
  w.cmd(CMD_ACTION_PROMPT).seat(custom[0].seat).value(0, 1 | 8 | 16 | 128).u8(7, 5).u8(100, 8);
  Deliver(w.frame());
}

// The exchange opens after the deal; the player raises three bamboo tiles.
void Picked() {
  Dealt();
  Deliver(MakeFrame(CMD_EXCHANGE_THREE, 0, {0, 0, 0, 3}));
  const auto& c = custom[0];
  for (int code : {0x21, 0x22, 0x24})
    for (int k = c.firstConcealed; k < c.firstConcealed + c.concealedCount; ++k)
      if (c.tiles[size_t(k)].code == code) {
        MJ_Image_MouseDown(c.tiles[size_t(k)].image);
        break;
      }
}

// The pick confirmed; the right-hand seat passes three characters in return.
void Received() {
  Picked();
  Img_huan_MouseUp(1);
  FrameWriter w;
  w.cmd(CMD_EXCHANGE_THREE).value(1, 1).value(3, custom[3].seat);
  const uint8_t codes[6] = {0x41, 0x43, 0x49, 0x21, 0x22, 0x24};
  for (size_t i = 0; i < 6; ++i) w.u8(16 + i, codes[i]);
  Deliver(w.frame());
}

const std::map<std::string, std::function<void()>>& Scenes() {
  static const std::map<std::string, std::function<void()>> scenes = {
      {"walls", [] { HandStart(); }},
      {"claims", [] { Claims(); }},
      {"open", [] { Open(); }},
      {"prompt", [] { Prompt(); }},
      {"picked", [] { Picked(); }},
      {"received", [] { Received(); }},
      {"midhand",
       [] {
         Dealt();
         Rounds(11);
       }},
  };
  return scenes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 || !Scenes().count(argv[3])) {
    std::fprintf(stderr, "usage: hand_shots WIDTH HEIGHT SCENE OUT.png  (scenes:");
    for (auto& s : Scenes()) std::fprintf(stderr, " %s", s.first.c_str());
    std::fprintf(stderr, ")\n");
    return 2;
  }
  shots::Program program(argc, argv, "hand_shots");
  shots::LoadTable(std::atoi(argv[1]), std::atoi(argv[2]), shots::CommandLine(program.DataFolder()));
  g_sound_flg = kFalse;
  auto& w = MainForm();
  SeatPlayers(w);
  Scenes().at(argv[3])();
  platform::vclock::RunUntilQuiet();
  const bool ok = w.form.Snapshot().SavePng(argv[4]);
  shots::UnloadTable();
  return ok ? 0 : 1;
}
