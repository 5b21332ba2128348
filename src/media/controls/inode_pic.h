// Picture button: one of four pictures by state (normal, hover, selected, disabled) with an
// optional caption centred over it. Pure white pixels of the shown picture are cut out, so the
// button has the shape of its picture and the mouse passes through the white parts.
//
// Mouse rules: a move over an enabled button raises MouseMove and then hovers it; a press raises
// MouseDown and then selects it, which raises Click (Click comes with the press, never with the
// release); a release raises MouseUp; a disabled button raises nothing but DblClick. The button
// does not notice the mouse leaving: its host calls MouseOut from the surfaces around it.
//
// Like the platform's drawing surfaces, the button keeps an image of what was drawn and shows
// that; Refresh rebuilds it from the state, assigning the normal picture draws over it. The
// button owns its OnPaint and OnResize (a new size redraws it); hosts leave them alone.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/controls.h"

class inode_pic : public platform::CustomControl {
 public:
  explicit inode_pic(platform::Container* parent);

  // Stored only; it changes nothing.
  void Alignment(int32_t value) { alignment_ = value; }

  // 0 normal, 1 hover, 2 selected; any other value shows no picture. Setting it redraws.
  uint8_t iState() const { return state_; }
  void iState(uint8_t state);

  const std::string& iCaption() const { return caption_; }
  void iCaption(const std::string& text);
  // Caption font name; no caption is drawn while it is empty.
  const std::string& iFont() const { return font_.name; }
  void iFontName(const std::string& name) { font_.name = name; }
  // Caption size in points; no caption is drawn unless it is above 0. Takes effect at the next
  // redraw.
  int16_t iFontSize() const { return font_size_; }
  void iFontSize(int16_t points) { font_size_ = points; }
  // Caption colour (BGR); takes effect at the next redraw.
  platform::Color iColor() const { return color_; }
  void iColor(platform::Color c) { color_ = c; }

  // Hover picture; storing it draws nothing.
  const platform::Picture& MouseInPic() const { return hover_; }
  void MouseInPic(const platform::Picture& p) { hover_ = p; }
  // Cursor picture over the button (the custom pointer); applied at the next redraw.
  const platform::Picture& MouseIcon() const { return cursor_; }
  void MouseIcon(const platform::Picture& p) { cursor_ = p; }
  // Normal picture. Storing a picture also draws it at once over what is shown, stretched to
  // the button's size, and makes it the button's shape.
  const platform::Picture& MouseOriPic() const { return normal_; }
  void MouseOriPic(const platform::Picture& p);
  // The assignment by reference: as MouseOriPic, but the button first takes the picture's own
  // size (which redraws it).
  void MouseOriPicByRef(const platform::Picture& p);
  // Selected and disabled pictures; storing them draws nothing.
  const platform::Picture& iSelectPic() const { return selected_; }
  void iSelectPic(const platform::Picture& p) { selected_ = p; }
  const platform::Picture& iNotPic() const { return disabled_; }
  void iNotPic(const platform::Picture& p) { disabled_ = p; }

  // Back to a blank enabled button: nothing shown, caption "" in "宋体" 10 points black, the
  // normal, hover, selected and cursor pictures gone. The disabled picture and the state stay.
  void init();
  // Hovers an enabled button in state 0 that has a hover picture.
  void MouseIn();
  // On an enabled button: selects it when it has a selected picture, then raises Click.
  void SelectItem();
  // Puts a hovered enabled button back to state 0 when it has a normal picture.
  void MouseOut();
  // Redraws the button from its state, pictures and caption.
  void Refresh();

  // What the button shows now (its kept image); for tests and snapshots.
  const platform::Picture& Shown() const { return kept_; }

  void HandleMouseDown(int button, int shift, double x, double y) override;
  void HandleMouseMove(int button, int shift, double x, double y) override;
  void HandleMouseUp(int button, int shift, double x, double y) override;
  void HandleReleaseClick() override {}
  void HandleDblClick() override;

 protected:
  void CopyKindFrom(const platform::Control& other) override;
  // A disabled button shows its disabled picture and keeps its state; its widget stays enabled,
  // because double clicks must still arrive.
  void ApplyEnabled(bool on) override;

 private:
  // Draws the picture stretched to the button over the kept image and makes it the shape.
  void DrawAsShape(const platform::Picture& p);
  void Show();
  void SizeChanged();
  int InnerWidth() const;
  int InnerHeight() const;

  uint8_t state_ = 0;
  std::string caption_ = "1";
  platform::Font font_;  // the name is the caption font; size and colour are kept apart
  int16_t font_size_ = 10;
  platform::Color color_ = 0xFFFFFF;
  platform::Picture normal_, hover_, selected_, disabled_, cursor_;
  int32_t alignment_ = 0;
  platform::Picture kept_;
  // Lets a mouse handler notice that the host destroyed the button in an event it raised.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
