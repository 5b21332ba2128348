// Drawing: the surface handed to custom controls, off-screen pictures and text measures.
#include <QFontMetricsF>

#include "platform/controls_qt.h"

namespace platform {

void QtSurface::FillRect(double x, double y, double w, double h, Color c) {
  p_.fillRect(QRectF(x, y, w, h), QColorOf(c));
}
void QtSurface::DrawPicture(const Picture& pic, double x, double y) {
  if (!pic.IsNull()) p_.drawImage(QPointF(x, y), ImageOf(pic));
}
void QtSurface::DrawPicture(const Picture& pic, double dx, double dy, double dw, double dh, double sx, double sy,
                            double sw, double sh) {
  if (!pic.IsNull()) p_.drawImage(QRectF(dx, dy, dw, dh), ImageOf(pic), QRectF(sx, sy, sw, sh));
}
void QtSurface::DrawText(const std::string& text, double x, double y, double w, double h, Color c, const Font& f,
                         int align) {
  p_.setPen(QColorOf(c));
  p_.setFont(QFontOf(f));
  // Align 1 is right, 2 is centred and any other value is left; text is always centred vertically
  // in the box.
  int a = align == 1 ? Qt::AlignRight : align == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
  p_.drawText(QRectF(x, y, w, h), a | Qt::AlignVCenter, QString::fromStdString(text));
}

Picture RenderPicture(int w, int h, const std::function<void(Surface&)>& draw) {
  // A zero or negative size gives a null Picture, and draw is never called.
  if (w < 1 || h < 1) return Picture();
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  // Starts transparent, so areas that draw leaves untouched stay see-through.
  img.fill(Qt::transparent);
  {
    QPainter p(&img);
    QtSurface s(p, w, h);
    if (draw) draw(s);
  }
  return PictureFromImage(img);
}

void MeasureText(const std::string& text, const Font& f, double& w, double& h) {
  QFontMetricsF fm(QFontOf(f));
  // TextSingleLine measures the text as one line; newlines do not break it.
  QSizeF s = fm.size(Qt::TextSingleLine, QString::fromStdString(text));
  w = s.width();
  h = s.height();
}

}  // namespace platform
