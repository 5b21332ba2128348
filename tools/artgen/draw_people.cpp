// Portraits, marks, badges, cards, hu marks, jade items, panels and stamps.
#include <QPainterPath>
#include <cmath>

#include "art.h"
#include "paint.h"

namespace artgen {

namespace {

// Draws one 85x90 avatar; each palette pick is a modulus of i, offset for female portraits so the
// two sets with the same i differ. For example, female i = 7 takes bgs[(7 + 5) % 10] = bgs[2],
// hairs[(21 + 1) % 5] = hairs[2] and shirts[(7 + 2) % 5] = shirts[4]; i is expected to be
// non-negative for these remainders to stay in range.
QImage Portrait(bool female, int i) {
  QImage img = Canvas(85, 90);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  const QColor bgs[] = {QColor(90, 140, 200),  QColor(120, 180, 120), QColor(200, 150, 90),  QColor(160, 110, 190),
                        QColor(90, 170, 170),  QColor(200, 110, 110), QColor(140, 140, 150), QColor(220, 190, 90),
                        QColor(110, 120, 190), QColor(170, 200, 110)};
  const QColor skins[] = {QColor(250, 215, 180), QColor(235, 190, 150), QColor(205, 160, 120), QColor(245, 205, 170)};
  const QColor hairs[] = {QColor(30, 25, 20), QColor(90, 55, 30), QColor(150, 90, 40), QColor(60, 60, 70),
                          QColor(180, 50, 40)};
  const QColor shirts[] = {QColor(40, 70, 150), QColor(170, 40, 50), QColor(40, 130, 80), QColor(230, 150, 40),
                           QColor(90, 50, 130)};
  const QColor bg = bgs[(i + (female ? 5 : 0)) % 10];
  // Vertical gradient over the full height, lighter at the top and slightly darker at the bottom.
  QLinearGradient g(0, 0, 0, 90);
  g.setColorAt(0, bg.lighter(130));
  g.setColorAt(1, bg.darker(110));
  p.fillRect(QRectF(0, 0, 85, 90), g);
  const QColor skin = skins[i % 4];
  const QColor hair = hairs[(i * 3 + (female ? 1 : 0)) % 5];
  const QColor shirt = shirts[(i + (female ? 2 : 0)) % 5];
  // Long hair falls behind the shoulders.
  if (female) {
    p.setPen(Qt::NoPen);
    p.setBrush(hair);
    // The back hair is painted first so the shoulders and head drawn next cover it; its height 48
    // + (i % 3) * 6 gives lengths of 48, 54 or 60.
    p.drawRoundedRect(QRectF(20, 22, 45, 48 + (i % 3) * 6), 18, 18);
  }
  // Shoulders.
  p.setPen(QPen(shirt.darker(150), 1));
  p.setBrush(shirt);
  // The shoulder block runs past the 90-pixel bottom edge (68 + 40 = 108), so only its rounded top
  // shows.
  p.drawRoundedRect(QRectF(12, 68, 61, 40), 20, 20);
  p.setBrush(skin);
  p.setPen(Qt::NoPen);
  // The neck is drawn after the shoulders with no pen, so it covers the collar outline and joins
  // the head drawn next.
  p.drawRect(QRectF(36, 58, 13, 12));
  // Head.
  p.setPen(QPen(skin.darker(130), 1));
  // The head keeps the skin brush set for the neck; only the pen changes, to a darker outline.
  p.drawEllipse(QRectF(24, 20, 37, 42));
  // Hair on top, style by index.
  p.setPen(Qt::NoPen);
  p.setBrush(hair);
  QPainterPath top;
  if (female) {
    top.moveTo(23, 42);
    top.cubicTo(18, 10, 67, 10, 62, 42);
    // The second curve returns to the start under the first, so the filled path is a crescent cap;
    // its inner control x of 40, 43, 46 or 49 (from i % 4) shifts the parting.
    top.cubicTo(55, 26, 40 + (i % 4) * 3, 24, 23, 42);
  } else {
    // lift is 0, 3 or 6 and raises both control points of the crown curve, so i % 3 == 2 gives the
    // tallest hair.
    const double lift = (i % 3) * 3;
    top.moveTo(24, 38);
    top.cubicTo(22, 12 - lift, 63, 12 - lift, 61, 38);
    top.cubicTo(58, 27, 30, 27, 24, 38);
  }
  p.drawPath(top);
  // Eyes, brows, mouth.
  p.setBrush(QColor(30, 25, 25));
  // The pupils keep the hair's NoPen; only the brush changes.
  p.drawEllipse(QPointF(36, 42), 2.2, 2.6);
  p.drawEllipse(QPointF(49, 42), 2.2, 2.6);
  p.setPen(QPen(hair.darker(120), 1.6));
  // For odd i, the outer ends of both brows sit one pixel higher.
  p.drawLine(QPointF(32, 36 - (i % 2)), QPointF(39, 36));
  p.drawLine(QPointF(46, 36), QPointF(53, 36 - (i % 2)));
  p.setPen(QPen(QColor(170, 60, 60), 1.8));
  p.setBrush(Qt::NoBrush);
  // Qt arcs count in sixteenths of a degree, anticlockwise from three o'clock, so 200 to 340
  // degrees is the lower arc of the box: every third index smiles and the rest get a flat mouth.
  if (i % 3 == 0) p.drawArc(QRectF(36, 45, 13, 9), 200 * 16, 140 * 16);
  else p.drawLine(QPointF(38, 52), QPointF(47, 52));
  if (female) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 140, 140, 120));
    p.drawEllipse(QPointF(31, 48), 3, 2);
    p.drawEllipse(QPointF(54, 48), 3, 2);
    // A hair flower or bow tells the portraits apart.
    p.setBrush(QColor::fromHsv((i * 36) % 360, 200, 240));
    p.drawEllipse(QPointF(i % 2 ? 60 : 26, 27), 4.5, 4.5);
  } else {
    // Male extras are chosen independently: glasses for i 1, 5 and 9, a cap for i 2 and 7, and a
    // moustache for i 3 and 7, so i = 7 wears both cap and moustache.
    if (i % 4 == 1) {  // glasses
      p.setPen(QPen(QColor(30, 30, 30), 1.3));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QPointF(36, 42), 5, 4);
      p.drawEllipse(QPointF(49, 42), 5, 4);
      p.drawLine(QPointF(41, 42), QPointF(44, 42));
    }
    if (i % 5 == 2) {  // cap
      p.setPen(Qt::NoPen);
      p.setBrush(shirt.lighter(120));
      // A half-ellipse crown (0 to 180 degrees) plus a brim strip that reaches to x 70.
      p.drawChord(QRectF(22, 12, 41, 30), 0, 180 * 16);
      p.drawRect(QRectF(22, 25, 48, 4));
    }
    if (i % 4 == 3) {  // moustache
      p.setPen(QPen(hair, 2));
      p.drawLine(QPointF(37, 49), QPointF(48, 49));
    }
  }
  return img;
}

