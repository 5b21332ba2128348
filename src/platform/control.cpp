// What every kind of control shares: geometry, visibility, the enabled flag, colours, font,
// tooltip, pointer, stacking, the copy of a control array's element 0, and the default handling
// of mouse input.
#include <QBitmap>
#include <QCursor>
#include <QFontMetrics>
#include <QPixmap>
#include <QRegion>
#include <QTextDocument>
#include <QWindow>

#include "platform/controls_qt.h"

namespace platform {

namespace {
// The controls that keep to the front of their siblings, the one brought to the front last at the
// end; a handful at most.
std::vector<Control::Impl*>& KeptInFront() {
  static std::vector<Control::Impl*> kept;
  return kept;
}

// A kept control brought to the front (opened, or clicked by the player) goes over the other kept
// ones, and keeps that place whenever they are raised again.
void LastOfKept(Control::Impl* k) {
  auto& kept = KeptInFront();
  kept.erase(std::remove(kept.begin(), kept.end(), k), kept.end());
  kept.push_back(k);
}
}  // namespace

void RaiseKeptInFront(QWidget* w) {
  if (!w || !w->parentWidget()) return;
  for (Control::Impl* k : KeptInFront())
    if (k->w && k->w->parentWidget() == w->parentWidget()) k->w->raise();
}

void KeptFollowStacking() {
  auto place = [](const Control::Impl* k) {
    QWidget* w = k->w;
    return w && w->parentWidget() ? w->parentWidget()->children().indexOf(w) : -1;
  };
  auto& kept = KeptInFront();
  std::stable_sort(kept.begin(), kept.end(),
                   [&](const Control::Impl* a, const Control::Impl* b) { return place(a) < place(b); });
}

void RaiseKeptPressed(QWidget* w) {
  auto& kept = KeptInFront();
  for (; w; w = w->parentWidget()) {
    const auto k = std::find_if(kept.begin(), kept.end(), [w](const Control::Impl* i) { return i->w == w; });
    if (k == kept.end()) continue;
    LastOfKept(*k);
    w->raise();
  }
}

void ShapeWidget(QWidget* w, const Picture& shape) {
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

void Control::Impl::ApplyGeometry() {
  if (!w) return;
  if (kind == Kind::Form) {
    const QSize size(std::max(0, int(std::lround(width))), std::max(0, int(std::lround(height))));
    const QPoint at(int(std::lround(left)), int(std::lround(top)));
    // Qt sends the window system only what differs from what it has.
    if (w->size() != size) askedSizes.Ask(size);
    if (w->pos() != at) askedPlaces.Ask(at);
    w->resize(size);
    w->move(at);
  } else {
    w->setGeometry(int(std::lround(left)), int(std::lround(top)), std::max(0, int(std::lround(width))),
                   std::max(0, int(std::lround(height))));
  }
}

namespace {
// Shown, and not on the screen yet: the window system is mapping it.
bool Mapping(const QWidget& w) { return w.isVisible() && w.windowHandle() && !w.windowHandle()->isExposed(); }
}  // namespace

// A window's place and size are where the window system has them, whoever moved it (a window
// manager, the user through one): what it reports replaces the stored value once they part, so
// that every place computed from the window starts from where it really is. A value the program
// set stays exact while it still rounds to what the window system has.
// Not every report is such a move, and those that are not leave the program's value:
// - the answer to an earlier ask of the program's, which comes after the program asked again (a
//   bubble slides a step every few milliseconds);
// - a report that comes after the window was hidden (nobody moves a window that is not mapped);
// - what a window manager reports while it maps a window afresh (its own placing of a new window,
//   or a passing place): a window the program shows at a place it sets shows there, so the place
//   is asked for again, once a mapping.
void Control::Impl::TakeWindowPlace() {
  if (!w || kind != Kind::Form) return;
  const QPoint at = w->pos();  // the outer corner, as move() places it
  if (askedPlaces.Answers(at) || !w->isVisible()) return;
  if (at == QPoint(int(std::lround(left)), int(std::lround(top)))) return;
  if (Mapping(*w)) {
    if (placeAskedAgain) return;
    placeAskedAgain = true;
    QMetaObject::invokeMethod(
        w.data(), [this] { ApplyGeometry(); }, Qt::QueuedConnection);
    return;
  }
  if (at.x() != std::lround(left)) left = at.x();
  if (at.y() != std::lround(top)) top = at.y();
}

void Control::Impl::TakeWindowSize() {
  if (!w || kind != Kind::Form) return;
  if (askedSizes.Answers(w->size()) || !w->isVisible()) return;
  if (w->width() != std::max(0L, std::lround(width))) width = w->width();
  if (w->height() != std::max(0L, std::lround(height))) height = w->height();
}

void Control::Impl::ApplyNativeColours() {
  if (!w || (kind != Kind::ListBox && kind != Kind::TextBox)) return;
  QPalette pal = w->palette();
  pal.setColor(QPalette::Base, QColorOf(back));
  pal.setColor(QPalette::Window, QColorOf(back));
  pal.setColor(QPalette::Text, QColorOf(fore));
  w->setPalette(pal);
}

void Control::Impl::AutoSizeLabel() {
  if (!autoSize) return;
  QFontMetrics fm(QFontOf(font));
  QSize s = fm.size(0, QString::fromStdString(caption));
  width = s.width();
  height = s.height();
  ApplyGeometry();
}

Control::Impl* Control::Impl::Window() {
  const Control* c = self;
  while (c->parent_) c = c->parent_;
  return c->impl_->kind == Kind::Form ? c->impl_.get() : nullptr;
}

QFont QFontOf(const Font& f) {
  QFont q(QString::fromStdString(f.name));
  q.setPointSizeF(f.size > 0 ? f.size : 9);
  q.setBold(f.bold);
  q.setItalic(f.italic);
  q.setUnderline(f.underline);
  return q;
}

// The painted kinds get their widget here; list and text boxes make their own native widget.
Control::Control(Container* parent, Kind kind) : impl_(std::make_unique<Impl>()), parent_(parent) {
  impl_->self = this;
  impl_->kind = kind;
  if (kind == Kind::Form) impl_->visible = false;
  if (kind == Kind::ListBox || kind == Kind::TextBox) return;
  QWidget* w = new ControlWidget(impl_.get(), ParentWidget(parent));
  impl_->w = w;
  if (kind != Kind::Form && kind != Kind::PictureBox) w->setAttribute(Qt::WA_TranslucentBackground);
  w->setVisible(impl_->visible);
  RaiseKeptInFront(w);
}

Control::~Control() {
  SetKeepFront(false);
  if (impl_->IsForm()) KeysLeaving(impl_->w);
  if (impl_->w) delete impl_->w.data();
}

double Control::Left() const { return impl_->left; }
double Control::Top() const { return impl_->top; }
double Control::Width() const { return impl_->width; }
double Control::Height() const { return impl_->height; }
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

bool Control::Visible() const { return impl_->visible; }
void Control::SetVisible(bool on) {
  impl_->visible = on;
  if (impl_->IsForm()) impl_->ApplyWindowShown();
  else if (impl_->w) impl_->w->setVisible(on);
}

bool Control::OnScreen() const { return impl_->w && impl_->w->isVisible(); }

bool Control::Enabled() const { return impl_->enabled; }
void Control::SetEnabled(bool on) {
  impl_->enabled = on;
  ApplyEnabled(on);
}
void Control::ApplyEnabled(bool on) {
  if (impl_->w) impl_->w->setEnabled(on);
}

Color Control::BackColor() const { return impl_->back; }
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
void Control::SetFont(const Font& f) {
  impl_->font = f;
  if (impl_->w) impl_->w->setFont(QFontOf(f));
  impl_->AutoSizeLabel();
  impl_->Update();
}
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
  // A tooltip is plain text, as on the platform: a name from outside never becomes markup.
  if (impl_->w)
    impl_->w->setToolTip(text.empty() ? QString()
                                      : Qt::convertFromPlainText(QString::fromStdString(text), Qt::WhiteSpaceNormal));
}
int Control::MousePointer() const { return impl_->pointer; }
void Control::SetMousePointer(int kind) {
  impl_->pointer = kind;
  if (!impl_->w) return;
  if (kind == kPointerArrow) impl_->w->setCursor(Qt::ArrowCursor);
  else if (kind == kPointerSizeAll) impl_->w->setCursor(Qt::SizeAllCursor);
  else if (kind != kPointerHand) impl_->w->unsetCursor();
  else if (impl_->mouseIcon.IsNull()) impl_->w->setCursor(Qt::PointingHandCursor);
  // Its hot spot is the picture's centre, as for an icon used as a cursor.
  else impl_->w->setCursor(QCursor(QPixmap::fromImage(ImageOf(impl_->mouseIcon))));
}
const Picture& Control::MouseIcon() const { return impl_->mouseIcon; }
void Control::SetMouseIcon(const Picture& icon) {
  impl_->mouseIcon = icon;
  SetMousePointer(impl_->pointer);
}

void Control::ZOrder(int position) {
  if (!impl_->w) return;
  if (position == 0) {
    if (impl_->keepFront) LastOfKept(impl_.get());
    impl_->w->raise();
    RaiseKeptInFront(impl_->w);
  } else {
    impl_->w->lower();
  }
}

void Control::SetKeepFront(bool on) {
  auto& kept = KeptInFront();
  kept.erase(std::remove(kept.begin(), kept.end(), impl_.get()), kept.end());
  impl_->keepFront = on;
  if (!on) return;
  LastOfKept(impl_.get());
  if (impl_->w) impl_->w->raise();
}
bool Control::KeepFront() const { return impl_->keepFront; }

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

void Control::Refresh() {
  if (impl_->w) impl_->w->repaint();
}
void Control::SetFocus() {
  if (impl_->w) impl_->w->setFocus();
}

void Control::HandleMouseDown(int button, int shift, double x, double y) {
  if (OnMouseDown) OnMouseDown(button, shift, x, y);
}
void Control::HandleMouseMove(int button, int shift, double x, double y) {
  if (OnMouseMove) OnMouseMove(button, shift, x, y);
}
void Control::HandleMouseUp(int button, int shift, double x, double y) {
  if (OnMouseUp) OnMouseUp(button, shift, x, y);
}
void Control::HandleReleaseClick() {
  if (OnClick) OnClick();
}
void Control::HandleDblClick() {
  if (OnDblClick) OnDblClick();
}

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

}  // namespace platform
