/*
 * Carries every control of the program on Qt widgets. Each Control owns an Impl that stores its
 * properties (geometry, colours, font, pictures, caption); getters read that stored copy, and
 * setters write it and then push it to a Qt widget held by guarded pointer. Forms, picture boxes,
 * images, labels and custom controls use ControlWidget, which paints through Impl::Paint and turns
 * Qt mouse and key events into the control's callbacks in the platform's button, shift and key
 * numbers. List and text boxes use native Qt widgets whose input reaches the callbacks through an
 * EventForwarder event filter. RenderPicture, MeasureText and MsgBox, which can be routed to a
 * replaceable handler, complete the file.
 */
#include "platform/controls.h"

#include <QApplication>
#include <QBitmap>
#include <QCloseEvent>
#include <QCursor>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPixmap>
#include <QPointer>
#include <QRegion>
#include <QToolTip>
#include <cmath>

#include "platform/picture_qt.h"

namespace platform {

namespace {

// A single button becomes 1 (left), 2 (right) or 4 (middle); any other button gives 0.
int VbButton(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
  }
}

// Held buttons become a bitmask: left and right held together give 1|2 = 3.
int VbButtons(Qt::MouseButtons b) {
  return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

// Shift, Ctrl and Alt give 1, 2 and 4, combined as bits, so Ctrl+Shift gives 3; no other modifier
// is reported.
int VbShift(Qt::KeyboardModifiers m) {
  return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

// Virtual key codes of the platform for the keys the table uses.
int VbKey(int qtKey) {
  // Letters keep their uppercase character code whatever the shift state: Key_C gives 'A' + 2 =
  // 67.
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
  // Function keys run from 112 upward: F1 gives 112, F5 gives 116.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 112 + (qtKey - Qt::Key_F1);
  switch (qtKey) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    // Any key not listed yields the low 16 bits of its Qt code.
    default: return qtKey & 0xFFFF;
  }
}

// A font size of zero or below falls back to 9 points.
QFont QFontOf(const Font& f) {
  QFont q(QString::fromStdString(f.name));
  q.setPointSizeF(f.size > 0 ? f.size : 9);
  q.setBold(f.bold);
  q.setItalic(f.italic);
  q.setUnderline(f.underline);
  return q;
}

// Adapts Surface to a QPainter borrowed for one drawing pass; it must not outlive that painter.
// Width and height are the area given at construction, not read from the painter.
class QtSurface : public Surface {
 public:
  QtSurface(QPainter& p, double w, double h) : p_(p), w_(w), h_(h) {}
  void FillRect(double x, double y, double w, double h, Color c) override { p_.fillRect(QRectF(x, y, w, h), QColorOf(c)); }
  // A null picture draws nothing.
  void DrawPicture(const Picture& pic, double x, double y) override {
    if (!pic.IsNull()) p_.drawImage(QPointF(x, y), ImageOf(pic));
  }
  // Draws the source rectangle (sx, sy, sw, sh) of the picture scaled into the destination
  // rectangle.
  void DrawPicture(const Picture& pic, double dx, double dy, double dw, double dh, double sx, double sy, double sw,
                   double sh) override {
    if (!pic.IsNull()) p_.drawImage(QRectF(dx, dy, dw, dh), ImageOf(pic), QRectF(sx, sy, sw, sh));
  }
  void DrawText(const std::string& text, double x, double y, double w, double h, Color c, const Font& f,
                int align) override {
    p_.setPen(QColorOf(c));
    p_.setFont(QFontOf(f));
    // Alignment 1 is right, 2 is centred and any other value is left; the text is always centred
    // vertically in its box.
    int a = align == 1 ? Qt::AlignRight : align == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    p_.drawText(QRectF(x, y, w, h), a | Qt::AlignVCenter, QString::fromStdString(text));
  }
  void SetOpacity(double o) override { p_.setOpacity(o); }
  double Width() const override { return w_; }
  double Height() const override { return h_; }

 private:
  QPainter& p_;
  double w_, h_;
};

}  // namespace

// The stored fields are the control's state; the widget only reflects them. w is a QPointer, so it
// reads null once the widget is gone, and self lets the widget's event handlers reach the Control.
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
  QImage canvas;  // what PaintPicture drew into a picture box
  bool stretch = false;
  std::string caption;
  int align = 0, backStyle = 1;
  bool wordWrap = false, autoSize = false;
  bool pressed = false;

  // Rounds each stored value to the nearest pixel and clamps sizes at zero: width 99.5 becomes
  // 100, width -3 becomes 0. A form is resized and moved in two calls, as move() places a
  // top-level window by its frame; a child gets one setGeometry.
  void ApplyGeometry() {
    if (!w) return;
    if (kind == Kind::Form) {
      w->resize(std::max(0L, std::lround(width)), std::max(0L, std::lround(height)));
      w->move(int(std::lround(left)), int(std::lround(top)));
    } else {
      w->setGeometry(int(std::lround(left)), int(std::lround(top)), std::max(0, int(std::lround(width))),
                     std::max(0, int(std::lround(height))));
    }
  }
  // Schedules a repaint; does nothing while there is no widget.
  void Update() {
    if (w) w->update();
  }
  // List and text boxes draw themselves: their colours go into the widget's palette.
  void ApplyNativeColours() {
    // Other kinds draw their colours themselves in Paint, so only these two need the palette.
    if (!w || (kind != Kind::ListBox && kind != Kind::TextBox)) return;
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, QColorOf(back));
    pal.setColor(QPalette::Window, QColorOf(back));
    pal.setColor(QPalette::Text, QColorOf(fore));
    w->setPalette(pal);
  }
  void Paint(QPainter& p);
  void AutoSizeLabel();
};

