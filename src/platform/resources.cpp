#include "platform/resources.h"

#include <QFile>
#include <map>
#include <mutex>

#include "platform/picture_qt.h"

namespace platform {

bool ReadResource(const std::string& path, std::vector<uint8_t>& out) {
  out.clear();
  // Never a file of the disk: a caller's number or name must not reach outside the program.
  if (path.size() < 3 || path.compare(0, 2, ":/") != 0) return false;
  QFile f(QString::fromStdString(path));
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = f.readAll();
  out.assign(bytes.begin(), bytes.end());
  return true;
}

Picture ResourcePicture(const std::string& path) {
  static std::mutex lock;
  static auto* decoded = new std::map<std::string, Picture>;  // kept for the process, like the resources
  const std::lock_guard<std::mutex> hold(lock);
  const auto found = decoded->find(path);
  if (found != decoded->end()) return found->second;
  if (path.size() < 3 || path.compare(0, 2, ":/") != 0) return Picture();
  Picture pic = LazyResourcePicture(QString::fromStdString(path));
  if (pic.IsNull()) {
    // No size in its header: decoded at once, and found missing or undecodable.
    std::vector<uint8_t> bytes;
    if (!ReadResource(path, bytes)) return Picture();  // not kept: names may come from outside
    pic = Picture::FromBytes(bytes);
  }
  decoded->emplace(path, pic);
  return pic;
}

}  // namespace platform
