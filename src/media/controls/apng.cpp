#include "media/controls/apng.h"

#include <cmath>

#include "media/res_pic.h"

APNG::APNG(platform::Container* parent) : platform::CustomControl(parent) {
  OnPaint = [this](platform::Surface& s) { Draw(s); };
  timer_.OnTimer = [this] {
    ++counter_;
    Redraw();
  };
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
  timer_.SetEnabled(false);
  if (frame >= 0) {
    counter_ = frame;
    Redraw();
  }
}

void APNG::Start(int32_t frame, int32_t interval) {
  if (frame >= 0) {
    counter_ = frame;
    Redraw();
  }
  if (interval > 0) timer_.SetInterval(interval);
  // Period 0 means none was ever set: the timer stays off rather than spinning.
  if (timer_.Interval() > 0) timer_.SetEnabled(true);
}

void APNG::Draw(platform::Surface& s) {
  if (columns_ < 1 || rows_ < 1) return;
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
