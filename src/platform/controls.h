// Windows and controls: thin classes with the platform's properties, states and events.
// Geometry is kept in pixels as doubles, exactly as set, and drawn rounded; a window moved or sized
// by the window system (a window manager, the user through one) takes the place and size it
// reports. Mouse events carry (button, shift, x, y): button 1 left, 2 right, 4 middle; shift 1
// Shift, 2 Ctrl, 4 Alt; x and y in pixels of the control. Key events carry the virtual key code
// and the shift state.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/picture.h"

namespace platform {

class Container;
class Surface;

struct Font {
  std::string name = "WenQuanYi Micro Hei";
  double size = 9;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool operator==(const Font&) const = default;
};

enum MousePointerKind { kPointerDefault = 0, kPointerArrow = 1, kPointerSizeAll = 15, kPointerHand = 99 };

class Control {
 public:
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  double Left() const;
  double Top() const;
  double Width() const;
  double Height() const;
  void SetLeft(double v);
  void SetTop(double v);
  void SetWidth(double v);
  void SetHeight(double v);
  void Move(double left, double top);
  void Move(double left, double top, double width, double height);

  bool Visible() const;
  void SetVisible(bool on);
  // Shown on screen: Visible, inside a container and a window that are shown.
  bool OnScreen() const;
  // The one enabled flag of every control; a kind that handles its disabled state itself
  // overrides ApplyEnabled, never this pair.
  bool Enabled() const;
  void SetEnabled(bool on);

  Color BackColor() const;
  void SetBackColor(Color c);
  Color ForeColor() const;
  void SetForeColor(Color c);
  const Font& GetFont() const;
  void SetFont(const Font& f);
  void SetFontSize(double points);
  void SetFontBold(bool on);

  const std::string& ToolTipText() const;
  void SetToolTipText(const std::string& text);
  int MousePointer() const;
  // kPointerHand is the custom pointer: the mouse icon when one is set, else the hand.
  void SetMousePointer(int kind);
  const Picture& MouseIcon() const;
  void SetMouseIcon(const Picture& icon);
  // 0 brings the control to the front of its siblings, 1 sends it to the back.
  void ZOrder(int position = 0);
  // While set, the control stays in front of its siblings: one brought to the front or created
  // after it still lies below it (a panel the player opened over the table's play). Sending the
  // control itself to the back still does. Among the kept controls, the one brought to the front
  // or pressed with the mouse last lies on top.
  void SetKeepFront(bool on);
  bool KeepFront() const;
  // Index among the siblings from the back (0 = backmost); for tests of stacking order.
  int StackIndex() const;
  void Refresh();
  void SetFocus();

  // Element index within a control array, -1 when the control is not in one.
  int Index() const { return index_; }

  std::string Tag;

  std::function<void()> OnClick;
  std::function<void()> OnDblClick;
  std::function<void(int button, int shift, double x, double y)> OnMouseDown;
  std::function<void(int button, int shift, double x, double y)> OnMouseMove;
  std::function<void(int button, int shift, double x, double y)> OnMouseUp;
  std::function<void(int& keyCode, int shift)> OnKeyDown;
  std::function<void(int& keyCode, int shift)> OnKeyUp;
  std::function<void(int& keyAscii)> OnKeyPress;
  // The keyboard focus came to the control or left it (text and list boxes).
  std::function<void()> OnGotFocus;
  std::function<void()> OnLostFocus;

  Container* Parent() const { return parent_; }

  // How every control takes its mouse input, native or drawn by us: the platform calls these,
  // and the defaults raise the events above (Click on a release inside after a press on the
  // control). A control with rules of its own overrides them; its host keeps using the On...
  // handlers.
  virtual void HandleMouseDown(int button, int shift, double x, double y);
  virtual void HandleMouseMove(int button, int shift, double x, double y);
  virtual void HandleMouseUp(int button, int shift, double x, double y);
  virtual void HandleReleaseClick();
  virtual void HandleDblClick();
  virtual void HandleMouseEnter() {}
  virtual void HandleMouseLeave() {}
  virtual void HandleResize() {}
  // The control becomes visible or hidden on screen: by its own Visible or by its window's.
  // A hidden control on a hidden window hears of neither until the window shows.
  virtual void HandleShow() {}
  virtual void HandleHide() {}

  struct Impl;
  Impl* impl() const { return impl_.get(); }