namespace {

// The widget behind a list box. As the platform's list box: nothing is the current item until
// the program or a click makes one (taking the focus alone picks none, so ListIndex stays -1 and
// no line is highlighted), and a box less than two lines high, such as a one-line ticker, shows
// no vertical scroll bar: there is no room for a usable one.
class ListWidget : public QListWidget {
 public:
  using QListWidget::QListWidget;

 protected:
  // Only when no item was current before the focus arrived is the current index the base class
  // chose cleared again; an item already current stays.
  void focusInEvent(QFocusEvent* e) override {
    const bool had = currentIndex().isValid();
    QListWidget::focusInEvent(e);
    if (!had && currentIndex().isValid()) selectionModel()->clearCurrentIndex();
  }
  // The policy is set before the base class handles the resize, so the new size is laid out with
  // it.
  void resizeEvent(QResizeEvent* e) override {
    FitScrollBar();
    QListWidget::resizeEvent(e);
  }
  void changeEvent(QEvent* e) override {
    if (e->type() == QEvent::FontChange) FitScrollBar();
    QListWidget::changeEvent(e);
  }

 private:
  void FitScrollBar() {
    // With a font 13 pixels high, a box 25 pixels high counts as one line and gets no bar; at 26
    // pixels the bar appears as needed.
    const bool oneLine = height() < 2 * fontMetrics().height();
    setVerticalScrollBarPolicy(oneLine ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
  }
};

// The widget behind the painted kinds of control.
class ControlWidget : public QWidget {
 public:
  // Mouse tracking makes move events arrive while no button is held, not just during a drag.
  ControlWidget(Control::Impl* impl, QWidget* parent) : QWidget(parent), impl_(impl) {
    setMouseTracking(true);
  }

 protected:
  // All drawing, by kind, happens in Impl::Paint.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    impl_->Paint(p);
  }
  // Null for every kind but custom controls; those get their Handle methods, which call the
  // callbacks themselves, while other kinds call the On callbacks directly.
  CustomControl* Custom() const { return dynamic_cast<CustomControl*>(impl_->self); }
  void mousePressEvent(QMouseEvent* e) override {
    Control* c = impl_->self;
    // Remembers that a press began in this widget, so the release can decide whether it was a
    // click.
    impl_->pressed = true;
    if (auto* cc = Custom()) cc->HandleMouseDown(VbButton(e->button()), VbShift(e->modifiers()), e->position().x(), e->position().y());
    else if (c->OnMouseDown) c->OnMouseDown(VbButton(e->button()), VbShift(e->modifiers()), e->position().x(), e->position().y());
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    Control* c = impl_->self;
    if (auto* cc = Custom()) cc->HandleMouseMove(VbButtons(e->buttons()), VbShift(e->modifiers()), e->position().x(), e->position().y());
    else if (c->OnMouseMove) c->OnMouseMove(VbButtons(e->buttons()), VbShift(e->modifiers()), e->position().x(), e->position().y());
  }
  // The mouse-up callback may destroy this widget; the guard shows whether it still exists before
  // any member is read again.
  void mouseReleaseEvent(QMouseEvent* e) override {
    QPointer<ControlWidget> alive(this);
    Control* c = impl_->self;
    bool was = impl_->pressed;
    impl_->pressed = false;
    if (auto* cc = Custom()) cc->HandleMouseUp(VbButton(e->button()), VbShift(e->modifiers()), e->position().x(), e->position().y());
    else if (c->OnMouseUp) c->OnMouseUp(VbButton(e->button()), VbShift(e->modifiers()), e->position().x(), e->position().y());
    // A click needs the widget to survive, the press to have begun here and the release to fall
    // inside it: press, drag out and release at x = -5 gives no click.
    if (!alive || !was || !rect().contains(e->position().toPoint())) return;
    if (auto* cc = Custom()) cc->HandleReleaseClick();
    else if (c->OnClick) c->OnClick();
  }
  void mouseDoubleClickEvent(QMouseEvent*) override {
    if (auto* cc = Custom()) cc->HandleDblClick();
    else if (impl_->self->OnDblClick) impl_->self->OnDblClick();
  }
  // KeyDown gets the mapped key code; KeyPress gets the first UTF-16 unit of the typed text, so
  // Shift+A gives KeyDown(65, 1) then KeyPress with 'A'. A lone modifier key has no text and
  // raises only KeyDown.
  void keyPressEvent(QKeyEvent* e) override {
    Control* c = impl_->self;
    int k = VbKey(e->key());
    if (c->OnKeyDown) c->OnKeyDown(k, VbShift(e->modifiers()));
    if (c->OnKeyPress && !e->text().isEmpty()) {
      int a = e->text().at(0).unicode();
      c->OnKeyPress(a);
    }
  }
  void keyReleaseEvent(QKeyEvent* e) override {
    Control* c = impl_->self;
    int k = VbKey(e->key());
    if (c->OnKeyUp) c->OnKeyUp(k, VbShift(e->modifiers()));
  }
  // Of all kinds, custom controls alone report the mouse entering and leaving.
  void enterEvent(QEnterEvent*) override {
    if (auto* cc = dynamic_cast<CustomControl*>(impl_->self); cc && cc->OnMouseEnter) cc->OnMouseEnter();
  }
  void leaveEvent(QEvent*) override {
    if (auto* cc = dynamic_cast<CustomControl*>(impl_->self); cc && cc->OnMouseLeave) cc->OnMouseLeave();
  }
  // Show, hide and resize reach only custom controls.
  void showEvent(QShowEvent*) override {
    if (auto* cc = Custom()) cc->HandleShow();
  }
  void hideEvent(QHideEvent*) override {
    if (auto* cc = Custom()) cc->HandleHide();
  }
  void resizeEvent(QResizeEvent*) override {
    if (auto* cc = dynamic_cast<CustomControl*>(impl_->self); cc && cc->OnResize) cc->OnResize();
  }
  // Forms alone take part in closing. OnQueryUnload leaves cancel nonzero to keep the window open;
  // otherwise the form is marked hidden before OnUnload runs, so Visible() already reads false
  // inside that handler.
  void closeEvent(QCloseEvent* e) override {
    auto* f = dynamic_cast<Form*>(impl_->self);
    if (!f) return;
    int cancel = 0;
    if (f->OnQueryUnload) f->OnQueryUnload(cancel);
    if (cancel) {
      e->ignore();
      return;
    }
    impl_->visible = false;
    if (f->OnUnload) f->OnUnload();
    e->accept();
  }