// Round seal: a thick dark outer ring, a lighter fill, a thinner inner ring, and the text fitted
// inside the inner ring in a darker shade of the same colour.
QImage Mark(const QString& text, QColor c) {
  QImage img = Canvas(82, 80);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(c.darker(150), 3));
  p.setBrush(c.lighter(160));
  p.drawEllipse(QRectF(3, 2, 76, 76));
  p.setPen(QPen(c, 1.5));
  p.drawEllipse(QRectF(9, 8, 64, 64));
  FitText(p, QRectF(12, 18, 58, 44), text, c.darker(130), 24, true);
  return img;
}

// Shield badge whose hue steps 50 degrees per level: level 1 gives 90 and level 6 gives (40 + 300)
// % 360 = 340. phase brightens it by 15 percent per step (100, 115, 130, 145), and odd phases add
// a star near the top right.
QImage Badge(int w, int h, int level, int phase) {
  QImage img = Canvas(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  const QColor c = QColor::fromHsv((40 + level * 50) % 360, 200, 230);
  const QColor glow = c.lighter(100 + phase * 15);
  QPolygonF shield;
  // The six corners are fractions of w and h, so the same shape scales to both badge widths.
  shield << QPointF(w * 0.5, 1) << QPointF(w - 2, h * 0.25) << QPointF(w - 3, h * 0.62) << QPointF(w * 0.5, h - 1)
         << QPointF(3, h * 0.62) << QPointF(2, h * 0.25);
  p.setPen(QPen(c.darker(170), 1.2));
  p.setBrush(glow);
  p.drawPolygon(shield);
  FitText(p, QRectF(2, 3, w - 4, h - 6), QString("V%1").arg(level), QColor(254, 252, 240), h * 0.55, true,
          c.darker(200));
  if (phase % 2) Star(p, QPointF(w * 0.8, h * 0.2), 3.5, QColor(255, 250, 180));
  return img;
}

// Uses the same hue formula as Badge with lower saturation and value, so the card and badge of a
// level share a hue.
QImage VipCard(int level) {
  QImage img = Canvas(313, 293);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  const QColor c = QColor::fromHsv((40 + level * 50) % 360, 170, 200);
  QLinearGradient g(0, 0, 313, 293);
  g.setColorAt(0, c.lighter(140));
  g.setColorAt(1, c.darker(140));
  p.setPen(QPen(QColor(240, 200, 90), 4));
  p.setBrush(g);
  p.drawRoundedRect(QRectF(2, 2, 309, 289), 18, 18);
  FitText(p, QRectF(20, 20, 273, 70), QString("VIP %1").arg(level), QColor(255, 236, 140), 56, true, QColor(80, 40, 0));
  FitText(p, QRectF(20, 100, 273, 40), QString("%1级会员").arg(level), QColor(254, 250, 240), 30, true, c.darker(200));
  // The stars are 36 pixels apart and centred on x 156.5, half the card width; level 3 puts them
  // at 120.5, 156.5 and 192.5.
  for (int k = 0; k < level; ++k) Star(p, QPointF(156.5 - (level - 1) * 18 + k * 36, 180), 14, QColor(255, 215, 60));
  FitText(p, QRectF(20, 220, 273, 40), "尊贵会员标识", QColor(254, 250, 240), 22, true, c.darker(200));
  return img;
}

QImage PayCard(int card) {
  QImage img = Canvas(95, 63);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  // Cards 0-2 are bank cards with hues 200, 250 and 300; cards 3-5 are wallets with hues 140, 180
  // and 220. The corner number card % 3 + 1 numbers each group 1 to 3.
  const bool bank = card < 3;
  const QColor c = bank ? QColor::fromHsv(200 + card * 50, 170, 180) : QColor::fromHsv(20 + card * 40, 190, 210);
  QLinearGradient g(0, 0, 95, 63);
  g.setColorAt(0, c.lighter(130));
  g.setColorAt(1, c.darker(120));
  p.setPen(QPen(c.darker(170), 1));
  p.setBrush(g);
  p.drawRoundedRect(QRectF(1, 1, 93, 61), 7, 7);
  if (bank) {
    p.setBrush(QColor(230, 200, 100));
    p.setPen(Qt::NoPen);
    // Bank cards get a gold chip; wallets get a pale flap with a clasp dot instead.
    p.drawRoundedRect(QRectF(9, 14, 16, 12), 2, 2);
  } else {
    p.setBrush(QColor(254, 250, 235));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(8, 12, 20, 15), 3, 3);
    p.setBrush(c.darker(130));
    p.drawEllipse(QPointF(22, 19.5), 2.5, 2.5);
  }
  FitText(p, QRectF(6, 32, 83, 26), bank ? "银行卡" : "网上钱包", QColor(254, 252, 240), 17, true, c.darker(200));
  FitText(p, QRectF(30, 8, 60, 22), QString::number(card % 3 + 1), QColor(254, 252, 240, 200), 16, true);
  return img;
}

