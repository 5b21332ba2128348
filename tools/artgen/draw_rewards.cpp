// Window pictures of props, goods and rewards: the bag window and its selection frame, the jade
// exchange window, the prize panel under the table, the cigarette shop, the chip information,
// the prize-record list and the jade task panel.
#include <QPainterPath>

#include "art.h"
#include "paint.h"

namespace artgen {

namespace {

// Gold for rims and ruled lines; kInk is the pale cream used for labels on the dark plates.
const QColor kGold(214, 176, 92);
const QColor kInk(255, 236, 180);

// A window body: a dark wooden plate with a gold rim and a title strip.
void WindowBody(QPainter& p, int w, int h, const QString& title, QColor top, QColor bottom) {
  // Sets antialiasing itself, so callers that only draw the body and slots need not.
  p.setRenderHint(QPainter::Antialiasing, true);
  GradientPlate(p, QRectF(1, 1, w - 2, h - 2), 10, top, bottom, QPen(kGold, 2));
  // Windows with no title get only the plate.
  if (title.isEmpty()) return;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 70));
  p.drawRoundedRect(QRectF(6, 5, w - 12, 26), 7, 7);
  // The text box stops 48 pixels short of the strip's right end, so that part of the strip stays
  // free of text.
  FitText(p, QRectF(12, 5, w - 60, 26), title, kInk, 17, true, QColor(40, 20, 0));
}

// A sunken slot where a picture or a number sits.
void Slot(QPainter& p, const QRectF& r, double radius = 4) {
  // A dark translucent fill with a faint light outline one pixel in, which reads as a recess on
  // any plate colour.
  p.setPen(QPen(QColor(0, 0, 0, 120), 1));
  p.setBrush(QColor(0, 0, 0, 90));
  p.drawRoundedRect(r, radius, radius);
  p.setPen(QPen(QColor(255, 230, 170, 60), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(r.adjusted(1, 1, -1, -1), radius, radius);
}

QImage GoodsWindow() {
  QImage img = Canvas(435, 310);
  QPainter p(&img);
  WindowBody(p, 435, 310, "我的仓库", QColor(110, 74, 40), QColor(58, 36, 18));
  // Twelve item slots, four columns by three rows; each slot extends 3 pixels around a 48-pixel
  // cell at the listed corner, which makes it 54 pixels.
  const int cols[] = {32, 94, 156, 217}, rows[] = {51, 123, 194};
  for (int r : rows)
    for (int c : cols) Slot(p, QRectF(c - 3, r - 3, 54, 54));
  // The detail area: name strip, large picture, description.
  Slot(p, QRectF(287, 38, 142, 232), 8);
  p.setPen(QPen(QColor(214, 176, 92, 120), 1));
  // Two faint rules split the detail slot into name, picture and description areas.
  p.drawLine(QPointF(295, 68), QPointF(421, 68));
  p.drawLine(QPointF(295, 110), QPointF(421, 110));
  // Pager strip.
  Slot(p, QRectF(68, 270, 172, 30), 6);
  return img;
}

QImage SelectedFrame() {
  QImage img = Canvas(58, 58);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(QColor(255, 210, 60), 3));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(2, 2, 54, 54), 6, 6);
  p.setPen(QPen(QColor(255, 250, 200), 1));
  p.drawRoundedRect(QRectF(4.5, 4.5, 49, 49), 5, 5);
  return img;
}

QImage ExchangeWindow() {
  QImage img = Canvas(520, 484);
  QPainter p(&img);
  WindowBody(p, 520, 484, "翡翠兑换", QColor(30, 96, 72), QColor(14, 48, 36));
  // Eight prize cells (1215 twips = 81 pixels) with room for their two labels below.
  for (int i = 0; i < 8; ++i) {
    // i & 3 is the column and i / 4 the row. The column pitch is 1740 / 15 = 116 pixels and the
    // row pitch 2325 / 15 = 155, so cell 0 sits at (45, 80) and cell 7 at (393, 235).
    const double x = (1740 * (i & 3) + 675) / 15.0, y = (2325 * (i / 4) + 1200) / 15.0;
    // The picture slot extends 4 pixels around the cell; the label slot below is 20 pixels wider
    // on each side, 121 pixels in all.
    Slot(p, QRectF(x - 4, y - 4, 89, 89), 6);
    Slot(p, QRectF(x - 20, y + 88, 121, 42), 5);
  }
  FitText(p, QRectF(30, 40, 460, 24), "用翡翠兑换以下奖品，数量有限，先到先得", QColor(200, 255, 220), 14, false);
  return img;
}

