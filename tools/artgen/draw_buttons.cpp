// Buttons: every picture a picture-button control shows, on the pure white key colour.
#include <QPainterPath>

#include "art.h"
#include "paint.h"

namespace artgen {

namespace {

// A round icon button with a symbol drawn by `symbol` inside.
Entry Icon(int number, int w, int h, int look, QColor base, std::function<void(QPainter&, QRectF, QColor)> symbol) {
  // The lambda copies w, h, look, base and symbol, so the picture is drawn only when the entry's
  // draw runs, after Icon has returned.
  return Numbered(number, w, h, [=] {
    QImage img = Canvas(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor c = LookColor(base, look);
    // The gradient is centred up and left of the middle, with a radius of 0.7 of the larger side.
    // A 21x21 icon gets centre (8.4, 7.35) and radius 14.7, lighter at the centre.
    QRadialGradient g(QPointF(w * 0.4, h * 0.35), std::max(w, h) * 0.7);
    g.setColorAt(0, c.lighter(150));
    g.setColorAt(1, c.darker(120));
    p.setPen(QPen(c.darker(170), 1));
    p.setBrush(g);
    // Inset by half a pixel and one pixel narrower, so the 1-pixel outline stays inside the
    // canvas.
    p.drawEllipse(QRectF(0.5, 0.5, w - 1, h - 1));
    // The light ink has red 254, not 255, so it never equals kWhiteKey, the colour the picture is
    // cut on.
    const QColor ink = look == kGrey ? QColor(120, 120, 120) : QColor(254, 252, 240);
    // The symbol gets the middle half of the button. For 21x21 its rectangle runs from 5.25 to
    // 15.75, 10.5 wide.
    symbol(p, QRectF(0, 0, w, h).adjusted(w * 0.25, h * 0.25, -w * 0.25, -h * 0.25), ink);
    p.end();
    return Still(img, Cut::Key, kWhiteKey);
  });
}

void Cross(QPainter& p, QRectF r, QColor ink) {
  // The stroke is a quarter of the symbol's width but never under 1.5. A width of 10.5 gives
  // 2.625; the 8-wide symbol of a 16-pixel icon gives 2.
  p.setPen(QPen(ink, std::max(1.5, r.width() / 4), Qt::SolidLine, Qt::RoundCap));
  p.drawLine(r.topLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomLeft());
}
void Plus(QPainter& p, QRectF r, QColor ink) {
  p.setPen(QPen(ink, std::max(1.5, r.width() / 4), Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
  p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
}
void Minus(QPainter& p, QRectF r, QColor ink) {
  p.setPen(QPen(ink, std::max(1.5, r.width() / 4), Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
}

// Claim buttons: a tall rounded plate with one big word.
Entry ClaimButton(int number, int w, int h, QString word, int look) {
  return Numbered(number, w, h, [=] {
    QImage img = Canvas(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Look 0 is grey, 1 amber and anything else red, the same order in which AddButtons numbers
    // each word's three buttons.
    const QColor base = look == 0 ? QColor(128, 128, 128) : look == 1 ? QColor(230, 160, 20) : QColor(200, 30, 30);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, base.lighter(150));
    g.setColorAt(0.45, base);
    g.setColorAt(1, base.darker(150));
    p.setPen(QPen(base.darker(200), 1.5));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), 9, 9);
    // The inner rim is fainter on the grey look: alpha 90 against 200.
    p.setPen(QPen(QColor(255, 240, 200, look == 0 ? 90 : 200), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(4, 4, w - 8, h - 8), 7, 7);
    const QColor ink = look == 0 ? QColor(215, 215, 215) : QColor(254, 250, 225);
    // One character is sized from the width, several from the height. A 50-wide claim button gives
    // 39; "报告错误", 28 high, gives 14.
    FitText(p, QRectF(3, 3, w - 6, h - 6), word, ink, word.size() > 1 ? h * 0.5 : w * 0.78, true, base.darker(220));
    p.end();
    return Still(img, Cut::Key, kWhiteKey);
  });
}

}  // namespace

void AddButtons(std::vector<Entry>& out) {
  const QColor bar(40, 110, 120);  // table button bar
  out.push_back(NumberedButton(101, 48, 30, "发送", kNormal, bar));
  out.push_back(NumberedButton(102, 48, 30, "发送", kGrey, bar));
  const QString barWords[] = {"聊天", "开始", "继续", "设置", "隐藏", "战绩", "历史", "规则", "退出"};
  // Each bar word gets a normal and hover pair in two sizes: 103+2i and 104+2i at 55x31, and
  // 381+2i and 382+2i at 43x24. For the last word, i = 8, that gives 119, 120, 397 and 398.
  for (int i = 0; i < 9; ++i) {
    out.push_back(NumberedButton(103 + 2 * i, 55, 31, barWords[i], kNormal, bar));
    out.push_back(NumberedButton(104 + 2 * i, 55, 31, barWords[i], kHover, bar));
    out.push_back(NumberedButton(381 + 2 * i, 43, 24, barWords[i], kNormal, bar));
    out.push_back(NumberedButton(382 + 2 * i, 43, 24, barWords[i], kHover, bar));
  }
  // Dialog buttons.
  const QColor dlg(30, 120, 200);
  out.push_back(NumberedButton(130, 67, 27, "确定", kNormal, dlg));
  out.push_back(NumberedButton(131, 67, 27, "确定", kHover, dlg));
  out.push_back(NumberedButton(132, 67, 27, "取消", kNormal, dlg));
  out.push_back(NumberedButton(133, 67, 27, "取消", kHover, dlg));
  const QString opts[] = {"关闭", "开启", "普通话", "方言"};
  const int second[] = {138, 139, 140, 690};
  // The grey option buttons are 134 to 137. The orange ones come from second[] because the fourth
  // is 690: 141 belongs to the claim buttons.
  for (int i = 0; i < 4; ++i) {
    out.push_back(NumberedButton(134 + i, 67, 27, opts[i], kNormal, QColor(120, 130, 140)));
    out.push_back(NumberedButton(second[i], 67, 27, opts[i], kNormal, QColor(220, 120, 20)));
  }
  // Claim buttons: grey, lit, red for each word.
  const QString claims[] = {"吃", "碰", "杠", "胡", "过"};
  // 141 + 3i + look gives each word three consecutive numbers, from 吃 at 141-143 to 过 at 153-155.
  // 过 is 69 high; the others are 71.
  for (int i = 0; i < 5; ++i)
    for (int look = 0; look < 3; ++look)
      out.push_back(ClaimButton(141 + 3 * i + look, 50, i == 4 ? 69 : 71, claims[i], look));
  for (int look = 0; look < 3; ++look) out.push_back(ClaimButton(156 + look, 70, 28, "报告错误", look));

  const QColor vip(200, 140, 20);
  out.push_back(NumberedButton(421, 83, 30, "开通会员", kNormal, vip));
  out.push_back(NumberedButton(422, 83, 30, "开通会员", kHover, vip));
  out.push_back(NumberedButton(423, 223, 32, "开通会员", kNormal, vip, 8));
  out.push_back(NumberedButton(424, 223, 32, "开通会员", kHover, vip, 8));

  // Page-arrow panel in three looks.
  for (int look = 0; look < 3; ++look) {
    Entry e;
    e.number = 445 + look;
    e.width = 150;
    e.height = 45;
    e.draw = [look] {
      QImage img = Canvas(150, 45);
      QPainter p(&img);
      ButtonFace(p, QRectF(0, 0, 150, 45), "", look, QColor(60, 90, 140), 10);
      Arrow(p, QRectF(18, 12, 22, 21), 3, QColor(254, 230, 150));
      Arrow(p, QRectF(110, 12, 22, 21), 1, QColor(254, 230, 150));
      p.end();
      return Still(img, Cut::Key, kWhiteKey);
    };
    out.push_back(e);
  }
  const QColor closeRed(190, 40, 40);
  // The red close cross comes in three sizes: 21 (448/449), 18 (454/455) and 16 (550/551).
  out.push_back(Icon(448, 21, 21, kNormal, closeRed, Cross));
  out.push_back(Icon(449, 21, 21, kHover, closeRed, Cross));
  const QColor autoHu(30, 140, 70);
  out.push_back(NumberedButton(450, 92, 33, "自动胡牌", kNormal, autoHu));
  out.push_back(NumberedButton(451, 92, 33, "自动胡牌", kHover, autoHu));
  out.push_back(NumberedButton(452, 92, 33, "取消自动", kNormal, QColor(170, 80, 30)));
  out.push_back(NumberedButton(453, 92, 33, "取消自动", kHover, QColor(170, 80, 30)));
  out.push_back(Icon(454, 18, 18, kNormal, closeRed, Cross));
  out.push_back(Icon(455, 18, 18, kHover, closeRed, Cross));
  // 909 and 910 have only a normal look, one pixel wider and two higher than 450-453.
  out.push_back(NumberedButton(909, 93, 35, "取消自动", kNormal, QColor(170, 80, 30)));
  out.push_back(NumberedButton(910, 93, 35, "自动胡牌", kNormal, autoHu));

  // Small close cross of the match panels' family.
  out.push_back(Icon(550, 16, 16, kNormal, closeRed, Cross));
  out.push_back(Icon(551, 16, 16, kHover, closeRed, Cross));
  const QColor jade(20, 150, 90);
  out.push_back(NumberedButton(560, 93, 29, "翡翠兑换", kNormal, jade));
  out.push_back(NumberedButton(561, 93, 29, "翡翠兑换", kHover, jade));
  // i is passed straight in as the look, so each of these pairs covers looks 0 and 1.
  for (int i = 0; i < 2; ++i) {
    out.push_back(Icon(566 + i, 20, 20, i, jade, Plus));
    out.push_back(Icon(568 + i, 20, 20, i, jade, Minus));
    out.push_back(NumberedButton(570 + i, 70, 24, "去兑换", i, jade));
    out.push_back(Icon(579 + i, 20, 20, i, QColor(40, 120, 200), [](QPainter& p, QRectF r, QColor c) {
      // The question mark fits the symbol rectangle grown by 3 on every side, at 1.6 times the
      // rectangle's height: 16 for a 20-pixel icon.
      FitText(p, r.adjusted(-3, -3, 3, 3), "?", c, r.height() * 1.6);
    }));
    out.push_back(NumberedButton(581 + i, 80, 24, "大奖列表", i, QColor(200, 60, 40)));
  }
  // Exchange buttons: normal, hover, greyed.
  const int exLooks[] = {kNormal, kHover, kGrey};
  // The looks come from exLooks, so each exchange button has consecutive normal, hover and greyed
  // numbers: 610-612 and 613-615.
  for (int i = 0; i < 3; ++i) {
    out.push_back(NumberedButton(610 + i, 128, 50, "重新选牌", exLooks[i], QColor(40, 110, 190), 10));
    out.push_back(NumberedButton(613 + i, 128, 50, "确认换牌", exLooks[i], QColor(210, 110, 20), 10));
  }
  // Prize and chip panel: four looks where the table says so.
  const QColor prize(180, 50, 50);
  out.push_back(NumberedButton(640, 60, 22, "上一页", kNormal, prize));
  out.push_back(NumberedButton(641, 60, 22, "上一页", kHover, prize));
  out.push_back(NumberedButton(642, 60, 22, "下一页", kNormal, prize));
  out.push_back(NumberedButton(643, 60, 22, "下一页", kHover, prize));
  // Each button here gets four looks, at 644-647, 652-655, 656-659, 660-663 and 664-667. The plus
  // and minus at 648-651 below fill the gap.
  for (int look = 0; look < 4; ++look) {
    out.push_back(NumberedButton(644 + look, 30, 22, "购", look, prize));
    out.push_back(NumberedButton(652 + look, 56, 24, "下注", look, QColor(200, 120, 20)));
    out.push_back(NumberedButton(656 + look, 56, 24, "购买", look, prize));
    // The smiley ignores the ink passed in and draws in a fixed dark brown on every look.
    out.push_back(Icon(660 + look, 21, 22, look, QColor(235, 180, 20), [](QPainter& p, QRectF r, QColor c) {
      // smiley: eyes and a smile
      const QRectF f = r.adjusted(-2, -2, 2, 2);
      p.setPen(QPen(QColor(90, 50, 0), 1.3));
      p.setBrush(QColor(90, 50, 0));
      p.drawEllipse(QPointF(f.left() + f.width() * 0.3, f.top() + f.height() * 0.35), 1.1, 1.4);
      p.drawEllipse(QPointF(f.left() + f.width() * 0.7, f.top() + f.height() * 0.35), 1.1, 1.4);
      p.setBrush(Qt::NoBrush);
      // Qt arc angles are in sixteenths of a degree, counted anticlockwise from three o'clock. The
      // arc from 200 through 340 degrees is the lower curve that forms the smile.
      p.drawArc(f.adjusted(f.width() * 0.15, f.height() * 0.1, -f.width() * 0.15, -f.height() * 0.05), 200 * 16,
                140 * 16);
      (void)c;
    }));
    // The bubble extends 3 past the symbol rectangle on three sides but only 1 at the bottom,
    // leaving room for the tail below it. The three dots sit at 25, 50 and 75 percent of its
    // width.
    out.push_back(Icon(664 + look, 27, 24, look, QColor(40, 140, 210), [](QPainter& p, QRectF r, QColor c) {
      // speech bubble with three dots
      const QRectF b = r.adjusted(-3, -3, 3, 1);
      p.setPen(Qt::NoPen);
      p.setBrush(c);
      p.drawRoundedRect(b, 3, 3);
      QPolygonF tail;
      tail << QPointF(b.left() + 3, b.bottom() - 1) << QPointF(b.left() + 2, b.bottom() + 4)
           << QPointF(b.left() + 8, b.bottom() - 1);
      p.drawPolygon(tail);
      p.setBrush(QColor(40, 100, 170));
      for (int k = 0; k < 3; ++k)
        p.drawEllipse(QPointF(b.left() + b.width() * (0.25 + 0.25 * k), b.center().y()), 1.2, 1.2);
    }));
  }
  for (int i = 0; i < 2; ++i) {
    out.push_back(Icon(648 + i, 18, 18, i, prize, Plus));
    out.push_back(Icon(650 + i, 18, 18, i, prize, Minus));
  }
  // Emoticon window tabs and page buttons.
  const QColor tab(70, 120, 170);
  out.push_back(NumberedButton(765, 81, 21, "普通表情", kNormal, tab, 4));
  out.push_back(NumberedButton(766, 81, 21, "普通表情", kPressed, QColor(230, 140, 30), 4));
  out.push_back(NumberedButton(767, 81, 21, "动态表情", kNormal, tab, 4));
  out.push_back(NumberedButton(768, 81, 21, "动态表情", kPressed, QColor(230, 140, 30), 4));
  const int pageNums[2][3] = {{769, 770, 772}, {773, 774, 776}};
  for (int i = 0; i < 3; ++i) {
    // Where exLooks says kGrey, the page buttons use kPressed on the same tab colour. Numbers 771
    // and 775 are not produced by this loop.
    out.push_back(NumberedButton(pageNums[0][i], 33, 20, "上页", exLooks[i] == kGrey ? kPressed : exLooks[i], tab, 4));
    out.push_back(NumberedButton(pageNums[1][i], 33, 20, "下页", exLooks[i] == kGrey ? kPressed : exLooks[i], tab, 4));
  }
  out.push_back(NumberedButton(830, 101, 30, "去兑换！", kNormal, jade));
  out.push_back(NumberedButton(831, 101, 30, "去兑换！", kHover, jade));
  out.push_back(NumberedButton(940, 55, 31, "仓库", kNormal, QColor(140, 90, 40)));
  out.push_back(NumberedButton(941, 55, 31, "仓库", kHover, QColor(140, 90, 40)));
}

}  // namespace artgen
