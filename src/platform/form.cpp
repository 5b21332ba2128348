// Windows: caption, showing, window state, translucency, stacking, shape, picture, the close box
// and the unload from inside a window's own event.
#include <QBitmap>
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
  impl_->w->show();
}
void Form::Hide() {
  impl_->visible = false;
  impl_->w->hide();
}
int Form::WindowState() const {
  auto s = impl_->w->windowState();
  return s & Qt::WindowMinimized ? 1 : s & Qt::WindowMaximized ? 2 : 0;
}
void Form::SetWindowState(int state) {
  impl_->w->setWindowState(state == 1 ? Qt::WindowMinimized : state == 2 ? Qt::WindowMaximized : Qt::WindowNoState);
}
void Form::SetOpacity(int alpha) { impl_->w->setWindowOpacity(std::clamp(alpha, 0, 255) / 255.0); }
void Form::SetTopMost(bool on) {
  bool shown = impl_->w->isVisible();
  impl_->w->setWindowFlag(Qt::WindowStaysOnTopHint, on);
  if (shown) impl_->w->show();
}
int Form::BorderStyle() const { return impl_->w->windowFlags() & Qt::FramelessWindowHint ? 0 : 1; }
void Form::SetBorderStyle(int style) {
  const bool shown = impl_->w->isVisible();
  impl_->w->setWindowFlag(Qt::FramelessWindowHint, style == 0);
  if (shown) impl_->w->show();
}
void Form::StartDrag() {
  if (QWindow* h = impl_->w->windowHandle()) h->startSystemMove();
}
void Form::SetRegion(const Picture& shape, Color key) {
  if (shape.IsNull()) return;
  QImage img = ImageOf(shape.WithKeyColor(key));
  impl_->w->setMask(QBitmap::fromImage(img.createAlphaMask()));
}
void Form::ClearRegion() { impl_->w->clearMask(); }
Picture Form::GetPicture() const { return impl_->picture; }
void Form::SetPicture(const Picture& p) {
  impl_->picture = p;
  impl_->Update();
}
Picture Form::Snapshot() const { return PictureFromImage(impl_->w->grab().toImage()); }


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

bool Form::BeginDrag() {
  QWindow* win = impl_->w->windowHandle();
  return win && win->startSystemMove();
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
