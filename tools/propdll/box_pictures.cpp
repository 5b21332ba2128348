// The treasure-box pictures: a wooden chest with gold bands and a lock, closed and opened.
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "propdll/prop_dll.h"

namespace propdll {
namespace {
const QColor kWood(140, 72, 28), kWoodDark(92, 44, 16), kGold(240, 196, 48), kGoldDark(176, 128, 16);

std::vector<uint8_t> Png(const QImage& img) {
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "PNG");
  return {bytes.begin(), bytes.end()};
}

// Draws the chest body with two gold bands, each a ninth of its width and set one band in from
// each side; for a width of 52 the bands are about 5.8 wide, at left+5.8 and right-11.6.
void Chest(QPainter& p, QRectF body) {
  p.setPen(QPen(kWoodDark, 2));
  p.setBrush(kWood);
  p.drawRoundedRect(body, 3, 3);
  p.setPen(Qt::NoPen);
  p.setBrush(kGold);
  const double band = body.width() / 9;
  p.drawRect(QRectF(body.left() + band, body.top(), band, body.height()));
  p.drawRect(QRectF(body.right() - 2 * band, body.top(), band, body.height()));
}
}  // namespace

std::vector<uint8_t> ClosedBoxPicture(int w, int h) {
  QImage img(w, h, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // The lid takes the top 38% of the height; for h = 48, the body spans 18.24 down to 46.
  const double lidH = h * 0.38;
  Chest(p, QRectF(2, lidH, w - 4, h - lidH - 2));
  // The lid, arched.
  QPainterPath lid;
  lid.moveTo(2, lidH);
  // Both control points at y = 1 arch the lid up to near the top edge, and closing the path joins
  // its ends along the straight line at lidH.
  lid.cubicTo(2, 1, w - 2, 1, w - 2, lidH);
  lid.closeSubpath();
  p.setPen(QPen(kWoodDark, 2));
  p.setBrush(kWood.lighter(115));
  p.drawPath(lid);
  p.setPen(QPen(kGoldDark, 1.5));
  p.setBrush(kGold);
  // The lock plate straddles the lid's lower edge, starting 8% of the height above it.
  p.drawRect(QRectF(w / 2.0 - w * 0.09, lidH - h * 0.08, w * 0.18, h * 0.22));
  p.setBrush(kWoodDark);
  p.drawEllipse(QPointF(w / 2.0, lidH + h * 0.02), w * 0.025, w * 0.025);
  p.end();
  return Png(img);
}

std::vector<uint8_t> OpenBoxPicture(int w, int h) {
  QImage img(w, h, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const double top = h * 0.45;
  // The raised lid behind, then the coins, then the chest.
  p.setPen(QPen(kWoodDark, 2));
  p.setBrush(kWoodDark.lighter(130));
  p.drawRect(QRectF(4, 2, w - 8, top - 4));
  p.setPen(QPen(kGoldDark, 1));
  p.setBrush(kGold);
  // Five coins sit at 0.2w to 0.8w, the odd ones 4 px higher; the chest drawn after covers their
  // lower halves.
  for (int i = 0; i < 5; ++i) p.drawEllipse(QPointF(w * (0.2 + 0.15 * i), top - 2 - (i % 2) * 4), w * 0.09, h * 0.07);
  Chest(p, QRectF(2, top, w - 4, h - top - 2));
  p.end();
  return Png(img);
}

}  // namespace propdll
