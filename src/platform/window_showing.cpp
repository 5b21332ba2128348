// Which windows the window system maps and which hold the keys: a window not meant to be seen is
// not mapped, a window that only shows never takes the keyboard focus, and the keys of a window
// that goes away go back to the window of ours that had them before it.
#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "platform/controls_qt.h"

namespace platform {

namespace {

// The windows of ours that have had the keys, the latest last; each once.
std::vector<QPointer<QWidget>>& Keyed() {
  static std::vector<QPointer<QWidget>> keyed;
  return keyed;
}

bool TakesKeys(const QWidget* w) {
  return w && w->isVisible() && !w->isMinimized() && !(w->windowFlags() & Qt::WindowDoesNotAcceptFocus);
}

// A window of ours that had the keys went away, and they have not come home yet.
bool keys_away = false;

void KeysHome() {
  if (!keys_away) return;
  if (TakesKeys(QApplication::activeWindow())) {  // another window of ours has them now
    keys_away = false;
    return;
  }
  // Until the window system has told Qt that the hidden window lost the focus, Qt takes an
  // activation of its owner for a move inside one window and sets the focus itself, with a time
  // the X server refuses once the window manager has moved the focus; the focus change brings
  // this back (see WatchFocus).
  if (QWindow* f = QGuiApplication::focusWindow(); f && !f->isVisible()) return;
  keys_away = false;
  auto& keyed = Keyed();
  for (auto it = keyed.rbegin(); it != keyed.rend(); ++it)
    if (TakesKeys(*it)) {
      (*it)->activateWindow();
      return;
    }
}

// The first focus change after a window with the keys went away completes their way home.
void WatchFocus() {
  static bool watching = false;
  if (watching) return;
  watching = true;
  QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [](QWindow*) { KeysHome(); });
}

}  // namespace

void KeysCameTo(QWidget* window) {
  // A window that only shows has no use for the keys (the offscreen platform activates every
  // window it shows).
  if (window->windowFlags() & Qt::WindowDoesNotAcceptFocus) return;
  auto& keyed = Keyed();
  keyed.erase(
      std::remove_if(keyed.begin(), keyed.end(), [window](const QPointer<QWidget>& w) { return !w || w == window; }),
      keyed.end());
  keyed.emplace_back(window);
}

void KeysLeaving(QWidget* window) {
  if (!window || QApplication::activeWindow() != window) return;
  WatchFocus();
  keys_away = true;
  // From the event loop, once the window is gone: the request reaches the window manager after
  // the window's unmapping, so it overrides a choice the window manager made on its own (which
  // may be a window of ours that has no use for the keys, or none at all).
  QMetaObject::invokeMethod(QCoreApplication::instance(), KeysHome, Qt::QueuedConnection);
}

void Control::Impl::ApplyWindowShown() {
  if (!w || kind != Kind::Form) return;
  // Without a compositor a window's opacity is ignored: a window at 0 would show whole, and a
  // window manager would place it, pull it onto the screen or give it the focus.
  const bool shown = visible && alpha > 0;
  if (!shown) KeysLeaving(w);
  if (shown && !w->isVisible()) placeAskedAgain = false;  // a new mapping
  w->setVisible(shown);
}

void Form::SetShowOnly(bool on) {
  QWidget* w = impl_->w;
  const bool shown = w->isVisible();
  // The window system hears of both as the window maps: a user time of 0 (no window manager
  // activates it) and an input hint that refuses the focus.
  w->setAttribute(Qt::WA_ShowWithoutActivating, on);
  w->setWindowFlag(Qt::WindowDoesNotAcceptFocus, on);
  if (shown) w->show();
}

}  // namespace platform
