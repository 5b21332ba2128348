#include "platform/resources.h"

#include <QFile>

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

}  // namespace platform
