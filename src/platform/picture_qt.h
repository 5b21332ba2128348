// Private to src/platform: the Qt side of pictures.
#pragma once
#include <QImage>

#include "platform/picture.h"

namespace platform {

struct Picture::Impl {
  QImage image;  // ARGB32 premultiplied
};

Picture PictureFromImage(QImage img);
const QImage& ImageOf(const Picture& p);

inline QColor QColorOf(Color c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

}  // namespace platform