 protected:
  enum class Kind { Form, PictureBox, Image, Label, ListBox, TextBox, Custom };
  Control(Container* parent, Kind kind);
  // Copies the design properties of another control of the same kind (not Visible, not events).
  void CopyDesignFrom(const Control& other);
  virtual void CopyKindFrom(const Control& other) { (void)other; }
  // What a new enabled flag does to the control; by default the control takes no input while
  // disabled.
  virtual void ApplyEnabled(bool on);

  std::unique_ptr<Impl> impl_;
  Container* parent_;
  int index_ = -1;

  template <class T>
  friend class ControlArray;
};

// A control that holds other controls (form, picture box).
class Container : public Control {
 protected:
  using Control::Control;
};

class Form : public Container {
 public:
  Form();
  ~Form() override;

  const std::string& Caption() const;
  void SetCaption(const std::string& text);
  void Show();
  // Shows the window owned by another (the window system's owner: the owned window stays in front
  // of its owner and is minimised and restored with it). The owner stays the window's for its
  // later showings until another is given. A window kept on top (SetTopMost) that belongs to
  // another is shown owned by it too: a window manager lifts a window that fills the screen over
  // every window kept on top while it has the focus, never over the windows it owns.
  void Show(const Form& owner);
  // Shows the window with no owner, letting go of one an earlier showing gave it: a notice put up
  // while its owner is minimised would otherwise go down with it, unseen.
  void ShowWithoutOwner();
  void Hide();
  // 0 normal, 1 minimised, 2 maximised.
  int WindowState() const;
  void SetWindowState(int state);
  // Translucency of a layered window, 0-255. A window at 0 is not meant to be seen: it is not
  // mapped at all while it stays at 0 (Visible keeps what the program set), because a desktop
  // without a compositor ignores opacity and would show it whole.
  void SetOpacity(int alpha);
  void SetTopMost(bool on);
  // A window that only shows something and has no use for keys (a bubble, a card under the
  // pointer, a notice the program puts up by itself): showing it never activates it and it never
  // takes the keyboard focus, under any window manager, so the keys stay with the window the
  // player is using.
  void SetShowOnly(bool on);
  // A window that only shows something: the mouse passes through it to whatever lies below.
  void SetClickThrough(bool on);
  // 0 none (no title bar or border; the design's picture is the whole window), 1 a fixed single
  // border with a title bar (the default).
  int BorderStyle() const;
  void SetBorderStyle(int style);
  // Moves the window with the mouse while the button that is down stays down, as a press on a
  // title bar does (borderless windows are dragged by their body this way), and returns once it
  // is released: the window then stands at its new place, which Left and Top give. Tests
  // replace the loop (SetMoveLoopHandler).
  void RunMoveLoop();
  // In front of every other window and active, without staying on top.
  void BringToFront();
  // The window's icon (title bar and task bar); null when it has none.
  Picture Icon() const;
  void SetIcon(const Picture& icon);
  // While set, the window's OnKeyDown runs first for every key pressed in any of its controls,
  // with the same key code (which it may change) before the control's own handler.
  bool KeyPreview = false;
  // The window's shape: the pixels of the picture that are not the key colour.
  void SetRegion(const Picture& shape, Color key);
  void ClearRegion();
  // The window cut to a picture as a picture box is (PictureBox::SetShape): where the picture is
  // transparent, what lies beneath shows and takes the mouse.
  void SetShape(const Picture& shape);
  Picture GetPicture() const;
  void SetPicture(const Picture& p);
  // Renders the window and everything on it.
  Picture Snapshot() const;

  // True while an event of the window or of a control on it runs.
  bool InEvent() const;
  // Unloading a window from inside one of its own events: unload runs once the last of them has
  // returned (at once when none runs), from the event loop; events that reach the window in the
  // meantime are dropped.
  void UnloadAfterEvents(std::function<void()> unload);
  bool Unloading() const;

  std::function<void(int& cancel)> OnQueryUnload;
  std::function<void()> OnUnload;
  std::function<void()> OnActivate;
  std::function<void()> OnResize;

  // The window's close box: asks OnQueryUnload, then raises OnUnload; false when cancelled.
  bool HandleCloseRequest();
  // Raises OnResize: a change of the window's size or state (minimised, restored).
  void HandleResize() override;

