// Message boxes, through one handler that tests replace.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/controls_qt.h"
#include "platform/timer.h"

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
  // MJ_MSGBOX_CLOSE_MS=n, for runs that nobody watches (offscreen, the child-process tests): the
  // box says on stderr what it shows and closes itself after n ms as Enter would close it, so
  // that the program goes on to its end instead of waiting for a click that never comes.
  std::unique_ptr<Timer> autoClose;
  if (const char* ms = std::getenv("MJ_MSGBOX_CLOSE_MS"); ms && *ms) {
    std::fprintf(stderr, "mjclient: message box: %s: %s\n", title.c_str(), prompt.c_str());
    autoClose = std::make_unique<Timer>();
    Timer* t = autoClose.get();
    t->OnTimer = [&box, t] {
      t->SetEnabled(false);
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QCoreApplication::sendEvent(&box, &enter);
      if (box.isVisible()) box.done(QMessageBox::Ok);
    };
    t->SetInterval(std::max(1, std::atoi(ms)));
    t->SetEnabled(true);
  }
  switch (box.exec()) {
    case QMessageBox::Cancel: return 2;
    case QMessageBox::Yes: return 6;
    case QMessageBox::No: return 7;
    default: return 1;
  }
}

}  // namespace platform
