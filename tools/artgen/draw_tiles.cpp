// Tile faces of the five views, the standing and lying backs, and the highlighted own-hand faces.
#include <QPainterPath>
#include <QTransform>
#include <cmath>

#include "art.h"
#include "paint.h"

namespace artgen {

namespace {

const QColor kIvory(248, 244, 226);
const QColor kBackGreen(30, 130, 80);
const QColor kInkBlue(20, 40, 110);
const QColor kRed(200, 25, 25);
const QColor kGreen(20, 130, 50);

struct Size {
  int w, h;
};
// Faces per view, then standing and lying backs per view. In every view the backs differ in
// size from the faces; the large view's standing back has the size the own hand's tiles are
// laid out at (48 x 78).
const Size kFace[5] = {{50, 58}, {59, 46}, {34, 37}, {59, 46}, {50, 77}};
const Size kStanding[5] = {{50, 77}, {26, 40}, {34, 48}, {26, 40}, {48, 78}};
const Size kLying[5] = {{34, 46}, {46, 34}, {30, 38}, {46, 34}, {36, 50}};

// Dot positions in a unit square, per rank.
const std::vector<QPointF>& DotLayout(int rank) {
  static const std::vector<QPointF> layouts[10] = {
      {},
      {{0.5, 0.5}},
      {{0.5, 0.27}, {0.5, 0.73}},
      {{0.22, 0.2}, {0.5, 0.5}, {0.78, 0.8}},
      {{0.28, 0.27}, {0.72, 0.27}, {0.28, 0.73}, {0.72, 0.73}},
      {{0.26, 0.22}, {0.74, 0.22}, {0.5, 0.5}, {0.26, 0.78}, {0.74, 0.78}},
      {{0.29, 0.18}, {0.71, 0.18}, {0.29, 0.5}, {0.71, 0.5}, {0.29, 0.82}, {0.71, 0.82}},
      {{0.2, 0.13}, {0.5, 0.25}, {0.8, 0.37}, {0.29, 0.63}, {0.71, 0.63}, {0.29, 0.87}, {0.71, 0.87}},
      {{0.29, 0.12}, {0.71, 0.12}, {0.29, 0.37}, {0.71, 0.37}, {0.29, 0.63}, {0.71, 0.63}, {0.29, 0.88}, {0.71, 0.88}},
      {{0.2, 0.17},
       {0.5, 0.17},
       {0.8, 0.17},
       {0.2, 0.5},
       {0.5, 0.5},
       {0.8, 0.5},
       {0.2, 0.83},
       {0.5, 0.83},
       {0.8, 0.83}},
  };
  return layouts[rank];
}

void DrawDots(QPainter& p, const QRectF& r, int rank) {
  const double unit = std::min(r.width(), r.height());
  const double radius = rank == 1 ? unit * 0.4 : rank == 2 ? unit * 0.22 : rank <= 6 ? unit * 0.19 : unit * 0.145;
  const auto& pts = DotLayout(rank);
  for (size_t i = 0; i < pts.size(); ++i) {
    const QPointF c(r.left() + pts[i].x() * r.width(), r.top() + pts[i].y() * r.height());
    // Colours alternate so that neighbouring dots stand apart; the single dot is the showpiece.
    QColor ring = rank == 1               ? kRed
                  : (rank == 5 && i == 2) ? kRed
                                          : ((i % 3 == 0)   ? kInkBlue
                                             : (i % 3 == 1) ? kGreen
                                                            : kRed);
    if (rank == 7 && i < 3) ring = kGreen;
    if (rank == 7 && i >= 3) ring = kRed;
    p.setPen(Qt::NoPen);
    p.setBrush(ring);
    p.drawEllipse(c, radius, radius);
    p.setBrush(kIvory);
    p.drawEllipse(c, radius * 0.62, radius * 0.62);
    p.setBrush(ring);
    p.drawEllipse(c, radius * 0.34, radius * 0.34);
  }
}

void Stick(QPainter& p, QPointF c, double w, double h, QColor col) {
  const QRectF s(c.x() - w / 2, c.y() - h / 2, w, h);
  p.setPen(QPen(col.darker(160), std::max(0.8, w * 0.12)));
  p.setBrush(col);
  p.drawRoundedRect(s, w * 0.45, w * 0.45);
  // Node band in the middle and highlights at the ends.
  p.setPen(QPen(col.darker(170), std::max(0.8, h * 0.07)));
  p.drawLine(QPointF(s.left() + w * 0.1, c.y()), QPointF(s.right() - w * 0.1, c.y()));
  p.setPen(QPen(col.lighter(150), std::max(0.6, w * 0.14)));
  p.drawLine(QPointF(c.x(), s.top() + h * 0.12), QPointF(c.x(), c.y() - h * 0.1));
}

void DrawBamboo(QPainter& p, const QRectF& r, int rank) {
  const double W = r.width(), H = r.height();
  auto at = [&](double fx, double fy) { return QPointF(r.left() + fx * W, r.top() + fy * H); };
  if (rank == 1) {
    // One stalk, large and red-tipped, with two leaves: unmistakable at any size.
    Stick(p, at(0.5, 0.5), W * 0.26, H * 0.88, kGreen);
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawEllipse(at(0.5, 0.1), W * 0.14, W * 0.14);
    p.setBrush(kGreen.lighter(130));
    QPainterPath leaf;
    leaf.moveTo(at(0.5, 0.55));
    leaf.quadTo(at(0.95, 0.35), at(0.92, 0.62));
    leaf.quadTo(at(0.7, 0.6), at(0.5, 0.55));
    p.drawPath(leaf);
    QPainterPath leaf2;
    leaf2.moveTo(at(0.5, 0.7));
    leaf2.quadTo(at(0.05, 0.5), at(0.08, 0.78));
    leaf2.quadTo(at(0.3, 0.76), at(0.5, 0.7));
    p.drawPath(leaf2);
    return;
  }
  struct S {
    double x, y;
    bool red;
  };
  std::vector<S> sticks;
  double sh = 0.42;  // stick height as a part of the face
  switch (rank) {
    case 2: sticks = {{0.5, 0.26, false}, {0.5, 0.74, false}}; break;
    case 3: sticks = {{0.5, 0.26, false}, {0.28, 0.74, false}, {0.72, 0.74, false}}; break;
    case 4: sticks = {{0.3, 0.26, false}, {0.7, 0.26, false}, {0.3, 0.74, false}, {0.7, 0.74, false}}; break;
    case 5:
      sticks = {{0.22, 0.26, false}, {0.78, 0.26, false}, {0.5, 0.5, true}, {0.22, 0.74, false}, {0.78, 0.74, false}};
      break;
    case 6:
      sticks = {{0.2, 0.26, false}, {0.5, 0.26, false}, {0.8, 0.26, false},
                {0.2, 0.74, false}, {0.5, 0.74, false}, {0.8, 0.74, false}};
      break;
    case 7:
      sh = 0.29;
      sticks = {{0.5, 0.17, true},  {0.2, 0.5, false},  {0.5, 0.5, false}, {0.8, 0.5, false},
                {0.2, 0.83, false}, {0.5, 0.83, false}, {0.8, 0.83, false}};
      break;
    case 8:
      sticks = {{0.14, 0.26, false}, {0.38, 0.26, false}, {0.62, 0.26, false}, {0.86, 0.26, false},
                {0.14, 0.74, false}, {0.38, 0.74, false}, {0.62, 0.74, false}, {0.86, 0.74, false}};
      break;
    default:
      sh = 0.29;
      for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) sticks.push_back({0.2 + 0.3 * col, 0.17 + 0.33 * row, col == 1});
      break;
  }
  const double sw = rank == 8 ? W * 0.16 : W * 0.18;
  for (const S& s : sticks) Stick(p, at(s.x, s.y), sw, H * sh, s.red ? kRed : kGreen);
}

const QString kNumerals[] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};

