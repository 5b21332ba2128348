// Sprite-sheet animator: plays an animation from one numbered PNG picture whose frames lie in a
// grid of equal cells, drawing one cell at a time and stepping to the next on a timer. (It does
// not read animated PNG files; the name is its own.)
//
// Frame n lies in column n mod columns and row n \ columns; the frame count is columns x rows.
// The cell is drawn unscaled, with the sheet's alpha, at (left, top) of the control. The whole
// rectangle of the control takes the mouse, but the control raises no events.
//
// A running animation steps once a period whether it is shown or not, but its timer runs only
// while it is on screen: a hidden one counts the periods that passed when it shows again (or is
// read, paused or restarted), so that it shows the frame it would have shown had it run all along.
#pragma once
#include <cstdint>

#include "platform/controls.h"
#include "platform/timer.h"

class APNG : public platform::CustomControl {
 public:
  explicit APNG(platform::Container* parent);

  // Decodes picture `number` as the sheet and cuts it into columns x rows cells of
  // (width \ columns) x (height \ rows) pixels. Columns or rows below 1, or a picture that is
  // missing or does not decode, change nothing. The frame counter and the timer stay as they
  // were.
  void LoadAnimation(int32_t number, int32_t left, int32_t top, int32_t columns, int32_t rows);
  // Stops the timer; a frame of 0 or more becomes the current frame and is drawn.
  void Pause(int32_t frame = -1);
  // A frame of 0 or more becomes the current frame and is drawn; an interval above 0 becomes
  // the period in ms; then the timer runs. Without any period set it does not run.
  void Start(int32_t frame, int32_t interval);

  // The frame counter; reduced modulo the frame count whenever a frame is drawn.
  int64_t Frame() const { return counter_ + StepsDue(); }
  bool Running() const { return running_; }
  int32_t CellWidth() const { return cell_w_; }
  int32_t CellHeight() const { return cell_h_; }

  // The control as drawn now (draws a frame); for tests and snapshots.
  platform::Picture Shown();

  void HandleMouseDown(int, int, double, double) override {}
  void HandleMouseMove(int, int, double, double) override {}
  void HandleMouseUp(int, int, double, double) override {}
  void HandleReleaseClick() override {}
  void HandleDblClick() override {}
  void HandleShow() override;
  void HandleHide() override;

 private:
  void Draw(platform::Surface& s);
  void Redraw();
  // The steps of the periods that passed while the timer was off for a hidden control.
  int64_t StepsDue() const;
  void CatchUp();
  // The timer runs while the animation runs on screen, its first step due a period after the last.
  void Arm();

  platform::Picture sheet_;
  int32_t columns_ = 0, rows_ = 0;
  int32_t left_ = 0, top_ = 0;
  int32_t cell_w_ = 0, cell_h_ = 0;
  // Wider than the 32-bit frames callers pass, so that ticks never overflow it even while no
  // drawing reduces it (a hidden control is not painted).
  int64_t counter_ = 0;
  int32_t period_ = 0;  // ms; 0 while none was ever set
  bool running_ = false;
  int64_t last_step_ = 0;  // the clock's ms at the last step, or at the start
  platform::Timer timer_;
};
