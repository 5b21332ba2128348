#include "frame/window_frame.h"

#include <cmath>

#include "platform/controls.h"
#include "table/main_form.h"

void DrawFormSkin() {
  auto& f = MainForm().form;
  const int w = int(std::lround(f.Width())), h = int(std::lround(f.Height()));
  if (w <= 0 || h <= 0) return;
  const std::string caption = f.Caption();
  f.SetPicture(platform::RenderPicture(w, h, [&](platform::Surface& s) {
    s.FillRect(0, 0, w, h, platform::RGB(52, 36, 20));   // wooden frame
    s.FillRect(0, 0, w, 20, platform::RGB(78, 54, 28));  // title strip
    platform::Font font;
    font.size = 9;
    font.bold = true;
    s.DrawText(caption, 8, 0, w - 16, 20, platform::RGB(240, 220, 170), font, 0);
  }));
}
