// Private to src/platform: the Qt side of pictures.
#pragma once
#include <QImage>

#include "platform/picture.h"

namespace platform {

struct Picture::Impl {
  QImage image;  // ARGB32 premultiplied
  // The GIF file the picture was decoded from, for those who take a picture's file back
  // (gif_picture.h); null for other pictures.
  std::shared_ptr<const std::vector<uint8_t>> gifBytes;
};

Picture PictureFromImage(QImage img);
const QImage& ImageOf(const Picture& p);

inline QColor QColorOf(Color c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

}  // namespace platform