 private:
  // Not owned: the Impl owns this widget and deletes it in ~Control.
  Control::Impl* impl_;
};

// Mouse and keys of the native kinds (list box, text box) reach the control's events.
class EventForwarder : public QObject {
 public:
  // Owned by the widget it watches, so it goes with it.
  EventForwarder(Control* c, QObject* owner) : QObject(owner), c_(c) {}

 protected:
  // Returning false lets the native widget still handle each event after the callbacks ran. Unlike
  // the painted kinds, every release raises Click, with no check of where the press began or the
  // release ended.
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(e);
        if (c_->OnMouseDown) c_->OnMouseDown(VbButton(m->button()), VbShift(m->modifiers()), m->position().x(), m->position().y());
        break;
      }
      case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(e);
        if (c_->OnMouseUp) c_->OnMouseUp(VbButton(m->button()), VbShift(m->modifiers()), m->position().x(), m->position().y());
        if (c_->OnClick) c_->OnClick();
        break;
      }
      case QEvent::MouseButtonDblClick:
        if (c_->OnDblClick) c_->OnDblClick();
        break;
      case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        int code = VbKey(k->key());
        if (c_->OnKeyDown) c_->OnKeyDown(code, VbShift(k->modifiers()));
        if (c_->OnKeyPress && !k->text().isEmpty()) {
          int a = k->text().at(0).unicode();
          c_->OnKeyPress(a);
          if (a == 0) return true;  // the handler swallowed the key
        }
        break;
      }
      default:
        break;
    }
    return false;
  }

 private:
  // The control whose callbacks receive the events; not owned.
  Control* c_;
};

// A null parent yields no parent widget, so the new widget is a top-level window.
QWidget* ParentWidget(Container* parent) { return parent ? parent->impl()->w.data() : nullptr; }

}  // namespace

// Does nothing unless auto-size is on. The caption is measured without single-line flags, so each
// line break adds a line of height; the measured size replaces the stored size and goes to the
// widget.
void Control::Impl::AutoSizeLabel() {
  if (!autoSize) return;
  QFontMetrics fm(QFontOf(font));
  QSize s = fm.size(0, QString::fromStdString(caption));
  width = s.width();
  height = s.height();
  ApplyGeometry();
}

