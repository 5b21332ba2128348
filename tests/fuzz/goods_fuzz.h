// What the goods fuzz targets share: the application for the picture decoders and a lobby data
// folder in the run's temp folder.
#pragma once
#include <QDir>
#include <string>

#include "fuzz/fuzz_app.h"

namespace goodsfuzz {

inline const std::string& DataFolder() {
  static const std::string path = [] {
    const std::string base = fuzzapp::Ensure() + "/goods";
    QDir().mkpath(QString::fromStdString(base + "/site1"));
    return base;
  }();
  return path;
}

}  // namespace goodsfuzz
