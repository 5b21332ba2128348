// Window pictures: the design pictures of the table window's controls, addressed by name.
#include <QPainterPath>
#include <QRandomGenerator>
#include <cmath>

#include "art.h"
#include "paint.h"

namespace artgen {

QImage TileBackPicture(int w, int h);
QImage TileFacePicture(int w, int h, int quarterTurns, int suit, int rank);

// The green table felt with its darker play field; the match layout adds a title plate.
QImage FeltBackground(int w, int h, bool matchLayout) {
  QImage img = Canvas(w, h, QColor(20, 90, 60));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  QRadialGradient g(QPointF(w / 2.0, h / 2.0), w * 0.7);
  g.setColorAt(0, QColor(30, 130, 85));
  g.setColorAt(1, QColor(12, 65, 42));
  p.fillRect(QRectF(0, 0, w, h), g);
  // A fine fixed-seed grain so the felt does not look flat.
  QRandomGenerator rng(7);
  for (int i = 0; i < w * h / 40; ++i) {
    const int x = int(rng.bounded(w)), y = int(rng.bounded(h));
    p.setPen(QColor(255, 255, 255, 10 + int(rng.bounded(12))));
    p.drawPoint(x, y);
  }
  const double sx = w / 1024.0, sy = h / 768.0;
  p.setPen(QPen(QColor(200, 170, 90, 160), 3 * sx));
  p.setBrush(QColor(0, 0, 0, 30));
  p.drawRoundedRect(QRectF(150 * sx, 110 * sy, 724 * sx, 520 * sy), 30 * sx, 30 * sx);
  // Bottom panel strip behind the own seat's controls.
  QLinearGradient b(0, 650 * sy, 0, h);
  b.setColorAt(0, QColor(60, 40, 20, 200));
  b.setColorAt(1, QColor(30, 20, 10, 230));
  p.setPen(Qt::NoPen);
  p.setBrush(b);
  p.drawRect(QRectF(0, 655 * sy, w, h - 655 * sy));
  p.setBrush(QColor(30, 20, 10, 170));
  p.drawRect(QRectF(0, 0, w, 95 * sy));
  if (matchLayout)
    FitText(p, QRectF(380 * sx, 120 * sy, 264 * sx, 40 * sy), "比 赛 场", QColor(230, 200, 110), 30 * sx, true,
            QColor(30, 20, 0));
  return img;
}

namespace {

QImage ReadyMark() {
  QImage img = Canvas(51, 55);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.drawImage(QPointF(8, 14), TileFacePicture(34, 40, 0, 3, 1));
  // A hand making the V sign over the tile.
  const QColor skin(250, 205, 160);
  p.setPen(QPen(skin.darker(150), 1.2));
  p.setBrush(skin);
  p.save();
  p.translate(30, 30);
  p.rotate(-20);
  p.drawRoundedRect(QRectF(-5, -28, 6, 22), 3, 3);
  p.rotate(30);
  p.drawRoundedRect(QRectF(-1, -28, 6, 22), 3, 3);
  p.restore();
  p.drawRoundedRect(QRectF(22, 24, 20, 20), 7, 7);
  p.setPen(QPen(QColor(20, 150, 60), 3));
  p.drawLine(QPointF(2, 46), QPointF(8, 52));
  p.drawLine(QPointF(8, 52), QPointF(18, 40));
  return img;
}

QImage BigDigit(int w, int h, const QString& d) {
  QImage img = Canvas(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  QFont f("DejaVu Sans");
  f.setBold(true);
  f.setPixelSize(int(h * 1.05));
  QFontMetricsF m(f);
  const double tw = m.horizontalAdvance(d);
  if (tw > w - 6) f.setStretch(int(100 * (w - 6) / tw));
  QFontMetricsF m2(f);
  QPainterPath path;
  path.addText(QPointF((w - m2.horizontalAdvance(d)) / 2, h / 2.0 + m2.ascent() * 0.36), f, d);
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, QColor(255, 245, 160));
  g.setColorAt(0.5, QColor(245, 190, 30));
  g.setColorAt(1, QColor(190, 110, 10));
  p.setPen(QPen(QColor(110, 50, 0), 4));
  p.setBrush(g);
  p.drawPath(path);
  return img;
}

QImage Plate(int w, int h, const QString& text, QColor c, double maxPx = 0) {
  QImage img = Canvas(w, h);
  QPainter p(&img);
  ButtonFace(p, QRectF(0, 0, w, h), text, kNormal, c, 6, maxPx);
  return img;
}

QImage Clock() {
  QImage img = Canvas(81, 38);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(QColor(60, 40, 10), 1.5));
  p.setBrush(QColor(250, 230, 170));
  p.drawRoundedRect(QRectF(1, 1, 79, 36), 10, 10);
  // Alarm clock face on the left; the seconds label stands on the right half.
  p.setBrush(QColor(255, 252, 240));
  p.drawEllipse(QPointF(20, 19), 14, 14);
  p.setPen(QPen(QColor(40, 30, 20), 2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(20, 19), QPointF(20, 10));
  p.drawLine(QPointF(20, 19), QPointF(27, 22));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(30, 30, 30));
  p.drawRoundedRect(QRectF(44, 5, 32, 28), 5, 5);
  return img;
}

QImage Frame(int w, int h, const QString& title) {
  QImage img = Canvas(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(QColor(210, 170, 80), 3));
  p.setBrush(QColor(30, 50, 60, 220));
  p.drawRoundedRect(QRectF(1.5, 1.5, w - 3, h - 3), 10, 10);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(90, 60, 20, 230));
  p.drawRoundedRect(QRectF(4, 4, w - 8, 22), 7, 7);
  FitText(p, QRectF(10, 4, w - 50, 22), title, QColor(255, 230, 140), 15, true);
  // Close mark in the top-right corner (the click area lies over it).
  p.setPen(QPen(QColor(255, 220, 200), 2.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(w - 16, 9), QPointF(w - 8, 17));
  p.drawLine(QPointF(w - 8, 9), QPointF(w - 16, 17));
  return img;
}

QImage Bubble(int w, int h, int dir) {
  // Bubble behind the claim word: tail towards the seat, 1 left, 2 up, 3 right.
  QImage img = Canvas(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  QRectF body(2, 2, w - 4, h - 4);
  if (dir == 1) body.setLeft(22);
  if (dir == 2) body.setTop(22);
  if (dir == 3) body.setRight(w - 22);
  QPainterPath path;
  path.addEllipse(body);
  QPolygonF t;
  const QPointF c = body.center();
  if (dir == 1)
    t << QPointF(body.left() + 8, c.y() - 10) << QPointF(2, c.y() + 4) << QPointF(body.left() + 10, c.y() + 10);
  if (dir == 2)
    t << QPointF(c.x() - 14, body.top() + 8) << QPointF(c.x() - 26, 2) << QPointF(c.x() + 2, body.top() + 6);
  if (dir == 3)
    t << QPointF(body.right() - 8, c.y() - 10) << QPointF(w - 2, c.y() + 4) << QPointF(body.right() - 10, c.y() + 10);
  QPainterPath tp;
  tp.addPolygon(t);
  path = path.united(tp);
  p.setPen(QPen(QColor(120, 70, 20), 3));
  p.setBrush(QColor(255, 244, 205));
  p.drawPath(path);
  return img;
}

QImage Notice() {
  QImage img = Canvas(171, 64, QColor(255, 248, 220));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(QColor(180, 100, 20), 2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(1, 1, 169, 62));
  p.setPen(QPen(QColor(190, 40, 30), 2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(154, 4), QPointF(162, 12));
  p.drawLine(QPointF(162, 4), QPointF(154, 12));
  FitText(p, QRectF(8, 18, 155, 36), "请选取花色相同的三张牌!", QColor(170, 30, 20), 15, true);
  return img;
}

QImage Icon(int w, int h, const QString& text, QColor c) {
  QImage img = Canvas(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(c.darker(170), 1.5));
  p.setBrush(c);
  p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), h / 2.5, h / 2.5);
  FitText(p, QRectF(3, 1, w - 6, h - 2), text, QColor(255, 250, 225), h * 0.7, true, c.darker(200));
  return img;
}

QImage Location() {
  QImage img = Canvas(394, 39);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  GradientPlate(p, QRectF(1, 1, 392, 37), 8, QColor(110, 80, 40), QColor(60, 40, 20), QPen(QColor(210, 170, 80), 1.5));
  // The table lays the emoticon and phrase buttons (x 9-64) and the storage button (x 68-122)
  // over the bar's left end, and the room name from x 129 on; the logo's top edge reaches the
  // lower right corner. So the dark field holds the room name, and the caption stands at the
  // right end, above the logo.
  p.setPen(QPen(QColor(20, 20, 20), 1));
  p.setBrush(QColor(15, 20, 20));
  p.drawRoundedRect(QRectF(126, 7, 170, 25), 4, 4);
  FitText(p, QRectF(300, 4, 88, 22), "当前位置", QColor(255, 230, 150), 16, true);
  return img;
}

// A result window's board: dark wood inside a gold frame, the title on a plate.
QImage ResultBoard(int w, int h, const QString& title, const QRectF& titleBox) {
  QImage img = Canvas(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, QColor(95, 45, 25));
  g.setColorAt(1, QColor(55, 25, 15));
  p.setPen(QPen(QColor(220, 180, 90), 4));
  p.setBrush(g);
  p.drawRoundedRect(QRectF(2, 2, w - 4, h - 4), 14, 14);
  p.setPen(QPen(QColor(150, 110, 50), 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(7, 7, w - 14, h - 14), 10, 10);
  GradientPlate(p, titleBox, 8, QColor(200, 150, 60), QColor(120, 70, 20), QPen(QColor(250, 220, 140), 1.5));
  FitText(p, titleBox.adjusted(4, 1, -4, -1), title, QColor(255, 240, 190), titleBox.height() * 0.8, true,
          QColor(70, 30, 0));
  return img;
}

// The plate under the waiting texts of the exchange and the seat change. The text is a label
// laid over it (its font keeps its size on the small table while the plate shrinks), so the
// plate holds no words: 210 x 34 leaves the longest text, "正在随机换座中....." at 12 points
// (134 pixels), a margin on both sides even at the small table's 164 x 27.
QImage WaitingPlate(int w, int h) {
  QImage img = Canvas(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  GradientPlate(p, QRectF(1, 1, w - 2, h - 2), 8, QColor(45, 75, 65), QColor(15, 40, 32),
                QPen(QColor(210, 170, 80), 2));
  p.setPen(QPen(QColor(150, 120, 60, 200), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(4.5, 4.5, w - 9, h - 9), 5, 5);
  return img;
}

// A phrase bubble on a solid key colour (its top-left pixel), with the tail towards the seat:
// 0 down, 1 left, 2 up, 3 right. Drawn without smoothing, so the cut-out edge is clean.
constexpr QRgb kBubbleKey = 0xFFFF00FFu;
QImage PhraseBubble(int w, int h, int dir) {
  QImage img = Canvas(w, h, QColor::fromRgb(kBubbleKey));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, false);
  QRectF body(1, 1, w - 3, h - 3);
  if (dir == 0) body.setBottom(h - 20);
  if (dir == 1) body.setLeft(22);
  if (dir == 2) body.setTop(30);
  if (dir == 3) body.setRight(w - 22);
  QPainterPath path;
  path.addRoundedRect(body, 16, 16);
  QPolygonF t;
  const QPointF c = body.center();
  if (dir == 0)
    t << QPointF(c.x() - 40, body.bottom() - 4) << QPointF(c.x() - 56, h - 2) << QPointF(c.x() - 20, body.bottom() - 4);
  if (dir == 1)
    t << QPointF(body.left() + 4, c.y() - 12) << QPointF(1, c.y() + 10) << QPointF(body.left() + 4, c.y() + 8);
  if (dir == 2)
    t << QPointF(c.x() - 10, body.top() + 4) << QPointF(c.x() + 20, 1) << QPointF(c.x() + 14, body.top() + 4);
  if (dir == 3)
    t << QPointF(body.right() - 4, c.y() - 12) << QPointF(w - 2, c.y() + 10) << QPointF(body.right() - 4, c.y() + 8);
  QPainterPath tp;
  tp.addPolygon(t);
  path = path.united(tp);
  p.setPen(QPen(QColor(120, 70, 20), 2));
  p.setBrush(QColor(255, 250, 225));
  p.drawPath(path);
  return img;
}

}  // namespace

void AddWindowArt(std::vector<Entry>& out) {
  auto gif = [](QImage img) { return Still(std::move(img), Cut::Transparent); };
  out.push_back(Named("ok.gif", 51, 55, [=] { return gif(ReadyMark()); }));
  out.push_back(Named("vip_badge.gif", 41, 35, [=] {
    QImage img = Canvas(41, 35);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(140, 90, 0), 1.5));
    p.setBrush(QColor(245, 190, 30));
    QPolygonF crown;
    crown << QPointF(3, 30) << QPointF(3, 10) << QPointF(12, 19) << QPointF(20.5, 4) << QPointF(29, 19)
          << QPointF(38, 10) << QPointF(38, 30);
    p.drawPolygon(crown);
    FitText(p, QRectF(6, 16, 29, 15), "VIP", QColor(150, 20, 20), 13, true);
    p.end();
    return gif(img);
  }));
  out.push_back(Named("countdown_3.gif", 100, 137, [=] { return gif(BigDigit(100, 137, "3")); }));
  out.push_back(Named("countdown_2.gif", 111, 133, [=] { return gif(BigDigit(111, 133, "2")); }));
  out.push_back(Named("countdown_1.gif", 80, 134, [=] { return gif(BigDigit(80, 134, "1")); }));
  out.push_back(Named("bank.gif", 55, 31, [=] { return gif(Plate(55, 31, "仓库", QColor(140, 90, 40))); }));
  out.push_back(Named("impeach.gif", 57, 51, [=] { return gif(Plate(57, 51, "举报", QColor(190, 40, 40), 22)); }));
  out.push_back(Named("kuang.gif", 339, 207, [=] { return gif(Frame(339, 207, "换牌记录")); }));
  out.push_back(Named("location.gif", 394, 39, [=] { return gif(Location()); }));
  out.push_back(Named("host.gif", 70, 25, [=] { return gif(Icon(70, 25, "庄家", QColor(200, 40, 30))); }));
  out.push_back(Named("time_img.gif", 81, 38, [=] { return gif(Clock()); }));
  out.push_back(Named("xuanhuan.gif", 171, 64, [=] { return Still(Notice()); }));
  out.push_back(Named("shuffle.gif", 210, 34, [=] { return gif(WaitingPlate(210, 34)); }));
  out.push_back(Named("speak_1.gif", 195, 125, [=] { return gif(Bubble(195, 125, 1)); }));
  out.push_back(Named("speak_2.gif", 170, 128, [=] { return gif(Bubble(170, 128, 2)); }));
  out.push_back(Named("speak_3.gif", 195, 125, [=] { return gif(Bubble(195, 125, 3)); }));
  out.push_back(Named("beishu.gif", 50, 32, [=] { return gif(Icon(50, 32, "倍数", QColor(200, 120, 20))); }));
  out.push_back(Named("wealth.gif", 52, 32, [=] { return gif(Icon(52, 32, "封顶", QColor(40, 120, 190))); }));
  out.push_back(Named("score.gif", 662, 506, [] {
    return Still(ResultBoard(662, 506, "战绩板", QRectF(271, 5, 120, 28)), Cut::Transparent);
  }));
  out.push_back(Named("hero.gif", 666, 482, [] {
    return Still(ResultBoard(666, 482, "英雄榜", QRectF(14, 12, 118, 50)), Cut::Transparent);
  }));
  out.push_back(Named("speakbox0.gif", 174, 92, [] { return Still(PhraseBubble(174, 92, 0)); }));
  out.push_back(Named("speakbox1.gif", 198, 92, [] { return Still(PhraseBubble(198, 92, 1)); }));
  out.push_back(Named("speakbox2.gif", 208, 104, [] { return Still(PhraseBubble(208, 104, 2)); }));
  out.push_back(Named("speakbox3.gif", 208, 104, [] { return Still(PhraseBubble(208, 104, 3)); }));
  out.push_back(Named(
      "pic1.jpg", 1024, 768, [] { return Still(FeltBackground(1024, 768, false)); }, Format::Jpeg));
  out.push_back(Named(
      "pic2.jpg", 800, 600, [] { return Still(FeltBackground(800, 600, false)); }, Format::Jpeg));
}

}  // namespace artgen
