// Not a test: the table window's own frame as a player sees it, saved as PNGs to look at:
//   frame_shots OUTDIR
// table-1280x1024.png (framed, the settings button hovered, the start look), table-ready.png
// (the continue look after ready), table-1366x768.png (framed in width only), table-1024x768.png
// and table-800x600.png (no frame; the quit button hovered), and the quit dialog with each
// warning (quit-plain, quit-in-game, quit-round, quit-starting).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "connection/table_windows.h"
#include "core/globals.h"
#include "frame/button_bar.h"
#include "frame/dialog_windows.h"
#include "frame/frame_hooks.h"
#include "frame/quit_dialog.h"
#include "frame/table_keys.h"
#include "frame/window_frame.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "support/shot_client.h"
#include "table/main_form.h"
#include "table/xiayu_form.h"

namespace {

bool LoadTable(int w, int h, const std::string& folder) {
  shots::LoadTable(w, h, shots::CommandLine(folder, shots::LobbyLine().Port("9")));
  // Nothing here talks to a lobby or a server.
  FrameHooks().findLobbyWindow = [] { return true; };
  FrameHooks().minimizeLobbyWindow = nullptr;
  FrameHooks().restoreLobbyWindow = nullptr;
  shots::ShowPlayers(MainForm());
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
  shots::Program program(argc, argv, "frame_shots", shots::Options().Ended("the program was ended, no picture taken"));
  const std::string out = argv[1];
  const std::string& folder = program.DataFolder();

  bool ok = LoadTable(1280, 1024, folder);
  auto& m = MainForm();
  g_btn_down[2] = kFalse;
  AnNiu_MouseMove(3);
  Imgclose_MouseMove(0);
  ok = shots::SaveForm(m.form, out + "/table-1280x1024.png") && ok;
  TitleButtonsNormal();
  AnNiu_Click(2);
  ok = shots::SaveForm(m.form, out + "/table-ready.png") && ok;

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
    ok = shots::SaveForm(frmExit().form, out + "/" + w.name + ".png") && ok;
  }
  Unload();

  // Framed in width only, then the two screens the table fills without a frame.
  for (auto [sw, sh] : {std::pair{1366, 768}, std::pair{1024, 768}, std::pair{800, 600}}) {
    ok = LoadTable(sw, sh, folder) && ok;
    AnNiu_MouseMove(8);
    ok = shots::SaveForm(MainForm().form, out + "/table-" + std::to_string(sw) + "x" + std::to_string(sh) + ".png") &&
         ok;
    Unload();
  }
  return ok ? 0 : 1;
}
