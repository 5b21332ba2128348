// Message boxes, through one handler that tests replace.
#include <QMessageBox>

#include "platform/controls_qt.h"

namespace platform {

static MsgBoxHandler& Handler() {
  static MsgBoxHandler h;
  return h;
}

void SetMsgBoxHandler(MsgBoxHandler h) { Handler() = std::move(h); }

int MsgBox(const std::string& prompt, int buttons, const std::string& title) {
  if (Handler()) return Handler()(prompt, buttons, title);
  QMessageBox box;
  box.setText(QString::fromStdString(prompt));
  box.setWindowTitle(QString::fromStdString(title));
  int icon = buttons & 0x70;
  box.setIcon(icon == 16   ? QMessageBox::Critical
              : icon == 32 ? QMessageBox::Question
              : icon == 48 ? QMessageBox::Warning
              : icon == 64 ? QMessageBox::Information
                           : QMessageBox::NoIcon);
  switch (buttons & 7) {
    case 1: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case 4: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case 3: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
    default: box.setStandardButtons(QMessageBox::Ok); break;
  }
  switch (box.exec()) {
    case QMessageBox::Cancel: return 2;
    case QMessageBox::Yes: return 6;
    case QMessageBox::No: return 7;
    default: return 1;
  }
}

}  // namespace platform