QImage PrizePanel() {
  QImage img = Canvas(526, 33);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  GradientPlate(p, QRectF(0.5, 0.5, 525, 32), 7, QColor(96, 40, 30), QColor(46, 16, 10), QPen(kGold, 1.2));
  // The pool digits stand in a dark field from x 23 (twelve labels, 10 pixels apart).
  p.setPen(QPen(QColor(0, 0, 0, 160), 1));
  p.setBrush(QColor(8, 8, 8));
  // Black field for the pool digits, with the labels and slots for the bet and the cigarette count
  // to its right.
  p.drawRoundedRect(QRectF(20, 4, 134, 25), 4, 4);
  FitText(p, QRectF(2, 4, 19, 25), "奖", kInk, 13, true);
  FitText(p, QRectF(190, 4, 34, 25), "下注", kInk, 12, true);
  Slot(p, QRectF(250, 6, 33, 21));
  FitText(p, QRectF(364, 4, 36, 25), "香烟", kInk, 12, true);
  Slot(p, QRectF(398, 6, 78, 21));
  return img;
}

QImage ShopPanel() {
  QImage img = Canvas(353, 297);
  QPainter p(&img);
  WindowBody(p, 353, 297, "购买香烟", QColor(120, 44, 34), QColor(60, 18, 12));
  FitText(p, QRectF(16, 42, 76, 30), "数量", kInk, 15, true);
  Slot(p, QRectF(128, 38, 100, 36), 5);
  // Two overlapping 30-pixel slots, at y 84 and 108, form one 54-pixel block with a seam at 108.
  Slot(p, QRectF(36, 84, 258, 30), 5);
  Slot(p, QRectF(36, 108, 258, 30), 5);
  p.setPen(QPen(QColor(214, 176, 92, 120), 1));
  p.drawLine(QPointF(20, 186), QPointF(333, 186));
  FitText(p, QRectF(20, 262, 313, 24), "金币不足？请先充值", QColor(255, 220, 160), 13, false);
  return img;
}

QImage ChipInfo() {
  QImage img = Canvas(522, 486);
  QPainter p(&img);
  WindowBody(p, 522, 486, "奖池说明", QColor(70, 40, 90), QColor(30, 16, 44));
  const QString lines[] = {
      "1. 每局开始前，系统按您设定的数量下注香烟。", "2. 下注越多，赢得奖池大奖的机会越大。",
      "3. 香烟可在“购”按钮打开的商店中用金币购买。", "4. 每个房间的最大下注数不同。",
      "5. 大奖名单可点击“大奖列表”查看。",           "6. 牌局中购买的香烟在本局结束时到账。",
  };
  // Six rules on a 52-pixel pitch starting at y 90, left-aligned; the last box ends at 390 of 486.
  for (int i = 0; i < 6; ++i)
    FitText(p, QRectF(30, 90 + 52 * i, 462, 40), lines[i], QColor(240, 230, 255), 17, false, QColor(),
            Qt::AlignLeft | Qt::AlignVCenter);
  return img;
}

QImage PrizeList() {
  QImage img = Canvas(718, 293);
  QPainter p(&img);
  WindowBody(p, 718, 293, "大奖名单", QColor(100, 30, 30), QColor(40, 10, 10));
  const QString heads[] = {"时间", "奖项", "玩家", "奖金", "物品", "倍数"};
  const int centres[] = {60, 180, 310, 415, 555, 675};
  Slot(p, QRectF(8, 62, 702, 24), 4);
  // Each heading is fitted into a 100-pixel box centred on its column x.
  for (int i = 0; i < 6; ++i) FitText(p, QRectF(centres[i] - 50, 62, 100, 24), heads[i], kInk, 14, true);
  Slot(p, QRectF(8, 92, 702, 190), 6);
  return img;
}

