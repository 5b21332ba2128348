// Not a test: runs the table window's start-up on a screen of the given size, plays the results
// of a hand through the dispatcher (two wins, the seat results and the hand end) and saves what
// a player sees as a PNG: the table with the score bubbles of the second win over it ("bubble"),
// or the table with the settlement board over it ("board").
//   result_shots WIDTH HEIGHT bubble|board OUT.png
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/window_overlay.h"
#include "connection/dispatcher.h"
#include "connection/frame_intake.h"
#include "connection/table_windows.h"
#include "core/globals.h"
#include "frame/speak_boxes.h"
#include "media/res_pic.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "results/result_windows.h"
#include "rewards/rewards_services.h"
#include "support/shot_client.h"
#include "support/wire_frames.h"
#include "table/main_form.h"
#include "table/xiayu_form.h"

namespace {

void Deliver(const Frame& f) {
  wiretest::Arrive(f);
  if (ReadServerMsg()) MsgDecode(Rinfo);
}

// Relative seat r seen from the own seat bit 1.
uint8_t Bit(int r) { return uint8_t(1 << ((4 - r) & 3)); }

void SeatPlayers(MainFormWindow& w) {
  const char* names[4] = {"东风不败", "小竹子", "九筒王", "清一色"};
  const double coins[4] = {128500, 36200, 990, 7700};
  const char* portraits[4] = {"0", "11", "4", "13"};
  for (int i = 0; i < 4; ++i) {
    custom[size_t(i)].seat = Bit(i);
    Detail[size_t(i)].username = names[i];
    Detail[size_t(i)].ucoin = coins[i];
    g_board_seat[size_t(i)] = {names[i], portraits[i]};
    w.Nid[i].SetCaption(names[i]);
    w.Cash[i].SetCaption(std::to_string(int(coins[i])) + "金币");
    media::LoadResPic(g_avatar_pics[size_t(std::stoi(portraits[i]))], "GIF", w.Tou[i]);
  }
  custom[2].banker = kTrue;
  g_room_base = 100;
}

// One seat's line of a win.
Frame Hu(int r, int units, int64_t total, uint32_t pattern, bool dealtIn, bool selfDraw, int roots, bool ready) {
  FrameWriter w;
  w.cmd(17).seat(Bit(r)).value(2, int16_t(total < 0 ? 0 : 1)).i64le(16, total < 0 ? -total : total);
  w.u16be(86, uint16_t(units < 0 ? -units : units));
  for (size_t i = 0; i < 4; ++i) w.u8(94 + i, uint8_t(pattern >> (24 - 8 * i)));
  w.u8(99, ready ? 0 : 1).u8(103, 1);
  w.u8(109, 100);  // base 100
  w.u8(111, ready ? 1 : 0).u16le(112, ready ? 0 : 4);
  const uint8_t items[5][2] = {
      {2, uint8_t(units < 0 ? 0 : 1)}, {7, uint8_t(dealtIn)}, {8, uint8_t(roots)}, {11, uint8_t(selfDraw)}, {14, 1}};
  for (size_t k = 0; k < 5; ++k) w.u8(116 + 2 * k, items[k][0]).u8(117 + 2 * k, items[k][1]);
  return w.frame();
}

void PlayWins() {
  g_hu_winners = {Bit(3), 0, 0};
  Deliver(Hu(0, 0, 0, 0, false, false, 0, true));
  Deliver(Hu(1, -16, -16, 0, true, false, 0, false));
  Deliver(Hu(2, 0, 0, 0, false, false, 0, true));
  Deliver(Hu(3, 16, 16, 0x00000101, false, false, 1, true));
  platform::vclock::Advance(6000);  // the first win's bubbles have faded
  Deliver(Hu(0, 6, 6, 0x00000011, false, true, 0, true));
  Deliver(Hu(1, -2, -18, 0, false, false, 0, false));
  Deliver(Hu(2, -2, -2, 0, false, false, 0, true));
  Deliver(Hu(3, -2, 14, 0x00000101, false, false, 1, true));
}

void SettleHand() {
  const int64_t coins[4] = {600, -2200, -200, 1400};
  for (int r = 0; r < 4; ++r) {
    FrameWriter w;
    w.cmd(9).seat(Bit(r)).value(1, 1).i64le(16, coins[r]).u8(25, 1).i64le(26, coins[r]);
    if (r == 3) w.gbk(216, "恭喜发财，大吉大利", 20);
    Deliver(w.frame());
  }
  FrameWriter end;
  end.cmd(16).value(1, 1);
  Deliver(end.frame());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: result_shots WIDTH HEIGHT bubble|board OUT.png\n");
    return 2;
  }
  shots::Program program(argc, argv, "result_shots");
  platform::SetAppPath(program.DataFolder());
  shots::LoadTable(std::atoi(argv[1]), std::atoi(argv[2]), shots::CommandLine(program.DataFolder()));
  auto& w = MainForm();
  w.form.Move(0, 0);
  SeatPlayers(w);
  g_hand_no = 1;
  PlayWins();
  platform::Picture out;
  if (std::string(argv[3]) == "bubble") {
    platform::vclock::Advance(700);  // faded in and slid to its line
    out = w.form.Snapshot();
    for (int slot = 4; slot < 8; ++slot)
      if (SpeakBoxWindow* b = FindSpeakBox(slot); b && b->form.Visible())
        out = WindowOver(out, w.form, b->form, OutlineOf(b->form.GetPicture()), b->opacity);
  } else {
    SettleHand();
    platform::vclock::Advance(2100);
    ScoreFormWaitStep();  // the reward display's step shows the board two seconds later
    out = WindowOver(w.form.Snapshot(), w.form, score().form, platform::Picture(), 240);
  }
  const bool ok = out.SavePng(argv[4]);
  UnloadTableWindows();
  UnloadXiaYu();
  platform::ReleaseSingleInstance();
  return ok ? 0 : 1;
}
