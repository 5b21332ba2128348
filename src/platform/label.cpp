// Labels: a caption with alignment, back style, word wrap and automatic size.
#include "platform/controls_qt.h"

namespace platform {

Label::Label(Container* parent) : Control(parent, Kind::Label) {
  impl_->back = 0xF0F0F0;  // the button face colour
  impl_->paint = [impl = impl_.get()](QPainter& p, const QRectF& all) {
    // Only back style 1 paints the background; any other value leaves it unpainted.
    if (impl->backStyle == 1) p.fillRect(all, QColorOf(impl->back));
    p.setPen(QColorOf(impl->fore));
    p.setFont(QFontOf(impl->font));
    // 1 is right, 2 is centre, any other value is left; the text always starts at the top.
    int a = impl->align == 1 ? Qt::AlignRight : impl->align == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    // Lines wrap when word wrap is on or auto size is off, so a fixed-size label breaks its text
    // to fit; only an auto-sized label without word wrap draws unwrapped.
    p.drawText(all, a | Qt::AlignTop | (impl->wordWrap || !impl->autoSize ? Qt::TextWordWrap : 0),
               QString::fromStdString(impl->caption));
  };
}
const std::string& Label::Caption() const { return impl_->caption; }
void Label::SetCaption(const std::string& text) {
  impl_->caption = text;
  // The size is refitted before the repaint, so the new caption is drawn at the fitted size.
  impl_->AutoSizeLabel();
  impl_->Update();
}
int Label::Alignment() const { return impl_->align; }
void Label::SetAlignment(int a) {
  impl_->align = a;
  impl_->Update();
}
int Label::BackStyle() const { return impl_->backStyle; }
void Label::SetBackStyle(int s) {
  impl_->backStyle = s;
  impl_->Update();
}
bool Label::WordWrap() const { return impl_->wordWrap; }
void Label::SetWordWrap(bool on) {
  impl_->wordWrap = on;
  impl_->Update();
}
bool Label::AutoSize() const { return impl_->autoSize; }
void Label::SetAutoSize(bool on) {
  impl_->autoSize = on;
  impl_->AutoSizeLabel();
}
void Label::CopyKindFrom(const Control&) {}

}  // namespace platform
