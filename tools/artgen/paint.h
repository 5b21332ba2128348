// Drawing helpers shared by the picture families.
#pragma once
#include <QImage>
#include <QPainter>
#include <QString>

#include "art.h"

namespace artgen {

QImage Canvas(int w, int h, QColor fill = Qt::transparent);
QFont CjkFont(double pixelSize, bool bold = true);

// Draws text centred in the box at the largest size up to maxPx that fits; an outline colour
// (when valid) gives a 1-pixel halo for contrast.
void FitText(QPainter& p, const QRectF& box, const QString& text, QColor color, double maxPx, bool bold = true,
             QColor outline = QColor(), int align = Qt::AlignCenter);

// Looks of a button: 0 normal, 1 hover (lighter), 2 pressed (darker, shifted), 3 grey.
enum Look { kNormal = 0, kHover = 1, kPressed = 2, kGrey = 3 };

// A rounded, bevelled button face filling the rectangle with its word centred. Everything
// outside the rounded shape stays undrawn (cut out by the key colour).
void ButtonFace(QPainter& p, const QRectF& r, const QString& text, int look, QColor base, double radius = 5,
                double maxText = 0);
QColor LookColor(QColor base, int look);
// A numbered button picture: its face with the word, cut out on the white key.
Entry NumberedButton(int number, int w, int h, QString text, int look, QColor base, double radius = 5);

// A rounded plate with a top-to-bottom gradient and an outline; the gradient runs over the whole
// picture height around the plate (from 0 to top + bottom of the rectangle).
void GradientPlate(QPainter& p, const QRectF& r, double radius, QColor top, QColor bottom, const QPen& outline);

// A simple arrow (triangle) pointing in `dir`: 0 up, 1 right, 2 down, 3 left.
void Arrow(QPainter& p, const QRectF& r, int dir, QColor c);

// Five-pointed star centred at c.
void Star(QPainter& p, QPointF c, double radius, QColor fill);

}  // namespace artgen
