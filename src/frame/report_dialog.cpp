/*
 * Shows the cheating report confirmation and sends the report. The window is built lazily; each
 * click on the report button rebuilds the message from g_can_report and g_report_fee, centres it
 * above the buttons and toggles the window. Confirm sends command 66 only when the player can pay;
 * both buttons unload the window, so the next opening builds it again.
 */
#include "frame/report_dialog.h"

#include "core/globals.h"
#include "core/window_order.h"
#include "frame/dialog_art.h"
#include "frame/player_card.h"
#include "media/res_pic.h"
#include "platform/window_registry.h"
#include "table/main_form.h"
#include "wire/send_queue.h"

namespace {
platform::LazyWindow<ImpeachWindow> impeach_window("Frmimpeach", kRankFrmimpeach);
constexpr uint16_t kCmdReportCheat = 66;
constexpr const char* kCrLf = "\r\n";
}  // namespace

std::string ReportText(bool canPay, double fee) {
  // Example: a fee of 1000 reads "1000", not a float with trailing zeros.
  const std::string f = ShortestDecimal(fee);
  if (canPay)
    return "举报作弊提交核查需扣除" + f + kCrLf + "金币," + "查实后Korvani游戏中心将给予" + kCrLf +
           "您一定的金币奖励，您是否确定" + kCrLf + "举报?";
  return std::string("您的金币不够提交核查的") + kCrLf + "费用（" + f + "）";
}

// The load: a translucent window (alpha 200 of 255) with its two buttons under the message.
ImpeachWindow::ImpeachWindow() {
  form.SetBorderStyle(0);  // the picture carries the frame
  form.Move(0, 0, 295, 164);
  form.SetPicture(DialogPicture("impeach_dlg.gif"));
  form.SetOpacity(200);
  Lbl_imp.SetBackStyle(0);
  Lbl_imp.SetAutoSize(true);
  Lbl_imp.SetAlignment(2);
  Lbl_imp.SetForeColor(platform::RGB(255, 240, 200));
  pbCloseMe.SetStretch(true);
  pbCloseMe.Move(58, 118, 65, 30);
  media::LoadResPic(g_dialog_pics[0], "GIF", pbCloseMe);
  pbCancel.SetStretch(true);
  pbCancel.Move(172, 118, 65, 30);
  media::LoadResPic(g_dialog_pics[2], "GIF", pbCancel);
  for (auto* b : {&pbCloseMe, &pbCancel}) b->SetMousePointer(platform::kPointerHand);
  pbCloseMe.OnClick = Frmimpeach_pbCloseMe_Click;
  pbCancel.OnClick = Frmimpeach_pbCancel_Click;
}

ImpeachWindow& Frmimpeach() { return impeach_window(); }
bool FrmimpeachLoaded() { return impeach_window.Loaded(); }
void UnloadFrmimpeach() { impeach_window.Unload(); }

void cmdImpeach_Click() {
  auto& d = Frmimpeach();
  auto& l = d.Lbl_imp;
  l.SetCaption(ReportText(g_can_report != 0, g_report_fee));
  l.SetFontSize(14);
  // The caption and font are set before measuring. Example: form 295 wide, label 200 wide gives
  // left 47; with confirm at top 118 and a label 60 high, top is 29.
  l.Move((d.form.Width() - l.Width()) / 2, (d.pbCloseMe.Top() - l.Height()) / 2);
  l.SetVisible(true);
  l.ZOrder(0);
  // A second click hides it, though its text was already rebuilt.
  if (d.form.Visible()) {
    d.form.Hide();
    return;
  }
  d.form.SetTopMost(true);
  CentreOverTable(d.form);
  d.form.Show(MainForm().form);
}

void Frmimpeach_pbCloseMe_Click() {
  if (g_can_report) {
    MsgInfo info{};
    info.cmd = kCmdReportCheat;
    // The report carries the seat recorded in custom[0].
    info.seat = custom[0].seat;
    SendCommand(info);
  }
  UnloadFrmimpeach();
}

void Frmimpeach_pbCancel_Click() { UnloadFrmimpeach(); }

void HideReportDialog() {
  if (FrmimpeachLoaded()) Frmimpeach().form.Hide();
}
