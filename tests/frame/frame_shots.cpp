// Not a test: the table window's own frame as a player sees it, saved as PNGs to look at:
//   frame_shots OUTDIR
// table-1280x1024.png (framed, the settings button hovered, the start look), table-ready.png
// (the continue look after ready), table-1366x768.png (framed in width only), table-1024x768.png
// and table-800x600.png (no frame; the quit button hovered), and the quit dialog with each
// warning (quit-plain, quit-in-game, quit-round, quit-starting).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "connection/startup.h"
#include "connection/table_windows.h"
#include "core/globals.h"
#include "frame/button_bar.h"
#include "frame/dialog_windows.h"
#include "frame/frame_hooks.h"
#include "frame/quit_dialog.h"
#include "frame/table_keys.h"
#include "frame/window_frame.h"
#include "media/res_pic.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "table/main_form.h"
#include "table/xiayu_form.h"

namespace {

void Pump() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

bool Save(const platform::Form& f, const std::string& path) {
  Pump();
  const bool ok = f.Snapshot().SavePng(path);
  if (!ok) std::fprintf(stderr, "frame_shots: %s not written\n", path.c_str());
  return ok;
}

bool LoadTable(int w, int h, const std::string& folder) {
  ResetGlobals();
  platform::SetScreenSize(w, h);
  platform::SetCommandLine("dongfeng$pw$127.0.0.1$9$成都麻将 初级场$9$$0$$$0$$$0$0$1$" + folder + "$");
  Form_Load();
  // Nothing here talks to a lobby or a server.
  FrameHooks().findLobbyWindow = [] { return true; };
  FrameHooks().minimizeLobbyWindow = nullptr;
  FrameHooks().restoreLobbyWindow = nullptr;
  auto& m = MainForm();
  const char* names[4] = {"东风不败", "小竹子", "九筒王", "清一色"};
  const int portraits[4] = {191, 401, 195, 404};
  for (int i = 0; i < 4; ++i) {
    m.Nid[i].SetCaption(names[i]);
    media::LoadResPic(portraits[i], "GIF", m.Tou[i]);
  }
  return true;
}

void Unload() {
  UnloadTableWindows();
  UnloadXiaYu();
  platform::ReleaseSingleInstance();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: frame_shots OUTDIR\n");
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  platform::vclock::Enable();
  platform::SetEndProgramHandler([] {
    std::fprintf(stderr, "frame_shots: the program was ended, no picture taken\n");
    std::exit(1);
  });
  platform::SetMsgBoxHandler([](const std::string& prompt, int, const std::string&) {
    std::fprintf(stderr, "message box: %s\n", prompt.c_str());
    return 1;
  });
  const std::string out = argv[1];
  QTemporaryDir data;
  QDir(data.path()).mkpath("site1");
  QFile goods(data.path() + "/site1/iteminfo.xml");
  goods.open(QIODevice::WriteOnly);
  goods.write("<goods><download res=\"http://127.0.0.1:9/goods/\"/></goods>");
  goods.close();
  const std::string folder = data.path().toStdString();

  bool ok = LoadTable(1280, 1024, folder);
  auto& m = MainForm();
  g_btn_down[2] = kFalse;
  AnNiu_MouseMove(3);
  Imgclose_MouseMove(0);
  ok = Save(m.form, out + "/table-1280x1024.png") && ok;
  TitleButtonsNormal();
  AnNiu_Click(2);
  ok = Save(m.form, out + "/table-ready.png") && ok;

  struct Warning {
    const char* name;
    int16_t inGame, startAnim, handNo;
  } warnings[] = {{"quit-plain", kFalse, kFalse, 0},
                  {"quit-in-game", kTrue, kFalse, 2},
                  {"quit-round", kFalse, kFalse, 2},
                  {"quit-starting", kFalse, kTrue, 2}};
  for (const auto& w : warnings) {
    UnloadFrmExit();
    g_in_game_flg = w.inGame;
    g_start_anim = w.startAnim;
    g_hand_no = w.handNo;
    int esc = 27;
    Pic1_KeyDown(esc, 0);
    ok = Save(frmExit().form, out + "/" + w.name + ".png") && ok;
  }
  Unload();

  // Framed in width only, then the two screens the table fills without a frame.
  for (auto [sw, sh] : {std::pair{1366, 768}, std::pair{1024, 768}, std::pair{800, 600}}) {
    ok = LoadTable(sw, sh, folder) && ok;
    AnNiu_MouseMove(8);
    ok = Save(MainForm().form, out + "/table-" + std::to_string(sw) + "x" + std::to_string(sh) + ".png") && ok;
    Unload();
  }
  return ok ? 0 : 1;
}