void Control::Impl::Paint(QPainter& p) {
  // Without a widget the area is empty.
  const QRectF all(0, 0, w ? w->width() : 0, w ? w->height() : 0);
  switch (kind) {
    // Background colour first, then the picture at its natural size from the top-left, then
    // whatever PaintPicture drew, on top.
    case Kind::Form:
    case Kind::PictureBox:
      p.fillRect(all, QColorOf(back));
      if (!picture.IsNull()) p.drawImage(QPointF(0, 0), ImageOf(picture));
      if (!canvas.isNull()) p.drawImage(QPointF(0, 0), canvas);
      break;
    // An image paints no background: the picture either fills the whole control or keeps its
    // natural size.
    case Kind::Image:
      if (picture.IsNull()) break;
      if (stretch) p.drawImage(all, ImageOf(picture));
      else p.drawImage(QPointF(0, 0), ImageOf(picture));
      break;
    case Kind::Label: {
      // BackStyle 1 fills the background; any other value leaves it transparent.
      if (backStyle == 1) p.fillRect(all, QColorOf(back));
      p.setPen(QColorOf(fore));
      p.setFont(QFontOf(font));
      int a = align == 1 ? Qt::AlignRight : align == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
      // The text wraps unless auto-size is on and word wrap off, in which case the measured width
      // already fits it on its lines.
      p.drawText(all, a | Qt::AlignTop | (wordWrap || !autoSize ? Qt::TextWordWrap : 0), QString::fromStdString(caption));
      break;
    }
    // A control of the custom kind is taken to be a CustomControl; its OnPaint draws through a
    // surface the size of the widget.
    case Kind::Custom: {
      auto* cc = static_cast<CustomControl*>(self);
      if (cc->OnPaint) {
        QtSurface s(p, all.width(), all.height());
        cc->OnPaint(s);
      }
      break;
    }
    default:
      break;
  }
}

// ---- Control -------------------------------------------------------------------------------

Control::Control(Container* parent, Kind kind) : impl_(std::make_unique<Impl>()), parent_(parent) {
  impl_->self = this;
  impl_->kind = kind;
  // A form passes no parent, so its widget becomes a top-level window.
  QWidget* pw = ParentWidget(parent);
  QWidget* w = nullptr;
  switch (kind) {
    case Kind::ListBox: {
      auto* lw = new ListWidget(pw);
      // As the platform's list box: flat, no horizontal scroll bar, whole items only.
      lw->setFrameShape(QFrame::NoFrame);
      lw->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      lw->setTextElideMode(Qt::ElideNone);
      // Qt delivers an item view's mouse events to its viewport and its keys to the view itself,
      // so one forwarder watches each; both are children of the list widget and are deleted with
      // it.
      lw->installEventFilter(new EventForwarder(this, lw));
      lw->viewport()->installEventFilter(new EventForwarder(this, lw));
      w = lw;
      break;
    }
    case Kind::TextBox:
      // Until the TextBox constructor makes the widget, w stays null and every step below that
      // needs a widget is skipped.
      w = nullptr;  // made by TextBox itself, single- or multi-line
      break;
    default:
      w = new ControlWidget(impl_.get(), pw);
      break;
  }
  impl_->w = w;
  // Forms start hidden until Show; every other kind starts visible.
  if (kind == Kind::Form) impl_->visible = false;
  if (kind == Kind::Label) impl_->back = 0xF0F0F0;  // the button face colour
  if (w) {
    // These kinds may leave pixels unpainted, and the translucent background lets the parent show
    // through there.
    if (kind == Kind::Image || kind == Kind::Custom || kind == Kind::Label) w->setAttribute(Qt::WA_TranslucentBackground);
    w->setVisible(impl_->visible);
  }
}

// Qt deletes child widgets with their parent, so the QPointers of child controls read null
// afterwards and their own destructors skip the delete.
Control::~Control() {
  if (impl_->w) delete impl_->w.data();
}

double Control::Left() const { return impl_->left; }
double Control::Top() const { return impl_->top; }
double Control::Width() const { return impl_->width; }
double Control::Height() const { return impl_->height; }
// Each geometry setter stores its value and then reapplies the whole rectangle.
void Control::SetLeft(double v) {
  impl_->left = v;
  impl_->ApplyGeometry();
}
void Control::SetTop(double v) {
  impl_->top = v;
  impl_->ApplyGeometry();
}
void Control::SetWidth(double v) {
  impl_->width = v;
  impl_->ApplyGeometry();
}
void Control::SetHeight(double v) {
  impl_->height = v;
  impl_->ApplyGeometry();
}
void Control::Move(double left, double top) {
  impl_->left = left;
  impl_->top = top;
  impl_->ApplyGeometry();
}
void Control::Move(double left, double top, double width, double height) {
  impl_->left = left;
  impl_->top = top;
  impl_->width = width;
  impl_->height = height;
  impl_->ApplyGeometry();
}

// Reports the stored flag, not whether the widget is on screen.
bool Control::Visible() const { return impl_->visible; }
void Control::SetVisible(bool on) {
  impl_->visible = on;
  if (impl_->w) impl_->w->setVisible(on);
}
bool Control::Enabled() const { return impl_->enabled; }
void Control::SetEnabled(bool on) {
  impl_->enabled = on;
  if (impl_->w) impl_->w->setEnabled(on);
}

Color Control::BackColor() const { return impl_->back; }
// Native kinds get the colour through their palette; painted kinds pick it up on the next paint.
void Control::SetBackColor(Color c) {
  impl_->back = c;
  impl_->ApplyNativeColours();
  impl_->Update();
}
Color Control::ForeColor() const { return impl_->fore; }
void Control::SetForeColor(Color c) {
  impl_->fore = c;
  impl_->ApplyNativeColours();
  impl_->Update();
}
const Font& Control::GetFont() const { return impl_->font; }
// The widget's font is set as well, which native kinds draw with and which lets the list box refit
// its scroll bar; an auto-sized label is measured again.
void Control::SetFont(const Font& f) {
  impl_->font = f;
  if (impl_->w) impl_->w->setFont(QFontOf(f));
  impl_->AutoSizeLabel();
  impl_->Update();
}
// Copies the whole font and changes one field, so the change takes the same path as SetFont.
void Control::SetFontSize(double points) {
  Font f = impl_->font;
  f.size = points;
  SetFont(f);
}
void Control::SetFontBold(bool on) {
  Font f = impl_->font;
  f.bold = on;
  SetFont(f);
}

