// Text boxes, single- or multi-line, over the native edit widgets.
#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/controls_qt.h"

namespace platform {

// OnChange is wired to textChanged, which Qt also emits for programmatic changes, so SetText fires
// it too.
TextBox::TextBox(Container* parent, bool multiLine) : Control(parent, Kind::TextBox) {
  QWidget* pw = ParentWidget(parent);
  if (multiLine) {
    auto* te = new QPlainTextEdit(pw);
    QObject::connect(te, &QPlainTextEdit::textChanged, [this] {
      if (OnChange) OnChange();
    });
    impl_->w = te;
  } else {
    auto* le = new QLineEdit(pw);
    QObject::connect(le, &QLineEdit::textChanged, [this] {
      if (OnChange) OnChange();
    });
    impl_->w = le;
  }
  impl_->w->installEventFilter(new EventForwarder(this, impl_->w));
  impl_->w->setVisible(true);
  RaiseKeptInFront(impl_->w);
}
std::string TextBox::Text() const {
  // qobject_cast picks out the single-line widget; anything else is the plain text edit made by
  // the constructor, hence the static_cast.
  if (auto* le = qobject_cast<QLineEdit*>(impl_->w.data())) return le->text().toStdString();
  return static_cast<QPlainTextEdit*>(impl_->w.data())->toPlainText().toStdString();
}
void TextBox::SetText(const std::string& text) {
  if (auto* le = qobject_cast<QLineEdit*>(impl_->w.data())) le->setText(QString::fromStdString(text));
  else static_cast<QPlainTextEdit*>(impl_->w.data())->setPlainText(QString::fromStdString(text));
}
int TextBox::MaxLength() const {
  // 32767 is QLineEdit's default cap and is reported as 0 (no limit); a multi-line box always
  // reports 0.
  if (auto* le = qobject_cast<QLineEdit*>(impl_->w.data())) return le->maxLength() >= 32767 ? 0 : le->maxLength();
  return 0;
}
void TextBox::SetMaxLength(int n) {
  // Zero or a negative value restores the default cap, which MaxLength reads back as 0; multi-line
  // boxes ignore this call.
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
void TextBox::SetPasswordChar(const std::string& c) {
  // Only whether c is empty matters, since Qt draws its own mask character; multi-line boxes
  // ignore the call.
  if (auto* le = qobject_cast<QLineEdit*>(impl_->w.data()))
    le->setEchoMode(c.empty() ? QLineEdit::Normal : QLineEdit::Password);
}
int TextBox::SelStart() const {
  // The selection start is read as the caret position.
  if (auto* le = qobject_cast<QLineEdit*>(impl_->w.data())) return le->cursorPosition();
  return static_cast<QPlainTextEdit*>(impl_->w.data())->textCursor().position();
}
void TextBox::SetSelStart(int pos) {
  if (auto* le = qobject_cast<QLineEdit*>(impl_->w.data())) {
    le->setCursorPosition(pos);
    return;
  }
  auto* te = static_cast<QPlainTextEdit*>(impl_->w.data());
  auto cur = te->textCursor();
  // Clamped to the text's length, so any int lands on a valid cursor position.
  cur.setPosition(std::clamp(pos, 0, int(te->toPlainText().size())));
  te->setTextCursor(cur);
}

}  // namespace platform
