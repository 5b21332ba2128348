// Chat windows: the history, the quick-phrase window with its two tabs, the emoticon picker and
// the four phrase bubbles, whose top-left pixel is the key colour cut out of their window.
#include <QPainterPath>

#include "art.h"
#include "paint.h"

namespace artgen {

namespace {

constexpr QRgb kBubbleKey = 0xFFFF00FFu;

// A dark wooden panel with a title strip and a close mark at the top right (the window's close
// label lies over it when it has one).
QImage Panel(int w, int h, const QString& title, bool closeMark) {
  QImage img = Canvas(w, h, QColor(40, 28, 16));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, QColor(96, 66, 34));
  g.setColorAt(1, QColor(58, 38, 20));
  p.setPen(QPen(QColor(214, 174, 90), 2));
  p.setBrush(g);
  p.drawRect(QRectF(1, 1, w - 2, h - 2));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(120, 30, 24));
  p.drawRect(QRectF(3, 3, w - 6, 22));
  FitText(p, QRectF(10, 3, w - 50, 22), title, QColor(255, 232, 150), 15, true, QColor(60, 10, 5),
          Qt::AlignLeft | Qt::AlignVCenter);
  if (closeMark) {
    p.setPen(QPen(QColor(255, 225, 200), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(w - 19, 9), QPointF(w - 11, 17));
    p.drawLine(QPointF(w - 11, 9), QPointF(w - 19, 17));
  }
  return img;
}

QImage Talk() {
  QImage img = Panel(318, 214, "聊天记录", true);
  QPainter p(&img);
  p.setPen(QPen(QColor(170, 130, 70), 1));
  p.setBrush(QColor(250, 244, 226));
  p.drawRect(QRectF(6.5, 26.5, 305, 181));
  return img;
}

QImage Phrases() {
  QImage img = Panel(236, 232, "快捷短语", true);
  QPainter p(&img);
  p.setPen(QPen(QColor(170, 130, 70), 1));
  p.setBrush(QColor(250, 244, 226));
  p.drawRect(QRectF(8.5, 52.5, 219, 171));
  return img;
}

QImage Picker() {
  QImage img = Panel(356, 236, "动态表情（每次50金币）", false);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  for (int i = 0; i < 8; ++i) {
    const double x = (275 + 1200 * (i % 4)) / 15.0, y = (i < 4 ? 650 : 1900) / 15.0;
    p.setPen(QPen(QColor(200, 160, 80), 1));
    p.setBrush(QColor(255, 250, 235));
    p.drawRoundedRect(QRectF(x - 2.5, y - 2.5, 78, 78), 5, 5);
  }
  return img;
}

// The four phrase bubbles: 0 bottom (tail down-left), 1 left (tail left), 2 top (tail up),
// 3 right (tail right). The label of each lies inside the body.
QImage PhraseBubble(int slot, int w, int h) {
  QImage img = Canvas(w, h);
  QPainter p(&img);
  // No antialiasing: every pixel is either the key colour or the bubble.
  QRectF body(3, 3, w - 7, h - 7);
  QPolygonF tail;
  switch (slot) {
    case 0:
      body = QRectF(3, 3, w - 7, h - 22);
      tail << QPointF(26, body.bottom() - 4) << QPointF(12, h - 3) << QPointF(50, body.bottom() - 4);
      break;
    case 1:
      body = QRectF(24, 3, w - 28, h - 7);
      tail << QPointF(body.left() + 4, 30) << QPointF(3, 44) << QPointF(body.left() + 4, 56);
      break;
    case 2:
      body = QRectF(3, 24, w - 7, h - 28);
      tail << QPointF(24, body.top() + 4) << QPointF(12, 3) << QPointF(48, body.top() + 4);
      break;
    default:
      body = QRectF(3, 3, w - 28, h - 7);
      tail << QPointF(body.right() - 4, 30) << QPointF(w - 4, 44) << QPointF(body.right() - 4, 56);
      break;
  }
  QPainterPath path;
  path.addRoundedRect(body, 16, 16);
  QPainterPath tp;
  tp.addPolygon(tail);
  tp.closeSubpath();
  path = path.united(tp);
  p.setPen(QPen(QColor(130, 80, 20), 2));
  p.setBrush(QColor(255, 246, 210));
  p.drawPath(path);
  return img;
}

Entry Tab(std::string name, const QString& text, bool hover) {
  return Named(std::move(name), 86, 22, [=] {
    QImage img = Canvas(86, 22);
    QPainter p(&img);
    ButtonFace(p, QRectF(0, 0, 86, 22), text, hover ? kHover : kNormal,
               hover ? QColor(230, 140, 30) : QColor(70, 120, 170), 4);
    p.end();
    return Still(img, Cut::Key, kWhiteKey);
  });
}

}  // namespace

void AddChatArt(std::vector<Entry>& out) {
  out.push_back(Named("talk.gif", 318, 214, [] { return Still(Talk()); }));
  out.push_back(Named("huifu.gif", 236, 232, [] { return Still(Phrases()); }));
  out.push_back(Named("biaoqing.gif", 356, 236, [] { return Still(Picker()); }));
  const int sizes[4][2] = {{174, 92}, {198, 92}, {208, 104}, {208, 104}};
  for (int s = 0; s < 4; ++s) {
    const int w = sizes[s][0], h = sizes[s][1];
    out.push_back(Named("speakbox_" + std::to_string(s) + ".gif", w, h,
                        [=] { return Still(PhraseBubble(s, w, h), Cut::Key, kBubbleKey); }));
  }
  // Tabs of the quick-phrase window, the first list (with voices) and the second, normal and
  // hover. The design numbers them 832-835, outside the numbered set: they are window pictures.
  out.push_back(Tab("phrase_tab1.gif", "语音短语", false));
  out.push_back(Tab("phrase_tab1_hover.gif", "语音短语", true));
  out.push_back(Tab("phrase_tab2.gif", "常用短语", false));
  out.push_back(Tab("phrase_tab2_hover.gif", "常用短语", true));
}

}  // namespace artgen
