// Picture boxes: a container with a picture and what PaintPicture drew into it.
#include "platform/controls_qt.h"

namespace platform {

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
  if (AutoSize && !p.IsNull()) {
    impl_->width = p.Width();
    impl_->height = p.Height();
    impl_->ApplyGeometry();
  }
  impl_->Update();
}
void PictureBox::Cls() {
  impl_->canvas = QImage();
  impl_->Update();
}
void PictureBox::PaintPicture(const Picture& p, double x, double y, double w, double h) {
  if (p.IsNull()) return;
  int cw = std::max(1, int(std::lround(impl_->width))), ch = std::max(1, int(std::lround(impl_->height)));
  if (impl_->canvas.size() != QSize(cw, ch)) {
    QImage c(cw, ch, QImage::Format_ARGB32_Premultiplied);
    c.fill(Qt::transparent);
    if (!impl_->canvas.isNull()) {
      QPainter cp(&c);
      cp.drawImage(0, 0, impl_->canvas);
    }
    impl_->canvas = c;
  }
  QPainter cp(&impl_->canvas);
  if (w < 0 || h < 0) cp.drawImage(QPointF(x, y), ImageOf(p));
  else cp.drawImage(QRectF(x, y, w, h), ImageOf(p));
  impl_->Update();
}
void PictureBox::CopyKindFrom(const Control& other) {
  AutoSize = static_cast<const PictureBox&>(other).AutoSize;
}


}  // namespace platform
