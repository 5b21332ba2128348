// Not a test: four emoticon players over the table felt, as a seat or a picker shows them, saved
// twice 200 ms apart as PNGs to look at: one fitted into 65 x 65, one mirrored, one stretched
// wide, one upside down.
//   gif_player_shots OUTDIR
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "media/controls/gif_player.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/resources.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gif_player_shots OUTDIR\n");
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  platform::vclock::Enable();
  const std::string out = argv[1];

  std::vector<uint8_t> felt;
  platform::ReadResource(":/win/pic1.jpg", felt);
  platform::Form table;
  table.SetCaption("gif shots");
  table.Move(0, 0, 420, 110);
  table.SetPicture(platform::Picture::FromBytes(felt));
  table.Show();

  struct Setup {
    int id, left, width, stretch, mirror;
  } setups[] = {{668, 10, 65, 1, 0}, {671, 90, 65, 1, 1}, {677, 170, 130, 2, 0}, {685, 315, 65, 1, 2}};
  std::vector<std::unique_ptr<ucAniGIF>> players;
  for (const Setup& s : setups) {
    std::vector<uint8_t> bytes;
    if (!platform::ReadResource(":/gif/" + std::to_string(s.id), bytes)) return 1;
    auto p = std::make_unique<ucAniGIF>(&table);
    p->Move(s.left, 20, s.width, 65);
    p->Stretch(s.stretch);
    p->Mirrored(s.mirror);
    if (!p->LoadAnimatedGIF_Array(bytes)) return 1;
    players.push_back(std::move(p));
  }
  platform::vclock::Advance(300);
  table.Snapshot().SavePng(out + "/gif-players-1.png");
  platform::vclock::Advance(200);
  table.Snapshot().SavePng(out + "/gif-players-2.png");
  return 0;
}
