#include "connection/other_exit_form.h"

#include "core/window_order.h"
#include "platform/window_registry.h"

namespace {
platform::LazyWindow<OtherExitWindow> other_exit("frmOtherExit", kRankFrmOtherExit);
}

OtherExitWindow::OtherExitWindow() {
  form.SetCaption("退出");
  form.SetOpacity(200);
  imgOK.SetWidth(70);
  imgOK.SetHeight(30);
  imgCancel.SetWidth(70);
  imgCancel.SetHeight(30);
}

OtherExitWindow& frmOtherExit() { return other_exit(); }
bool frmOtherExitLoaded() { return other_exit.Loaded(); }
void UnloadFrmOtherExit() { other_exit.Unload(); }
