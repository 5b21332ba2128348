// Not a test: starts the table window on a screen of the given size with our props plug-in in the
// program folder and saves the treasure-box stage as a player sees it: the countdown over the
// own five boxes, and the count-up of the props gold after a box was opened.
//   props_shots WIDTH HEIGHT OUT-PREFIX   (writes OUT-PREFIX_countdown.png, _countup.png)
#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "connection/tick_duties.h"
#include "core/globals.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "rewards/props_bridge.h"
#include "rewards/rewards_services.h"
#include "support/shot_client.h"
#include "table/main_form.h"
#include "wire/frame_writer.h"

namespace {

void Run(int ms) {
  const int64_t until = platform::MonotonicMs() + ms;
  while (platform::MonotonicMs() < until) {
    QApplication::processEvents();
    platform::SleepMs(5);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: props_shots WIDTH HEIGHT OUT-PREFIX\n");
    return 2;
  }
  shots::Program program(argc, argv, "props_shots", shots::Options().RealClock().OwnTmp());
  QTemporaryDir prog;
  std::filesystem::create_directories(prog.path().toStdString() + "/plugin/tools");
  std::filesystem::create_symlink(MJ_OUR_PROPS, prog.path().toStdString() + "/plugin/tools/PropDll.so");
  platform::SetAppPath(prog.path().toStdString());
  shots::LoadTable(std::atoi(argv[1]), std::atoi(argv[2]),
                   shots::CommandLine(program.DataFolder(), shots::LobbyLine().PropParam1(1)));
  MainFormWindow& w = MainForm();
  w.form.Show();
  const std::string out = argv[3];
  bool ok = true;
  auto shot = [&](const char* name) {
    Run(300);
    ok = w.form.Snapshot().SavePng(out + "_" + name + ".png") && ok;
  };

  // Seated at a table of four; the component hears of every player.
  g_seated_flg = kTrue;
  custom[0].seat = 1;
  const char* nicks[] = {"东风", "西门吹雪", "南山", "北斗"};
  for (int p = 0; p < 4; ++p) {
    custom[size_t(p)].name = std::string("p") + char('1' + p);
    custom[size_t(p)].seat = uint8_t(1 << p);
    Detail[size_t(p)].username = nicks[p];
    Detail[size_t(p)].ucoin = 8000;
    w.Nid[p].SetCaption(nicks[p]);
  }
  InitPropDll();
  if (g_prop_state != 2) {
    std::fprintf(stderr, "props_shots: the plug-in did not start (state %d)\n", g_prop_state);
    return 1;
  }
  for (int p = 0; p < 4; ++p)
    PropDll_SetUserinfo(Detail[size_t(p)], custom[size_t(p)].name, uint8_t(1 << ((4 - p) & 3)), int16_t(p));
  // The props results of the hand (seat indexes 0-3), then the hand end.
  FrameWriter score;
  score.u8(3, 46).i32le(16, 1200).i32le(20, 0).i32le(24, 0).i32le(28, 35);
  score.gbk(32 + 56 * 2, "鲜花|鸡蛋", 55);
  Frame f46 = score.frame();
  g_prop_score_ready = kTrue;
  PropDll_Rec_MSG(f46);
  PropDll_InitShowEnd();
  g_prop_settle = kTrue;
  g_prop_settle_since = platform::MonotonicMs();
  PropsDuty();                               // the score is taken and the boxes are laid out
  for (int i = 0; i < 40; ++i) PropsDuty();  // two seconds of master ticks
  shot("countdown");

  ImgProp_Click(2);
  Run(60 * 9);              // most of the count-up
  g_bao_counting = kFalse;  // hold the label where it stands for the picture
  shot("countup");

  UnloadMainForm();
  platform::ReleaseSingleInstance();
  return ok ? 0 : 1;
}