QImage JadeTask() {
  QImage img = Canvas(200, 70);
  QPainter p(&img);
  // Only the titled body is drawn; the content area is left empty.
  WindowBody(p, 200, 70, "翡翠任务", QColor(30, 96, 72), QColor(14, 48, 36));
  return img;
}

// Item pictures that the main job's picture server hands out (the client fetches them into its
// cache): a pack of cigarettes and a piece of jade, 48 x 48.
QImage Cigarettes() {
  QImage img = Canvas(48, 48);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(QColor(120, 20, 20), 1.5));
  p.setBrush(QColor(200, 40, 40));
  p.drawRoundedRect(QRectF(10, 8, 28, 36), 3, 3);
  p.setBrush(QColor(245, 235, 210));
  p.drawRect(QRectF(10, 8, 28, 9));
  for (int i = 0; i < 3; ++i) {
    p.setBrush(QColor(250, 250, 245));
    // Three cigarettes stand 7 pixels apart with orange filter tips, drawn after the pack so their
    // lower ends cover its cream band.
    p.drawRect(QRectF(14 + 7 * i, 2, 5, 10));
    p.setBrush(QColor(210, 140, 60));
    p.drawRect(QRectF(14 + 7 * i, 2, 5, 3));
  }
  FitText(p, QRectF(11, 20, 26, 20), "烟", QColor(255, 230, 150), 16, true);
  return img;
}

QImage JadePiece() {
  QImage img = Canvas(48, 48);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  QRadialGradient g(QPointF(20, 18), 26);
  g.setColorAt(0, QColor(170, 250, 200));
  g.setColorAt(0.6, QColor(40, 170, 100));
  g.setColorAt(1, QColor(10, 90, 50));
  p.setPen(QPen(QColor(10, 70, 40), 1.5));
  p.setBrush(g);
  QPainterPath stone;
  stone.moveTo(24, 4);
  // Three cubic curves close back on (24, 4) to form an irregular pebble; the gradient centre at
  // (20, 18) puts the highlight at the upper left.
  stone.cubicTo(44, 6, 46, 30, 36, 42);
  stone.cubicTo(26, 48, 8, 44, 5, 30);
  stone.cubicTo(2, 16, 10, 3, 24, 4);
  p.drawPath(stone);
  p.setPen(QPen(QColor(240, 255, 245, 180), 2));
  // A translucent arc from 60 to 150 degrees gives a glint.
  p.drawArc(QRectF(12, 10, 16, 14), 60 * 16, 90 * 16);
  return img;
}

}  // namespace

void AddRewardsArt(std::vector<Entry>& out) {
  // Every reward picture passes through gif, so all are cut as transparent; Named keys them by
  // file name instead of by number.
  auto gif = [](QImage img) { return Still(std::move(img), Cut::Transparent); };
  out.push_back(Named("goods.gif", 435, 310, [=] { return gif(GoodsWindow()); }));
  out.push_back(Named("goods_selected.gif", 58, 58, [=] { return gif(SelectedFrame()); }));
  out.push_back(Named("exchange.gif", 520, 484, [=] { return gif(ExchangeWindow()); }));
  out.push_back(Named("prize_panel.gif", 526, 33, [=] { return gif(PrizePanel()); }));
  out.push_back(Named("shop.gif", 353, 297, [=] { return gif(ShopPanel()); }));
  out.push_back(Named("chipinfo.gif", 522, 486, [=] { return gif(ChipInfo()); }));
  out.push_back(Named("prizesort.gif", 718, 293, [=] { return gif(PrizeList()); }));
  out.push_back(Named("jadetask.gif", 200, 70, [=] { return gif(JadeTask()); }));
  out.push_back(Named("goods_smoke.gif", 48, 48, [=] { return gif(Cigarettes()); }));
  out.push_back(Named("goods_jade.gif", 48, 48, [=] { return gif(JadePiece()); }));
}

}  // namespace artgen
