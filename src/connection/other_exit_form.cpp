#include "connection/other_exit_form.h"

#include "connection/lobby_link.h"
#include "connection/table_close.h"
#include "core/globals.h"
#include "core/window_order.h"
#include "platform/services.h"
#include "platform/window_registry.h"
#include "table/main_form.h"
#include "table/table_services.h"

namespace {
platform::LazyWindow<OtherExitWindow> other_exit("frmOtherExit", kRankFrmOtherExit);

// Both buttons act only between hands: a click during a hand is passed over.
void imgOK_Click() {
  if (g_in_game_flg) return;
  g_table_cleared = kFalse;
  ResetTable();
  ResetHandData();
  BuildWalls();
  UnloadFrmOtherExit();
  if (FindLobbyWindow()) {
    MainForm().form.SetWindowState(1);
    RestoreLobbyWindow();
  } else {
    platform::EndProgram();
  }
}

void imgCancel_Click() {
  if (g_in_game_flg) return;
  g_table_closed = kTrue;  // the ready button now leads back to the lobby
  MainForm().form.SetWindowState(0);
  UnloadFrmOtherExit();
}
}  // namespace

OtherExitWindow::OtherExitWindow() {
  form.SetCaption("退出");
  form.SetOpacity(200);
  imgOK.SetWidth(70);
  imgOK.SetHeight(30);
  imgCancel.SetWidth(70);
  imgCancel.SetHeight(30);
  imgOK.OnClick = [] { imgOK_Click(); };
  imgCancel.OnClick = [] { imgCancel_Click(); };
}

OtherExitWindow& frmOtherExit() { return other_exit(); }
bool frmOtherExitLoaded() { return other_exit.Loaded(); }
void UnloadFrmOtherExit() { other_exit.Unload(); }
