// List boxes, over a native list widget.
#include <QEvent>
#include <QListWidget>
#include <QScrollBar>

#include "platform/controls_qt.h"

namespace platform {

namespace {

// The widget behind a list box. As the platform's list box: nothing is the current item until
// the program or a click makes one (taking the focus alone picks none, so ListIndex stays -1 and
// no line is highlighted), and a box less than two lines high, such as a one-line ticker, shows
// no vertical scroll bar: there is no room for a usable one.
class ListWidget : public QListWidget {
 public:
  using QListWidget::QListWidget;

 protected:
  void focusInEvent(QFocusEvent* e) override {
    const bool had = currentIndex().isValid();
    QListWidget::focusInEvent(e);
    if (!had && currentIndex().isValid()) selectionModel()->clearCurrentIndex();
  }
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
    const bool oneLine = height() < 2 * fontMetrics().height();
    setVerticalScrollBarPolicy(oneLine ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
  }
};

QListWidget* LW(const Control::Impl* i) { return static_cast<QListWidget*>(i->w.data()); }

}  // namespace

ListBox::ListBox(Container* parent) : Control(parent, Kind::ListBox) {
  auto* lw = new ListWidget(ParentWidget(parent));
  // As the platform's list box: flat, no horizontal scroll bar, whole items only.
  lw->setFrameShape(QFrame::NoFrame);
  lw->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  lw->setTextElideMode(Qt::ElideNone);
  lw->installEventFilter(new EventForwarder(this, lw));
  lw->viewport()->installEventFilter(new EventForwarder(this, lw));
  impl_->w = lw;
  lw->setVisible(impl_->visible);
  RaiseKeptInFront(lw);
  QObject::connect(lw->verticalScrollBar(), &QScrollBar::valueChanged, lw, [this] {
    if (OnScroll) OnScroll();
  });
}
void ListBox::AddItem(const std::string& text, int index) {
  auto* lw = LW(impl_.get());
  if (index < 0 || index > lw->count()) lw->addItem(QString::fromStdString(text));
  else lw->insertItem(index, QString::fromStdString(text));
}
void ListBox::RemoveItem(int index) {
  auto* lw = LW(impl_.get());
  if (index >= 0 && index < lw->count()) delete lw->takeItem(index);
}
void ListBox::Clear() { LW(impl_.get())->clear(); }
int ListBox::ListCount() const { return LW(impl_.get())->count(); }
std::string ListBox::List(int index) const {
  auto* item = LW(impl_.get())->item(index);
  return item ? item->text().toStdString() : std::string();
}
int ListBox::ListIndex() const { return LW(impl_.get())->currentRow(); }
void ListBox::SetListIndex(int index) { LW(impl_.get())->setCurrentRow(index); }
int ListBox::TopIndex() const {
  auto* lw = LW(impl_.get());
  auto* item = lw->itemAt(0, 0);
  return item ? lw->row(item) : 0;
}
void ListBox::SetTopIndex(int index) {
  auto* lw = LW(impl_.get());
  if (auto* item = lw->item(index)) lw->scrollToItem(item, QAbstractItemView::PositionAtTop);
}

}  // namespace platform
