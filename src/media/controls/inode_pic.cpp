/*
 * Implements a picture button that rebuilds its shown image in kept_, which OnPaint draws. Refresh
 * chooses a picture from the enabled flag and state_, clears kept_, and stretches the picture over
 * it through DrawAsShape, which also sets the window shape from the white-keyed picture. It then
 * overlays the centred caption, applies the cursor, and repaints through Show. The mouse handlers
 * run host handlers through PassOverHostErrors and change state only afterwards, first checking a
 * weak pointer to alive_. Setting the state or caption, enabling, and resizing all lead to
 * Refresh.
 */
#include "media/controls/inode_pic.h"

#include <algorithm>
#include <cmath>

#include "media/controls/pass_over.h"

namespace {
constexpr platform::Color kWhite = 0xFFFFFF;  // cut out of every picture the button shows
}  // namespace

inode_pic::inode_pic(platform::Container* parent) : platform::CustomControl(parent) {
  // Until init or iFontName sets a name, no caption is drawn, even though caption_ starts as "1".
  font_.name.clear();
  OnPaint = [this](platform::Surface& s) { s.DrawPicture(kept_, 0, 0); };
  OnResize = [this] { SizeChanged(); };
}

// A new size redraws. The platform may report a size late (a hidden control hears of it when
// shown), so only a size that differs from the kept image's counts.
void inode_pic::SizeChanged() {
  if (kept_.Width() != InnerWidth() || kept_.Height() != InnerHeight()) Refresh();
}

// Rounds the fractional size to whole pixels and clamps a negative size to 0.
int inode_pic::InnerWidth() const { return std::max(0, int(std::lround(Width()))); }
int inode_pic::InnerHeight() const { return std::max(0, int(std::lround(Height()))); }

void inode_pic::iState(uint8_t state) {
  state_ = state;
  Refresh();
}

void inode_pic::ApplyEnabled(bool) { Refresh(); }

void inode_pic::iCaption(const std::string& text) {
  caption_ = text;
  Refresh();
}

void inode_pic::DrawAsShape(const platform::Picture& p) {
  // White is keyed out of the source picture before it is stretched to w by h.
  const platform::Picture keyed = p.WithKeyColor(kWhite);
  const int w = InnerWidth(), h = InnerHeight();
  platform::Picture shape = platform::RenderPicture(
      w, h, [&](platform::Surface& s) { s.DrawPicture(keyed, 0, 0, w, h, 0, 0, keyed.Width(), keyed.Height()); });
  // The current image is copied because kept_ is replaced by the render that draws it underneath
  // the stretched picture.
  const platform::Picture under = kept_;
  kept_ = platform::RenderPicture(w, h, [&](platform::Surface& s) {
    s.DrawPicture(under, 0, 0);
    s.DrawPicture(shape, 0, 0);
  });
  // A button too small to draw in keeps its former shape.
  if (!shape.IsNull()) SetShape(shape);
}

void inode_pic::Show() { platform::CustomControl::Refresh(); }

void inode_pic::MouseOriPic(const platform::Picture& p) {
  normal_ = p;
  if (p.IsNull()) return;
  DrawAsShape(p);
  Show();
}

void inode_pic::MouseOriPicByRef(const platform::Picture& p) {
  normal_ = p;
  if (p.IsNull()) return;
  // Move gives the button the picture's size; if kept_ still has the old size, SizeChanged then
  // redraws from the state before the picture is drawn on top.
  Move(Left(), Top(), p.Width(), p.Height());
  SizeChanged();
  DrawAsShape(p);
  Show();
}

void inode_pic::init() {
  SetEnabled(true);
  // kept_ becomes a blank image of the current size, with nothing drawn into it.
  kept_ = platform::RenderPicture(InnerWidth(), InnerHeight(), nullptr);
  caption_.clear();
  font_.name = "宋体";
  font_size_ = 10;
  color_ = 0;
  normal_ = hover_ = selected_ = cursor_ = platform::Picture();
  Show();
}

void inode_pic::MouseIn() {
  // Only state 0 becomes hover, so later moves never take a selected button (state 2) back to
  // hover.
  if (Enabled() && state_ == 0 && !hover_.IsNull()) {
    state_ = 1;
    Refresh();
  }
}