QImage HuMark(const QString& text) {
  QImage img = Canvas(84, 40);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  GradientPlate(p, QRectF(1, 1, 82, 38), 8, QColor(250, 80, 50), QColor(170, 20, 20), QPen(QColor(255, 210, 80), 2));
  FitText(p, QRectF(4, 2, 76, 36), text, QColor(255, 236, 120), 26, true, QColor(110, 10, 10));
  return img;
}

QImage JadeItem(int k) {
  QImage img = Canvas(100, 100, QColor(248, 246, 238));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(QColor(200, 190, 160), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(0.5, 0.5, 99, 99));
  // Hue, saturation and value each step by a different multiplier under its own modulus, so
  // neighbouring k differ in all three; k = 19 gives a hue of 130 + 133 % 40 = 143.
  const QColor jade = QColor::fromHsv(130 + (k * 7) % 40, 150 + (k * 13) % 80, 150 + (k * 11) % 80);
  QRadialGradient g(QPointF(40, 38), 50);
  g.setColorAt(0, jade.lighter(160));
  g.setColorAt(1, jade.darker(130));
  p.setPen(QPen(jade.darker(170), 1.5));
  p.setBrush(g);
  // k % 5 picks one of five shapes; the dot row below supplies the tier, k / 5.
  switch (k % 5) {
    case 0: {  // disc with a hole
      QPainterPath d;
      d.addEllipse(QPointF(50, 48), 36, 36);
      // The default odd-even fill of QPainterPath leaves the inner ellipse unfilled, which makes
      // the hole; the bracelet below works the same way.
      d.addEllipse(QPointF(50, 48), 11, 11);
      p.drawPath(d);
      break;
    }
    case 1: {  // bracelet
      QPainterPath d;
      d.addEllipse(QPointF(50, 50), 38, 30);
      d.addEllipse(QPointF(50, 50), 27, 19);
      p.drawPath(d);
      break;
    }
    case 2: {  // pendant on a cord
      // save and restore keep the red cord pen from replacing the jade outline used by the pendant
      // body.
      p.save();
      p.setPen(QPen(QColor(180, 40, 40), 2));
      p.drawLine(QPointF(50, 6), QPointF(50, 26));
      p.restore();
      p.drawRoundedRect(QRectF(30, 26, 40, 62), 18, 18);
      break;
    }
    case 3: {  // cut gem
      QPolygonF gem;
      gem << QPointF(24, 36) << QPointF(38, 18) << QPointF(62, 18) << QPointF(76, 36) << QPointF(50, 86);
      p.drawPolygon(gem);
      p.setPen(QPen(jade.lighter(170), 1));
      p.drawLine(QPointF(24, 36), QPointF(76, 36));
      break;
    }
    default: {  // gourd
      p.drawEllipse(QPointF(50, 64), 28, 26);
      p.drawEllipse(QPointF(50, 30), 17, 17);
      break;
    }
  }
  // Count the item tiers with small dots so all twenty differ.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(210, 160, 40));
  // Draws k / 5 + 1 dots at 8-pixel spacing: k 0-4 get one dot and k 15-19 get four.
  for (int d = 0; d <= k / 5; ++d) p.drawEllipse(QPointF(10 + d * 8, 92), 2.5, 2.5);
  return img;
}

