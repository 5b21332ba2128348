// Picture generator: draws every numbered picture and window picture of the client and writes
// them, with a resource collection file, into an output folder that the build embeds.
//   artgen OUTDIR            writes OUTDIR/gif/<n>.<ext>, OUTDIR/win/<name>, OUTDIR/pictures.qrc
//   artgen OUTDIR --sheet F  also writes a contact sheet of the numbered pictures to F (PNG)
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>

#include "art.h"
#include "paint.h"

using namespace artgen;

namespace {

// Any format other than Gif or Jpeg is written with the "png" extension.
const char* Extension(Format f) { return f == Format::Gif ? "gif" : f == Format::Jpeg ? "jpg" : "png"; }

// False when the file cannot be opened for writing or when fewer bytes than given were written; an
// existing file is replaced.
bool WriteFile(const QString& path, const std::vector<uint8_t>& bytes) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  return f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) == qint64(bytes.size());
}

// Every numbered picture in a grid of cells, each with its number under it, on a grey
// checkerboard so that transparency and key colours show.
QImage ContactSheet(const std::vector<std::pair<int, QImage>>& pics) {
  // Each cell is 128 pixels square with a 16-pixel label strip below, 24 cells to a row. Rows
  // round up, so 50 pictures give 3 rows and a 3072×432 sheet.
  const int cell = 128, label = 16, cols = 24;
  const int rows = int((pics.size() + cols - 1) / cols);
  QImage sheet(cols * cell, rows * (cell + label), QImage::Format_RGB32);
  sheet.fill(QColor(70, 70, 70));
  QPainter p(&sheet);
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  for (size_t i = 0; i < pics.size(); ++i) {
    const int x = int(i % cols) * cell, y = int(i / cols) * (cell + label);
    // The checkerboard alternates 8-pixel squares by the parity of (cx + cy) / 8, behind each
    // picture only.
    for (int cy = 0; cy < cell; cy += 8)
      for (int cx = 0; cx < cell; cx += 8)
        p.fillRect(x + cx, y + cy, 8, 8, ((cx + cy) / 8) % 2 ? QColor(150, 150, 150) : QColor(120, 120, 120));
    const QImage& img = pics[i].second;
    QSize s = img.size();
    // Only pictures wider or taller than 124 pixels are scaled down, keeping their aspect ratio;
    // smaller ones are drawn at their own size, centred in the cell.
    if (s.width() > cell - 4 || s.height() > cell - 4) s.scale(cell - 4, cell - 4, Qt::KeepAspectRatio);
    p.drawImage(QRect(x + (cell - s.width()) / 2, y + (cell - s.height()) / 2, s.width(), s.height()), img);
    p.setPen(Qt::white);
    p.setFont(CjkFont(12, true));
    // The label gives the picture's number and the width and height of the decoded image.
    p.drawText(QRect(x, y + cell, cell, label), Qt::AlignCenter,
               QString("%1  %2x%3").arg(pics[i].first).arg(img.width()).arg(img.height()));
  }
  return sheet;
}

}  // namespace

int main(int argc, char** argv) {
  // Set before the QGuiApplication exists so that fonts and painting work without a display.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: artgen OUTDIR [--sheet FILE.png]\n");
    return 2;
  }
  const QString outDir = QString::fromLocal8Bit(argv[1]);
  QString sheetPath;
  // --sheet needs a following argument. As the last argument it is ignored, and a later --sheet
  // overrides an earlier one.
  for (int i = 2; i + 1 < argc; ++i)
    if (QString(argv[i]) == "--sheet") sheetPath = QString::fromLocal8Bit(argv[i + 1]);

  // Every family appends its entries. This order sets the order of lines in pictures.qrc, and for
  // a duplicate number it decides which entry is kept.
  std::vector<Entry> entries;
  AddButtons(entries);
  AddTiles(entries);
  AddTableArt(entries);
  AddPeopleArt(entries);
  AddEmoticons(entries);
  AddSheets(entries);
  AddWindowArt(entries);
  AddFrameArt(entries);
  AddChatArt(entries);
  AddDialogArt(entries);
  AddMatchArt(entries);
  AddRewardsArt(entries);

  QDir().mkpath(outDir + "/gif");
  QDir().mkpath(outDir + "/win");
  std::map<int, const Entry*> numbers;
  QString qrc = "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
  std::vector<std::pair<int, QImage>> sheet;
  int failures = 0;
  for (const Entry& e : entries) {
    // Window pictures have number 0 and are not checked for duplicates. A number seen before is
    // reported and the later entry skipped, so the first one drawn keeps the file.
    if (e.number && !numbers.emplace(e.number, &e).second) {
      std::fprintf(stderr, "artgen: picture %d drawn twice\n", e.number);
      ++failures;
      continue;
    }
    const Art art = e.draw();
    // A wrong frame size counts as a failure, but the picture is still encoded and written.
    for (const QImage& f : art.frames)
      if (f.width() != e.width || f.height() != e.height) {
        std::fprintf(stderr, "artgen: picture %d %s is %dx%d, expected %dx%d\n", e.number, e.name.c_str(), f.width(),
                     f.height(), e.width, e.height);
        ++failures;
      }
    std::vector<uint8_t> bytes;
    try {
      // An encoding error skips both the file and its qrc line.
      bytes = Encode(e, art);
    } catch (const std::exception& ex) {
      std::fprintf(stderr, "artgen: picture %d %s: %s\n", e.number, e.name.c_str(), ex.what());
      ++failures;
      continue;
    }
    QString file, alias;
    if (e.number) {
      file = QString("gif/%1.%2").arg(e.number).arg(Extension(e.format));
      // The alias has no extension, so a numbered picture is found by its number whatever its
      // format.
      alias = QString("gif/%1").arg(e.number);
      // The sheet decodes the encoded bytes, so it shows each picture as stored after encoding,
      // not the drawn frames.
      if (!sheetPath.isEmpty())
        sheet.emplace_back(e.number, QImage::fromData(QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                                                 qsizetype(bytes.size()))));
    } else {
      file = "win/" + QString::fromStdString(e.name);
      alias = file;
    }
    if (!WriteFile(outDir + "/" + file, bytes)) {
      std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(file));
      ++failures;
    }
    qrc += QString("  <file alias=\"%1\">%2</file>\n").arg(alias, file);
  }
  qrc += "</qresource>\n</RCC>\n";
  const QByteArray qrcBytes = qrc.toUtf8();
  if (!WriteFile(outDir + "/pictures.qrc", std::vector<uint8_t>(qrcBytes.begin(), qrcBytes.end()))) ++failures;
  if (!sheetPath.isEmpty()) {
    // Entries arrive in family order, so the sheet is sorted by number.
    std::sort(sheet.begin(), sheet.end(), [](auto& a, auto& b) { return a.first < b.first; });
    if (!ContactSheet(sheet).save(sheetPath, "PNG")) ++failures;
  }
  std::printf("artgen: %zu numbered pictures, %zu window pictures\n", numbers.size(), entries.size() - numbers.size());
  // Exit status is 1 when anything failed, 2 for a usage error and 0 otherwise.
  return failures ? 1 : 0;
}
