// Not a test: decodes and composes every frame of the 18 emoticons with our GIF engine and with
// Qt's reader, same bytes, same run, best of several rounds, and prints Qt's time over ours.
// With a file name it also writes a review sheet: each emoticon at its first, middle and last
// frame, ours on the left, Qt's on the right, over the table's green with a checker strip so that
// holes and disposal trails show.
#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "gif_seen.h"
#include "media/gif_frames.h"
#include "platform/resources.h"

namespace {

constexpr int kFirst = 668, kLast = 685, kRounds = 9;

int64_t DecodeOurs(const std::vector<std::vector<uint8_t>>& files) {
  int64_t check = 0;
  for (const auto& bytes : files) {
    media::GifFrames g;
    g.Load(bytes);
    g.BuildFirst();
    g.BuildRest();
    for (int n = 1; n <= g.Count(); ++n) {
      g.ComposeFrame(n);
      check += g.Shown()[size_t(g.Shown().size() / 2)];
    }
  }
  return check;
}

int64_t DecodeQt(const std::vector<std::vector<uint8_t>>& files) {
  int64_t check = 0;
  for (const auto& bytes : files) {
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    QBuffer buf(&data);
    QImageReader reader(&buf, "gif");
    for (QImage img = reader.read(); !img.isNull(); img = reader.read()) check += img.pixel(42, 42);
  }
  return check;
}

template <class F>
double BestMs(F&& f) {
  double best = 1e18;
  for (int r = 0; r < kRounds; ++r) {
    QElapsedTimer t;
    t.start();
    volatile int64_t sink = f();
    (void)sink;
    best = std::min(best, t.nsecsElapsed() / 1e6);
  }
  return best;
}

void Sheet(const std::vector<std::vector<uint8_t>>& files, const std::string& path) {
  const int cell = 90, perRow = 2, rows = (int(files.size()) + perRow - 1) / perRow;
  QImage sheet(perRow * (6 * cell + 30), rows * cell + 10, QImage::Format_ARGB32);
  sheet.fill(QColor(20, 90, 50));
  QPainter p(&sheet);
  for (size_t k = 0; k < files.size(); ++k) {
    media::GifFrames g;
    g.Load(files[k]);
    g.BuildFirst();
    g.BuildRest();
    const int picks[3] = {1, std::max(1, g.Count() / 2), g.Count()};
    QByteArray data(reinterpret_cast<const char*>(files[k].data()), qsizetype(files[k].size()));
    QBuffer buf(&data);
    QImageReader reader(&buf, "gif");
    const int x0 = int(k % perRow) * (6 * cell + 30) + 5, y0 = int(k / perRow) * cell + 5;
    int shown = 0;
    for (int n = 1; n <= g.Count(); ++n) {
      g.ComposeFrame(n);
      const QImage qt = reader.read();
      if (shown < 3 && n == picks[shown]) {
        // A checker strip under the left half of each cell.
        for (int cy = 0; cy < 85; cy += 8)
          for (int cx = 0; cx < 40; cx += 8)
            if (((cx + cy) / 8) % 2) p.fillRect(x0 + shown * cell + cx, y0 + cy, 8, 8, QColor(230, 230, 230));
        p.drawImage(x0 + shown * cell, y0, giftest::Seen(g));
        for (int cy = 0; cy < 85; cy += 8)
          for (int cx = 0; cx < 40; cx += 8)
            if (((cx + cy) / 8) % 2)
              p.fillRect(x0 + (3 + shown) * cell + 10 + cx, y0 + cy, 8, 8, QColor(230, 230, 230));
        p.drawImage(x0 + (3 + shown) * cell + 10, y0, qt);
        ++shown;
      }
    }
  }
  p.end();
  sheet.save(QString::fromStdString(path));
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  std::vector<std::vector<uint8_t>> files;
  int frames = 0;
  for (int id = kFirst; id <= kLast; ++id) {
    std::vector<uint8_t> b;
    if (!platform::ReadResource(":/gif/" + std::to_string(id), b)) {
      std::fprintf(stderr, "no resource %d\n", id);
      return 1;
    }
    media::GifFrames g;
    frames += g.Load(b);
    files.push_back(std::move(b));
  }
  // Interleaved rounds would let one warm the caches for the other; each gets its own warm-up.
  DecodeOurs(files);
  const double ours = BestMs([&] { return DecodeOurs(files); });
  DecodeQt(files);
  const double qt = BestMs([&] { return DecodeQt(files); });
  std::printf("%zu emoticons, %d frames: ours %.2f ms, Qt %.2f ms, Qt / ours = %.2f\n", files.size(), frames, ours, qt,
              qt / ours);
  if (argc > 1) Sheet(files, argv[1]);
  return 0;
}