// A plate with a gold rim and, when the title is non-empty, a darker strip across the top holding
// the title.
QImage Panel(int w, int h, QColor c, const QString& title) {
  QImage img = Canvas(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  GradientPlate(p, QRectF(1, 1, w - 2, h - 2), 8, c.lighter(120), c.darker(130), QPen(QColor(230, 190, 90), 2));
  if (!title.isEmpty()) {
    // The strip is at most 30 pixels high and never more than 80 percent of the panel: h = 40
    // gives 30, a 30-pixel panel would give 24, and the text is fitted at up to 70 percent of the
    // strip.
    const double th = std::min(30.0, h * 0.8);
    p.setPen(Qt::NoPen);
    p.setBrush(c.darker(150));
    p.drawRoundedRect(QRectF(4, 4, w - 8, th), 6, 6);
    FitText(p, QRectF(8, 4, w - 16, th), title, QColor(255, 230, 140), th * 0.7, true);
  }
  return img;
}

QImage Bag() {
  // Reuses a titled Panel and paints over it, so the bag shares the rim and strip of the other
  // panels.
  QImage img = Panel(296, 187, QColor(110, 70, 40), "我的仓库");
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 4; ++c) {
      p.setPen(QPen(QColor(230, 190, 120), 1.5));
      p.setBrush(QColor(70, 45, 25));
      // Two rows of four 60-pixel slots on a 70-pixel pitch, spanning x 14 to 284 and y 42 to 172,
      // inside the 296x187 plate.
      p.drawRoundedRect(QRectF(14 + c * 70, 42 + r * 70, 60, 60), 6, 6);
    }
  return img;
}