const std::string& Control::ToolTipText() const { return impl_->tooltip; }
void Control::SetToolTipText(const std::string& text) {
  impl_->tooltip = text;
  if (impl_->w) impl_->w->setToolTip(QString::fromStdString(text));
}
int Control::MousePointer() const { return impl_->pointer; }
// Only kPointerHand changes the cursor, and every other value restores the default. The hand uses
// the mouse icon when one is set, otherwise the system's pointing hand.
void Control::SetMousePointer(int kind) {
  impl_->pointer = kind;
  if (!impl_->w) return;
  if (kind != kPointerHand) impl_->w->unsetCursor();
  else if (impl_->mouseIcon.IsNull()) impl_->w->setCursor(Qt::PointingHandCursor);
  // Its hot spot is the picture's centre, as for an icon used as a cursor.
  else impl_->w->setCursor(QCursor(QPixmap::fromImage(ImageOf(impl_->mouseIcon))));
}
const Picture& Control::MouseIcon() const { return impl_->mouseIcon; }
// Reapplying the pointer makes a new icon take effect at once when the hand is already chosen.
void Control::SetMouseIcon(const Picture& icon) {
  impl_->mouseIcon = icon;
  SetMousePointer(impl_->pointer);
}

// Position 0 brings the control to the front of its siblings; any other value sends it to the
// back.
void Control::ZOrder(int position) {
  if (!impl_->w) return;
  if (position == 0) impl_->w->raise();
  else impl_->w->lower();
}

// Counts only widget children before this one in the parent's child list, whose order follows
// raise and lower: children [timer, A, B] give B the index 1. No widget or parent gives 0; not
// found gives -1.
int Control::StackIndex() const {
  QWidget* w = impl_->w;
  if (!w || !w->parentWidget()) return 0;
  int i = 0;
  for (QObject* o : w->parentWidget()->children()) {
    if (o == w) return i;
    if (o->isWidgetType()) ++i;
  }
  return -1;
}

// Repaints at once, where Update only schedules it.
void Control::Refresh() {
  if (impl_->w) impl_->w->repaint();
}
void Control::SetFocus() {
  if (impl_->w) impl_->w->setFocus();
}

// Plain fields are copied first, because the setters below depend on them: SetFont measures the
// copied caption when auto-size is on, replacing the copied width and height, and SetMousePointer
// needs the copied icon. Kind-specific values follow through CopyKindFrom, and the geometry is
// applied last. Visibility is not copied.
void Control::CopyDesignFrom(const Control& o) {
  impl_->left = o.impl_->left;
  impl_->top = o.impl_->top;
  impl_->width = o.impl_->width;
  impl_->height = o.impl_->height;
  impl_->enabled = o.impl_->enabled;
  impl_->back = o.impl_->back;
  impl_->fore = o.impl_->fore;
  impl_->ApplyNativeColours();
  impl_->picture = o.impl_->picture;
  impl_->stretch = o.impl_->stretch;
  impl_->caption = o.impl_->caption;
  impl_->align = o.impl_->align;
  impl_->backStyle = o.impl_->backStyle;
  impl_->wordWrap = o.impl_->wordWrap;
  impl_->autoSize = o.impl_->autoSize;
  Tag = o.Tag;
  SetFont(o.impl_->font);
  SetToolTipText(o.impl_->tooltip);
  impl_->mouseIcon = o.impl_->mouseIcon;
  SetMousePointer(o.impl_->pointer);
  SetEnabled(o.impl_->enabled);
  CopyKindFrom(o);
  impl_->ApplyGeometry();
  impl_->Update();
}

// ---- Form ----------------------------------------------------------------------------------

Form::Form() : Container(nullptr, Kind::Form) {}
Form::~Form() = default;

