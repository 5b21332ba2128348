// PNG sprite sheets with alpha (cells in a grid, read by the sprite-sheet animator) and the
// JPEG table background of the match layout.
#include <QPainterPath>
#include <cmath>

#include "art.h"
#include "paint.h"

namespace artgen {

QImage FeltBackground(int w, int h, bool matchLayout);

namespace {

// Digits 0-9 top to bottom, one per cell.
QImage DigitColumn(int w, int h, QColor fill, QColor edge) {
  // Each of the ten cells is h / 10 tall (530 gives 53). The font is rebuilt for each digit, so a
  // stretch set to squeeze one wide digit into w - 2 pixels does not carry over to the next.
  QImage img = Canvas(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  const double ch = h / 10.0;
  for (int d = 0; d < 10; ++d) {
    QFont f("DejaVu Sans");
    f.setBold(true);
    f.setPixelSize(int(ch * 0.95));
    QFontMetricsF m(f);
    const QString t = QString::number(d);
    const double tw = m.horizontalAdvance(t);
    // The stretch is the percentage that scales the measured width down to w - 2.
    if (tw > w - 2) f.setStretch(int(100 * (w - 2) / tw));
    QFontMetricsF m2(f);
    QPainterPath path;
    // The digit is centred horizontally using the stretched metrics; a baseline at the cell middle
    // plus 0.36 of the ascent places the glyph roughly in the vertical centre.
    path.addText(QPointF((w - m2.horizontalAdvance(t)) / 2, d * ch + ch / 2 + m2.ascent() * 0.36), f, t);
    QLinearGradient g(0, d * ch, 0, (d + 1) * ch);
    g.setColorAt(0, fill.lighter(140));
    g.setColorAt(1, fill.darker(120));
    // The outline is w / 14 wide but at least 1 pixel: about 2.7 for the 38-wide column and 1.6
    // for the 22-wide one.
    p.setPen(QPen(edge, std::max(1.0, w / 14.0)));
    p.setBrush(g);
    p.drawPath(path);
  }
  return img;
}

QImage PrizePanel() {
  QImage img = Canvas(603, 345);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  for (int phase = 0; phase < 3; ++phase) {
    // Three frames of 115 pixels, stacked to fill the 345-pixel sheet.
    const QRectF cell(0, phase * 115, 603, 115);
    // Glow grows with the phase; the plate stays.
    QRadialGradient glow(cell.center(), 300);
    // Glow alpha is 80, 140 or 200; the star count is phase + 1, spaced 30 pixels leftward from x
    // 500.
    glow.setColorAt(0, QColor(255, 220, 80, 80 + 60 * phase));
    glow.setColorAt(1, QColor(255, 200, 40, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawRoundedRect(cell.adjusted(2, 2, -2, -2), 40, 40);
    QLinearGradient g(cell.topLeft(), cell.bottomLeft());
    g.setColorAt(0, QColor(200, 30, 30));
    g.setColorAt(1, QColor(120, 10, 10));
    p.setPen(QPen(QColor(255, 210, 70), 4));
    p.setBrush(g);
    p.drawRoundedRect(cell.adjusted(40, 18, -40, -18), 24, 24);
    FitText(p, QRectF(cell.left() + 60, cell.top() + 20, 200, 75), "奖金", QColor(255, 225, 90), 60, true,
            QColor(90, 20, 0));
    for (int s = 0; s <= phase; ++s)
      Star(p, QPointF(cell.left() + 500 - s * 30, cell.top() + 35), 10, QColor(255, 240, 150));
  }
  return img;
}

QImage JadeAnimation() {
  QImage img = Canvas(1400, 1400);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  for (int f = 0; f < 16; ++f) {
    // Sixteen frames in a 4x4 grid of 350-pixel cells; f % 4 is the column.
    const QPointF c(175 + 350 * (f % 4), 175 + 350 * (f / 4));
    const double t = f / 15.0;
    // The radius grows from 40 and holds at 120 once t * 1.6 reaches 1, which is from frame 10 (t
    // about 0.667) onward; frame 5 gives about 82.7.
    const double r = 40 + 80 * std::min(1.0, t * 1.6);
    // Rays turn as the jade grows in.
    p.save();
    p.translate(c);
    // Each frame turns the ray fan a further 11.25 degrees, reaching 168.75 by frame 15; within a
    // frame the 12 rays are 30 degrees apart and grow more opaque with t.
    p.rotate(f * 11.25);
    for (int k = 0; k < 12; ++k) {
      p.rotate(30);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(255, 230, 120, int(40 + 100 * t)));
      QPolygonF ray;
      ray << QPointF(-8, 0) << QPointF(8, 0) << QPointF(0, -(r + 40));
      p.drawPolygon(ray);
    }
    p.restore();
    QRadialGradient g(c - QPointF(r * 0.3, r * 0.3), r * 1.4);
    g.setColorAt(0, QColor(180, 255, 200));
    g.setColorAt(1, QColor(20, 120, 60));
    p.setPen(QPen(QColor(10, 80, 40), 3));
    p.setBrush(g);
    QPainterPath disc;
    disc.addEllipse(c, r, r);
    // The inner ellipse leaves a hole through the default odd-even fill.
    disc.addEllipse(c, r * 0.3, r * 0.3);
    p.drawPath(disc);
    for (int s = 0; s < 4; ++s) {
      // Four stars sit on a ring 30 pixels outside the disc, a quarter turn apart, orbiting one
      // full turn over the sequence; their size follows a sine and can shrink to nothing.
      const double a = 2 * M_PI * (s / 4.0 + t);
      Star(p, c + QPointF((r + 30) * std::cos(a), (r + 30) * std::sin(a)), 12 * (0.5 + 0.5 * std::sin(M_PI * t + s)),
           QColor(255, 250, 200));
    }
  }
  return img;
}

QImage JadeBanner() {
  QImage img = Canvas(418, 83);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  GradientPlate(p, QRectF(2, 2, 414, 79), 30, QColor(40, 150, 90, 230), QColor(10, 80, 45, 230),
                QPen(QColor(230, 200, 90), 3));
  FitText(p, QRectF(20, 10, 110, 63), "获得", QColor(255, 235, 130), 44, true, QColor(20, 60, 30));
  // The gap in the middle (130-270) is left for the count digits.
  FitText(p, QRectF(270, 10, 135, 63), "个翡翠", QColor(255, 235, 130), 44, true, QColor(20, 60, 30));
  return img;
}

// Unlike Numbered entries, sets the output format explicitly and wraps the image in Still with no
// cut mode.
Entry Sheet(int n, int w, int h, Format f, std::function<QImage()> draw) {
  Entry e;
  e.number = n;
  e.width = w;
  e.height = h;
  e.format = f;
  e.draw = [draw] { return Still(draw()); };
  return e;
}

}  // namespace

void AddSheets(std::vector<Entry>& out) {
  // The table background is the only JPEG; sheets 801-805 are PNG.
  out.push_back(Sheet(777, 1024, 768, Format::Jpeg, [] { return FeltBackground(1024, 768, true); }));
  out.push_back(
      Sheet(801, 38, 530, Format::Png, [] { return DigitColumn(38, 530, QColor(250, 200, 40), QColor(120, 50, 0)); }));
  out.push_back(Sheet(802, 603, 345, Format::Png, PrizePanel));
  out.push_back(Sheet(803, 1400, 1400, Format::Png, JadeAnimation));
  out.push_back(
      Sheet(804, 22, 290, Format::Png, [] { return DigitColumn(22, 290, QColor(60, 220, 120), QColor(10, 70, 30)); }));
  out.push_back(Sheet(805, 418, 83, Format::Png, JadeBanner));
}

}  // namespace artgen
