// Input of every control: the platform's numbers for buttons and keys, the widget behind the
// painted kinds, the forwarder of the native kinds, and the count of events per window that lets a
// window be unloaded from inside one of its own events.
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMouseEvent>

#include "platform/controls_qt.h"

namespace platform {

QPoint& LastPressGlobal() {
  static QPoint at;
  return at;
}

int VbButton(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
  }
}

int VbButtons(Qt::MouseButtons b) {
  return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

int VbShift(Qt::KeyboardModifiers m) {
  return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

// Virtual key codes of the platform for the keys the table uses.
int VbKey(int qtKey) {
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 112 + (qtKey - Qt::Key_F1);
  switch (qtKey) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return qtKey & 0xFFFF;
  }
}

// ---- events per window ---------------------------------------------------------------------

EventScope::EventScope(Control* c) {
  window_ = c->impl()->Window();
  if (!window_) return;
  if (window_->unloading) {
    run_ = false;
    window_ = nullptr;
    return;
  }
  alive_ = window_->alive;
  ++window_->eventDepth;
}

EventScope::~EventScope() {
  if (!window_ || alive_.expired()) return;
  if (--window_->eventDepth > 0 || window_->afterEvents.empty()) return;
  // The widget whose event this was is still on the stack: the unload runs from the event loop.
  auto pending = std::move(window_->afterEvents);
  window_->afterEvents.clear();
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [pending] {
        for (const auto& f : pending) f();
      },
      Qt::QueuedConnection);
}

// ---- the painted kinds ---------------------------------------------------------------------

ControlWidget::ControlWidget(Control::Impl* impl, QWidget* parent) : QWidget(parent), impl_(impl) {
  setMouseTracking(true);
}

void ControlWidget::paintEvent(QPaintEvent*) {
  if (!impl_->paint) return;
  QPainter p(this);
  impl_->paint(p, QRectF(0, 0, width(), height()));
}

void ControlWidget::mousePressEvent(QMouseEvent* e) {
  Control* c = impl_->self;
  EventScope scope(c);
  if (!scope.Run()) return;
  impl_->pressed = true;
  LastPressGlobal() = e->globalPosition().toPoint();
  RaiseKeptPressed(this);
  c->HandleMouseDown(VbButton(e->button()), VbShift(e->modifiers()), e->position().x(), e->position().y());
}

void ControlWidget::mouseMoveEvent(QMouseEvent* e) {
  Control* c = impl_->self;
  EventScope scope(c);
  if (!scope.Run()) return;
  c->HandleMouseMove(VbButtons(e->buttons()), VbShift(e->modifiers()), e->position().x(), e->position().y());
}

void ControlWidget::mouseReleaseEvent(QMouseEvent* e) {
  QPointer<ControlWidget> alive(this);
  Control* c = impl_->self;
  EventScope scope(c);
  if (!scope.Run()) return;
  const bool was = impl_->pressed;
  impl_->pressed = false;
  c->HandleMouseUp(VbButton(e->button()), VbShift(e->modifiers()), e->position().x(), e->position().y());
  if (!alive || !was || !rect().contains(e->position().toPoint())) return;
  c->HandleReleaseClick();
}

void ControlWidget::mouseDoubleClickEvent(QMouseEvent*) {
  EventScope scope(impl_->self);
  if (scope.Run()) impl_->self->HandleDblClick();
}

// A key a native control (a text box, a list) does not use travels on to its window, as the
// same event; the window hears its controls' keys only through the preview, so it drops that
// one. Kept as the event's address with its time and key, which together name one key press.
struct ChildKey {
  const QKeyEvent* e = nullptr;
  quint64 time = 0;
  int key = 0;
};
ChildKey child_key;

bool FromChild(const QKeyEvent* e) {
  return e == child_key.e && e->timestamp() == child_key.time && e->key() == child_key.key;
}

// A window that previews keys hears a key of one of its controls first.
void PreviewKey(Control* c, int& code, int shift) {
  Form* f = FormOf(c);
  if (f && f != c && f->KeyPreview && f->OnKeyDown) f->OnKeyDown(code, shift);
}

void ControlWidget::keyPressEvent(QKeyEvent* e) {
  if (impl_->IsForm() && FromChild(e)) return;
  Control* c = impl_->self;
  EventScope scope(c);
  if (!scope.Run()) return;
  int k = VbKey(e->key());
  PreviewKey(c, k, VbShift(e->modifiers()));
  if (c->OnKeyDown) c->OnKeyDown(k, VbShift(e->modifiers()));
  if (c->OnKeyPress && !e->text().isEmpty()) {
    int a = e->text().at(0).unicode();
    c->OnKeyPress(a);
  }
}

