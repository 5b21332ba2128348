/*
 * Decodes GIF bytes into a picture with QImageReader and keeps a shared copy of the bytes on the
 * picture's Impl, which GifBytesOf hands back unchanged.
 */
#include "platform/gif_picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include "platform/picture_qt.h"

namespace platform {

Picture PictureFromGifBytes(const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return Picture();
  // fromRawData makes no copy: the reader reads the caller's vector, which stays alive for this
  // call, and the kept copy is made separately below.
  QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
  QBuffer buf(&data);
  QImageReader reader(&buf, "gif");
  const QImage img = reader.read();
  if (img.isNull()) return Picture();
  auto impl = std::make_shared<Picture::Impl>();
  impl->image = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  impl->gifBytes = std::make_shared<const std::vector<uint8_t>>(bytes);
  return Picture(std::move(impl));
}

std::vector<uint8_t> GifBytesOf(const Picture& p) {
  if (!p.impl() || !p.impl()->gifBytes) return {};
  return *p.impl()->gifBytes;
}

}  // namespace platform
