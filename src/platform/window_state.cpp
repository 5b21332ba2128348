#include <QAbstractSlider>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextEdit>

#include "platform/controls_qt.h"
#include "platform/program_reset.h"
#include "platform/timer.h"

namespace platform {

namespace {

std::string Num(double v) { return std::to_string(v); }

std::string ImageKey(const QImage& img) {
  if (img.isNull()) return "none";
  return std::to_string(img.width()) + "x" + std::to_string(img.height()) + ":" +
         std::to_string(qHashBits(img.constBits(), size_t(img.sizeInBytes())));
}

std::string FontKey(const Font& f) {
  return f.name + " " + Num(f.size) + (f.bold ? " b" : "") + (f.italic ? " i" : "") + (f.underline ? " u" : "");
}

// One control drawn by us: every property it keeps.
std::string ControlLine(const Control::Impl& c) {
  return "kind " + std::to_string(int(c.kind)) + " at " + Num(c.left) + "," + Num(c.top) + " " + Num(c.width) + "x" +
         Num(c.height) + (c.visible ? " shown" : " hidden") + (c.enabled ? "" : " disabled") + " colours " +
         std::to_string(c.back) + "/" + std::to_string(c.fore) + " font " + FontKey(c.font) + " tip " + c.tooltip +
         " pointer " + std::to_string(c.pointer) + " icon " + ImageKey(ImageOf(c.mouseIcon)) + " picture " +
         ImageKey(ImageOf(c.picture)) + " canvas " + ImageKey(c.canvas) + (c.stretch ? " stretch" : "") + " caption " +
         c.caption + " align " + std::to_string(c.align) + " style " + std::to_string(c.backStyle) +
         (c.wordWrap ? " wrap" : "") + (c.autoSize ? " autosize" : "") + " tag " + c.self->Tag;
}

// A native widget (list and text boxes, and what they are made of): what it shows.
std::string NativeLine(const QWidget& w) {
  std::string line = std::string(w.metaObject()->className());
  if (const auto* list = qobject_cast<const QListWidget*>(&w)) {
    line += " row " + std::to_string(list->currentRow()) + " items";
    for (int i = 0; i < list->count(); ++i) line += " [" + list->item(i)->text().toStdString() + "]";
  } else if (const auto* edit = qobject_cast<const QLineEdit*>(&w)) {
    line += " text " + edit->text().toStdString() + " max " + std::to_string(edit->maxLength());
  } else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(&w)) {
    line += " text " + plain->toPlainText().toStdString();
  } else if (const auto* rich = qobject_cast<const QTextEdit*>(&w)) {
    line += " text " + rich->toHtml().toStdString();
  } else if (const auto* bar = qobject_cast<const QAbstractSlider*>(&w)) {
    line += " at " + std::to_string(bar->value()) + " of " + std::to_string(bar->maximum());
  }
  return line;
}

// Depth first, children in stacking order (a raised child moves to the end of the list).
void Walk(const QWidget& w, const std::string& path, std::vector<std::string>& out) {
  // A control drawn by us is what it keeps (its widget follows); a native one is its widget.
  std::string line = path + " ";
  if (const auto* cw = dynamic_cast<const ControlWidget*>(&w)) {
    line += ControlLine(*cw->impl());
  } else {
    const QRect g = w.geometry();
    line += std::to_string(g.x()) + "," + std::to_string(g.y()) + " " + std::to_string(g.width()) + "x" +
            std::to_string(g.height()) + (w.isHidden() ? " hidden " : " ") + (w.isEnabled() ? "" : "disabled ") +
            NativeLine(w);
  }
  out.push_back(std::move(line));
  int i = 0;
  for (const QObject* child : w.children())
    if (const auto* cw = qobject_cast<const QWidget*>(child)) Walk(*cw, path + "/" + std::to_string(i++), out);
}

}  // namespace

// What SaveWindow keeps of one widget.
struct SavedWidget {
  QPointer<QWidget> w;
  Control::Impl* impl = nullptr;  // for a control drawn by us
  double left = 0, top = 0, width = 0, height = 0;
  bool visible = true, enabled = true;
  Color back = 0, fore = 0;
  Font font;
  std::string tooltip, caption, tag;
  int pointer = 0, align = 0, backStyle = 1;
  Picture mouseIcon, picture;
  QImage canvas;
  bool stretch = false, wordWrap = false, autoSize = false;
  // Native widgets.
  QStringList items;
  int row = -1, value = 0;
  QString text;
  bool hidden = false;
  std::vector<QPointer<QWidget>> children;  // in stacking order
};

struct SavedWindow {
  std::vector<SavedWidget> widgets;
};

