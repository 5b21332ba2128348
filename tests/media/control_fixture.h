// Helpers for the custom-control tests: in-memory pictures, a shown form to draw on, and mouse
// input delivered the way the window system routes it (to the topmost control whose shape
// holds the point, else to the form).
#pragma once
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/controls.h"

namespace ctltest {

constexpr uint32_t kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kYellow = 0xFFFFFF00, kCyan = 0xFF00FFFF,
                   kMagenta = 0xFFFF00FF;
constexpr uint32_t kFormArgb = 0xFF008000;  // the form's own colour, seen through cut-out pixels

inline platform::Picture Solid(int w, int h, uint32_t argb) {
  return platform::Picture::FromArgb(w, h, std::vector<uint32_t>(size_t(w) * h, argb));
}

// Left half one colour, right half another.
inline platform::Picture Halves(int w, int h, uint32_t left, uint32_t right) {
  std::vector<uint32_t> px(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px[size_t(y) * w + x] = x < w / 2 ? left : right;
  return platform::Picture::FromArgb(w, h, px);
}

inline uint32_t Rgb(uint32_t argb) { return argb & 0xFFFFFF; }
// Pixels of the picture that are not fully transparent.
inline int Showing(const platform::Picture& p) {
  int n = 0;
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x) n += (p.Pixel(x, y) >> 24) != 0;
  return n;
}

// A shown form, 200 x 120, painted in kFormArgb.
class ShownForm {
 public:
  ShownForm() {
    static int n = 0;
    title_ = "control-test-" + std::to_string(++n);
    form.SetCaption(title_);
    form.Move(0, 0, 200, 120);
    form.SetBackColor(platform::RGB(0, 0x80, 0));
    form.Show();
  }

  QWidget* Top() const {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->windowTitle() == QString::fromStdString(title_)) return w;
    return nullptr;
  }

  // type: QEvent::MouseButtonPress, MouseButtonRelease, MouseMove or MouseButtonDblClick.
  void Mouse(QEvent::Type type, int x, int y, Qt::MouseButton button = Qt::LeftButton) {
    QWidget* top = Top();
    if (!top) return;
    QWidget* target = top->childAt(x, y);
    if (!target) target = top;
    QPointF local = target->mapFrom(top, QPointF(x, y));
    if (type == QEvent::MouseMove) button = Qt::NoButton;
    Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, local, top->mapToGlobal(QPointF(x, y)), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
  }

  platform::Form form;

 private:
  std::string title_;
};

}  // namespace ctltest
