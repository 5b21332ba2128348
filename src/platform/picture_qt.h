// Private to src/platform: the Qt side of pictures.
#pragma once
#include <QImage>
#include <QString>
#include <mutex>

#include "platform/picture.h"

namespace platform {

struct Picture::Impl {
  // The pixels, ARGB32 premultiplied. A picture of an embedded resource (LazyResourcePicture)
  // decodes them on first use: most of the program's pictures sit in hidden controls, and many
  // are never shown in a whole session.
  const QImage& Image() const;
  QSize Size() const { return lazyPath.isEmpty() ? image.size() : lazySize; }

  mutable QImage image;
  // A lazy picture's resource and the size its header gives; the decoded pixels have that size
  // (every embedded picture is checked for it).
  QString lazyPath;
  QSize lazySize;
  mutable std::once_flag decoded;
  // The GIF file the picture was decoded from, for those who take a picture's file back
  // (gif_picture.h); null for other pictures.
  std::shared_ptr<const std::vector<uint8_t>> gifBytes;
};

// The picture of an embedded resource, decoded on first use; a null picture when the resource's
// header gives no size (the caller then decodes it at once, or finds none).
Picture LazyResourcePicture(const QString& path);

Picture PictureFromImage(QImage img);
const QImage& ImageOf(const Picture& p);

inline QColor QColorOf(Color c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

}  // namespace platform
