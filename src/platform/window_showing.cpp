// Which windows the window system maps and which may take the keys: a window not meant to be
// seen is not mapped, and a window that only shows never takes the keyboard focus.
#include <QWidget>

#include "platform/controls_qt.h"

namespace platform {

void Control::Impl::ApplyWindowShown() {
  if (!w || kind != Kind::Form) return;
  // Without a compositor a window's opacity is ignored: a window at 0 would show whole, and a
  // window manager would place it, pull it onto the screen or give it the focus.
  w->setVisible(visible && alpha > 0);
}

void Form::SetShowOnly(bool on) {
  impl_->showOnly = on;
  QWidget* w = impl_->w;
  const bool shown = w->isVisible();
  // The window system hears of both as the window maps: a user time of 0 (no window manager
  // activates it) and an input hint that refuses the focus (none gives it to it later, when
  // another window closes or the player cycles through windows).
  w->setAttribute(Qt::WA_ShowWithoutActivating, on);
  w->setWindowFlag(Qt::WindowDoesNotAcceptFocus, on);
  if (shown) w->show();
}

}  // namespace platform
