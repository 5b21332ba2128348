// Windows: caption, showing, window state, translucency, stacking, shape, picture, the close box
// and the unload from inside a window's own event.
#include <QApplication>
#include <QBitmap>
#include <QCursor>
#include <QEventLoop>
#include <QIcon>
#include <QMouseEvent>
#include <QWindow>

#include "platform/controls_qt.h"

namespace platform {

Form::Form() : Container(nullptr, Kind::Form) {
  impl_->paint = [impl = impl_.get()](QPainter& p, const QRectF& all) {
    p.fillRect(all, QColorOf(impl->back));
    if (!impl->picture.IsNull()) p.drawImage(QPointF(0, 0), ImageOf(impl->picture));
  };
}
Form::~Form() = default;

const std::string& Form::Caption() const { return caption_; }
void Form::SetCaption(const std::string& text) {
  caption_ = text;
  impl_->w->setWindowTitle(QString::fromStdString(text));
}
void Form::Show() {
  impl_->visible = true;
  impl_->ApplyGeometry();
  impl_->ApplyWindowShown();
}
// The window system keeps an owned window in front of its owner, and with it on the screen or
// off it, for windows it knows as transient (dialogs): the owned window becomes one.
void Form::Show(const Form& owner) {
  QWidget* w = impl_->w;
  if (w && owner.impl()->w && owner.impl()->w != w) {
    impl_->owner = owner.impl()->w;
    if (w->windowType() != Qt::Dialog) {
      impl_->unownedType = w->windowType();
      w->setWindowFlags((w->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    }
  }
  Show();
}

// A dialog without a transient parent is made transient for the whole program by Qt, so the
// window goes back to its own kind as well.
void Form::ShowWithoutOwner() {
  QWidget* w = impl_->w;
  impl_->owner = nullptr;
  if (w && w->windowType() == Qt::Dialog) {
    if (w->windowHandle()) w->windowHandle()->setTransientParent(nullptr);
    w->setWindowFlags((w->windowFlags() & ~Qt::WindowType_Mask) | impl_->unownedType);
  }
  Show();
}

void ApplyOwner(Control::Impl& window) {
  QWidget* w = window.w;
  QWidget* owner = window.owner;
  if (!w || !owner || !w->windowHandle()) return;
  // The owner's native window exists from here on, shown or not.
  owner->winId();
  w->windowHandle()->setTransientParent(owner->windowHandle());
}

void Form::Hide() {
  impl_->visible = false;
  impl_->ApplyWindowShown();
}
int Form::WindowState() const {
  auto s = impl_->w->windowState();
  return s & Qt::WindowMinimized ? 1 : s & Qt::WindowMaximized ? 2 : 0;
}
void Form::SetWindowState(int state) {
  impl_->w->setWindowState(state == 1 ? Qt::WindowMinimized : state == 2 ? Qt::WindowMaximized : Qt::WindowNoState);
}
void Form::SetOpacity(int alpha) {
  impl_->alpha = std::clamp(alpha, 0, 255);
  impl_->w->setWindowOpacity(impl_->alpha / 255.0);
  impl_->ApplyWindowShown();
}
void Form::SetTopMost(bool on) {
  bool shown = impl_->w->isVisible();
  impl_->w->setWindowFlag(Qt::WindowStaysOnTopHint, on);
  if (shown) impl_->w->show();
}
void Form::SetClickThrough(bool on) {
  const bool shown = impl_->w->isVisible();
  impl_->w->setAttribute(Qt::WA_TransparentForMouseEvents, on);
  impl_->w->setWindowFlag(Qt::WindowTransparentForInput, on);
  if (shown) impl_->w->show();
}
int Form::BorderStyle() const { return impl_->w->windowFlags() & Qt::FramelessWindowHint ? 0 : 1; }
void Form::SetBorderStyle(int style) {
  const bool shown = impl_->w->isVisible();
  impl_->w->setWindowFlag(Qt::FramelessWindowHint, style == 0);
  if (shown) impl_->w->show();
}
namespace {
std::function<void(Form&)> move_loop;

// The window follows the pointer until the button is released (a move that finds no button
// down any more, its release missed, ends the loop too).
class MoveFilter : public QObject {
 public:
  MoveFilter(Form& f, QPoint start) : f_(f), start_(start), left_(f.Left()), top_(f.Top()) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseMove) {
      if (static_cast<QMouseEvent*>(e)->buttons() == Qt::NoButton) {
        loop.quit();
        return true;
      }
      const QPoint d = static_cast<QMouseEvent*>(e)->globalPosition().toPoint() - start_;
      f_.Move(left_ + d.x(), top_ + d.y());
      return true;
    }
    if (e->type() == QEvent::MouseButtonRelease) {
      loop.quit();
      return true;
    }
    return false;
  }
  QEventLoop loop;

 private:
  Form& f_;
  QPoint start_;
  double left_, top_;
};
}  // namespace

void SetMoveLoopHandler(std::function<void(Form&)> handler) { move_loop = std::move(handler); }

void Form::RunMoveLoop() {
  if (move_loop) {
    move_loop(*this);
    return;
  }
  if (QGuiApplication::mouseButtons() == Qt::NoButton) return;
  QWidget* w = impl_->w;
  MoveFilter filter(*this, LastPressGlobal());
  w->grabMouse();
  qApp->installEventFilter(&filter);
  filter.loop.exec();
  qApp->removeEventFilter(&filter);
  w->releaseMouse();
}

void MoveWindowFromOutside(Form& f, int left, int top, int width, int height) {
  QWindow* win = f.impl()->w ? f.impl()->w->windowHandle() : nullptr;
  if (!win) return;
  win->resize(width, height);
  win->setFramePosition(QPoint(left, top));
}

void Form::BringToFront() {
  impl_->w->raise();
  // A window that only shows (Form::SetShowOnly) is never activated.
  if (!(impl_->w->windowFlags() & Qt::WindowDoesNotAcceptFocus)) impl_->w->activateWindow();
}

Picture Form::Icon() const { return icon_; }
void Form::SetIcon(const Picture& icon) {
  icon_ = icon;
  impl_->w->setWindowIcon(icon.IsNull() ? QIcon() : QIcon(QPixmap::fromImage(ImageOf(icon))));
}

void Form::HandleResize() {
  if (OnResize) OnResize();
}

Form* FormOf(Control* c) {
  while (c && c->Parent()) c = c->Parent();
  return dynamic_cast<Form*>(c);
}

void Form::SetRegion(const Picture& shape, Color key) {
  if (shape.IsNull()) return;
  impl_->shapeToCut.reset();
  QImage img = ImageOf(shape.WithKeyColor(key));
  impl_->w->setMask(QBitmap::fromImage(img.createAlphaMask()));
}
void Form::ClearRegion() {
  impl_->shapeToCut.reset();
  impl_->w->clearMask();
}
// Cutting decodes the picture and traces it. Windows are loaded hidden, many of them with the
// table and some never shown in a session, so a hidden window is cut as it is shown (ControlWidget's
// show event comes before the window system maps it): the window never shows uncut, and the one
// that stays hidden never pays for its shape.
void Form::SetShape(const Picture& shape) {
  impl_->shapeToCut = shape;
  if (impl_->w && impl_->w->isVisible()) impl_->CutWaitingShape();
}
void Control::Impl::CutWaitingShape() {
  if (!shapeToCut) return;
  ShapeWidget(w, *shapeToCut);
  shapeToCut.reset();
}
Picture Form::GetPicture() const { return impl_->picture; }
void Form::SetPicture(const Picture& p) {
  impl_->picture = p;
  impl_->Update();
}
Picture Form::Snapshot() const {
  impl_->CutWaitingShape();  // rendered as it would show
  return PictureFromImage(impl_->w->grab().toImage());
}

bool Form::InEvent() const { return impl_->eventDepth > 0; }
bool Form::Unloading() const { return impl_->unloading; }

void Form::UnloadAfterEvents(std::function<void()> unload) {
  if (!unload) return;
  if (impl_->eventDepth == 0) {
    unload();
    return;
  }
  impl_->unloading = true;
  impl_->afterEvents.push_back(std::move(unload));
}

bool Form::HandleCloseRequest() {
  int cancel = 0;
  if (OnQueryUnload) OnQueryUnload(cancel);
  if (cancel) return false;
  impl_->visible = false;
  if (OnUnload) OnUnload();
  return true;
}

}  // namespace platform