const std::string& Form::Caption() const { return caption_; }
// Forms always have a widget, so it is used without a check.
void Form::SetCaption(const std::string& text) {
  caption_ = text;
  impl_->w->setWindowTitle(QString::fromStdString(text));
}
// The stored geometry is applied before showing, so the window appears at its stored place and
// size.
void Form::Show() {
  impl_->visible = true;
  impl_->ApplyGeometry();
  impl_->w->show();
}
void Form::Hide() {
  impl_->visible = false;
  impl_->w->hide();
}
// 1 is minimized, 2 maximized and 0 normal; minimized wins if both flags are set.
int Form::WindowState() const {
  auto s = impl_->w->windowState();
  return s & Qt::WindowMinimized ? 1 : s & Qt::WindowMaximized ? 2 : 0;
}
// Any state other than 1 or 2 restores the normal state.
void Form::SetWindowState(int state) {
  impl_->w->setWindowState(state == 1 ? Qt::WindowMinimized : state == 2 ? Qt::WindowMaximized : Qt::WindowNoState);
}
// Alpha is clamped to 0..255 and scaled to Qt's 0..1: 128 gives about 0.502, 300 gives 1.0.
void Form::SetOpacity(int alpha) { impl_->w->setWindowOpacity(std::clamp(alpha, 0, 255) / 255.0); }
// Changing a window flag hides a shown window in Qt, so a window that was visible is shown again.
void Form::SetTopMost(bool on) {
  bool shown = impl_->w->isVisible();
  impl_->w->setWindowFlag(Qt::WindowStaysOnTopHint, on);
  if (shown) impl_->w->show();
}
// The shape goes through WithKeyColor with the key, and the pixels left with alpha form the
// window's area. A null shape leaves the current mask in place.
void Form::SetRegion(const Picture& shape, Color key) {
  if (shape.IsNull()) return;
  QImage img = ImageOf(shape.WithKeyColor(key));
  impl_->w->setMask(QBitmap::fromImage(img.createAlphaMask()));
}
void Form::ClearRegion() { impl_->w->clearMask(); }
Picture Form::GetPicture() const { return impl_->picture; }
void Form::SetPicture(const Picture& p) {
  impl_->picture = p;
  impl_->Update();
}
// Grabs the window as rendered, its child widgets included.
Picture Form::Snapshot() const { return PictureFromImage(impl_->w->grab().toImage()); }

// ---- PictureBox ----------------------------------------------------------------------------

PictureBox::PictureBox(Container* parent) : Container(parent, Kind::PictureBox) {}
Picture PictureBox::GetPicture() const { return impl_->picture; }
// With AutoSize on, the box takes the picture's size; a null picture leaves the size unchanged.
void PictureBox::SetPicture(const Picture& p) {
  impl_->picture = p;
  if (AutoSize && !p.IsNull()) {
    impl_->width = p.Width();
    impl_->height = p.Height();
    impl_->ApplyGeometry();
  }
  impl_->Update();
}
// Clears only what PaintPicture drew; the Picture property stays.
void PictureBox::Cls() {
  impl_->canvas = QImage();
  impl_->Update();
}
// The canvas matches the stored size, at least 1x1. When that size has changed, a new transparent
// canvas receives the old one at its top-left, clipped if smaller. A negative w or h draws the
// picture at its natural size at (x, y).
void PictureBox::PaintPicture(const Picture& p, double x, double y, double w, double h) {
  if (p.IsNull()) return;
  int cw = std::max(1, int(std::lround(impl_->width))), ch = std::max(1, int(std::lround(impl_->height)));
  if (impl_->canvas.size() != QSize(cw, ch)) {
    QImage c(cw, ch, QImage::Format_ARGB32_Premultiplied);
    c.fill(Qt::transparent);
    if (!impl_->canvas.isNull()) {
      QPainter cp(&c);
      cp.drawImage(0, 0, impl_->canvas);
    }
    impl_->canvas = c;
  }
  QPainter cp(&impl_->canvas);
  if (w < 0 || h < 0) cp.drawImage(QPointF(x, y), ImageOf(p));
  else cp.drawImage(QRectF(x, y, w, h), ImageOf(p));
  impl_->Update();
}
// The other control is taken to be a PictureBox.
void PictureBox::CopyKindFrom(const Control& other) {
  AutoSize = static_cast<const PictureBox&>(other).AutoSize;
}

// ---- Image ---------------------------------------------------------------------------------

Image::Image(Container* parent) : Control(parent, Kind::Image) {}
Picture Image::GetPicture() const { return impl_->picture; }
// Without Stretch the image takes the picture's size; a null picture keeps the current size.
void Image::SetPicture(const Picture& p) {
  impl_->picture = p;
  if (!impl_->stretch && !p.IsNull()) {
    impl_->width = p.Width();
    impl_->height = p.Height();
    impl_->ApplyGeometry();
  }
  impl_->Update();
}
bool Image::Stretch() const { return impl_->stretch; }
// Turning Stretch off snaps the size to the picture; turning it on keeps the current size.
void Image::SetStretch(bool on) {
  impl_->stretch = on;
  if (!on && !impl_->picture.IsNull()) {
    impl_->width = impl_->picture.Width();
    impl_->height = impl_->picture.Height();
    impl_->ApplyGeometry();
  }
  impl_->Update();
}
// An image has nothing of its own beyond what CopyDesignFrom copies.
void Image::CopyKindFrom(const Control&) {}

// ---- Label ---------------------------------------------------------------------------------

