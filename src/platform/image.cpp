// Image controls: a picture at its own size, or stretched to the control's.
#include "platform/controls_qt.h"

namespace platform {

// A null picture draws nothing; stretched, it is scaled into the whole control, otherwise it is
// drawn from the top-left corner at its own size.
Image::Image(Container* parent) : Control(parent, Kind::Image) {
  impl_->paint = [impl = impl_.get()](QPainter& p, const QRectF& all) {
    if (impl->picture.IsNull()) return;
    if (impl->stretch) p.drawImage(all, ImageOf(impl->picture));
    else p.drawImage(QPointF(0, 0), ImageOf(impl->picture));
  };
}
Picture Image::GetPicture() const { return impl_->picture; }
void Image::SetPicture(const Picture& p) {
  impl_->picture = p;
  // Unstretched, the control takes the picture's size, so a 40x30 picture makes it 40x30; a null
  // picture leaves the size as it was.
  if (!impl_->stretch && !p.IsNull()) {
    impl_->width = p.Width();
    impl_->height = p.Height();
    impl_->ApplyGeometry();
  }
  impl_->Update();
}
bool Image::Stretch() const { return impl_->stretch; }
void Image::SetStretch(bool on) {
  impl_->stretch = on;
  // Turning stretch on keeps the current size, which the picture then fills.
  if (!on && !impl_->picture.IsNull()) {
    impl_->width = impl_->picture.Width();
    impl_->height = impl_->picture.Height();
    impl_->ApplyGeometry();
  }
  impl_->Update();
}
void Image::CopyKindFrom(const Control&) {}

}  // namespace platform