void DrawCharacters(QPainter& p, const QRectF& r, int rank) {
  const QRectF top(r.left(), r.top(), r.width(), r.height() * 0.48);
  const QRectF bottom(r.left(), r.top() + r.height() * 0.46, r.width(), r.height() * 0.54);
  FitText(p, top, kNumerals[rank], kInkBlue, top.height() * 1.1, true);
  FitText(p, bottom, "万", kRed, bottom.height() * 1.0, true);
}

void DrawHonour(QPainter& p, const QRectF& r, int rank) {
  static const QString words[] = {"", "东", "南", "西", "北", "中", "发", ""};
  if (rank == 7) {
    const QRectF box = r.adjusted(r.width() * 0.14, r.height() * 0.14, -r.width() * 0.14, -r.height() * 0.14);
    p.setPen(QPen(kInkBlue, std::max(1.2, r.width() * 0.07)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box);
    p.setPen(QPen(kInkBlue, std::max(0.8, r.width() * 0.03)));
    p.drawRect(box.adjusted(r.width() * 0.08, r.width() * 0.08, -r.width() * 0.08, -r.width() * 0.08));
    return;
  }
  const QColor c = rank == 5 ? kRed : rank == 6 ? kGreen : kInkBlue;
  FitText(p, r, words[rank], c, std::min(r.height() * 0.82, r.width() * 1.05), true);
}

// Draws the tile body into a w x h canvas: the face on top, the tile's thickness along the
// bottom (the viewer sits at the bottom of the table), and the face content rotated by quarter
// turns so that the seat it belongs to reads it upright.
QImage TileFace(int w, int h, int quarterTurns, int suit, int rank, bool highlight) {
  QImage img = Canvas(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  const double t = std::max(3.0, std::round(h * (quarterTurns % 2 ? 0.14 : 0.12)));
  const QRectF body(0.5, 0.5, w - 1, h - 1);
  p.setPen(QPen(kBackGreen.darker(160), 1));
  p.setBrush(kBackGreen);
  p.drawRoundedRect(body, 4, 4);
  const QRectF face(0.5, 0.5, w - 1, h - 1 - t);
  const QColor faceColor = highlight ? QColor(255, 236, 150) : kIvory;
  QLinearGradient g(face.topLeft(), face.bottomRight());
  g.setColorAt(0, faceColor.lighter(103));
  g.setColorAt(1, faceColor.darker(106));
  p.setPen(QPen(QColor(150, 140, 110), 1));
  p.setBrush(g);
  p.drawRoundedRect(face, 4, 4);
  if (highlight) {
    p.setPen(QPen(QColor(230, 120, 0), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(face.adjusted(1.5, 1.5, -1.5, -1.5), 3, 3);
  }
  // Content in the face's own upright coordinates.
  const QRectF inner = face.adjusted(3, 3, -3, -3);
  p.save();
  p.translate(inner.center());
  p.rotate(90.0 * quarterTurns);
  const bool swap = quarterTurns % 2 != 0;
  const double cw = swap ? inner.height() : inner.width();
  const double ch = swap ? inner.width() : inner.height();
  const QRectF c(-cw / 2, -ch / 2, cw, ch);
  switch (suit) {
    case 0: DrawHonour(p, c, rank); break;
    case 1: DrawBamboo(p, c, rank); break;
    case 2: DrawCharacters(p, c, rank); break;
    default: DrawDots(p, c, rank); break;
  }
  p.restore();
  return img;
}

QImage TileBack(int w, int h, bool standing) {
  QImage img = Canvas(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  const double t = std::max(3.0, std::round(std::min(w, h) * 0.14));
  p.setPen(QPen(QColor(150, 140, 110), 1));
  p.setBrush(kIvory.darker(108));
  p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 4, 4);
  const QRectF back = standing ? QRectF(0.5, 0.5, w - 1, h - 1 - t) : QRectF(0.5, 0.5, w - 1, h - 1 - t);
  QLinearGradient g(back.topLeft(), back.bottomRight());
  g.setColorAt(0, kBackGreen.lighter(135));
  g.setColorAt(1, kBackGreen.darker(115));
  p.setPen(QPen(kBackGreen.darker(170), 1));
  p.setBrush(g);
  p.drawRoundedRect(back, 4, 4);
  p.setPen(QPen(QColor(255, 255, 255, 70), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(back.adjusted(2, 2, -2, -2), 3, 3);
  return img;
}

}  // namespace

void AddTiles(std::vector<Entry>& out) {
  // The content turns with the seat that owns the tile: left seat a quarter clockwise, top seat
  // half a turn, right seat a quarter anticlockwise.
  const int turns[5] = {0, 1, 2, 3, 0};
  for (int view = 0; view < 5; ++view) {
    for (int suit = 0; suit < 4; ++suit) {
      for (int rank = 1; rank <= 9; ++rank) {
        Entry e;
        e.number = 201 + view * 36 + suit * 9 + rank - 1;
        if (suit == 0 && rank == 8) {
          e.width = kStanding[view].w;
          e.height = kStanding[view].h;
          const Size s = kStanding[view];
          e.draw = [s] { return Still(TileBack(s.w, s.h, true), Cut::Transparent); };
        } else if (suit == 0 && rank == 9) {
          const Size s = kLying[view];
          e.width = s.w;
          e.height = s.h;
          e.draw = [s] { return Still(TileBack(s.w, s.h, false), Cut::Transparent); };
        } else {
          const Size s = kFace[view];
          e.width = s.w;
          e.height = s.h;
          const int q = turns[view];
          e.draw = [s, q, suit, rank] { return Still(TileFace(s.w, s.h, q, suit, rank, false), Cut::Transparent); };
        }
        out.push_back(e);
      }
    }
  }
  // Own-hand faces marked as received in the exchange.
  for (int suit = 1; suit <= 3; ++suit)
    for (int rank = 1; rank <= 9; ++rank) {
      Entry e;
      e.number = 872 + 9 * suit + rank;
      e.width = 50;
      e.height = 77;
      e.draw = [suit, rank] { return Still(TileFace(50, 77, 0, suit, rank, true), Cut::Transparent); };
      out.push_back(e);
    }
}

// Used by the exchange pictures and the seat-wind draw: a plain back of a given size.
QImage TileBackPicture(int w, int h) { return TileBack(w, h, false); }
QImage TileFacePicture(int w, int h, int quarterTurns, int suit, int rank) {
  return TileFace(w, h, quarterTurns, suit, rank, false);
}

}  // namespace artgen
