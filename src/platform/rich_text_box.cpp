// Rich text boxes over the native rich edit widget. Text goes in as plain text only, so that a
// name or a description from outside never turns into markup.
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

#include "platform/controls_qt.h"

namespace platform {

namespace {
// The static cast relies on impl->w being the QTextEdit made in the constructor.
QTextEdit* Edit(const Control::Impl* impl) { return static_cast<QTextEdit*>(impl->w.data()); }
}  // namespace

RichTextBox::RichTextBox(Container* parent) : Control(parent, Kind::TextBox) {
  auto* te = new QTextEdit(ParentWidget(parent));
  // Pasted or dropped text also comes in as plain text, never markup.
  te->setAcceptRichText(false);
  te->setFrameShape(QFrame::NoFrame);
  impl_->w = te;
  te->installEventFilter(new EventForwarder(this, te));
  te->setVisible(true);
  RaiseKeptInFront(te);
}

std::string RichTextBox::Text() const { return Edit(impl_.get())->toPlainText().toStdString(); }

void RichTextBox::SetText(const std::string& text) { Edit(impl_.get())->setPlainText(QString::fromStdString(text)); }

int RichTextBox::SelStart() const { return Edit(impl_.get())->textCursor().selectionStart(); }

void RichTextBox::SetSelStart(int pos) {
  QTextEdit* te = Edit(impl_.get());
  QTextCursor cur = te->textCursor();
  // characterCount includes the final paragraph separator, so the last cursor position is count
  // minus 1: with "abc" the count is 4, and 10 becomes 3 while -5 becomes 0.
  cur.setPosition(std::clamp(pos, 0, int(te->document()->characterCount() - 1)));
  te->setTextCursor(cur);
}

int RichTextBox::SelLength() const {
  const QTextCursor cur = Edit(impl_.get())->textCursor();
  return cur.selectionEnd() - cur.selectionStart();
}

void RichTextBox::SetSelLength(int n) {
  QTextEdit* te = Edit(impl_.get());
  QTextCursor cur = te->textCursor();
  const int start = cur.selectionStart();
  // The selection keeps its start and grows forward; a negative n gives an empty selection. With
  // "abc", start 1 and n 5, the end is clamped to 3.
  const int end = std::clamp(start + std::max(0, n), 0, int(te->document()->characterCount() - 1));
  cur.setPosition(start);
  cur.setPosition(end, QTextCursor::KeepAnchor);
  te->setTextCursor(cur);
}

void RichTextBox::SetSelColor(Color c) {
  QTextEdit* te = Edit(impl_.get());
  QTextCharFormat f;
  f.setForeground(QColorOf(c));
  QTextCursor cur = te->textCursor();
  if (cur.hasSelection()) cur.mergeCharFormat(f);
  else te->mergeCurrentCharFormat(f);
}

Color RichTextBox::ColorAt(int pos) const {
  QTextEdit* te = Edit(impl_.get());
  QTextCursor cur(te->document());
  const int last = int(te->document()->characterCount() - 1);
  // At or past the end there is no character to read, so the colour for the next typed text is
  // returned.
  if (pos >= last) {
    const QColor q = te->currentCharFormat().foreground().color();
    return RGB(q.red(), q.green(), q.blue());
  }
  cur.setPosition(std::clamp(pos, 0, last));
  // charFormat gives the format of the character just before the cursor, which is the one at pos.
  cur.setPosition(std::clamp(pos + 1, 0, last), QTextCursor::KeepAnchor);
  const QColor q = cur.charFormat().foreground().color();
  return RGB(q.red(), q.green(), q.blue());
}

bool RichTextBox::Locked() const { return Edit(impl_.get())->isReadOnly(); }
void RichTextBox::SetLocked(bool on) { Edit(impl_.get())->setReadOnly(on); }

void RichTextBox::SetTransparent(bool on) {
  QTextEdit* te = Edit(impl_.get());
  // Transparency takes all three settings together; turning it off restores the fill and sets an
  // empty style sheet.
  te->viewport()->setAutoFillBackground(!on);
  te->setAttribute(Qt::WA_TranslucentBackground, on);
  te->setStyleSheet(on ? "QTextEdit { background: transparent; }" : "");
}

}  // namespace platform
