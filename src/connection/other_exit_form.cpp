#include "connection/other_exit_form.h"

#include "connection/lobby_link.h"
#include "connection/table_close.h"
#include "core/globals.h"
#include "core/window_order.h"
#include "media/res_pic.h"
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

// Laid out as the quit dialog, whose frame it shares: the notice wraps over three lines above the
// two buttons. Without a size of its own the window would show nothing when put up.
OtherExitWindow::OtherExitWindow() {
  form.SetCaption("退出");
  form.SetBorderStyle(0);
  // It comes up by itself and has no use for keys (its buttons take clicks): the keys stay with
  // the table.
  form.SetShowOnly(true);
  form.SetPicture(media::GetWindowPic("frmexit.gif"));
  form.SetWidth(320);
  form.SetHeight(182);
  form.SetOpacity(200);
  Label1.SetBackStyle(0);
  Label1.SetAlignment(2);
  Label1.SetWordWrap(true);
  Label1.Move(20, 44, 280, 72);
  Label1.SetFontSize(12);
  Label1.SetForeColor(platform::RGB(255, 240, 200));
  Label1.SetVisible(true);
  imgOK.Move(65, 128, 70, 30);
  imgCancel.Move(185, 128, 70, 30);
  for (platform::Image* b : {&imgOK, &imgCancel}) {
    b->SetStretch(true);
    b->SetMousePointer(platform::kPointerHand);
    b->SetVisible(true);
  }
  media::LoadResPic(g_dialog_pics[0], "GIF", imgOK);
  media::LoadResPic(g_dialog_pics[2], "GIF", imgCancel);
  imgOK.OnClick = [] { imgOK_Click(); };
  imgCancel.OnClick = [] { imgCancel_Click(); };
  form.OnMouseDown = [this](int button, int, double, double) {
    if (button == 1) form.RunMoveLoop();
  };
}

OtherExitWindow& frmOtherExit() { return other_exit(); }
bool frmOtherExitLoaded() { return other_exit.Loaded(); }
void UnloadFrmOtherExit() { other_exit.Unload(); }

void ShowOtherExit() {
  auto& w = MainForm();
  auto& n = frmOtherExit();
  n.form.SetTopMost(true);
  CentreOverTable(n.form);
  if (w.form.WindowState() == 1) n.form.ShowWithoutOwner();
  else n.form.Show(w.form);
}