void inode_pic::SelectItem() {
  if (!Enabled()) return;
  // Without a selected picture the state stays as it is, but Click is still raised below.
  if (state_ != 2 && !selected_.IsNull()) {
    state_ = 2;
    Refresh();
  }
  PassOverHostErrors("inode_pic", [&] {
    if (OnClick) OnClick();
  });
}

void inode_pic::MouseOut() {
  // Only hover returns to 0; a selected button stays selected on MouseOut.
  if (Enabled() && state_ == 1 && !normal_.IsNull()) {
    state_ = 0;
    Refresh();
  }
}

void inode_pic::Refresh() {
  const int w = InnerWidth(), h = InnerHeight();
  // Each redraw starts from a blank image, so anything MouseOriPic drew over the old image is
  // dropped.
  kept_ = platform::RenderPicture(w, h, nullptr);
  const platform::Picture* pic = nullptr;
  // Disabled takes precedence over state_; a state_ above 2 leaves pic null, so only the caption
  // is drawn.
  if (!Enabled()) pic = &disabled_;
  else if (state_ == 0) pic = &normal_;
  else if (state_ == 1) pic = &hover_;
  else if (state_ == 2) pic = &selected_;
  if (pic && !pic->IsNull()) DrawAsShape(*pic);

  if (!font_.name.empty() && !caption_.empty() && font_size_ > 0) {
    // The size is set on a local copy because font_ holds only the name.
    platform::Font f = font_;
    f.size = font_size_;
    double tw = 0, th = 0;
    platform::MeasureText(caption_, f, tw, th);
    const platform::Picture under = kept_;
    kept_ = platform::RenderPicture(w, h, [&](platform::Surface& s) {
      s.DrawPicture(under, 0, 0);
      // The caption is centred: a 100 by 40 button and a 60 by 16 caption put the text box at (20,
      // 12).
      s.DrawText(caption_, (w - tw) / 2, (h - th) / 2, tw, th, color_, f, 0);
    });
  }

  // A null cursor picture leaves the pointer as it was; nothing here resets it.
  if (!cursor_.IsNull()) {
    SetMouseIcon(cursor_);
    SetMousePointer(platform::kPointerHand);
  }
  Show();
}

void inode_pic::HandleMouseDown(int button, int shift, double x, double y) {
  if (!Enabled()) return;
  // The weak copy is taken before the handler runs. If the handler destroys the button, alive_ is
  // freed with it and this pointer expires, so the member call below is skipped.
  std::weak_ptr<bool> alive = alive_;
  PassOverHostErrors("inode_pic", [&] {
    if (OnMouseDown) OnMouseDown(button, shift, x, y);
  });
  // Click, raised in SelectItem, therefore follows MouseDown within the same press.
  if (!alive.expired()) SelectItem();
}

void inode_pic::HandleMouseMove(int button, int shift, double x, double y) {
  if (!Enabled()) return;
  std::weak_ptr<bool> alive = alive_;
  PassOverHostErrors("inode_pic", [&] {
    if (OnMouseMove) OnMouseMove(button, shift, x, y);
  });
  if (!alive.expired()) MouseIn();
}

void inode_pic::HandleMouseUp(int button, int shift, double x, double y) {
  if (!Enabled()) return;
  // No liveness check is needed here, because nothing touches the button after the handler.
  PassOverHostErrors("inode_pic", [&] {
    if (OnMouseUp) OnMouseUp(button, shift, x, y);
  });
}

// Raised enabled or not; a failing handler is passed over like the other mouse handlers'.
void inode_pic::HandleDblClick() {
  PassOverHostErrors("inode_pic", [&] {
    if (OnDblClick) OnDblClick();
  });
}

void inode_pic::CopyKindFrom(const platform::Control& other) {
  // The caller passes an inode_pic; the static_cast relies on that.
  const auto& o = static_cast<const inode_pic&>(other);
  state_ = o.state_;
  caption_ = o.caption_;
  font_ = o.font_;
  font_size_ = o.font_size_;
  color_ = o.color_;
  normal_ = o.normal_;
  hover_ = o.hover_;
  selected_ = o.selected_;
  disabled_ = o.disabled_;
  cursor_ = o.cursor_;
  alignment_ = o.alignment_;
  // kept_ is rebuilt from the copied fields rather than copied from the other button.
  Refresh();
}
