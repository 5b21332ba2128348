#include <QAbstractSlider>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextEdit>
#include <charconv>
#include <unordered_map>

#include "platform/controls_qt.h"
#include "platform/program_reset.h"
#include "platform/timer.h"

namespace platform {

namespace {

// A number appended as it is kept, to the last bit (the shortest text that reads back as it).
template <typename T>
void Num(std::string& out, T v) {
  char buf[32];
  const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  out.append(buf, end);
}

// The pixels' hash of each picture seen by the last call, by the picture's cache key: a kept
// window's pictures are mostly the same ones from call to call, and hashing them all again is
// most of a call's time. Qt gives an image's data a new cache key whenever its pixels can change
// through QImage's own calls (a painter takes that key when it begins), and no painter outlives
// the drawing it was made for, so a key seen before stands for the same pixels.
class PixelHashes {
 public:
  size_t Of(const QImage& img) {
    const qint64 key = img.cacheKey();
    if (const auto it = now_.find(key); it != now_.end()) return it->second;
    const auto was = last_.find(key);
    const size_t h = was != last_.end() ? was->second : qHashBits(img.constBits(), size_t(img.sizeInBytes()));
    now_.emplace(key, h);
    return h;
  }
  // Only what the latest call saw is kept: pictures made and dropped since are forgotten.
  void EndCall() {
    last_.swap(now_);
    now_.clear();
  }

 private:
  std::unordered_map<qint64, size_t> now_, last_;
};

PixelHashes& Hashes() {
  static PixelHashes h;
  return h;
}

void AppendImage(std::string& out, const QImage& img) {
  if (img.isNull()) {
    out += "none";
    return;
  }
  Num(out, img.width());
  out += 'x';
  Num(out, img.height());
  out += ':';
  Num(out, Hashes().Of(img));
}

// One control drawn by us: every property it keeps.
std::string ControlLine(const Control::Impl& c) {
  std::string s;
  s.reserve(256 + c.tooltip.size() + c.caption.size() + c.self->Tag.size());
  s += "kind ";
  Num(s, int(c.kind));
  s += " at ";
  Num(s, c.left);
  s += ',';
  Num(s, c.top);
  s += ' ';
  Num(s, c.width);
  s += 'x';
  Num(s, c.height);
  s += c.visible ? " shown" : " hidden";
  if (!c.enabled) s += " disabled";
  s += " colours ";
  Num(s, c.back);
  s += '/';
  Num(s, c.fore);
  s += " font ";
  s += c.font.name;
  s += ' ';
  Num(s, c.font.size);
  if (c.font.bold) s += " b";
  if (c.font.italic) s += " i";
  if (c.font.underline) s += " u";
  s += " tip ";
  s += c.tooltip;
  s += " pointer ";
  Num(s, c.pointer);
  s += " icon ";
  AppendImage(s, ImageOf(c.mouseIcon));
  s += " picture ";
  AppendImage(s, ImageOf(c.picture));
  s += " canvas ";
  AppendImage(s, c.canvas);
  if (c.stretch) s += " stretch";
  s += " caption ";
  s += c.caption;
  s += " align ";
  Num(s, c.align);
  s += " style ";
  Num(s, c.backStyle);
  if (c.wordWrap) s += " wrap";
  if (c.autoSize) s += " autosize";
  s += " tag ";
  s += c.self->Tag;
  return s;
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
    // Only SetFont and SetToolTipText change these (the widget's font and tooltip follow them), so
    // one that is as saved needs nothing; setting it again would only build it again.
    if (!(c->font == s.font)) self.SetFont(s.font);
    if (c->tooltip != s.tooltip) self.SetToolTipText(s.tooltip);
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
  Hashes().EndCall();
  for (auto& t : TimerStates()) out.push_back(std::move(t));
  return out;
}

}  // namespace platform
