/*
 * Draws a captioned picture into kept_ for OnPaint and sets the window shape from it. BackPic
 * stores the picture, resizes the control to it and draws it red-keyed at once. Refresh rebuilds
 * the image with the bold white caption at the bottom right. It records in drawn_ what it last
 * drew from; when the size, picture, caption and font all match, it only repaints. BackPic and
 * CopyKindFrom clear drawn_.valid so that the next Refresh draws again.
 */
#include "media/controls/ipic.h"

#include <algorithm>
#include <cmath>

#include "media/controls/pass_over.h"

namespace {
constexpr platform::Color kRed = 0x0000FF;  // cut out of the picture and its caption
constexpr platform::Color kWhite = 0xFFFFFF;
}  // namespace

iPic::iPic(platform::Container* parent) : platform::CustomControl(parent) {
  OnPaint = [this](platform::Surface& s) { s.DrawPicture(kept_, 0, 0); };
}

// Rounds the stored size; sizes set through the setter are whole, so this returns them unchanged.
int16_t iPic::FontSize() const { return int16_t(std::lround(font_.size)); }

void iPic::FontSize(int16_t points) {
  // Clamps to 8 through 12: a value of 20 shows as 12 and a value of 5 as 8.
  if (points >= 13) points = 12;
  else if (points <= 8) points = 8;
  font_.size = points;
  Refresh();
}

void iPic::text(const std::string& caption) {
  caption_ = caption;
  Refresh();
}

void iPic::Show() { platform::CustomControl::Refresh(); }

void iPic::BackPic(const platform::Picture& p) {
  back_ = p;
  // Invalidated first, so even a null picture makes the next Refresh draw from scratch.
  drawn_.valid = false;
  if (p.IsNull()) return;
  Move(Left(), Top(), p.Width(), p.Height());
  const platform::Picture keyed = p.WithKeyColor(kRed);
  const int w = p.Width(), h = p.Height();
  kept_ = platform::RenderPicture(
      w, h, [&](platform::Surface& s) { s.DrawPicture(keyed, 0, 0, w, h, 0, 0, keyed.Width(), keyed.Height()); });
  // Here the shape comes from the picture alone; the caption joins the shape only at the next
  // Refresh.
  SetShape(kept_);
  Show();
}

void iPic::Refresh() {
  const int w = std::max(0, int(std::lround(Width()))), h = std::max(0, int(std::lround(Height())));
  if (drawn_.valid && drawn_.w == w && drawn_.h == h && drawn_.back.SameAs(back_) && drawn_.caption == caption_ &&
      drawn_.font == font_) {
    Show();
    return;
  }
  kept_ = platform::RenderPicture(w, h, nullptr);
  if (!back_.IsNull()) {
    const platform::Picture keyed = back_.WithKeyColor(kRed);
    if (caption_.empty()) {
      kept_ = platform::RenderPicture(
          w, h, [&](platform::Surface& s) { s.DrawPicture(keyed, 0, 0, w, h, 0, 0, keyed.Width(), keyed.Height()); });
    } else {
      // Bold is set on font_ itself before measuring, so it is part of what drawn_ records.
      font_.bold = true;
      double tw = 0, th = 0;
      platform::MeasureText(caption_, font_, tw, th);
      kept_ = platform::RenderPicture(w, h, [&](platform::Surface& s) {
        s.DrawPicture(keyed, 0, 0, w, h, 0, 0, keyed.Width(), keyed.Height());
        // The caption sits at the bottom right: a 120 by 80 picture and a 30 by 14 caption put the
        // text box at (90, 66).
        s.DrawText(caption_, w - tw, h - th, tw, th, kWhite, font_, 0);
      });
    }
    // The finished image is the shape, so a caption shows even where it leaves the picture.
    if (!kept_.IsNull()) SetShape(kept_);
  }
  // Recorded even when back_ is null, so repeated calls without a picture only repaint.
  drawn_ = {true, w, h, back_, caption_, font_};
  Show();
}

void iPic::HandleMouseMove(int button, int shift, double x, double y) {
  PassOverHostErrors("iPic", [&] {
    if (OnMouseMove) OnMouseMove(button, shift, x, y);
  });
}

void iPic::CopyKindFrom(const platform::Control& other) {
  const auto& o = static_cast<const iPic&>(other);
  back_ = o.back_;
  caption_ = o.caption_;
  font_ = o.font_;
  drawn_.valid = false;
  Refresh();
}
