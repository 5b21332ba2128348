// Private to src/platform: the Qt side of the controls, shared by the files of each kind.
#pragma once
#include <QFont>
#include <QImage>
#include <QObject>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/controls.h"
#include "platform/picture_qt.h"

namespace platform {

// The platform's numbers for mouse buttons, shift keys and virtual keys.
int VbButton(Qt::MouseButton b);
int VbButtons(Qt::MouseButtons b);
int VbShift(Qt::KeyboardModifiers m);
int VbKey(int qtKey);

QFont QFontOf(const Font& f);

// After w was brought to the front of its siblings or created among them: the siblings that keep
// to the front (Control::SetKeepFront) go back in front of it, the one brought to the front last
// on top.
void RaiseKeptInFront(QWidget* w);
// A mouse button went down on w: a control kept in front that is w or holds it goes over the other
// kept ones, as one that is brought to the front does.
void RaiseKeptPressed(QWidget* w);
// The widget's visible and clickable area: the pixels of the picture (placed at 0, 0) that are not
// fully transparent; a null picture gives the whole rectangle back.
void ShapeWidget(QWidget* w, const Picture& shape);

// The kept controls' order taken from how they stand now (a window's stacking put back).
void KeptFollowStacking();
// A window about to be shown takes its owner as its transient parent in the window system. Qt
// forgets the transient parent whenever the window's flags change (topmost, border), so every
// showing sets it again.
void ApplyOwner(Control::Impl& window);

// What the program asked the window system for and has not heard back yet, oldest first: a window
// manager answers each request with a report of where the window now stands, and the program may
// have asked again before the answer comes.
template <typename T>
class Asked {
 public:
  void Ask(const T& v) {
    if (!pending_.empty() && pending_.back() == v) return;
    pending_.push_back(v);
    // An ask the window system never answers (one it had already) must not live on.
    if (pending_.size() > 8) pending_.erase(pending_.begin());
  }
  // Whether the report answers one of the asks; that one and those before it are settled.
  bool Answers(const T& v) {
    const auto it = std::find(pending_.begin(), pending_.end(), v);
    if (it == pending_.end()) return false;
    pending_.erase(pending_.begin(), it + 1);
    return true;
  }

 private:
  std::vector<T> pending_;
};

class QtSurface : public Surface {
 public:
  QtSurface(QPainter& p, double w, double h) : p_(p), w_(w), h_(h) {}
  void FillRect(double x, double y, double w, double h, Color c) override;
  void DrawPicture(const Picture& pic, double x, double y) override;
  void DrawPicture(const Picture& pic, double dx, double dy, double dw, double dh, double sx, double sy, double sw,
                   double sh) override;
  void DrawText(const std::string& text, double x, double y, double w, double h, Color c, const Font& f,
                int align) override;
  void SetOpacity(double o) override { p_.setOpacity(o); }
  double Width() const override { return w_; }
  double Height() const override { return h_; }

 private:
  QPainter& p_;
  double w_, h_;
};

struct Control::Impl {
  Control* self = nullptr;
  Kind kind = Kind::Image;
  QPointer<QWidget> w;
  double left = 0, top = 0, width = 0, height = 0;
  bool visible = true, enabled = true;
  Color back = 0xFFFFFF, fore = 0;
  Font font;
  std::string tooltip;
  int pointer = 0;
  Picture mouseIcon;  // the custom pointer's picture; the hand while there is none
  Picture picture;
  bool pressed = false;
  bool keepFront = false;  // see Control::SetKeepFront
  // Kind properties, kept here so that copies of a control array's element 0 take them along.
  QImage canvas;  // what PaintPicture drew into a picture box
  bool stretch = false;
  std::string caption;
  int align = 0, backStyle = 1;
  bool wordWrap = false, autoSize = false;
  // What the kind draws into its widget (the painted kinds set it in their constructor).
  std::function<void(QPainter&, const QRectF&)> paint;

  // Windows only: events of the window and its controls running now, and what waits for the
  // last of them to return (see Form::UnloadAfterEvents).
  int eventDepth = 0;
  bool unloading = false;
  std::vector<std::function<void()>> afterEvents;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  // The window's owner (Form::Show(const Form&)); null for a window without one, or once it is gone.
  QPointer<QWidget> owner;
  // The kind of window it was before an owner made it a dialog (Form::ShowWithoutOwner).
  Qt::WindowType unownedType = Qt::Window;
  // Windows only: the opacity set (Form::SetOpacity).
  int alpha = 255;
  // Windows only: the places and sizes asked of the window system (see TakeWindowPlace), and
  // whether the place was asked for again since the window was last mapped.
  Asked<QPoint> askedPlaces;
  Asked<QSize> askedSizes;
  bool placeAskedAgain = false;
  // Windows only: a shape set while the window was hidden (Form::SetShape), cut as it is next
  // shown; none once cut, or once a region took its place.
  std::optional<Picture> shapeToCut;

  // Windows only: maps the window while it is Visible and can be seen (its opacity above 0), and
  // unmaps it otherwise; Visible itself keeps what the program set.
  void ApplyWindowShown();
  // Cuts the window to the shape it still waits for, if any.
  void CutWaitingShape();

  void ApplyGeometry();
  // A window moved or sized by the window system (see ControlWidget's move and resize events).
  void TakeWindowPlace();
  void TakeWindowSize();
  void Update() {
    if (w) w->update();
  }
  // List and text boxes draw themselves: their colours go into the widget's palette.
  void ApplyNativeColours();
  void AutoSizeLabel();
  bool IsForm() const { return kind == Kind::Form; }
  // The window the control lies on, itself for a window; null for a control without one.
  Impl* Window();
};

// While it lives, one event of a control runs: its window counts it, and once the last event of
// a window that is being unloaded has returned, the unload runs from the event loop. An event
// that reaches a window already being unloaded is dropped (Run() false).
class EventScope {
 public:
  explicit EventScope(Control* c);
  ~EventScope();
  EventScope(const EventScope&) = delete;
  EventScope& operator=(const EventScope&) = delete;
  bool Run() const { return run_; }

 private:
  Control::Impl* window_ = nullptr;
  std::weak_ptr<bool> alive_;
  bool run_ = true;
};

// The widget behind the painted kinds of control (form, picture box, image, label, custom).
class ControlWidget : public QWidget {
 public:
  ControlWidget(Control::Impl* impl, QWidget* parent);
  Control::Impl* impl() const { return impl_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void enterEvent(QEnterEvent*) override;
  void leaveEvent(QEvent*) override;
  void showEvent(QShowEvent*) override;
  void hideEvent(QHideEvent*) override;
  void moveEvent(QMoveEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  Control::Impl* impl_;
};

// Mouse and keys of the native kinds (list box, text box) reach the control's events. Owned by
// the widget it watches, so it goes with it.
class EventForwarder : public QObject {
 public:
  EventForwarder(Control* c, QObject* owner) : QObject(owner), c_(c) {}

 protected:
  bool eventFilter(QObject*, QEvent* e) override;

 private:
  Control* c_;
};

QWidget* ParentWidget(Container* parent);

// The keys came to a window of ours (it became the active window).
void KeysCameTo(QWidget* window);
// A window of ours is about to be hidden or destroyed. When it has the keys, they go back to the
// shown window of ours that had them before it (the window manager's own choice may be a window
// that has no use for them, or none).
void KeysLeaving(QWidget* window);

// Where on the screen the last mouse button went down on any control or window: a window
// dragged by its body moves by the pointer's way from there.
QPoint& LastPressGlobal();

}  // namespace platform
