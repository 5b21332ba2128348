// The 18 animated emoticons: real GIF89a animations that loop forever.
#include <QPainterPath>
#include <cmath>

#include "art.h"
#include "paint.h"

namespace artgen {

namespace {

// Per-emoticon timing read by AddEmoticons: frames is how many equal phases one loop is cut into,
// delayCs is the delay of every frame in hundredths of a second (the GIF delay unit), and sticker
// decides both the backdrop drawn in Frame and the disposal method written for each frame.
struct Emo {
  int frames;
  int delayCs;
  bool sticker;  // drawn on an opaque sticker and sent as changes only (disposal 1)
};
// Frame counts run from 5 to 43; the sticker ones use disposal 1 with transparency.
const Emo kEmos[18] = {{5, 20, true},  {8, 10, false}, {10, 12, true}, {12, 8, false}, {6, 15, true},  {16, 8, false},
                       {20, 10, true}, {9, 12, true},  {14, 10, true}, {24, 6, false}, {7, 14, true},  {18, 8, false},
                       {30, 6, false}, {11, 12, true}, {22, 8, false}, {36, 5, false}, {15, 10, true}, {43, 5, false}};

// Base face colour; only the angry face (k == 3) replaces it, per frame.
const QColor kFace(255, 205, 40);
const QColor kInk(90, 50, 10);

// The eye is an ellipse 4 px wide whose height is 6 * open, kept at least 0.8 so a closed eye
// stays a thin slit: open 0.1 gives 0.6, raised to 0.8; open 1.2 gives 7.2.
void Eye(QPainter& p, QPointF c, double open) {
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  p.drawEllipse(c, 4.0, std::max(0.8, 6.0 * open));
}

// One frame at phase t in [0, 1) of emoticon k.
QImage Frame(int k, double t, bool sticker) {
  // 85 x 85 matches the width and height AddEmoticons gives each entry.
  QImage img = Canvas(85, 85);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  if (sticker) {
    // The sticker covers everything that moves, so each later frame only adds pixels.
    QLinearGradient bg(0, 0, 0, 85);
    bg.setColorAt(0, QColor(215, 240, 252));
    bg.setColorAt(1, QColor(170, 215, 240));
    p.setPen(QPen(QColor(120, 170, 210), 1.5));
    p.setBrush(bg);
    p.drawRoundedRect(QRectF(1, 1, 83, 83), 16, 16);
  }
  // One full sine period per loop: since t = f / frames stays below 1, the last frame leads
  // smoothly back into the first. With 8 frames, t = 0.25 gives wave = 1.
  const double wave = std::sin(2 * M_PI * t);
  double cx = 42.5, cy = 44;
  // Using fabs makes two bounces per loop: cy drops from 46 at wave 0 to 40 at each peak.
  if (k == 1) cy = 46 - 6 * std::fabs(wave);  // laugh bounces
  if (k == 12) cx = 42.5 + 9 * wave;          // head shake
  const double r = 30;
  QColor face = kFace;
  // The green channel moves between 150 and 90, so the face is reddest at the two peaks of each
  // loop.
  if (k == 3) face = QColor(255, int(150 - 60 * std::fabs(wave)), 40);  // angry flush
  // Paired with the restore near the end, so the rotation below applies only to this frame's face
  // and features.
  p.save();
  // Rotating about the face centre needs the translate, rotate, translate-back order; 360 * t is
  // one full turn per loop.
  if (k == 15) {  // spinning star face
    p.translate(cx, cy);
    p.rotate(360 * t);
    p.translate(-cx, -cy);
  }
  // The highlight sits up and to the left of the centre; the radius 1.4 * r is 42 px.
  QRadialGradient g(QPointF(cx - 9, cy - 11), r * 1.4);
  g.setColorAt(0, face.lighter(130));
  g.setColorAt(1, face.darker(115));
  p.setPen(QPen(face.darker(170), 2));
  p.setBrush(g);
  p.drawEllipse(QPointF(cx, cy), r, r);
  p.setPen(QPen(kInk, 2.4, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // Eye centres are 11 px either side of the centre and 8 px above it; every feature is placed
  // relative to cx and cy, so the bounce and the shake move the whole face.
  const QPointF le(cx - 11, cy - 8), re(cx + 11, cy - 8);
  // k selects the features; the default branch draws k = 17 and any other k.
  switch (k) {
    case 0:  // smile with a blink in the middle frame
      Eye(p, le, t > 0.35 && t < 0.65 ? 0.1 : 1);
      Eye(p, re, t > 0.35 && t < 0.65 ? 0.1 : 1);
      p.setPen(QPen(kInk, 2.4, Qt::SolidLine, Qt::RoundCap));
      p.setBrush(Qt::NoBrush);
      // Qt arc angles are in sixteenths of a degree, counter-clockwise from three o'clock; 200 to
      // 340 degrees is the lower curve, a smile.
      p.drawArc(QRectF(cx - 15, cy - 8, 30, 24), 200 * 16, 140 * 16);
      break;
    case 1:  // laughing: closed eyes, open mouth
      // Arcs from 20 to 160 degrees bow upward, giving closed, happy eyes.
      p.drawArc(QRectF(le.x() - 5, le.y() - 3, 10, 8), 20 * 16, 140 * 16);
      p.drawArc(QRectF(re.x() - 5, re.y() - 3, 10, 8), 20 * 16, 140 * 16);
      p.setBrush(QColor(160, 30, 30));
      // A chord starting at 180 degrees and spanning 180 is the lower half-disc, an open mouth.
      p.drawChord(QRectF(cx - 16, cy - 4, 32, 26), 180 * 16, 180 * 16);
      break;
    case 2: {  // crying: tears run down
      Eye(p, le, 0.4);
      Eye(p, re, 0.4);
      p.setPen(QPen(kInk, 2.4, Qt::SolidLine, Qt::RoundCap));
      p.drawArc(QRectF(cx - 12, cy + 10, 24, 16), 20 * 16, 140 * 16);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(60, 150, 240));
      // Each tear falls 30 px per loop; the right one is offset by 15 and wrapped, so it runs half
      // a loop behind. At t = 0.8 the left is 24 px down and the right fmod(39, 30) = 9 px.
      const double d = 30 * t;
      p.drawEllipse(QPointF(le.x() - 2, le.y() + 8 + d), 3, 4.5);
      p.drawEllipse(QPointF(re.x() + 2, re.y() + 8 + std::fmod(d + 15, 30)), 3, 4.5);
      break;
    }
    case 3: {  // angry: brows down, steam puffs
      p.drawLine(QPointF(le.x() - 7, le.y() - 9), QPointF(le.x() + 5, le.y() - 4));
      p.drawLine(QPointF(re.x() + 7, re.y() - 9), QPointF(re.x() - 5, re.y() - 4));
      Eye(p, le, 0.7);
      Eye(p, re, 0.7);
      p.setPen(QPen(kInk, 2.4, Qt::SolidLine, Qt::RoundCap));
      p.drawArc(QRectF(cx - 12, cy + 12, 24, 16), 30 * 16, 120 * 16);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(230, 230, 230, 220));
      // Puffs grow from radius 3 to 9 while rising 8 px and drifting 4 px outward.
      const double s = 3 + 6 * t;
      p.drawEllipse(QPointF(cx + 30 + 4 * t, cy - 28 - 8 * t), s, s);
      p.drawEllipse(QPointF(cx - 30 - 4 * t, cy - 28 - 8 * t), s, s);
      break;
    }
    case 4:  // wink
      Eye(p, le, 1);
      if (t < 0.5) {
        Eye(p, re, 1);
      } else {
        p.setPen(QPen(kInk, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(re.x() - 5, re.y()), QPointF(re.x() + 5, re.y()));
      }
      p.setPen(QPen(kInk, 2.4, Qt::SolidLine, Qt::RoundCap));
      p.setBrush(Qt::NoBrush);
      p.drawArc(QRectF(cx - 14, cy - 6, 28, 22), 200 * 16, 140 * 16);
      break;
    case 5: {  // love: heart eyes, hearts rising
      for (QPointF e : {le, re}) {
        QPainterPath h;
        h.moveTo(e.x(), e.y() + 6);
        h.cubicTo(e.x() - 10, e.y() - 2, e.x() - 4, e.y() - 9, e.x(), e.y() - 3);
        h.cubicTo(e.x() + 4, e.y() - 9, e.x() + 10, e.y() - 2, e.x(), e.y() + 6);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(230, 30, 60));
        p.drawPath(h.translated(0, 0));
      }
      p.setPen(QPen(kInk, 2.4, Qt::SolidLine, Qt::RoundCap));
      p.setBrush(Qt::NoBrush);
      p.drawArc(QRectF(cx - 14, cy - 4, 28, 22), 200 * 16, 140 * 16);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(240, 60, 90));
      // The big heart rises from y 80 to 10; the small one is shifted half a cycle and wrapped
      // into 10 to 80.
      const double y = 80 - 70 * t;
      p.drawEllipse(QPointF(74, y), 5, 5);
      p.drawEllipse(QPointF(10, std::fmod(y + 35, 70) + 10), 4, 4);
      break;
    }
    case 6: {  // sleeping: Zzz drifting
      p.drawLine(QPointF(le.x() - 5, le.y()), QPointF(le.x() + 5, le.y()));
      p.drawLine(QPointF(re.x() - 5, re.y()), QPointF(re.x() + 5, re.y()));
      p.drawEllipse(QPointF(cx, cy + 14), 4, 3 + 2 * std::fabs(wave));
      const QString z = "Z";
      // The Z grows from 12 to 20 px as it drifts up and to the right.
      QFont f = CjkFont(12 + 8 * t, true);
      p.setFont(f);
      p.setPen(QColor(40, 80, 200));
      p.drawText(QPointF(54 + 8 * t, 34 - 14 * t), z);  // stays on the sticker
      break;
    }
    case 7:  // surprised: mouth opens and closes
      Eye(p, le, 1.2);
      Eye(p, re, 1.2);
      p.setPen(QPen(kInk, 2.4));
      p.setBrush(QColor(120, 30, 30));
      // The mouth is 5 to 8 px wide and 4 to 11 px tall, fullest at each peak of the wave.
      p.drawEllipse(QPointF(cx, cy + 14), 5 + 3 * std::fabs(wave), 4 + 7 * std::fabs(wave));
      break;
    case 8: {  // sunglasses slide down
      p.setPen(QPen(kInk, 2.4, Qt::SolidLine, Qt::RoundCap));
      p.drawArc(QRectF(cx - 14, cy - 4, 28, 20), 200 * 16, 140 * 16);
      // The glasses slide from y -30 and reach the eye line at t = 2/3, then min holds them. With
      // le.y() = 36, t = 1/3 gives -30 + 66 * 0.5 = 3.
      const double y = -30 + (le.y() + 30) * std::min(1.0, t * 1.5);
      Eye(p, le, 1);
      Eye(p, re, 1);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(20, 20, 30));
      p.drawRoundedRect(QRectF(le.x() - 9, y - 5, 18, 11), 4, 4);
      p.drawRoundedRect(QRectF(re.x() - 9, y - 5, 18, 11), 4, 4);
      // The bridge starts 8 px right of the left eye and spans 22 - 16 = 6 px to the right lens.
      p.drawRect(QRectF(le.x() + 8, y - 3, re.x() - le.x() - 16, 3));
      break;
    }
    case 9: {  // dizzy: spiral eyes turning
      for (QPointF e : {le, re}) {
        QPainterPath s;
        // 41 points, 0.45 rad apart, with the radius growing 0.17 px per point to 6.8; adding 2πt
        // turns each spiral once per loop.
        for (int i = 0; i <= 40; ++i) {
          const double a = i * 0.45 + 2 * M_PI * t, rr = i * 0.17;
          const QPointF q(e.x() + rr * std::cos(a), e.y() + rr * std::sin(a));
          if (i == 0) s.moveTo(q);
          else s.lineTo(q);
        }
        p.setPen(QPen(kInk, 1.6));
        p.drawPath(s);
      }
      p.setPen(QPen(kInk, 2.4, Qt::SolidLine, Qt::RoundCap));
      p.drawArc(QRectF(cx - 10, cy + 10, 20, 10), 0, 180 * 16);
      break;
    }
    case 10: {  // sweat drop
      Eye(p, le, 0.8);
      Eye(p, re, 0.8);
      p.setPen(QPen(kInk, 2.4, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(cx - 9, cy + 15), QPointF(cx + 9, cy + 15));
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(90, 180, 250));
      // The drop slides 18 px down the side of the face over one loop.
      p.drawEllipse(QPointF(cx + 24, cy - 16 + 18 * t), 4, 6);
      break;
    }
    case 11:  // tongue out, wagging
      Eye(p, le, 1);
      p.drawLine(QPointF(re.x() - 5, re.y() - 3), QPointF(re.x() + 5, re.y() + 1));
      p.drawArc(QRectF(cx - 14, cy - 4, 28, 20), 200 * 16, 140 * 16);
      p.setPen(QPen(QColor(170, 40, 60), 1));
      p.setBrush(QColor(240, 100, 120));
      // The tongue sways 4 px either side of the centre.
      p.drawRoundedRect(QRectF(cx - 6 + 4 * wave, cy + 14, 12, 12), 5, 5);
      break;
    case 12:  // shaking head: eyes shut tight
      p.drawLine(QPointF(le.x() - 5, le.y() - 3), QPointF(le.x() + 4, le.y()));
      p.drawLine(QPointF(le.x() - 5, le.y() + 3), QPointF(le.x() + 4, le.y()));
      p.drawLine(QPointF(re.x() + 5, re.y() - 3), QPointF(re.x() - 4, re.y()));
      p.drawLine(QPointF(re.x() + 5, re.y() + 3), QPointF(re.x() - 4, re.y()));
      p.drawArc(QRectF(cx - 10, cy + 10, 20, 12), 30 * 16, 120 * 16);
      break;
    case 13:  // blushing
      Eye(p, le, 0.9);
      Eye(p, re, 0.9);
      p.setPen(QPen(kInk, 2.4, Qt::SolidLine, Qt::RoundCap));
      p.drawArc(QRectF(cx - 8, cy + 6, 16, 10), 200 * 16, 140 * 16);
      p.setPen(Qt::NoPen);
      // The cheeks' alpha pulses between 90 and 210.
      p.setBrush(QColor(240, 90, 90, int(90 + 120 * std::fabs(wave))));
      p.drawEllipse(QPointF(cx - 18, cy + 6), 7, 4);
      p.drawEllipse(QPointF(cx + 18, cy + 6), 7, 4);
      break;
    case 14: {  // clapping hands
      Eye(p, le, 1);
      Eye(p, re, 1);
      p.setPen(QPen(kInk, 2.4, Qt::SolidLine, Qt::RoundCap));
      p.drawArc(QRectF(cx - 14, cy - 6, 28, 22), 200 * 16, 140 * 16);
      // The gap between the hands moves between 4 and 14 px, closing twice per loop.
      const double gap = 4 + 10 * std::fabs(wave);
      p.setPen(QPen(QColor(200, 140, 20), 1.5));
      p.setBrush(QColor(255, 215, 90));
      p.drawEllipse(QPointF(cx - gap - 6, 74), 8, 9);
      p.drawEllipse(QPointF(cx + gap + 6, 74), 8, 9);
      break;
    }
    case 15:  // spinning with star eyes
      Star(p, le, 7, QColor(255, 120, 0));
      Star(p, re, 7, QColor(255, 120, 0));
      p.setPen(QPen(kInk, 2.4, Qt::SolidLine, Qt::RoundCap));
      p.drawArc(QRectF(cx - 14, cy - 4, 28, 22), 200 * 16, 140 * 16);
      break;
    case 16:  // sad, eyes drooping
      p.drawLine(QPointF(le.x() - 6, le.y() - 8), QPointF(le.x() + 5, le.y() - 11));
      p.drawLine(QPointF(re.x() + 6, re.y() - 8), QPointF(re.x() - 5, re.y() - 11));
      Eye(p, QPointF(le.x(), le.y() + 2 * t), 0.7);
      Eye(p, QPointF(re.x(), re.y() + 2 * t), 0.7);
      p.setPen(QPen(kInk, 2.4, Qt::SolidLine, Qt::RoundCap));
      p.drawArc(QRectF(cx - 12, cy + 12, 24, 14), 30 * 16, 120 * 16);
      break;
    default: {  // thumbs up with a rainbow ring
      Eye(p, le, 1);
      Eye(p, re, 1);
      p.setPen(QPen(kInk, 2.4, Qt::SolidLine, Qt::RoundCap));
      p.drawArc(QRectF(cx - 14, cy - 6, 28, 22), 200 * 16, 140 * 16);
      // Six dots 60 degrees apart orbit on a 38 px ring once per loop; at r = 4 they reach 84.5
      // px, still inside the 85 px canvas.
      for (int i = 0; i < 6; ++i) {
        const double a = 2 * M_PI * (t + i / 6.0);
        p.setPen(Qt::NoPen);
        // The modulo keeps the hue in 0 to 359, the range fromHsv takes.
        p.setBrush(QColor::fromHsv((i * 60 + int(360 * t)) % 360, 220, 250));
        p.drawEllipse(QPointF(cx + 38 * std::cos(a), cy + 38 * std::sin(a)), 4, 4);
      }
      break;
    }
  }
  p.restore();
  return img;
}

}  // namespace

// Adds 18 entries numbered 668 to 685; their frames are drawn only when an entry's draw is called.
void AddEmoticons(std::vector<Entry>& out) {
  for (int k = 0; k < 18; ++k) {
    Entry e;
    e.number = 668 + k;
    e.width = 85;
    e.height = 85;
    // k is captured by value, so each lambda keeps its own index after the loop moves on.
    e.draw = [k] {
      const Emo& m = kEmos[k];
      Art a;
      a.cut = Cut::Transparent;
      a.onlyChanges = m.sticker;
      for (int f = 0; f < m.frames; ++f) {
        // Phases are f / frames, so 5 frames give 0, 0.2, 0.4, 0.6 and 0.8, and the loop never
        // repeats a phase.
        a.frames.push_back(Frame(k, double(f) / m.frames, m.sticker));
        a.delaysCs.push_back(m.delayCs);
        // In GIF disposal 1 a frame is left in place and the next is drawn over it; disposal 2
        // clears its area to the background first. Sticker frames can use 1 because their opaque
        // sticker hides the previous frame.
        a.disposals.push_back(m.sticker ? 1 : 2);
      }
      return a;
    };
    out.push_back(e);
  }
}

}  // namespace artgen
