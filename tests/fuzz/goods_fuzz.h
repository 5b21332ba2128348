// What the goods fuzz targets share: a Qt application for the picture decoders and a lobby data
// folder in a temp folder, made once per run.
#pragma once
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdlib>
#include <string>

namespace goodsfuzz {

inline const std::string& DataFolder() {
  static QTemporaryDir* dir = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "goods-fuzz";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
    auto* d = new QTemporaryDir;
    QDir(d->path()).mkpath("site1");
    return d;
  }();
  static const std::string path = dir->path().toStdString();
  return path;
}

}  // namespace goodsfuzz
