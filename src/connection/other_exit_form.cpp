#include "connection/other_exit_form.h"

#include <memory>

namespace {
std::unique_ptr<OtherExitWindow> g_other_exit;
}

OtherExitWindow::OtherExitWindow() {
  form.SetCaption("退出");
  form.SetOpacity(200);
  imgOK.SetWidth(70);
  imgOK.SetHeight(30);
  imgCancel.SetWidth(70);
  imgCancel.SetHeight(30);
}

OtherExitWindow& frmOtherExit() {
  if (!g_other_exit) g_other_exit = std::make_unique<OtherExitWindow>();
  return *g_other_exit;
}
bool frmOtherExitLoaded() { return g_other_exit != nullptr; }
void UnloadFrmOtherExit() { g_other_exit.reset(); }
