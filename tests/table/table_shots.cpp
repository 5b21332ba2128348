// Not a test: runs the table window's start-up on a screen of the given size, seats four players
// in the panels and lays a few tiles face up, then saves the window as a PNG to look at.
//   table_shots WIDTH HEIGHT OUT.png
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/globals.h"
#include "media/res_pic.h"
#include "support/shot_client.h"
#include "table/main_form.h"

namespace {

// Names, coins and levels as the profile handler fills them; portraits and a badge.
void SeatPlayers(MainFormWindow& w) {
  const char* coins[4] = {"金币:128500", "金币:36200", "金币:990", "金币:7700"};
  const char* levels[4] = {"雀圣", "新手", "雀士", "雀王"};
  shots::ShowPlayers(w);
  for (int i = 0; i < 4; ++i) {
    w.Cash[i].SetCaption(coins[i]);
    w.Level[i].SetCaption(levels[i]);
  }
  w.img_vip[2].SetVisible(true);
  w.OK[1].SetVisible(true);
  w.OK[3].SetVisible(true);
}

// Own hand in its row (large faces), and a discard in the table centre.
void ShowTiles(MainFormWindow& w) {
  const double X = g_scale_x, Y = g_scale_y;
  // (suit index, rank): 1 bamboo, 2 characters, 3 dots.
  const int hand[13][2] = {{1, 1}, {1, 2}, {1, 3}, {1, 5}, {1, 5}, {2, 7}, {2, 8},
                           {2, 9}, {3, 2}, {3, 3}, {3, 4}, {3, 9}, {3, 9}};
  for (int k = 0; k < 13; ++k) {
    auto& t = w.MJ_Image[k];
    const int suit = hand[k][0], rank = hand[k][1];
    media::LoadResPic(344 + 9 * suit + rank, "GIF", t);
    t.Move(19 * X + k * std::lround(48 * X), 564 * Y, std::lround(48 * X), std::lround(78 * Y));
    t.SetVisible(true);
  }
  auto& d = w.MJ_Image[20];
  media::LoadResPic(201 + 3 * 9 + 6 - 1, "GIF", d);  // six of dots, seen from the own seat
  d.Move(488 * X, 330 * Y, std::lround(34 * X), std::lround(46 * Y));
  d.SetVisible(true);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: table_shots WIDTH HEIGHT OUT.png\n");
    return 2;
  }
  // Nothing after an ended start-up is there to draw: the arrays the layout makes do not exist.
  shots::Program program(argc, argv, "table_shots", shots::Options().RealClock());
  shots::LoadTable(std::atoi(argv[1]), std::atoi(argv[2]), shots::CommandLine(program.DataFolder()));
  auto& w = MainForm();
  SeatPlayers(w);
  ShowTiles(w);
  w.Sysmsg[0].AddItem("欢迎来到成都麻将 初级场");
  shots::Pump();
  const bool ok = w.form.Snapshot().SavePng(argv[3]);
  shots::UnloadTable();
  return ok ? 0 : 1;
}