Label::Label(Container* parent) : Control(parent, Kind::Label) {}
const std::string& Label::Caption() const { return impl_->caption; }
// An auto-sized label is measured again for the new caption.
void Label::SetCaption(const std::string& text) {
  impl_->caption = text;
  impl_->AutoSizeLabel();
  impl_->Update();
}
int Label::Alignment() const { return impl_->align; }
// 0 is left, 1 right and 2 centred, as Paint reads it.
void Label::SetAlignment(int a) {
  impl_->align = a;
  impl_->Update();
}
int Label::BackStyle() const { return impl_->backStyle; }
void Label::SetBackStyle(int s) {
  impl_->backStyle = s;
  impl_->Update();
}
bool Label::WordWrap() const { return impl_->wordWrap; }
void Label::SetWordWrap(bool on) {
  impl_->wordWrap = on;
  impl_->Update();
}
bool Label::AutoSize() const { return impl_->autoSize; }
// Turning auto-size off leaves the current size as it is.
void Label::SetAutoSize(bool on) {
  impl_->autoSize = on;
  impl_->AutoSizeLabel();
}
void Label::CopyKindFrom(const Control&) {}

// ---- ListBox -------------------------------------------------------------------------------

static QListWidget* LW(const Control::Impl* i) { return static_cast<QListWidget*>(i->w.data()); }

ListBox::ListBox(Container* parent) : Control(parent, Kind::ListBox) {}
// An index below zero or beyond the count appends: with three items, index 3 or 5 appends, while
// index 1 inserts before the second item.
void ListBox::AddItem(const std::string& text, int index) {
  auto* lw = LW(impl_.get());
  if (index < 0 || index > lw->count()) lw->addItem(QString::fromStdString(text));
  else lw->insertItem(index, QString::fromStdString(text));
}
// An index out of range is ignored; takeItem hands the item over, so it is deleted here.
void ListBox::RemoveItem(int index) {
  auto* lw = LW(impl_.get());
  if (index >= 0 && index < lw->count()) delete lw->takeItem(index);
}
void ListBox::Clear() { LW(impl_.get())->clear(); }
int ListBox::ListCount() const { return LW(impl_.get())->count(); }
// An index out of range gives an empty string.
std::string ListBox::List(int index) const {
  auto* item = LW(impl_.get())->item(index);
  return item ? item->text().toStdString() : std::string();
}
// -1 while no item is current, which the list box keeps after gaining focus.
int ListBox::ListIndex() const { return LW(impl_.get())->currentRow(); }
void ListBox::SetListIndex(int index) { LW(impl_.get())->setCurrentRow(index); }
// The item under the viewport's top-left pixel; 0 when the list is empty.
int ListBox::TopIndex() const {
  auto* lw = LW(impl_.get());
  auto* item = lw->itemAt(0, 0);
  return item ? lw->row(item) : 0;
}
// An index out of range is ignored.
void ListBox::SetTopIndex(int index) {
  auto* lw = LW(impl_.get());
  if (auto* item = lw->item(index)) lw->scrollToItem(item, QAbstractItemView::PositionAtTop);
}

// ---- TextBox -------------------------------------------------------------------------------

TextBox::TextBox(Container* parent, bool multiLine) : Control(parent, Kind::TextBox) {
  // Qt emits textChanged for the program's own SetText as well as typing, so OnChange fires for
  // both.
  QWidget* pw = ParentWidget(parent);
  if (multiLine) {
    auto* te = new QPlainTextEdit(pw);
    QObject::connect(te, &QPlainTextEdit::textChanged, [this] { if (OnChange) OnChange(); });
    impl_->w = te;
  } else {
    auto* le = new QLineEdit(pw);
    QObject::connect(le, &QLineEdit::textChanged, [this] { if (OnChange) OnChange(); });
    impl_->w = le;
  }
  // The forwarder is a child of the widget and is deleted with it.
  impl_->w->installEventFilter(new EventForwarder(this, impl_->w));
  // The base constructor skipped visibility because no widget existed then.
  impl_->w->setVisible(true);
}
// qobject_cast succeeds only for the single-line widget, which tells the two kinds apart here and
// below.
std::string TextBox::Text() const {
  if (auto* le = qobject_cast<QLineEdit*>(impl_->w.data())) return le->text().toStdString();
  return static_cast<QPlainTextEdit*>(impl_->w.data())->toPlainText().toStdString();
}
void TextBox::SetText(const std::string& text) {
  if (auto* le = qobject_cast<QLineEdit*>(impl_->w.data())) le->setText(QString::fromStdString(text));
  else static_cast<QPlainTextEdit*>(impl_->w.data())->setPlainText(QString::fromStdString(text));
}
// 32767 is QLineEdit's default limit, so a limit at or above it reads as 0, no limit; multi-line
// boxes always report 0.
int TextBox::MaxLength() const {
  if (auto* le = qobject_cast<QLineEdit*>(impl_->w.data())) return le->maxLength() >= 32767 ? 0 : le->maxLength();
  return 0;
}
void TextBox::SetMaxLength(int n) {
  // Zero or below means no limit and restores 32767; multi-line boxes ignore the call.
  if (auto* le = qobject_cast<QLineEdit*>(impl_->w.data())) le->setMaxLength(n > 0 ? n : 32767);
}
bool TextBox::Locked() const {
  if (auto* le = qobject_cast<QLineEdit*>(impl_->w.data())) return le->isReadOnly();
  return static_cast<QPlainTextEdit*>(impl_->w.data())->isReadOnly();
}
void TextBox::SetLocked(bool on) {
  if (auto* le = qobject_cast<QLineEdit*>(impl_->w.data())) le->setReadOnly(on);
  else static_cast<QPlainTextEdit*>(impl_->w.data())->setReadOnly(on);
}
// Only whether the string is empty matters: any non-empty string switches to password echo.
void TextBox::SetPasswordChar(const std::string& c) {
  if (auto* le = qobject_cast<QLineEdit*>(impl_->w.data())) le->setEchoMode(c.empty() ? QLineEdit::Normal : QLineEdit::Password);
}
int TextBox::SelStart() const {
  if (auto* le = qobject_cast<QLineEdit*>(impl_->w.data())) return le->cursorPosition();
  return static_cast<QPlainTextEdit*>(impl_->w.data())->textCursor().position();
}
// The multi-line position is clamped to the text: with 10 characters, 25 becomes 10 and -3 becomes
// 0.
void TextBox::SetSelStart(int pos) {
  if (auto* le = qobject_cast<QLineEdit*>(impl_->w.data())) {
    le->setCursorPosition(pos);
    return;
  }
  auto* te = static_cast<QPlainTextEdit*>(impl_->w.data());
  auto cur = te->textCursor();
  cur.setPosition(std::clamp(pos, 0, int(te->toPlainText().size())));
  te->setTextCursor(cur);
}

