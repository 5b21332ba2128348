// Picture boxes: a container with a picture and what PaintPicture drew into it.
#include "platform/controls_qt.h"

#include <QFontMetricsF>

namespace platform {

// Paints three layers in order: the back colour over the whole area, then the picture at the
// top-left corner, then the canvas that PaintPicture and Print drew into, so drawn marks stay
// above the picture.
PictureBox::PictureBox(Container* parent) : Container(parent, Kind::PictureBox) {
  impl_->paint = [impl = impl_.get()](QPainter& p, const QRectF& all) {
    p.fillRect(all, QColorOf(impl->back));
    if (!impl->picture.IsNull()) p.drawImage(QPointF(0, 0), ImageOf(impl->picture));
    if (!impl->canvas.isNull()) p.drawImage(QPointF(0, 0), impl->canvas);
  };
}
Picture PictureBox::GetPicture() const { return impl_->picture; }
void PictureBox::SetPicture(const Picture& p) {
  impl_->picture = p;
  // The box takes the picture's size only with AutoSize on and a non-null picture; setting a null
  // picture keeps the current size.
  if (AutoSize && !p.IsNull()) {
    impl_->width = p.Width();
    impl_->height = p.Height();
    impl_->ApplyGeometry();
  }
  impl_->Update();
}
void PictureBox::SetShape(const Picture& shape) { ShapeWidget(impl_->w, shape); }
void PictureBox::Cls() {
  // Only drawn output is cleared: the picture from SetPicture stays and shows again at the next
  // paint.
  impl_->canvas = QImage();
  printed_.clear();
  impl_->Update();
}

namespace {
// The box's own picture at the box's size, keeping what was drawn before.
QImage& CanvasOf(Control::Impl* impl) {
  // The box size is rounded and is at least 1: a box of width 99.5 and height 0 gets a 100 by 1
  // canvas.
  int cw = std::max(1, int(std::lround(impl->width))), ch = std::max(1, int(std::lround(impl->height)));
  // A resized box gets a new transparent canvas with the old one copied to its top-left, so
  // earlier drawing survives; anything past a smaller size is cut off.
  if (impl->canvas.size() != QSize(cw, ch)) {
    QImage c(cw, ch, QImage::Format_ARGB32_Premultiplied);
    c.fill(Qt::transparent);
    if (!impl->canvas.isNull()) {
      QPainter cp(&c);
      cp.drawImage(0, 0, impl->canvas);
    }
    impl->canvas = c;
  }
  return impl->canvas;
}
}  // namespace

void PictureBox::PaintPicture(const Picture& p, double x, double y, double w, double h) {
  if (p.IsNull()) return;
  QPainter cp(&CanvasOf(impl_.get()));
  // A negative width or height draws the picture at its own size; otherwise it is scaled into the
  // w by h rectangle.
  if (w < 0 || h < 0) cp.drawImage(QPointF(x, y), ImageOf(p));
  else cp.drawImage(QRectF(x, y, w, h), ImageOf(p));
  impl_->Update();
}
void PictureBox::Print(const std::string& text, double x, double y, const Font& f, Color c) {
  printed_.push_back({text, x, y, f, c});
  QPainter cp(&CanvasOf(impl_.get()));
  cp.setPen(QColorOf(c));
  const QFont font = QFontOf(f);
  cp.setFont(font);
  // The y given is the top of the text; the ascent is added because drawText places the baseline
  // at the point.
  cp.drawText(QPointF(x, y + QFontMetricsF(font).ascent()), QString::fromStdString(text));
  impl_->Update();
}
void PictureBox::CopyKindFrom(const Control& other) { AutoSize = static_cast<const PictureBox&>(other).AutoSize; }

}  // namespace platform
