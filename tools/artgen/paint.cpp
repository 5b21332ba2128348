/*
 * Qt drawing helpers that the picture families use to build images. Canvas and CjkFont give the
 * surface and font, FitText shrinks a label until it fits its box, and ButtonFace combines
 * LookColor, a gradient and FitText into a button that NumberedButton wraps as a numbered entry.
 * FitText, ButtonFace, Arrow and Star save and restore the painter, while GradientPlate leaves its
 * pen and brush set on it.
 */
#include "paint.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <cmath>

namespace artgen {

QImage Canvas(int w, int h, QColor fill) {
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  img.fill(fill);
  return img;
}

QFont CjkFont(double pixelSize, bool bold) {
  QFont f("WenQuanYi Micro Hei");
  // The size is rounded to whole pixels and never goes below 6.
  f.setPixelSize(std::max(6, int(std::lround(pixelSize))));
  f.setBold(bold);
  f.setHintingPreference(QFont::PreferFullHinting);
  return f;
}

void FitText(QPainter& p, const QRectF& box, const QString& text, QColor color, double maxPx, bool bold, QColor outline,
             int align) {
  double px = maxPx;
  QFont f = CjkFont(px, bold);
  // Steps down by half a pixel from maxPx until both the advance width and 92% of the line height
  // fit. At 6 pixels it stops and draws even if the text still overflows. With maxPx at or below 6
  // the loop never runs and the font clamps to 6.
  while (px > 6) {
    f = CjkFont(px, bold);
    QFontMetricsF m(f);
    if (m.horizontalAdvance(text) <= box.width() && m.height() * 0.92 <= box.height()) break;
    px -= 0.5;
  }
  p.save();
  p.setFont(f);
  if (outline.isValid()) {
    p.setPen(outline);
    // The outline is the text drawn eight times, shifted by one pixel in every direction, before
    // the main text goes on top.
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (dx || dy) p.drawText(box.translated(dx, dy), align, text);
  }
  p.setPen(color);
  p.drawText(box, align, text);
  p.restore();
}

QColor LookColor(QColor base, int look) {
  switch (look) {
    case kHover: return base.lighter(130);
    case kPressed: return base.darker(125);
    case kGrey: {
      // Grey keeps only the colour's lightness: a qGray of 120 gives 170 in each channel, and any
      // base lands between 150 and 192.
      const int g = qGray(base.rgb());
      return QColor(150 + g / 6, 150 + g / 6, 150 + g / 6);
    }
    default: return base;
  }
}

void ButtonFace(QPainter& p, const QRectF& r0, const QString& text, int look, QColor base, double radius,
                double maxText) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  // The half-pixel inset puts the 1-pixel pen on pixel centres, so the border stays crisp and
  // inside the picture.
  QRectF r = r0.adjusted(0.5, 0.5, -0.5, -0.5);
  const QColor c = LookColor(base, look);
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  // Pressed reverses the shading so the top is darker, and further down the text also moves one
  // pixel down and right.
  if (look == kPressed) {
    g.setColorAt(0, c.darker(115));
    g.setColorAt(1, c.lighter(110));
  } else {
    g.setColorAt(0, c.lighter(140));
    g.setColorAt(0.5, c);
    g.setColorAt(1, c.darker(130));
  }
  p.setPen(QPen(c.darker(180), 1));
  p.setBrush(g);
  p.drawRoundedRect(r, radius, radius);
  // Highlight line along the top edge.
  if (look != kPressed && look != kGrey) {
    p.setPen(QPen(QColor(255, 255, 255, 110), 1));
    p.drawLine(QPointF(r.left() + radius, r.top() + 1.5), QPointF(r.right() - radius, r.top() + 1.5));
  }
  const QColor ink = look == kGrey ? QColor(110, 110, 110) : QColor(254, 250, 232);
  const QColor halo = look == kGrey ? QColor(200, 200, 200) : c.darker(200);
  const QRectF tr = r.adjusted(3, 1, -3, -1).translated(look == kPressed ? 1 : 0, look == kPressed ? 1 : 0);
  // Without maxText the text starts at 62% of the inset height, for example about 14.3 pixels on a
  // 24-pixel button.
  FitText(p, tr, text, ink, maxText > 0 ? maxText : r.height() * 0.62, true, halo);
  p.restore();
}

void Arrow(QPainter& p, const QRectF& r, int dir, QColor c) {
  QPolygonF poly;
  const QPointF cc = r.center();
  const double w = r.width() / 2, h = r.height() / 2;
  // Only the low two bits of dir count, so 5 points right like 1.
  switch (dir & 3) {
    case 0:
      poly << QPointF(cc.x(), cc.y() - h) << QPointF(cc.x() + w, cc.y() + h) << QPointF(cc.x() - w, cc.y() + h);
      break;
    case 1:
      poly << QPointF(cc.x() + w, cc.y()) << QPointF(cc.x() - w, cc.y() - h) << QPointF(cc.x() - w, cc.y() + h);
      break;
    case 2:
      poly << QPointF(cc.x(), cc.y() + h) << QPointF(cc.x() + w, cc.y() - h) << QPointF(cc.x() - w, cc.y() - h);
      break;
    default:
      poly << QPointF(cc.x() - w, cc.y()) << QPointF(cc.x() + w, cc.y() - h) << QPointF(cc.x() + w, cc.y() + h);
      break;
  }
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(c.darker(160), 1));
  p.setBrush(c);
  p.drawPolygon(poly);
  p.restore();
}

void Star(QPainter& p, QPointF c, double radius, QColor fill) {
  QPolygonF poly;
  for (int i = 0; i < 10; ++i) {
    // Ten points 36 degrees apart, starting straight up, alternate between the full radius and
    // 0.42 of it for the inner corners.
    const double a = -M_PI / 2 + i * M_PI / 5;
    const double r = (i % 2) ? radius * 0.42 : radius;
    poly << QPointF(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
  }
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(fill.darker(150), 1));
  p.setBrush(fill);
  p.drawPolygon(poly);
  p.restore();
}

void GradientPlate(QPainter& p, const QRectF& r, double radius, QColor top, QColor bottom, const QPen& outline) {
  QLinearGradient g(0, 0, 0, r.top() + r.bottom());
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  p.setPen(outline);
  p.setBrush(g);
  p.drawRoundedRect(r, radius, radius);
}

Entry NumberedButton(int number, int w, int h, QString text, int look, QColor base, double radius) {
  // Everything is captured by value and drawn only when the entry's draw function runs, not when
  // the entry is built.
  return Numbered(number, w, h, [=] {
    QImage img = Canvas(w, h);
    QPainter p(&img);
    ButtonFace(p, QRectF(0, 0, w, h), text, look, base, radius);
    p.end();
    return Still(img, Cut::Key, kWhiteKey);
  });
}

}  // namespace artgen