// ---- CustomControl -------------------------------------------------------------------------

CustomControl::CustomControl(Container* parent) : Container(parent, Kind::Custom) {}

// A null shape removes the mask, so the control covers its whole rectangle again.
void CustomControl::SetShape(const Picture& shape) {
  QWidget* w = impl_->w;
  if (!w) return;
  if (shape.IsNull()) {
    w->clearMask();
    return;
  }
  QRegion r(QBitmap::fromImage(ImageOf(shape).createAlphaMask()));
  // An empty region would mean "no mask" to Qt; a picture with no pixel showing must leave the
  // control with no area at all, so the region lies outside it instead.
  if (r.isEmpty()) r = QRegion(-1, -1, 1, 1);
  w->setMask(r);
}

// Each handler only forwards to its callback when one is set.
void CustomControl::HandleMouseDown(int button, int shift, double x, double y) {
  if (OnMouseDown) OnMouseDown(button, shift, x, y);
}
void CustomControl::HandleMouseMove(int button, int shift, double x, double y) {
  if (OnMouseMove) OnMouseMove(button, shift, x, y);
}
void CustomControl::HandleMouseUp(int button, int shift, double x, double y) {
  if (OnMouseUp) OnMouseUp(button, shift, x, y);
}
void CustomControl::HandleReleaseClick() {
  if (OnClick) OnClick();
}
void CustomControl::HandleDblClick() {
  if (OnDblClick) OnDblClick();
}

// A width or height below 1 gives a null Picture. The painter is ended by its scope before the
// image is converted; a null draw leaves a transparent picture.
Picture RenderPicture(int w, int h, const std::function<void(Surface&)>& draw) {
  if (w < 1 || h < 1) return Picture();
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  {
    QPainter p(&img);
    QtSurface s(p, w, h);
    if (draw) draw(s);
  }
  return PictureFromImage(img);
}

// Single-line measuring treats line breaks as spaces, so the height is one line.
void MeasureText(const std::string& text, const Font& f, double& w, double& h) {
  QFontMetricsF fm(QFontOf(f));
  QSizeF s = fm.size(Qt::TextSingleLine, QString::fromStdString(text));
  w = s.width();
  h = s.height();
}

// ---- MsgBox --------------------------------------------------------------------------------

static MsgBoxHandler& Handler() {
  // Built on first use; empty until a handler is set.
  static MsgBoxHandler h;
  return h;
}

// Setting an empty handler brings back the Qt message box.
void SetMsgBoxHandler(MsgBoxHandler h) { Handler() = std::move(h); }

// A set handler receives the whole call and its result is returned as is. Otherwise buttons=36
// means 4|32: Yes and No with the question icon.
int MsgBox(const std::string& prompt, int buttons, const std::string& title) {
  if (Handler()) return Handler()(prompt, buttons, title);
  QMessageBox box;
  box.setText(QString::fromStdString(prompt));
  box.setWindowTitle(QString::fromStdString(title));
  // Bits 0x70 pick the icon: 16 critical, 32 question, 48 warning, 64 information, any other none.
  int icon = buttons & 0x70;
  box.setIcon(icon == 16 ? QMessageBox::Critical : icon == 32 ? QMessageBox::Question
              : icon == 48 ? QMessageBox::Warning : icon == 64 ? QMessageBox::Information : QMessageBox::NoIcon);
  // 1 is OK/Cancel, 3 Yes/No/Cancel, 4 Yes/No; any other value shows OK alone.
  switch (buttons & 7) {
    case 1: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case 4: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case 3: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
    default: box.setStandardButtons(QMessageBox::Ok); break;
  }
  // Cancel returns 2, Yes 6, No 7, and OK or anything else 1.
  switch (box.exec()) {
    case QMessageBox::Cancel: return 2;
    case QMessageBox::Yes: return 6;
    case QMessageBox::No: return 7;
    default: return 1;
  }
}

}  // namespace platform
