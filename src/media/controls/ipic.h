// Captioned picture: one background picture at its own size with an optional short caption in
// white bold letters at its bottom-right corner. Pure red pixels of the picture are cut out, so
// the control has the shape of its picture (and of its caption) and the mouse passes through
// the red parts. While enabled it raises only MouseMove to its host. It owns its OnPaint.
#pragma once
#include <cstdint>
#include <string>

#include "platform/controls.h"

class iPic : public platform::CustomControl {
 public:
  explicit iPic(platform::Container* parent);

  // Caption size in whole points; set values are held to 8-12. Setting it redraws.
  int16_t FontSize() const;
  void FontSize(int16_t points);

  // The caption; drawn only over a background picture. Setting it redraws.
  const std::string& text() const { return caption_; }
  void text(const std::string& caption);

  // The background picture. A picture is drawn at once and the control takes its size; a null
  // picture is stored as none and leaves size and drawing as they were.
  const platform::Picture& BackPic() const { return back_; }
  void BackPic(const platform::Picture& p);

  // Redraws the picture and the caption.
  void Refresh();

  // What the control shows now (its kept image); for tests and snapshots.
  const platform::Picture& Shown() const { return kept_; }

  void HandleMouseDown(int, int, double, double) override {}
  void HandleMouseMove(int button, int shift, double x, double y) override;
  void HandleMouseUp(int, int, double, double) override {}
  void HandleReleaseClick() override {}
  void HandleDblClick() override {}

 protected:
  void CopyKindFrom(const platform::Control& other) override;

 private:
  void Show();

  platform::Picture back_;
  std::string caption_;
  platform::Font font_;  // the surface's own font; the caption makes it bold
  platform::Picture kept_;
  // What kept_ was last drawn from by Refresh: a redraw of the same (the exchange animation
  // redraws its four pictures at every step) shows the kept image again.
  struct Drawn {
    bool valid = false;
    int w = 0, h = 0;
    platform::Picture back;
    std::string caption;
    platform::Font font;
  };
  Drawn drawn_;
};