namespace {

void Save(QWidget& w, SavedWindow& out) {
  SavedWidget s;
  s.w = &w;
  s.hidden = w.isHidden();
  if (auto* cw = dynamic_cast<ControlWidget*>(&w)) {
    const Control::Impl& c = *cw->impl();
    s.impl = cw->impl();
    s.left = c.left, s.top = c.top, s.width = c.width, s.height = c.height;
    s.visible = c.visible, s.enabled = c.enabled, s.back = c.back, s.fore = c.fore, s.font = c.font;
    s.tooltip = c.tooltip, s.caption = c.caption, s.tag = c.self->Tag, s.pointer = c.pointer;
    s.align = c.align, s.backStyle = c.backStyle, s.mouseIcon = c.mouseIcon, s.picture = c.picture;
    s.canvas = c.canvas, s.stretch = c.stretch, s.wordWrap = c.wordWrap, s.autoSize = c.autoSize;
  } else if (auto* list = qobject_cast<QListWidget*>(&w)) {
    for (int i = 0; i < list->count(); ++i) s.items << list->item(i)->text();
    s.row = list->currentRow();
  } else if (auto* edit = qobject_cast<QLineEdit*>(&w)) {
    s.text = edit->text();
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(&w)) {
    s.text = plain->toPlainText();
  } else if (auto* bar = qobject_cast<QAbstractSlider*>(&w)) {
    s.value = bar->value();
  }
  for (QObject* child : w.children())
    if (auto* cw = qobject_cast<QWidget*>(child)) s.children.emplace_back(cw);
  out.widgets.push_back(s);
  for (QObject* child : w.children())
    if (auto* cw = qobject_cast<QWidget*>(child)) Save(*cw, out);
}

void Restore(const SavedWidget& s) {
  QWidget& w = *s.w;
  if (Control::Impl* c = s.impl) {
    Control& self = *c->self;
    self.SetEnabled(s.enabled);
    self.SetBackColor(s.back);
    self.SetForeColor(s.fore);
    self.SetFont(s.font);
    self.SetToolTipText(s.tooltip);
    c->mouseIcon = s.mouseIcon;
    self.SetMousePointer(s.pointer);
    c->caption = s.caption, self.Tag = s.tag, c->align = s.align, c->backStyle = s.backStyle;
    c->picture = s.picture, c->canvas = s.canvas, c->stretch = s.stretch, c->wordWrap = s.wordWrap;
    c->autoSize = s.autoSize;
    // The geometry after the font: a label that sizes itself took its size from the caption then.
    // Only what changed is applied: a window's widget keeps its own size until one is set.
    if (c->left != s.left || c->top != s.top || c->width != s.width || c->height != s.height) {
      c->left = s.left, c->top = s.top, c->width = s.width, c->height = s.height;
      c->ApplyGeometry();
    }
    if (!c->IsForm()) self.SetVisible(s.visible);
    else c->visible = s.visible;  // the window itself shown or hidden below, as its widget was
    c->Update();
  } else if (auto* list = qobject_cast<QListWidget*>(&w)) {
    list->clear();
    list->addItems(s.items);
    list->setCurrentRow(s.row);
  } else if (auto* edit = qobject_cast<QLineEdit*>(&w)) {
    edit->setText(s.text);
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(&w)) {
    plain->setPlainText(s.text);
  } else if (auto* bar = qobject_cast<QAbstractSlider*>(&w)) {
    bar->setValue(s.value);
  }
  if ((!s.impl || s.impl->IsForm()) && w.isHidden() != s.hidden) w.setHidden(s.hidden);
  for (const auto& child : s.children)
    if (child) child->raise();
}

}  // namespace

std::shared_ptr<const SavedWindow> SaveWindow(const Form& form) {
  auto saved = std::make_shared<SavedWindow>();
  if (form.impl()->w) Save(*form.impl()->w, *saved);
  return saved;
}

void RestoreWindow(const SavedWindow& saved) {
  // Scroll bars after their lists: refilling a list moves its bars.
  for (const auto& s : saved.widgets)
    if (s.w && !qobject_cast<QAbstractSlider*>(s.w.data())) Restore(s);
  for (const auto& s : saved.widgets)
    if (s.w && qobject_cast<QAbstractSlider*>(s.w.data())) Restore(s);
  // The panels kept in front are raised again in the order they were last brought forward: the
  // one the stacking put back.
  KeptFollowStacking();
}

bool SavedWindowLoaded(const SavedWindow& saved) {
  // The window's own widget is saved first.
  return !saved.widgets.empty() && saved.widgets.front().w;
}

std::vector<std::string> WindowState(const Form& form) {
  std::vector<std::string> out;
  if (form.impl()->w) Walk(*form.impl()->w, "form", out);
  for (auto& t : TimerStates()) out.push_back(std::move(t));
  return out;
}

}  // namespace platform