 private:
  std::string caption_;
  Picture icon_;
};

class PictureBox : public Container {
 public:
  explicit PictureBox(Container* parent);
  Picture GetPicture() const;
  void SetPicture(const Picture& p);
  // The box's visible and clickable area, as a window region cut from a picture: the pixels of
  // the picture (placed at 0, 0) that are not fully transparent; elsewhere what lies beneath shows
  // and takes the mouse. A null picture gives the whole rectangle back.
  void SetShape(const Picture& shape);
  // Clears the picture drawn into the box.
  void Cls();
  // Draws a picture into the box's own picture at (x, y), at its size or stretched to (w, h).
  void PaintPicture(const Picture& p, double x, double y, double w = -1, double h = -1);
  // Prints one line of text with its top-left corner at (x, y), in the font and colour, into
  // the box's own picture; it stays there until Cls.
  void Print(const std::string& text, double x, double y, const Font& f, Color c);
  struct PrintedText {
    std::string text;
    double x, y;
    Font font;
    Color color;
  };
  // What was printed since the last Cls, in order.
  const std::vector<PrintedText>& Printed() const { return printed_; }
  bool AutoSize = false;

 protected:
  void CopyKindFrom(const Control& other) override;

 private:
  std::vector<PrintedText> printed_;
};

class Image : public Control {
 public:
  explicit Image(Container* parent);
  Picture GetPicture() const;
  // Without Stretch the image takes the picture's size; with it, it keeps its own.
  void SetPicture(const Picture& p);
  bool Stretch() const;
  void SetStretch(bool on);

 protected:
  void CopyKindFrom(const Control& other) override;
};

class Label : public Control {
 public:
  explicit Label(Container* parent);
  const std::string& Caption() const;
  void SetCaption(const std::string& text);
  // 0 left, 1 right, 2 centre.
  int Alignment() const;
  void SetAlignment(int a);
  // 0 transparent, 1 opaque.
  int BackStyle() const;
  void SetBackStyle(int s);
  bool WordWrap() const;
  void SetWordWrap(bool on);
  bool AutoSize() const;
  void SetAutoSize(bool on);

 protected:
  void CopyKindFrom(const Control& other) override;
};

class ListBox : public Control {
 public:
  explicit ListBox(Container* parent);
  void AddItem(const std::string& text, int index = -1);
  void RemoveItem(int index);
  void Clear();
  int ListCount() const;
  std::string List(int index) const;
  int ListIndex() const;
  void SetListIndex(int index);
  int TopIndex() const;
  void SetTopIndex(int index);
  // The list's lines scrolled (by the user or by the program).
  std::function<void()> OnScroll;
};

class TextBox : public Control {
 public:
  TextBox(Container* parent, bool multiLine = false);
  std::string Text() const;
  void SetText(const std::string& text);
  int MaxLength() const;
  void SetMaxLength(int n);
  bool Locked() const;
  void SetLocked(bool on);
  void SetPasswordChar(const std::string& c);
  int SelStart() const;
  void SetSelStart(int pos);
  std::function<void()> OnChange;
};

// A rich text box: plain text (never markup) whose ranges can be coloured. The selection is
// counted in characters; SetSelColor colours the selected characters, or, with an empty
// selection, the characters typed there next.
class RichTextBox : public Control {
 public:
  explicit RichTextBox(Container* parent);
  std::string Text() const;
  void SetText(const std::string& text);
  int SelStart() const;
  void SetSelStart(int pos);
  int SelLength() const;
  void SetSelLength(int n);
  void SetSelColor(Color c);
  // Colour of the character at that position (the colour for typing at the end of the text).
  Color ColorAt(int pos) const;
  bool Locked() const;
  void SetLocked(bool on);
  // A transparent box shows what lies beneath it instead of its back colour.
  void SetTransparent(bool on);
};

// A control of our own that paints itself through a Surface.
class CustomControl : public Container {
 public:
  explicit CustomControl(Container* parent);
  std::function<void(Surface& s)> OnPaint;
  std::function<void()> OnResize;
  std::function<void()> OnMouseEnter;
  std::function<void()> OnMouseLeave;

  // The control's visible and clickable area: the pixels of the picture (placed at 0, 0) that
  // are not fully transparent; elsewhere the mouse reaches what lies beneath. A null picture
  // gives the whole rectangle back.
  void SetShape(const Picture& shape);

