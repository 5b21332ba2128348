// Backgrounds of the table's small dialogs: sound settings, player card, report confirmation and
// rules window. Each carries its frame, its title strip and the row titles its value controls
// sit beside.
#include "art.h"
#include "paint.h"

namespace artgen {

namespace {

const QColor kTitleGold(255, 228, 140);
const QColor kRowText(250, 236, 200);

// A dialog body: dark wood with a gold rim and a title strip across the top.
QImage DialogBody(int w, int h, const QString& title) {
  QImage img = Canvas(w, h, QColor(60, 38, 20));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, QColor(92, 60, 32));
  g.setColorAt(1, QColor(48, 30, 16));
  p.fillRect(QRectF(0, 0, w, h), g);
  p.setPen(QPen(QColor(210, 170, 80), 3));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(1.5, 1.5, w - 3, h - 3));
  GradientPlate(p, QRectF(6, 6, w - 12, 28), 6, QColor(170, 110, 40), QColor(110, 64, 20),
                QPen(QColor(230, 190, 100), 1.2));
  FitText(p, QRectF(10, 6, w - 20, 28), title, kTitleGold, 17, true, QColor(40, 20, 0));
  return img;
}

// Row titles on darker plates at the left of the body, from top, step apart.
void RowTitles(QImage& img, const QStringList& titles, double left, double top, double step, double w, double h) {
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  for (int i = 0; i < titles.size(); ++i) {
    const QRectF r(left, top + step * i, w, h);
    p.setPen(QPen(QColor(150, 110, 60), 1));
    p.setBrush(QColor(30, 18, 8, 160));
    p.drawRoundedRect(r, 5, 5);
    FitText(p, r.adjusted(4, 0, -4, 0), titles[i], kRowText, h * 0.55, true, QColor(20, 10, 0), Qt::AlignCenter);
  }
}

QImage SoundSettings() {
  QImage img = DialogBody(222, 330, "音效设置");
  RowTitles(img, {"背景音乐", "系统音效", "功能音效", "方言选择"}, 22, 52, 52, 110, 36);
  return img;
}

QImage PlayerCard() {
  QImage img = DialogBody(238, 341, "玩家信息");
  RowTitles(img, {"玩家", "性别", "所在地", "积分", "会员等级", "登录次数", "断线次数", "胜局", "负局"}, 12, 40, 33, 84,
            26);
  return img;
}

// No title strip: the message fills the space above the buttons, centred.
QImage ReportDialog() {
  QImage img = Canvas(295, 164, QColor(60, 38, 20));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  QLinearGradient g(0, 0, 0, 164);
  g.setColorAt(0, QColor(110, 36, 30));
  g.setColorAt(1, QColor(52, 18, 14));
  p.fillRect(QRectF(0, 0, 295, 164), g);
  p.setPen(QPen(QColor(210, 170, 80), 3));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(1.5, 1.5, 292, 161));
  p.setPen(QPen(QColor(210, 170, 80, 120), 1));
  p.drawLine(QPointF(12, 110), QPointF(283, 110));
  return img;
}

QImage RulesWindow() {
  QImage img = DialogBody(345, 537, "规则");
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  // A parchment sheet behind the rules text.
  p.setPen(QPen(QColor(170, 130, 70), 1.5));
  p.setBrush(QColor(246, 234, 204));
  p.drawRoundedRect(QRectF(14, 40, 317, 486), 6, 6);
  return img;
}

}  // namespace

void AddDialogArt(std::vector<Entry>& out) {
  out.push_back(NamedStill("vosset.gif", 222, 330, SoundSettings));
  out.push_back(NamedStill("information.gif", 238, 341, PlayerCard));
  out.push_back(NamedStill("impeach_dlg.gif", 295, 164, ReportDialog));
  out.push_back(NamedStill("rule.gif", 345, 537, RulesWindow));
}

}  // namespace artgen
