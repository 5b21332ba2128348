// The match panels: the match and ranking buttons, the list's row bars, page and close buttons,
// the sign-up button and its stamps, the fold chevrons, and the design backgrounds of the match
// panel, the ranking panel and the last-start overlay.
#include <QPainterPath>
#include <cmath>

#include "art.h"
#include "paint.h"

namespace artgen {

namespace {

const QColor kGold(232, 190, 92);
const QColor kPanelTop(58, 34, 96);
const QColor kPanelBottom(24, 14, 46);

// The match button: a gold-edged plate with a small cup at its left; the button prints its
// rotating caption over the middle, so the plate stays plain there.
Entry MatchButton(int number, int look) {
  return Numbered(number, 95, 36, [=] {
    QImage img = Canvas(95, 36);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor base = LookColor(QColor(160, 40, 60), look);
    GradientPlate(p, QRectF(1, 1, 93, 34), 8, base.lighter(135), base.darker(150), QPen(kGold, 2));
    // Cup.
    p.setPen(QPen(QColor(120, 80, 10), 1));
    p.setBrush(QColor(250, 205, 70));
    QPainterPath cup;
    cup.moveTo(6, 9);
    cup.lineTo(18, 9);
    cup.cubicTo(18, 19, 14, 22, 12, 22);
    cup.cubicTo(10, 22, 6, 19, 6, 9);
    p.drawPath(cup);
    p.drawRect(QRectF(10.5, 22, 3, 4));
    p.drawRect(QRectF(8, 26, 8, 2.5));
    p.end();
    return Still(img, Cut::Key, kWhiteKey);
  });
}

Entry CloseCross(int number, int look) {
  return Numbered(number, 31, 31, [=] {
    QImage img = Canvas(31, 31);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor c = LookColor(QColor(190, 40, 40), look);
    QRadialGradient g(QPointF(12, 11), 22);
    g.setColorAt(0, c.lighter(150));
    g.setColorAt(1, c.darker(125));
    p.setPen(QPen(kGold, 1.5));
    p.setBrush(g);
    p.drawEllipse(QRectF(1.5, 1.5, 28, 28));
    p.setPen(QPen(QColor(254, 248, 235), 3.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 10), QPointF(21, 21));
    p.drawLine(QPointF(21, 10), QPointF(10, 21));
    p.end();
    return Still(img, Cut::Key, kWhiteKey);
  });
}

// A bar behind one list row; the hover bar has a bright gold edge.
Entry RowBar(int number, bool hover) {
  return Numbered(number, 324, 52, [=] {
    QImage img = Canvas(324, 52);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor top = hover ? QColor(92, 60, 138) : QColor(70, 46, 110);
    const QColor bottom = hover ? QColor(52, 30, 84) : QColor(38, 22, 64);
    GradientPlate(p, QRectF(1, 1, 322, 50), 6, top, bottom,
                  QPen(hover ? QColor(255, 214, 96) : QColor(150, 120, 70), hover ? 2.2 : 1.2));
    p.end();
    return Still(img, Cut::Key, kWhiteKey);
  });
}

// A small triangle in a round button: dir 0 up, 2 down.
Entry Triangle(int number, int dir, int look) {
  return Numbered(number, 13, 13, [=] {
    QImage img = Canvas(13, 13);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor c = LookColor(QColor(230, 170, 40), look);
    Arrow(p, QRectF(1, 2, 11, 9), dir, c);
    p.end();
    return Still(img, Cut::Key, kWhiteKey);
  });
}

// The fold chevron beside the match button: pointing right (the button is folded away) or left.
Entry Chevron(int number, bool right, bool hover) {
  return Numbered(number, 27, 36, [=] {
    QImage img = Canvas(27, 36);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor c = hover ? QColor(200, 70, 90) : QColor(150, 40, 60);
    GradientPlate(p, QRectF(1, 1, 25, 34), 5, c.lighter(130), c.darker(140), QPen(kGold, 1.5));
    p.setPen(QPen(QColor(255, 232, 150), 3.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPolygonF v;
    if (right) v << QPointF(10, 10) << QPointF(17, 18) << QPointF(10, 26);
    else v << QPointF(17, 10) << QPointF(10, 18) << QPointF(17, 26);
    p.drawPolyline(v);
    p.end();
    return Still(img, Cut::Key, kWhiteKey);
  });
}

// A tilted red stamp with a double ring and its word.
Entry StampPicture(int number, QString word) {
  return Numbered(number, 128, 101, [=] {
    QImage img = Canvas(128, 101);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.translate(64, 50.5);
    p.rotate(-14);
    const QColor red(214, 30, 36);
    p.setPen(QPen(red, 4));
    p.setBrush(QColor(255, 236, 228));  // solid: the key colour never shows inside
    p.drawRoundedRect(QRectF(-54, -30, 108, 60), 10, 10);
    p.setPen(QPen(red, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(-48, -24, 96, 48), 7, 7);
    FitText(p, QRectF(-44, -20, 88, 40), word, red, 30, true);
    p.end();
    return Still(img, Cut::Key, kWhiteKey);
  });
}

void Title(QPainter& p, const QRectF& r, const QString& text, double px) {
  FitText(p, r, text, QColor(255, 226, 140), px, true, QColor(40, 16, 60), Qt::AlignLeft | Qt::AlignVCenter);
}

// Picture boxes are rectangles: the corners around the rounded plate are filled too.
QImage PanelBase(int w, int h) {
  QImage img = Canvas(w, h, kPanelBottom.darker(130));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  GradientPlate(p, QRectF(1.5, 1.5, w - 3, h - 3), 12, kPanelTop, kPanelBottom, QPen(kGold, 3));
  p.setPen(QPen(QColor(232, 190, 92, 110), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(6, 6, w - 12, h - 12), 9, 9);
  return img;
}

// The match panel: the list on the left (five rows of 324 x 52 from (15, 55), 65 apart, and
// the page buttons at y 372), the detail on the right (name from (377, 22), four rows of
// titles from y 53, the note, the prize rows, the countdown line at (352, 326) and the sign-up
// button at (496, 360)).
QImage MatchPanel() {
  QImage img = PanelBase(620, 400);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  // Heading band behind the title plate and the server clock.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(20, 10, 36, 150));
  p.drawRoundedRect(QRectF(8, 8, 336, 40), 8, 8);
  p.setPen(QColor(200, 180, 230));
  p.setFont(CjkFont(11, false));
  p.drawText(QRectF(96, 36, 240, 12), Qt::AlignLeft | Qt::AlignVCenter, "服务器时间");
  // The detail's frame.
  p.setPen(QPen(QColor(232, 190, 92, 150), 1.2));
  p.setBrush(QColor(16, 8, 30, 120));
  p.drawRoundedRect(QRectF(350, 14, 262, 380), 8, 8);
  // A rule above the prize rows.
  p.setPen(QPen(QColor(232, 190, 92, 120), 1));
  p.drawLine(QPointF(362, 222), QPointF(600, 222));
  // The list's well.
  p.setPen(QPen(QColor(232, 190, 92, 90), 1));
  p.setBrush(QColor(12, 6, 24, 110));
  p.drawRoundedRect(QRectF(10, 51, 334, 319), 6, 6);
  return img;
}

// The ranking panel: ten rows of 28 px under a header row from (25, 68), the own place, score
// and distance on the right at x 486, the rules box at (356, 244) and the time left at
// (355, 365).
QImage SortPanel() {
  QImage img = PanelBase(620, 400);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  Title(p, QRectF(24, 14, 200, 30), "比赛排行榜", 22);
  p.setPen(QColor(200, 180, 230));
  p.setFont(CjkFont(12, false));
  p.drawText(QRectF(262, 16, 80, 20), Qt::AlignRight | Qt::AlignVCenter, "开赛时间");
  // The table: header band and alternating rows.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(90, 50, 130, 200));
  p.drawRoundedRect(QRectF(18, 68, 286, 28), 5, 5);
  for (int j = 0; j < 10; ++j) {
    p.setBrush(j % 2 ? QColor(40, 22, 66, 160) : QColor(56, 32, 88, 160));
    p.drawRect(QRectF(18, 96 + 28 * j, 286, 28));
  }
  p.setPen(QPen(QColor(232, 190, 92, 120), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(18, 68, 286, 308), 5, 5);
  // Own figures on the right.
  p.setPen(QPen(QColor(232, 190, 92, 150), 1.2));
  p.setBrush(QColor(16, 8, 30, 120));
  p.drawRoundedRect(QRectF(350, 64, 260, 168), 8, 8);
  const QString titles[] = {"我的名次：", "我的积分：", "距第一名："};
  const int tops[] = {80, 130, 185};
  for (int i = 0; i < 3; ++i) Title(p, QRectF(372, tops[i], 112, 22), titles[i], 16);
  FitText(p, QRectF(546, 185, 30, 22), "分", QColor(255, 226, 140), 16, true, QColor(40, 16, 60));
  // Rules box and the time-left band.
  p.setPen(QPen(QColor(232, 190, 92, 150), 1.2));
  p.setBrush(QColor(16, 8, 30, 120));
  p.drawRoundedRect(QRectF(350, 238, 260, 108), 8, 8);
  p.setBrush(QColor(90, 20, 30, 140));
  p.drawRoundedRect(QRectF(350, 358, 200, 34), 8, 8);
  return img;
}

// The last-start overlay: where a list row shows name, start and countdown, the overlay shows
// them for the finished start; below, four titled lines from (96, 60), 27 apart.
QImage LastMatchOverlay() {
  QImage img = Canvas(324, 166, QColor(30, 10, 16));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  GradientPlate(p, QRectF(1, 1, 322, 164), 8, QColor(96, 40, 40), QColor(40, 14, 20), QPen(kGold, 2));
  p.setPen(QPen(QColor(232, 190, 92, 110), 1));
  p.drawLine(QPointF(10, 55), QPointF(314, 55));
  const QString titles[] = {"我的名次：", "我的奖励：", "冠      军：", "冠军奖励："};
  for (int i = 0; i < 4; ++i) Title(p, QRectF(10, 60 + 27 * i, 86, 22), titles[i], 14);
  return img;
}

}  // namespace

void AddMatchArt(std::vector<Entry>& out) {
  const QColor sortColor(40, 110, 170);
  for (int look = 0; look < 2; ++look) {
    out.push_back(MatchButton(510 + look, look));
    out.push_back(NumberedButton(512 + look, 95, 36, "排行榜", look, sortColor, 8));
    out.push_back(CloseCross(514 + look, look));
    out.push_back(RowBar(522 + look, look == 1));
    out.push_back(Chevron(562 + look, true, look == 1));
    out.push_back(Chevron(564 + look, false, look == 1));
  }
  out.push_back(Numbered(520, 85, 32, [] {
    QImage img = Canvas(85, 32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    GradientPlate(p, QRectF(1, 1, 83, 30), 7, QColor(196, 120, 30), QColor(120, 60, 10), QPen(kGold, 1.5));
    p.end();
    return Still(img, Cut::Key, kWhiteKey);
  }));
  const QColor signColor(214, 92, 20);
  out.push_back(NumberedButton(527, 113, 33, "报名比赛", kNormal, signColor, 7));
  out.push_back(NumberedButton(528, 113, 33, "报名比赛", kHover, signColor, 7));
  out.push_back(NumberedButton(544, 113, 33, "报名比赛", kGrey, signColor, 7));
  out.push_back(StampPicture(526, "已报名"));
  out.push_back(StampPicture(542, "进行中"));
  out.push_back(StampPicture(543, "已结束"));
  const int looks[] = {kNormal, kHover, kPressed};
  for (int i = 0; i < 3; ++i) {
    out.push_back(Triangle(529 + i, 0, looks[i]));
    out.push_back(Triangle(532 + i, 2, looks[i]));
  }
  // Page buttons: red, bright red, grey.
  const QColor red(176, 36, 40), brightRed(236, 40, 40);
  out.push_back(NumberedButton(535, 46, 24, "上一页", kNormal, red));
  out.push_back(NumberedButton(536, 46, 24, "上一页", kNormal, brightRed));
  out.push_back(NumberedButton(537, 46, 24, "上一页", kGrey, red));
  out.push_back(NumberedButton(538, 46, 24, "下一页", kNormal, red));
  out.push_back(NumberedButton(539, 46, 24, "下一页", kNormal, brightRed));
  out.push_back(NumberedButton(540, 46, 24, "下一页", kGrey, red));
  const QColor refresh(40, 130, 190);
  out.push_back(NumberedButton(552, 47, 23, "刷新", kNormal, refresh));
  out.push_back(NumberedButton(553, 47, 23, "刷新", kHover, refresh));
  out.push_back(NumberedButton(554, 47, 23, "刷新", kGrey, refresh));

  out.push_back(NamedStill("match_panel.gif", 620, 400, MatchPanel));
  out.push_back(NamedStill("sort_panel.gif", 620, 400, SortPanel));
  out.push_back(NamedStill("last_match.gif", 324, 166, LastMatchOverlay));
}

}  // namespace artgen
