// Tests that run the program with the platform's real message box (offscreen), its own nested
// event loop included, in place of a handler that returns at once.
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QTimer>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/controls.h"

// Runs the program with the platform's real message box (offscreen): `start` sets off what shows
// one. While a box is open the program runs inside the box's own event loop, 10 ms of virtual
// time a step (with a moment for peers in other processes), and `closeNow` is asked after each
// step: it
// may act (send the lobby's order) and says when the box is to be closed, as a player would close
// it. A box opened inside another is run the same way; one still open after `boundMs` is closed
// with a test failure. Returns the texts of the boxes shown, in the order they opened.
class RealBoxes : public QObject {
 public:
  RealBoxes(std::function<bool()> closeNow, int64_t boundMs) : closeNow_(std::move(closeNow)), boundMs_(boundMs) {
    platform::SetMsgBoxHandler(nullptr);
    qApp->installEventFilter(this);
  }
  ~RealBoxes() override { qApp->removeEventFilter(this); }
  std::vector<std::string> shown;
  int closed = 0;

 private:
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* box = qobject_cast<QMessageBox*>(o);
    if (e->type() != QEvent::Show || !box || box->property("driven").toBool()) return false;
    box->setProperty("driven", true);
    shown.push_back(box->text().toStdString());
    // A timer of the box's own starts the box's run as soon as its loop turns; a box opened
    // during that run gets its own timer, which fires inside the inner box's loop.
    QTimer::singleShot(0, box, [this, box] {
      int64_t openMs = 0;
      for (; openMs < boundMs_ && !closeNow_(); openMs += 10) {
        platform::vclock::Advance(10);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      if (openMs >= boundMs_) {
        ADD_FAILURE() << "the box \"" << box->text().toStdString() << "\" was still open after " << boundMs_ << " ms";
      }
      ++closed;
      box->done(QMessageBox::Ok);
    });
    return false;
  }
  std::function<bool()> closeNow_;
  int64_t boundMs_;
};

inline std::vector<std::string> WithRealBoxes(const std::function<void()>& start, const std::function<bool()>& closeNow,
                                              int64_t boundMs = 20000) {
  RealBoxes boxes(closeNow, boundMs);
  start();
  for (int64_t t = 0; t < boundMs && (boxes.closed == 0 || QApplication::activeModalWidget()); t += 10) {
    platform::vclock::Advance(10);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_GT(boxes.closed, 0) << "no message box";
  return boxes.shown;
}
