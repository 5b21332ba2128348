#include "media/controls/apng.h"

#include <algorithm>
#include <cmath>

#include "media/res_pic.h"
#include "platform/clock.h"

APNG::APNG(platform::Container* parent) : platform::CustomControl(parent) {
  OnPaint = [this](platform::Surface& s) { Draw(s); };
  timer_.OnTimer = [this] {
    ++counter_;
    last_step_ = platform::MonotonicMs();
    // The first step after a show may have come early in its interval.
    if (timer_.Interval() != period_) timer_.SetInterval(period_);
    Redraw();
  };
}

int64_t APNG::StepsDue() const {
  if (!running_ || timer_.Enabled() || period_ <= 0) return 0;
  return std::max<int64_t>(0, platform::MonotonicMs() - last_step_) / period_;
}

void APNG::CatchUp() {
  const int64_t due = StepsDue();
  counter_ += due;
  last_step_ += due * period_;
}

void APNG::Arm() {
  if (!running_ || !OnScreen()) return timer_.SetEnabled(false);
  // In (0, period]: the steps due up to now are counted.
  timer_.SetInterval(int(std::max<int64_t>(1, last_step_ + period_ - platform::MonotonicMs())));
  timer_.SetEnabled(true);
}

void APNG::HandleShow() {
  CatchUp();
  Arm();
  Redraw();
}

void APNG::HandleHide() {
  CatchUp();
  timer_.SetEnabled(false);
}

void APNG::LoadAnimation(int32_t number, int32_t left, int32_t top, int32_t columns, int32_t rows) {
  if (columns < 1 || rows < 1) return;
  const platform::Picture sheet = media::GetResPic(number, "GIF");
  if (sheet.IsNull()) return;
  sheet_ = sheet;
  columns_ = columns;
  rows_ = rows;
  left_ = left;
  top_ = top;
  cell_w_ = sheet.Width() / columns;
  cell_h_ = sheet.Height() / rows;
  Redraw();
}

void APNG::Pause(int32_t frame) {
  CatchUp();
  running_ = false;
  timer_.SetEnabled(false);
  if (frame >= 0) {
    counter_ = frame;
    Redraw();
  }
}

void APNG::Start(int32_t frame, int32_t interval) {
  CatchUp();
  if (frame >= 0) {
    counter_ = frame;
    Redraw();
  }
  if (interval > 0) period_ = interval;
  // Period 0 means none was ever set: the animation stays still rather than spinning. A start
  // restarts the count of the period.
  if (period_ <= 0) return;
  running_ = true;
  last_step_ = platform::MonotonicMs();
  Arm();
}

void APNG::Draw(platform::Surface& s) {
  if (columns_ < 1 || rows_ < 1) return;
  CatchUp();
  counter_ %= int64_t(columns_) * rows_;
  // A grid finer than the sheet has empty cells: nothing to draw.
  if (cell_w_ < 1 || cell_h_ < 1) return;
  const int64_t column = counter_ % columns_, row = counter_ / columns_;
  s.DrawPicture(sheet_, left_, top_, cell_w_, cell_h_, double(column * cell_w_), double(row * cell_h_), cell_w_,
                cell_h_);
}

void APNG::Redraw() { platform::CustomControl::Refresh(); }

platform::Picture APNG::Shown() {
  return platform::RenderPicture(int(std::lround(Width())), int(std::lround(Height())),
                                 [this](platform::Surface& s) { Draw(s); });
}