  void HandleMouseEnter() override;
  void HandleMouseLeave() override;
  void HandleResize() override;
};

// Drawing surface handed to CustomControl::OnPaint (coordinates in pixels of the control).
class Surface {
 public:
  virtual ~Surface() = default;
  virtual void FillRect(double x, double y, double w, double h, Color c) = 0;
  virtual void DrawPicture(const Picture& p, double x, double y) = 0;
  virtual void DrawPicture(const Picture& p, double dx, double dy, double dw, double dh, double sx, double sy,
                           double sw, double sh) = 0;
  // Text in a box: align 0 left, 1 right, 2 centre; vertically centred.
  virtual void DrawText(const std::string& text, double x, double y, double w, double h, Color c, const Font& f,
                        int align) = 0;
  virtual void SetOpacity(double o) = 0;
  virtual double Width() const = 0;
  virtual double Height() const = 0;
};

// Off-screen drawing: a transparent picture of w x h pixels with what draw put on it; null
// when w or h is below 1.
Picture RenderPicture(int w, int h, const std::function<void(Surface&)>& draw);
// Width and height in pixels of one line of text in the font.
void MeasureText(const std::string& text, const Font& f, double& w, double& h);

// Replaces the move loop of Form::RunMoveLoop (tests: the handler moves the window as a drag
// would); an empty handler restores the real loop.
void SetMoveLoopHandler(std::function<void(Form&)> handler);
// Tests: the window system moves and sizes a shown window (its outer corner to left, top), as a
// window manager or the user through one does, past the control's own setters; the window hears
// of it from the event loop, as it hears of the window system.
void MoveWindowFromOutside(Form& f, int left, int top, int width, int height);
// The window that holds a control (the control itself for a window); null when there is none.
Form* FormOf(Control* c);

// A control array: element 0 exists from the design; elements added at run time are hidden
// copies of element 0. Events of every element reach the array's handlers with the index.
template <class T>
class ControlArray {
 public:
  template <class... Args>
  explicit ControlArray(Args&&... args) : make_([args...]() { return std::make_unique<T>(args...); }) {
    Put(0, make_());
  }

  bool Exists(int i) const { return i >= 0 && i < int(items_.size()) && items_[i]; }
  T& operator[](int i) {
    if (!Exists(i)) throw std::out_of_range("control array element " + std::to_string(i));
    return *items_[i];
  }
  const T& operator[](int i) const {
    if (!Exists(i)) throw std::out_of_range("control array element " + std::to_string(i));
    return *items_[i];
  }
  int UBound() const { return int(items_.size()) - 1; }
  int Count() const {
    int n = 0;
    for (auto& p : items_) n += p ? 1 : 0;
    return n;
  }
  // Creates element i as a hidden copy of element 0; an existing element is left as it is.
  T& Load(int i) {
    if (i < 0) throw std::out_of_range("control array element " + std::to_string(i));
    if (!Exists(i)) {
      auto c = make_();
      c->CopyDesignFrom(*items_[0]);
      c->SetVisible(false);
      Put(i, std::move(c));
    }
    return *items_[i];
  }
  void Unload(int i) {
    if (i > 0 && Exists(i)) items_[i].reset();
  }

  std::function<void(int)> OnClick;
  std::function<void(int)> OnDblClick;
  std::function<void(int, int, int, double, double)> OnMouseDown;
  std::function<void(int, int, int, double, double)> OnMouseMove;
  std::function<void(int, int, int, double, double)> OnMouseUp;

 private:
  void Put(int i, std::unique_ptr<T> c) {
    if (int(items_.size()) <= i) items_.resize(i + 1);
    c->index_ = i;
    c->OnClick = [this, i] {
      if (OnClick) OnClick(i);
    };
    c->OnDblClick = [this, i] {
      if (OnDblClick) OnDblClick(i);
    };
    c->OnMouseDown = [this, i](int b, int s, double x, double y) {
      if (OnMouseDown) OnMouseDown(i, b, s, x, y);
    };
    c->OnMouseMove = [this, i](int b, int s, double x, double y) {
      if (OnMouseMove) OnMouseMove(i, b, s, x, y);
    };
    c->OnMouseUp = [this, i](int b, int s, double x, double y) {
      if (OnMouseUp) OnMouseUp(i, b, s, x, y);
    };
    items_[i] = std::move(c);
  }
  std::function<std::unique_ptr<T>()> make_;
  std::vector<std::unique_ptr<T>> items_;
};

// Message boxes. Buttons and results use the platform's numbers (0 OK only, 1 OK/Cancel,
// 4 Yes/No; +16 critical, +32 question, +48 exclamation, +64 information; results 1 OK,
// 2 Cancel, 6 Yes, 7 No). Every message box goes through one handler that tests replace.
int MsgBox(const std::string& prompt, int buttons = 0, const std::string& title = "");
using MsgBoxHandler = std::function<int(const std::string& prompt, int buttons, const std::string& title)>;
void SetMsgBoxHandler(MsgBoxHandler h);  // an empty handler restores the real message box

}  // namespace platform
