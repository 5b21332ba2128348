// Controls of our own: painted through a Surface, shaped by a picture, with enter, leave and
// resize events.
#include <QBitmap>
#include <QRegion>

#include "platform/controls_qt.h"

namespace platform {

CustomControl::CustomControl(Container* parent) : Container(parent, Kind::Custom) {
  impl_->paint = [this](QPainter& p, const QRectF& all) {
    if (!OnPaint) return;
    QtSurface s(p, all.width(), all.height());
    OnPaint(s);
  };
}

void CustomControl::SetShape(const Picture& shape) {
  QWidget* w = impl_->w;
  if (!w) return;
  if (shape.IsNull()) {
    w->clearMask();
    return;
  }
  QRegion r(QBitmap::fromImage(ImageOf(shape).createAlphaMask()));
  // An empty region would mean "no mask" to Qt; a picture with no pixel showing must leave the
  // control with no area at all, so the region lies outside it instead.
  if (r.isEmpty()) r = QRegion(-1, -1, 1, 1);
  w->setMask(r);
}

void CustomControl::HandleMouseEnter() {
  if (OnMouseEnter) OnMouseEnter();
}
void CustomControl::HandleMouseLeave() {
  if (OnMouseLeave) OnMouseLeave();
}
void CustomControl::HandleResize() {
  if (OnResize) OnResize();
}

}  // namespace platform
