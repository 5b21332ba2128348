// Table pieces: compass dials, dice, score digits, claim-word bubbles, the exchange tiles.
#include <QPainterPath>
#include <cmath>

#include "art.h"
#include "paint.h"

namespace artgen {

QImage TileBackPicture(int w, int h);

namespace {

// The order matters: Compass reads this array with seat offsets modulo 4.
const QString kWinds[] = {"东", "南", "西", "北"};

// ownSeat picks the bottom wind, and k steps through bottom, right, top and left. ownSeat 2 shows
// kWinds[2] at the bottom, kWinds[3] at the right, kWinds[0] at the top and kWinds[1] at the left,
// with only the bottom in yellow.
QImage Compass(int ownSeat) {
  QImage img = Canvas(77, 77);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  QRadialGradient g(QPointF(30, 28), 50);
  g.setColorAt(0, QColor(120, 90, 50));
  g.setColorAt(1, QColor(60, 40, 20));
  p.setPen(QPen(QColor(210, 170, 80), 2.5));
  p.setBrush(g);
  p.drawEllipse(QRectF(2, 2, 73, 73));
  p.setPen(QPen(QColor(210, 170, 80, 160), 1));
  p.drawEllipse(QRectF(22, 22, 33, 33));
  // Needle pointing at the own seat (bottom).
  QPolygonF needle;
  // A diamond centred on the dial centre, (38.5, 38.5).
  needle << QPointF(38.5, 52) << QPointF(34, 38.5) << QPointF(38.5, 25) << QPointF(43, 38.5);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(200, 40, 30));
  p.drawPolygon(needle);
  // Bottom the own wind; the play order runs anticlockwise: right, top, left.
  const QRectF boxes[4] = {QRectF(26, 52, 25, 23), QRectF(52, 27, 23, 23), QRectF(26, 2, 25, 23),
                           QRectF(2, 27, 23, 23)};
  for (int k = 0; k < 4; ++k) {
    const QColor c = k == 0 ? QColor(255, 220, 60) : QColor(240, 230, 200);
    FitText(p, boxes[k], kWinds[(ownSeat + k) % 4], c, 19, true, QColor(40, 20, 0));
  }
  return img;
}

// layouts is indexed directly by value, so value 0 draws nothing and callers pass 1 to 6; the
// positions are fractions of r.
void Pips(QPainter& p, const QRectF& r, int value) {
  static const std::vector<QPointF> layouts[7] = {
      {},
      {{0.5, 0.5}},
      {{0.27, 0.27}, {0.73, 0.73}},
      {{0.25, 0.25}, {0.5, 0.5}, {0.75, 0.75}},
      {{0.27, 0.27}, {0.73, 0.27}, {0.27, 0.73}, {0.73, 0.73}},
      {{0.25, 0.25}, {0.75, 0.25}, {0.5, 0.5}, {0.25, 0.75}, {0.75, 0.75}},
      {{0.28, 0.22}, {0.72, 0.22}, {0.28, 0.5}, {0.72, 0.5}, {0.28, 0.78}, {0.72, 0.78}}};
  const double unit = std::min(r.width(), r.height());
  // A lone pip is larger; faces one and four are red and the rest dark.
  const double rad = value == 1 ? unit * 0.17 : unit * 0.1;
  const QColor c = (value == 1 || value == 4) ? QColor(205, 20, 30) : QColor(25, 25, 35);
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  for (const QPointF& q : layouts[value])
    p.drawEllipse(QPointF(r.left() + q.x() * r.width(), r.top() + q.y() * r.height()), rad, rad);
}

QImage DieFace(int w, int h, int value) {
  QImage img = Canvas(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  // The face is a square of side min(w, h) - 2, centred horizontally at the top: 50x56 gives a
  // 48-pixel face at (1, 1).
  const double side = std::min(w, h) - 2.0;
  const QRectF top(1 + (w - 2 - side) / 2, 1, side, side);
  // A little depth below the face when the picture is taller than wide.
  if (h > w) {
    p.setPen(QPen(QColor(120, 110, 100), 1));
    p.setBrush(QColor(200, 190, 175));
    p.drawRoundedRect(QRectF(top.left(), top.top() + (h - w), side, side), side * 0.18, side * 0.18);
  }
  QLinearGradient g(top.topLeft(), top.bottomRight());
  g.setColorAt(0, QColor(253, 252, 248));
  g.setColorAt(1, QColor(225, 220, 210));
  p.setPen(QPen(QColor(120, 110, 100), 1));
  p.setBrush(g);
  p.drawRoundedRect(top, side * 0.18, side * 0.18);
  // The pips sit inside an 8 percent margin of the face.
  Pips(p, top.adjusted(side * 0.08, side * 0.08, -side * 0.08, -side * 0.08), value);
  return img;
}

QImage RollingDie(int frame) {
  QImage img = Canvas(50, 50);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  // Each frame turns the die a further 37 degrees.
  const double angle = frame * 37.0;
  // Motion trail, then the tumbling die.
  p.setPen(Qt::NoPen);
  for (int k = 3; k >= 1; --k) {
    // Three trail circles 3 pixels apart lie behind the die; alpha 40 * (4 - k) makes the nearest
    // (k = 1, alpha 120) the most opaque.
    p.setBrush(QColor(230, 225, 215, 40 * (4 - k)));
    p.drawEllipse(QPointF(25 - k * 3 * std::cos(angle), 25 - k * 3 * std::sin(angle)), 15, 15);
  }
  p.translate(25, 25);
  p.rotate(angle);
  // The die size cycles 30, 27, 24 over successive frames.
  const double s = 30 - (frame % 3) * 3;
  const QRectF r(-s / 2, -s / 2, s, s);
  QLinearGradient g(r.topLeft(), r.bottomRight());
  g.setColorAt(0, QColor(253, 252, 248));
  g.setColorAt(1, QColor(210, 205, 195));
  p.setPen(QPen(QColor(120, 110, 100), 1));
  p.setBrush(g);
  p.drawRoundedRect(r, 5, 5);
  // 1 + (frame * 5) % 6 shows faces 1, 6, 5, 4, 3 and 2 for frames 0-5, then repeats.
  Pips(p, r.adjusted(3, 3, -3, -3), 1 + (frame * 5) % 6);
  return img;
}

QImage Digit(const QString& text, QColor c) {
  QImage img = Canvas(19, 26);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  // Starts from the bold CJK font at 28 pixels, then switches family and narrows to 80 percent
  // stretch so the digits fit the 19-pixel width.
  QFont f = CjkFont(28, true);
  f.setFamily("DejaVu Sans");
  f.setStretch(80);
  QPainterPath path;
  QFontMetricsF m(f);
  const double tw = m.horizontalAdvance(text);
  // Centred horizontally on the measured width, with the baseline placed so the glyph centre falls
  // near y 13, the middle of 26.
  path.addText(QPointF((19 - tw) / 2, 13 + m.ascent() * 0.36), f, text);
  p.setPen(QPen(c.darker(220), 2.2));
  p.setBrush(c);
  p.drawPath(path);
  p.setPen(Qt::NoPen);
  p.drawPath(path);
  return img;
}

const QString kWords[] = {"吃", "碰", "杠", "暗杠", "红中杠", "癞子杠", "开杠", "胡", "皮子杠"};

// A speech bubble with its tail towards the seat: 0 down, 1 left, 2 up, 3 right.
QImage WordBubble(int w, int h, int dir, const QString& word) {
  QImage img = Canvas(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  // The tail takes 16 pixels off the side of the bubble facing dir: with dir 0 and h = 83, the
  // body bottom moves to 66 and the tail fills the rows below.
  const double tail = 16;
  QRectF body(1, 1, w - 2, h - 2);
  if (dir == 0) body.setBottom(h - 1 - tail);
  if (dir == 1) body.setLeft(1 + tail);
  if (dir == 2) body.setTop(1 + tail);
  if (dir == 3) body.setRight(w - 1 - tail);
  QPainterPath path;
  path.addRoundedRect(body, 16, 16);
  QPolygonF t;
  const QPointF c = body.center();
  switch (dir) {
    case 0:
      t << QPointF(c.x() - 12, body.bottom() - 2) << QPointF(c.x() - 18, h - 1)
        << QPointF(c.x() + 4, body.bottom() - 2);
      break;
    case 1:
      t << QPointF(body.left() + 2, c.y() - 9) << QPointF(1, c.y() + 10) << QPointF(body.left() + 2, c.y() + 7);
      break;
    case 2:
      t << QPointF(c.x() - 10, body.top() + 2) << QPointF(c.x() - 14, 1) << QPointF(c.x() + 6, body.top() + 2);
      break;
    default:
      t << QPointF(body.right() - 2, c.y() - 9) << QPointF(w - 1, c.y() + 10) << QPointF(body.right() - 2, c.y() + 7);
      break;
  }
  QPainterPath tp;
  tp.addPolygon(t);
  // Uniting the tail triangle with the rounded rectangle gives one outline with no line where they
  // meet.
  path = path.united(tp);
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, QColor(255, 250, 215));
  g.setColorAt(1, QColor(250, 220, 130));
  p.setPen(QPen(QColor(170, 90, 20), 2.5));
  p.setBrush(g);
  p.drawPath(path);
  // Single-character words may fill up to 80 percent of the body height; longer words are capped
  // at 55 percent.
  const double maxPx = word.size() == 1 ? body.height() * 0.8 : body.height() * 0.55;
  FitText(p, body.adjusted(8, 4, -8, -4), word, QColor(210, 30, 20), maxPx, true, QColor(255, 240, 160));
  return img;
}

// Three tile backs side by side or stacked, each a third of the length, with the last taking the
// remainder: width 107 gives 35, 35 and 37 at x 0, 35 and 70, and height 67 gives 22, 22 and 23.
QImage ExchangeTiles(int w, int h, bool vertical) {
  QImage img = Canvas(w, h);  // undrawn pixels become the red key
  QPainter p(&img);
  for (int k = 0; k < 3; ++k) {
    if (vertical) {
      const int th = h / 3;
      p.drawImage(QPointF(0, k * th), TileBackPicture(w, th + (k == 2 ? h % 3 : 0)));
    } else {
      const int tw = w / 3;
      p.drawImage(QPointF(k * tw, 0), TileBackPicture(tw + (k == 2 ? w % 3 : 0), h));
    }
  }
  return img;
}

}  // namespace

void AddTableArt(std::vector<Entry>& out) {
  auto add = [&](int n, int w, int h, std::function<Art()> f) { out.push_back(Numbered(n, w, h, std::move(f))); };
  // Compass dials take numbers 126-129, one per own seat.
  for (int s = 0; s < 4; ++s) add(126 + s, 77, 77, [s] { return Still(Compass(s), Cut::Transparent); });
  for (int v = 1; v <= 6; ++v) {
    // Large dice with depth take 161-166; small flat ones take 600-605.
    add(160 + v, 50, 56, [v] { return Still(DieFace(50, 56, v), Cut::Transparent); });
    add(599 + v, 24, 24, [v] { return Still(DieFace(24, 24, v), Cut::Transparent); });
  }
  for (int f = 0; f < 10; ++f) add(167 + f, 50, 50, [f] { return Still(RollingDie(f), Cut::Transparent); });

  const QColor red(230, 40, 30), blue(30, 90, 220);
  for (int d = 0; d < 10; ++d) {
    const QString t = QString::number(d);
    // Red and blue digits each appear in two ranges: red 460-469 and 818-827, blue 470-479 and
    // 808-817; the sign pictures follow below.
    add(460 + d, 19, 26, [t, red] { return Still(Digit(t, red), Cut::Transparent); });
    add(470 + d, 19, 26, [t, blue] { return Still(Digit(t, blue), Cut::Transparent); });
    add(808 + d, 19, 26, [t, blue] { return Still(Digit(t, blue), Cut::Transparent); });
    add(818 + d, 19, 26, [t, red] { return Still(Digit(t, red), Cut::Transparent); });
  }
  add(480, 19, 26, [red] { return Still(Digit("+", red), Cut::Transparent); });
  add(483, 19, 26, [blue] { return Still(Digit("-", blue), Cut::Transparent); });
  add(806, 19, 26, [blue] { return Still(Digit("-", blue), Cut::Transparent); });
  add(807, 19, 26, [red] { return Still(Digit("+", red), Cut::Transparent); });

  // Claim words: bottom set (words 1 and 2 in swapped order), left, top, right.
  for (int dir = 0; dir < 4; ++dir) {
    // Side bubbles (dir 1 and 3) are 135x81; top and bottom bubbles are 115x83.
    const int w = dir % 2 ? 135 : 115, h = dir % 2 ? 81 : 83;
    for (int word = 0; word < 9; ++word) {
      int shown = word;
      // As a result, numbers 981 and 982 hold kWords[2] and kWords[1].
      if (dir == 0 && word == 1) shown = 2;
      if (dir == 0 && word == 2) shown = 1;
      const QString text = kWords[shown];
      // Numbers are 980 + 10 * dir + word: 980-988 for dir 0 up to 1010-1018 for dir 3.
      add(980 + 10 * dir + word, w, h,
          [w, h, dir, text] { return Still(WordBubble(w, h, dir, text), Cut::Transparent); });
    }
  }
  // Exchange tiles 616-619 are cut with the red key.
  add(616, 107, 51, [] { return Still(ExchangeTiles(107, 51, false), Cut::Key, kRedKey); });
  add(617, 58, 66, [] { return Still(ExchangeTiles(58, 66, true), Cut::Key, kRedKey); });
  add(618, 90, 36, [] { return Still(ExchangeTiles(90, 36, false), Cut::Key, kRedKey); });
  add(619, 62, 67, [] { return Still(ExchangeTiles(62, 67, true), Cut::Key, kRedKey); });
}

}  // namespace artgen
