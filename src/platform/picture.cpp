/*
 * Holds decoded pixels in a shared, read-only Impl, so copying a Picture shares its pixels and
 * every edit (key colour, crop) builds a new Picture. Every decoding path ends in
 * PictureFromImage, which stores premultiplied ARGB32 and gives a null Picture, with no Impl, for
 * a null image. A resource picture can be lazy: LazyResourcePicture reads only the size from the
 * header, and the first call to Impl::Image decodes the file once. Drawing code gets the pixels
 * through ImageOf.
 */
#include "platform/picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <algorithm>

#include "platform/picture_qt.h"
#include "platform/services.h"

namespace platform {

Picture::Picture() = default;

Picture PictureFromImage(QImage img) {
  // A null Picture has no Impl, so IsNull, Width and Height answer without one.
  if (img.isNull()) return Picture();
  auto impl = std::make_shared<Picture::Impl>();
  // Stored premultiplied, but Pixel still returns un-premultiplied values because QImage::pixel
  // converts them back.
  impl->image = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  return Picture(std::move(impl));
}

const QImage& Picture::Impl::Image() const {
  if (!lazyPath.isEmpty())
    std::call_once(decoded, [this] {
      QImageReader reader(lazyPath);
      reader.setDecideFormatFromContent(true);
      image = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    });
  return image;
}

Picture LazyResourcePicture(const QString& path) {
  QImageReader reader(path);
  reader.setDecideFormatFromContent(true);
  const QSize size = reader.size();
  // Only the header is read here; an unreadable path or an empty size gives a null picture.
  if (!reader.canRead() || size.isEmpty()) return Picture();
  auto impl = std::make_shared<Picture::Impl>();
  impl->lazyPath = path;
  impl->lazySize = size;
  return Picture(std::move(impl));
}

const QImage& ImageOf(const Picture& p) {
  // A static empty image lets the function return a reference even for a null picture.
  static const QImage empty;
  return p.impl() ? p.impl()->Image() : empty;
}

Picture Picture::FromBytes(const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return Picture();
  QImage img;
  img.loadFromData(QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
  return PictureFromImage(img);
}

Picture Picture::FromBytesWithin(const std::vector<uint8_t>& bytes, int maxWidth, int maxHeight,
                                 const std::string& format) {
  if (bytes.empty() || maxWidth <= 0 || maxHeight <= 0) return Picture();
  // fromRawData wraps the caller's bytes without copying them; they outlive the reader because
  // both live only within this call.
  QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
  QBuffer buf(&data);
  QImageReader reader(&buf, format.empty() ? QByteArray() : QByteArray(format.c_str()));
  reader.setDecideFormatFromContent(format.empty());
  // The reader's limit is in whole megabytes of the picture it makes; some readers (GIF) make it
  // larger than the size their header reports, so the limit holds where the size check cannot.
  const int64_t mib = (int64_t(maxWidth) * maxHeight * 4 + (1 << 20) - 1) >> 20;
  // The limit is rounded up to whole MiB and capped at 1<<20: 100x100 needs 40000 bytes and gets 1
  // MiB; 2000x2000 needs 16000000 bytes, and (16000000+1048575)>>20 gives 16.
  reader.setAllocationLimit(int(std::min<int64_t>(mib, 1 << 20)));
  const QSize announced = reader.size();
  // An oversized header is refused before any decoding; an unknown size (-1 x -1) passes through
  // to the read.
  if (announced.width() > maxWidth || announced.height() > maxHeight) return Picture();
  const QImage img = reader.read();
  // Checked again because the decoded size can differ from the announced one.
  if (img.width() > maxWidth || img.height() > maxHeight) return Picture();
  return PictureFromImage(img);
}

Picture Picture::FromArgb(int width, int height, const std::vector<uint32_t>& argb) {
  // Fewer than width x height values give a null picture; extra values are ignored.
  if (width <= 0 || height <= 0 || argb.size() < size_t(width) * size_t(height)) return Picture();
  QImage img(width, height, QImage::Format_ARGB32);
  // Format_ARGB32 stores each pixel as one 32-bit 0xAARRGGBB, so each row is a straight copy of
  // width x 4 bytes.
  for (int y = 0; y < height; ++y) memcpy(img.scanLine(y), argb.data() + size_t(y) * size_t(width), size_t(width) * 4);
  return PictureFromImage(img);
}

bool Picture::IsNull() const { return !impl_ || impl_->Size().isEmpty(); }
int Picture::Width() const { return impl_ ? impl_->Size().width() : 0; }
int Picture::Height() const { return impl_ ? impl_->Size().height() : 0; }

uint32_t Picture::Pixel(int x, int y) const {
  if (!impl_ || !impl_->Image().valid(x, y)) return 0;
  return impl_->Image().pixel(x, y);  // un-premultiplied ARGB
}

Picture Picture::WithKeyColor(Color key) const {
  if (IsNull()) return Picture();
  QImage img = impl_->Image().convertToFormat(QImage::Format_ARGB32);
  // The key is in BGR order: RGB(255,0,128) is 0x8000FF, which becomes qRgb(255,0,128). Only fully
  // opaque pixels that match exactly become 0.
  const QRgb want = qRgb(int(key & 0xFF), int((key >> 8) & 0xFF), int((key >> 16) & 0xFF));
  for (int y = 0; y < img.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x)
      if (qAlpha(line[x]) == 255 && (line[x] & 0xFFFFFF) == (want & 0xFFFFFF)) line[x] = 0;
  }
  return PictureFromImage(img);
}

Picture Picture::Crop(int x, int y, int w, int h) const {
  if (IsNull()) return Picture();
  const QImage& image = impl_->Image();
  // Clipped to the picture: Crop(90,90,20,20) on a 100x100 picture gives 10x10, and a rectangle
  // wholly outside gives a null picture.
  return PictureFromImage(image.copy(QRect(x, y, w, h).intersected(image.rect())));
}

bool Picture::SavePng(const std::string& path) const {
  if (IsNull()) return false;
  // Encoded in memory first, so the file is replaced whole like every file the client writes.
  QByteArray png;
  QBuffer buffer(&png);
  // If encoding fails, false is returned before the file is touched.
  if (!buffer.open(QIODevice::WriteOnly) || !impl_->Image().save(&buffer, "PNG")) return false;
  return WriteFileReplacing(path, std::vector<uint8_t>(png.begin(), png.end()));
}

}  // namespace platform