QImage NoPicture() {
  QImage img = Canvas(47, 43, QColor(238, 236, 230));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(QColor(170, 170, 170), 1));
  p.drawRect(QRectF(0.5, 0.5, 46, 42));
  FitText(p, QRectF(2, 4, 43, 17), "暂无", QColor(120, 120, 120), 14, true);
  FitText(p, QRectF(2, 22, 43, 17), "图片", QColor(120, 120, 120), 14, true);
  return img;
}

}  // namespace

// Registers each people picture under its number with a width, height and drawing function; the
// functions copy the loop values, so each one draws its own index when called.
void AddPeopleArt(std::vector<Entry>& out) {
  auto add = [&](int n, int w, int h, std::function<Art()> f) { out.push_back(Numbered(n, w, h, std::move(f))); };
  for (int i = 0; i < 10; ++i) {
    // Male portraits take numbers 191-200 and female ones 401-410 for the same i.
    add(191 + i, 85, 90, [i] { return Still(Portrait(false, i)); });
    add(401 + i, 85, 90, [i] { return Still(Portrait(true, i)); });
  }
  add(123, 82, 80, [] { return Still(Mark("麻将", QColor(30, 120, 70)), Cut::Transparent); });
  add(124, 82, 80, [] { return Still(Mark("用户降级", QColor(90, 90, 160)), Cut::Transparent); });
  add(125, 82, 80, [] { return Still(Mark("用户升级", QColor(200, 60, 30)), Cut::Transparent); });
  for (int level = 1; level <= 6; ++level) {
    add(590 + level, 313, 293, [level] { return Still(VipCard(level), Cut::Transparent); });
    for (int phase = 0; phase < 4; ++phase) {
      const int w = level <= 3 ? 38 : 31;
      // Numbers run from 950 (level 1, phase 0) to 973 (level 6, phase 3) with no gaps; levels 1-3
      // are 38 pixels wide and levels 4-6 are 31.
      add(946 + 4 * level + phase, w, 31, [=] { return Still(Badge(w, 31, level, phase), Cut::Transparent); });
    }
  }
  // Pay cards 780-785 are cut with the white key rather than by transparency.
  for (int c = 0; c < 6; ++c) add(780 + c, 95, 63, [c] { return Still(PayCard(c), Cut::Key, kWhiteKey); });
  add(786, 47, 43, [] { return Still(NoPicture()); });
  const QString hu[] = {"平胡", "碰碰胡", "清一色", "门清", "清碰", "胡了"};
  for (int i = 0; i < 6; ++i) {
    const QString t = hu[i];
    add(931 + i, 84, 40, [t] { return Still(HuMark(t), Cut::Transparent); });
  }
  // Jade items take numbers 1033-1052.
  for (int k = 0; k < 20; ++k) add(1033 + k, 100, 100, [k] { return Still(JadeItem(k)); });

  // Match panels.
  const QColor m(60, 40, 110);
  // Panels 509, 521 and 524 share one purple base, two of them lightened; 525 uses its own orange.
  add(509, 400, 320, [m] { return Still(Panel(400, 320, m, "比赛列表")); });
  add(521, 260, 40, [m] { return Still(Panel(260, 40, m.lighter(140), "我的比赛")); });
  add(524, 300, 30, [m] { return Still(Panel(300, 30, m.lighter(110), "")); });
  add(525, 300, 30, [] { return Still(Panel(300, 30, QColor(190, 120, 30), "")); });
  add(541, 296, 187, [] { return Still(Bag()); });
}

}  // namespace artgen
