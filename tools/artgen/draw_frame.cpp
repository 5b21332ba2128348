// The table window's own frame: the nine-piece skin, the title buttons in their three looks, the
// window icon, and the quit dialog's background.
#include <QPainterPath>

#include "art.h"
#include "paint.h"

namespace artgen {

namespace {

const QColor kWoodDark(58, 36, 18);
const QColor kWoodLight(120, 78, 36);
const QColor kGold(214, 174, 90);

// 46 x 220: the left corner column 0-8, the stretched middle 8-16, the right corner column
// 38-46 (16-38 unused); the title rows 0-20, the stretched sides 20-212, the bottom rows
// 212-220. Every stretched piece is uniform along its stretch, so the frame shows no seams at
// any window size.
QImage Skin() {
  QImage img = Canvas(46, 220, kWoodDark);
  QPainter p(&img);
  // Title strip: a vertical gradient, the same in every column.
  QLinearGradient title(0, 0, 0, 20);
  title.setColorAt(0, QColor(150, 40, 30));
  title.setColorAt(0.5, QColor(120, 28, 22));
  title.setColorAt(1, QColor(80, 18, 14));
  p.fillRect(QRectF(0, 0, 46, 20), title);
  p.fillRect(QRectF(0, 0, 46, 1), kGold);  // gold rim along the top
  p.fillRect(QRectF(0, 19, 46, 1), kGold.darker(150));
  // Sides and bottom: wood with a light inner bevel and a gold outer rim.
  const auto side = [&](double x, bool left) {
    QLinearGradient g(x, 0, x + 8, 0);
    g.setColorAt(left ? 0 : 1, kWoodDark);
    g.setColorAt(left ? 1 : 0, kWoodLight);
    p.fillRect(QRectF(x, 20, 8, 200), g);
    p.fillRect(QRectF(left ? x : x + 7, 0, 1, 220), kGold);
  };
  side(0, true);
  side(38, false);
  p.fillRect(QRectF(8, 20, 30, 192), QColor(30, 80, 55));  // never shown: the table lies over it
  QLinearGradient bottom(0, 212, 0, 220);
  bottom.setColorAt(0, kWoodLight);
  bottom.setColorAt(1, kWoodDark);
  p.fillRect(QRectF(8, 212, 30, 8), bottom);
  p.fillRect(QRectF(0, 219, 46, 1), kGold);
  // The corner columns' sides again over the bottom rows, so corners join the edges.
  for (double x : {0.0, 38.0}) {
    QLinearGradient g(0, 212, 0, 220);
    g.setColorAt(0, kWoodLight);
    g.setColorAt(1, kWoodDark);
    p.fillRect(QRectF(x + (x == 0 ? 1 : 0), 212, 7, 7), g);
  }
  p.fillRect(QRectF(0, 0, 1, 220), kGold);
  p.fillRect(QRectF(45, 0, 1, 220), kGold);
  return img;
}

// A 16 x 16 title button: a round plate with a cross (close) or a bar (minimise).
QImage TitleButton(bool close, int look) {
  QImage img = Canvas(16, 16);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  QColor base = close ? QColor(200, 50, 40) : QColor(190, 140, 50);
  if (look == kHover) base = base.lighter(135);
  if (look == kPressed) base = base.darker(140);
  const double off = look == kPressed ? 0.8 : 0;
  QRadialGradient g(QPointF(6 + off, 5 + off), 10);
  g.setColorAt(0, base.lighter(150));
  g.setColorAt(1, base);
  p.setPen(QPen(kGold, 1));
  p.setBrush(g);
  p.drawRoundedRect(QRectF(0.5 + off, 0.5 + off, 15 - off, 15 - off), 4, 4);
  p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
  if (close) {
    p.drawLine(QPointF(5 + off, 5 + off), QPointF(11 + off, 11 + off));
    p.drawLine(QPointF(11 + off, 5 + off), QPointF(5 + off, 11 + off));
  } else {
    p.drawLine(QPointF(4.5 + off, 11 + off), QPointF(11.5 + off, 11 + off));
  }
  return img;
}

// The window icon: a tile with the red "中".
QImage Icon() {
  QImage img = Canvas(32, 32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(QColor(40, 100, 60), 2));
  p.setBrush(QColor(40, 140, 80));
  p.drawRoundedRect(QRectF(5, 2, 22, 28), 4, 4);
  p.setPen(QPen(QColor(150, 140, 110), 1));
  p.setBrush(QColor(250, 246, 232));
  p.drawRoundedRect(QRectF(5, 1, 22, 25), 4, 4);
  FitText(p, QRectF(5, 2, 22, 23), "中", QColor(200, 20, 20), 20);
  return img;
}

// The quit dialog: a framed wooden panel with its title; the words are labels over it.
QImage ExitBackground() {
  QImage img = Canvas(320, 182, kWoodDark);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  QLinearGradient g(0, 0, 0, 182);
  g.setColorAt(0, QColor(96, 66, 34));
  g.setColorAt(1, QColor(52, 34, 18));
  p.setPen(QPen(kGold, 2));
  p.setBrush(g);
  p.drawRect(QRectF(1, 1, 318, 180));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(120, 30, 24));
  p.drawRect(QRectF(3, 3, 314, 24));
  FitText(p, QRectF(12, 3, 200, 24), "退出", QColor(255, 232, 150), 16, true, QColor(60, 10, 5),
          Qt::AlignLeft | Qt::AlignVCenter);
  p.setPen(QPen(kGold.darker(130), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(10, 36, 300, 80), 6, 6);
  return img;
}

}  // namespace

void AddFrameArt(std::vector<Entry>& out) {
  out.push_back(Named("skin.gif", 46, 220, [] { return Still(Skin()); }));
  for (int look : {kNormal, kHover, kPressed}) {
    const std::string n = std::to_string(look + 1);
    out.push_back(
        Named("close_" + n + ".gif", 16, 16, [=] { return Still(TitleButton(true, look), Cut::Key, kWhiteKey); }));
    out.push_back(
        Named("min_" + n + ".gif", 16, 16, [=] { return Still(TitleButton(false, look), Cut::Key, kWhiteKey); }));
  }
  out.push_back(Named("icon.gif", 32, 32, [] { return Still(Icon(), Cut::Key, kWhiteKey); }));
  out.push_back(Named("frmexit.gif", 320, 182, [] { return Still(ExitBackground()); }));
}

}  // namespace artgen