void ControlWidget::keyReleaseEvent(QKeyEvent* e) {
  Control* c = impl_->self;
  EventScope scope(c);
  if (!scope.Run()) return;
  int k = VbKey(e->key());
  if (c->OnKeyUp) c->OnKeyUp(k, VbShift(e->modifiers()));
}

void ControlWidget::enterEvent(QEnterEvent*) {
  EventScope scope(impl_->self);
  if (scope.Run()) impl_->self->HandleMouseEnter();
}

void ControlWidget::leaveEvent(QEvent*) {
  EventScope scope(impl_->self);
  if (scope.Run()) impl_->self->HandleMouseLeave();
}

void ControlWidget::showEvent(QShowEvent*) {
  // Sent before the window is shown on the screen: its shape and its owner go with it from the
  // start.
  if (impl_->IsForm()) {
    impl_->CutWaitingShape();
    ApplyOwner(*impl_);
  }
  EventScope scope(impl_->self);
  if (scope.Run()) impl_->self->HandleShow();
}

void ControlWidget::hideEvent(QHideEvent*) {
  EventScope scope(impl_->self);
  if (scope.Run()) impl_->self->HandleHide();
}

// Only the window system's own reports (spontaneous events) move the stored geometry: the events
// the program's own moves raise carry what it set.
void ControlWidget::moveEvent(QMoveEvent* e) {
  if (e->spontaneous()) impl_->TakeWindowPlace();
}

void ControlWidget::resizeEvent(QResizeEvent* e) {
  if (e->spontaneous()) impl_->TakeWindowSize();
  EventScope scope(impl_->self);
  if (scope.Run()) impl_->self->HandleResize();
}

void ControlWidget::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && impl_->IsForm() && isActiveWindow()) KeysCameTo(this);
  if (e->type() != QEvent::WindowStateChange || !impl_->IsForm()) return;
  EventScope scope(impl_->self);
  if (scope.Run()) impl_->self->HandleResize();
}

void ControlWidget::closeEvent(QCloseEvent* e) {
  auto* f = impl_->IsForm() ? static_cast<Form*>(impl_->self) : nullptr;
  if (!f) return;
  EventScope scope(f);
  if (!scope.Run() || !f->HandleCloseRequest()) {
    e->ignore();
    return;
  }
  KeysLeaving(this);
  e->accept();
}

// ---- the native kinds ----------------------------------------------------------------------

bool EventForwarder::eventFilter(QObject*, QEvent* e) {
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::FocusIn:
    case QEvent::FocusOut: break;
    default: return false;
  }
  EventScope scope(c_);
  if (!scope.Run()) return true;
  switch (e->type()) {
    case QEvent::MouseButtonPress: {
      auto* m = static_cast<QMouseEvent*>(e);
      LastPressGlobal() = m->globalPosition().toPoint();
      RaiseKeptPressed(c_->impl()->w);
      c_->HandleMouseDown(VbButton(m->button()), VbShift(m->modifiers()), m->position().x(), m->position().y());
      break;
    }
    case QEvent::MouseButtonRelease: {
      auto* m = static_cast<QMouseEvent*>(e);
      c_->HandleMouseUp(VbButton(m->button()), VbShift(m->modifiers()), m->position().x(), m->position().y());
      c_->HandleReleaseClick();
      break;
    }
    case QEvent::MouseButtonDblClick: c_->HandleDblClick(); break;
    case QEvent::FocusIn:
      if (c_->OnGotFocus) c_->OnGotFocus();
      break;
    case QEvent::FocusOut:
      if (c_->OnLostFocus) c_->OnLostFocus();
      break;
    case QEvent::KeyPress: {
      auto* k = static_cast<QKeyEvent*>(e);
      child_key = {k, k->timestamp(), k->key()};
      int code = VbKey(k->key());
      PreviewKey(c_, code, VbShift(k->modifiers()));
      if (c_->OnKeyDown) c_->OnKeyDown(code, VbShift(k->modifiers()));
      if (c_->OnKeyPress && !k->text().isEmpty()) {
        int a = k->text().at(0).unicode();
        c_->OnKeyPress(a);
        if (a == 0) return true;  // the handler swallowed the key
      }
      break;
    }
    default: break;
  }
  return false;
}

QWidget* ParentWidget(Container* parent) { return parent ? parent->impl()->w.data() : nullptr; }

}  // namespace platform
