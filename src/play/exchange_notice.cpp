#include "play/exchange_notice.h"

#include "core/window_order.h"
#include "platform/resources.h"
#include "platform/window_registry.h"
#include "table/main_form.h"

namespace {

platform::LazyWindow<XuanhuanWindow> notice_window("xuanhuan", kRankXuanhuan);

constexpr double kWidth = 171, kHeight = 64;

platform::Picture NoticePicture() { return platform::ResourcePicture(":/win/xuanhuan.gif"); }

// The first showing: on top of every window, centred over the table window.
void Form_Load(XuanhuanWindow& x) {
  auto& table = MainForm().form;
  x.form.Show(table);
  x.form.SetTopMost(true);
  CentreOverTable(x.form);
  x.Label1.ZOrder(0);
}

}  // namespace

XuanhuanWindow::XuanhuanWindow() {
  form.SetCaption("出牌非法");
  form.SetBorderStyle(0);  // the picture carries the frame and the close mark
  // It comes up by itself and has no use for keys (its close mark takes a click): the keys stay
  // with the table.
  form.SetShowOnly(true);
  form.Move(0, 0, kWidth, kHeight);
  form.SetPicture(NoticePicture());
  Label1.Move(144, 0, 25, 17);
  Label1.SetBackStyle(0);
  Label1.OnClick = [this] { form.Hide(); };
}

XuanhuanWindow& xuanhuan() { return notice_window(); }
bool xuanhuanLoaded() { return notice_window.Loaded(); }
void UnloadXuanhuan() { notice_window.Unload(); }

void ShowExchangeNotice() {
  if (!notice_window.Loaded()) {
    Form_Load(notice_window());
    return;
  }
  xuanhuan().form.Show(MainForm().form);
}

void HideExchangeNotice() {
  if (notice_window.Loaded()) xuanhuan().form.Hide();
}
