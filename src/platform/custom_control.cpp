// Controls of our own: painted through a Surface, shaped by a picture, with enter, leave and
// resize events.
#include "platform/controls_qt.h"

namespace platform {

CustomControl::CustomControl(Container* parent) : Container(parent, Kind::Custom) {
  impl_->paint = [this](QPainter& p, const QRectF& all) {
    if (!OnPaint) return;
    QtSurface s(p, all.width(), all.height());
    OnPaint(s);
  };
}

void CustomControl::SetShape(const Picture& shape) { ShapeWidget(impl_->w, shape); }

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
