#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/program_reset.h"

using namespace platform;

namespace {
Picture Solid(int w, int h, uint32_t argb) {
  return Picture::FromArgb(w, h, std::vector<uint32_t>(size_t(w) * h, argb));
}
}  // namespace

TEST(Controls, GeometryIsKeptExactlyAsSet) {
  Form f;
  Image img(&f);
  const double scale = 800.0 / 1024.0;
  const double cases[][4] = {{0, 0, 0, 0},
                             {13 * scale, 96, 36 * scale, 50 * 0.78125},
                             {-5.5, 1e-9, 0.5, 1.5},
                             {1023.999, 767.5, 48 * scale, 78 * scale}};
  for (auto& c : cases) {
    img.Move(c[0], c[1], c[2], c[3]);
    EXPECT_EQ(img.Left(), c[0]);
    EXPECT_EQ(img.Top(), c[1]);
    EXPECT_EQ(img.Width(), c[2]);
    EXPECT_EQ(img.Height(), c[3]);
  }
  img.SetTop(376.5 * scale);
  EXPECT_EQ(img.Top(), 376.5 * scale);
}

TEST(Controls, ImageWithoutStretchTakesThePicturesSize) {
  Form f;
  Image img(&f);
  img.Move(10, 20, 100, 100);
  img.SetPicture(Solid(36, 50, 0xFF00FF00));
  EXPECT_EQ(img.Width(), 36);
  EXPECT_EQ(img.Height(), 50);
  EXPECT_EQ(img.Left(), 10);

  Image st(&f);
  st.SetStretch(true);
  st.Move(0, 0, 28.125, 39.0625);
  st.SetPicture(Solid(36, 50, 0xFF00FF00));
  EXPECT_EQ(st.Width(), 28.125);
  EXPECT_EQ(st.Height(), 39.0625);
  st.SetStretch(false);  // switching stretch off takes the picture's size again
  EXPECT_EQ(st.Width(), 36);
}

TEST(Controls, ArrayElementsAreHiddenCopiesOfElementZero) {
  Form f;
  ControlArray<Image> tiles(&f);
  tiles[0].SetStretch(true);
  tiles[0].Move(1.5, 2.5, 36, 50);
  tiles[0].SetPicture(Solid(10, 10, 0xFFFF0000));
  tiles[0].Tag = "tile";
  tiles[0].SetToolTipText("tip");
  ASSERT_TRUE(tiles[0].Visible());
  for (int i = 1; i < 108; ++i) tiles.Load(i);
  EXPECT_EQ(tiles.UBound(), 107);
  EXPECT_EQ(tiles.Count(), 108);
  for (int i : {1, 50, 107}) {
    EXPECT_FALSE(tiles[i].Visible());
    EXPECT_EQ(tiles[i].Left(), 1.5);
    EXPECT_EQ(tiles[i].Width(), 36);
    EXPECT_TRUE(tiles[i].Stretch());
    EXPECT_TRUE(tiles[i].GetPicture().SameAs(tiles[0].GetPicture()));
    EXPECT_EQ(tiles[i].Tag, "tile");
    EXPECT_EQ(tiles[i].ToolTipText(), "tip");
    EXPECT_EQ(tiles[i].Index(), i);
  }
  tiles[5].SetLeft(99);  // elements are independent of each other
  EXPECT_EQ(tiles[0].Left(), 1.5);
  EXPECT_THROW(tiles[108], std::out_of_range);
  EXPECT_THROW(tiles[-1], std::out_of_range);
  // Loading an existing element keeps it as it is.
  tiles.Load(5);
  EXPECT_EQ(tiles[5].Left(), 99);
}

TEST(Controls, ArrayEventsCarryTheElementIndex) {
  Form f;
  f.Move(0, 0, 200, 200);
  ControlArray<Image> arr(&f);
  arr[0].SetStretch(true);
  arr[0].Move(0, 0, 50, 50);
  arr.Load(3).Move(60, 0, 50, 50);
  arr[3].SetVisible(true);
  std::vector<std::vector<double>> downs;
  std::vector<int> clicks;
  arr.OnMouseDown = [&](int i, int b, int s, double x, double y) {
    downs.push_back({double(i), double(b), double(s), x, y});
  };
  arr.OnClick = [&](int i) { clicks.push_back(i); };
  f.Show();
  // Deliver real Qt mouse events to element 3's widget.
  QWidget* w = nullptr;
  for (QWidget* c : QApplication::allWidgets())
    if (c->geometry() == QRect(60, 0, 50, 50) && c->isVisible()) w = c;
  ASSERT_NE(w, nullptr);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(7, 9), QPointF(67, 9), Qt::RightButton, Qt::RightButton,
                    Qt::ShiftModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(7, 9), QPointF(67, 9), Qt::RightButton, Qt::NoButton,
                      Qt::ShiftModifier);
  QApplication::sendEvent(w, &press);
  QApplication::sendEvent(w, &release);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0], (std::vector<double>{3, 2, 1, 7, 9}));
  EXPECT_EQ(clicks, std::vector<int>{3});
}

TEST(Controls, AWindowUnloadedInsideItsOwnEventGoesOnceTheEventHasReturned) {
  struct Window {
    Form form;
    Image button{&form};
  };
  auto w = std::make_unique<Window>();
  w->form.Move(0, 0, 100, 100);
  w->button.SetStretch(true);
  w->button.Move(10, 10, 40, 40);
  w->form.Show();
  std::vector<std::string> seen;
  w->button.OnClick = [&] {
    seen.push_back("click");
    EXPECT_TRUE(w->form.InEvent());
    w->form.UnloadAfterEvents([&] { w.reset(); });
    ASSERT_NE(w, nullptr);  // the handler goes on with its window
    seen.push_back(w->form.Unloading() ? "pending" : "gone");
  };
  QWidget* target = nullptr;
  for (QWidget* c : QApplication::allWidgets())
    if (c->geometry() == QRect(10, 10, 40, 40) && c->isVisible()) target = c;
  ASSERT_NE(target, nullptr);
  QPointer<QWidget> alive(target);
  auto click = [&] {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(15, 15), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(15, 15), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
  };
  click();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->form.InEvent());
  click();  // a late click reaches a window that is being unloaded: dropped
  EXPECT_EQ(seen, (std::vector<std::string>{"click", "pending"}));
  platform::vclock::RunUntilQuiet();
  EXPECT_EQ(w, nullptr);
  EXPECT_TRUE(alive.isNull());

  // Outside any event of the window the unload runs at once.
  Form f;
  bool ran = false;
  f.UnloadAfterEvents([&] { ran = true; });
  EXPECT_TRUE(ran);
}

TEST(Controls, ZOrderBringsToFrontAndSendsToBack) {
  Form f;
  Image a(&f), b(&f), c(&f);
  EXPECT_LT(a.StackIndex(), c.StackIndex());
  a.ZOrder(0);
  EXPECT_GT(a.StackIndex(), c.StackIndex());
  c.ZOrder(1);
  EXPECT_LT(c.StackIndex(), b.StackIndex());
  EXPECT_EQ(c.StackIndex(), 0);
}

// A control that keeps to the front stays over its siblings brought to the front or created
// after it, in its own container only; sent to the back, or unmarked, it is an ordinary sibling.
TEST(Controls, AControlKeptInFrontStaysOverItsSiblings) {
  Form f;
  PictureBox table(&f), other(&f);
  Image tile(&table), button(&table);
  PictureBox panel(&table);
  Image elsewhere(&other);
  panel.SetKeepFront(true);
  EXPECT_TRUE(panel.KeepFront());
  tile.ZOrder(0);
  button.ZOrder(0);
  EXPECT_LT(button.StackIndex(), panel.StackIndex());
  EXPECT_LT(tile.StackIndex(), button.StackIndex());
  ControlArray<Image> tiles(&table);
  tiles.Load(1);
  EXPECT_LT(tiles[1].StackIndex(), panel.StackIndex()) << "created after it";
  elsewhere.ZOrder(0);
  EXPECT_EQ(panel.StackIndex(), 4);  // the front of its own container
  panel.ZOrder(1);
  EXPECT_EQ(panel.StackIndex(), 0);
  panel.ZOrder(0);
  panel.SetKeepFront(false);
  tile.ZOrder(0);
  EXPECT_GT(tile.StackIndex(), panel.StackIndex());
}

// Among the controls kept in front, the one brought to the front or pressed last lies on top, the
// press on the panel itself or on one of its controls (a painted one or a native one), and it
// stays on top when other controls are raised; a window's stacking put back puts their order back.
TEST(Controls, TheControlKeptInFrontBroughtForwardOrPressedLastLiesOnTop) {
  Form f;
  f.SetCaption("kept-in-front-order");
  f.Move(0, 0, 200, 120);
  PictureBox table(&f);
  table.Move(0, 0, 200, 120);
  Image tile(&table);
  PictureBox list(&table), shop(&table);
  list.Move(0, 0, 120, 80);
  shop.Move(60, 40, 120, 80);
  Image plus(&shop);
  plus.SetStretch(true);
  plus.Move(10, 10, 20, 20);  // at 70..90, 50..70 of the window: under the list when it is in front
  TextBox quantity(&shop);
  quantity.Move(40, 10, 40, 20);  // at 100..140, 50..70: the same
  list.SetKeepFront(true);
  shop.SetKeepFront(true);
  f.Show();
  const auto saved = SaveWindow(f);
  QWidget* top = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->windowTitle() == "kept-in-front-order") top = w;
  ASSERT_NE(top, nullptr);
  int plusDowns = 0;
  plus.OnMouseDown = [&](int, int, double, double) { ++plusDowns; };
  auto press = [&](int x, int y) {
    QWidget* target = top->childAt(x, y);
    ASSERT_NE(target, nullptr);
    QMouseEvent down(QEvent::MouseButtonPress, target->mapFrom(top, QPointF(x, y)), top->mapToGlobal(QPointF(x, y)),
                     Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &down);
  };
  auto front = [&] { return std::string(shop.StackIndex() > list.StackIndex() ? "shop" : "list"); };
  auto play = [&] {  // the table raises its own controls
    tile.ZOrder(0);
    ControlArray<Image> more(&table);
    more.Load(1);
    EXPECT_LT(tile.StackIndex(), std::min(list.StackIndex(), shop.StackIndex()));
  };

  EXPECT_EQ(front(), "shop") << "marked last";
  list.ZOrder(0);
  play();
  EXPECT_EQ(front(), "list") << "brought to the front last";
  press(80, 60);
  EXPECT_EQ(plusDowns, 0) << "the list lay over the shop's button";
  EXPECT_EQ(front(), "list");
  press(150, 100);  // the shop where the list leaves it free
  play();
  EXPECT_EQ(front(), "shop");
  press(80, 60);
  EXPECT_EQ(plusDowns, 1);
  press(10, 10);
  play();
  EXPECT_EQ(front(), "list");
  list.ZOrder(1);  // sent to the back: the shop shows its text box to the press
  press(120, 60);
  play();
  EXPECT_EQ(front(), "shop") << "pressed in its text box";

  list.ZOrder(0);
  RestoreWindow(*saved);
  play();
  EXPECT_EQ(front(), "shop") << "as the window was saved";
}

TEST(Controls, ListBoxAndLabel) {
  Form f;
  ListBox lb(&f);
  lb.AddItem("一");
  lb.AddItem("三");
  lb.AddItem("二", 1);
  ASSERT_EQ(lb.ListCount(), 3);
  EXPECT_EQ(lb.List(1), "二");
  EXPECT_EQ(lb.List(7), "");
  lb.RemoveItem(0);
  lb.RemoveItem(42);  // out of range: nothing happens
  EXPECT_EQ(lb.ListCount(), 2);
  lb.Clear();
  EXPECT_EQ(lb.ListCount(), 0);

  Label l(&f);
  l.SetAutoSize(true);
  l.SetCaption("正在连接服务器...");
  EXPECT_GT(l.Width(), 50);
  EXPECT_GT(l.Height(), 5);
}

// The table's system lines are list boxes one line high: they show their line and nothing else,
// while a list box with room for several lines scrolls as usual. Nothing is selected until the
// program selects it, not even when the window comes up and a list box takes the focus.
TEST(Controls, OneLineListBoxShowsNoScrollBarAndNoSelection) {
  Form f;
  f.Move(0, 0, 300, 200);
  ListBox line(&f), tall(&f);
  line.Move(10, 10, 281, 13);
  tall.Move(10, 40, 281, 60);
  line.AddItem("正在连接服务器...");
  line.AddItem("欢迎光临");
  for (int i = 0; i < 20; ++i) tall.AddItem("第" + std::to_string(i) + "行");
  f.Show();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();

  auto widget = [](const ListBox& lb) {
    for (QWidget* w : QApplication::allWidgets())
      if (auto* lw = qobject_cast<QListWidget*>(w); lw && lw->geometry().top() == int(lb.Top())) return lw;
    return static_cast<QListWidget*>(nullptr);
  };
  QListWidget* lineW = widget(line);
  QListWidget* tallW = widget(tall);
  ASSERT_NE(lineW, nullptr);
  ASSERT_NE(tallW, nullptr);
  EXPECT_FALSE(lineW->verticalScrollBar()->isVisible());
  EXPECT_TRUE(tallW->verticalScrollBar()->isVisible());
  lineW->setFocus();
  QApplication::processEvents();
  for (const ListBox* lb : {&line, &tall}) EXPECT_EQ(lb->ListIndex(), -1);
  EXPECT_TRUE(lineW->selectedItems().isEmpty());
  EXPECT_EQ(lineW->currentItem(), nullptr);

  // Made taller, the same box scrolls again; the program still selects what it wants.
  line.SetHeight(40);
  for (int i = 0; i < 8; ++i) line.AddItem("更多");
  QApplication::processEvents();
  EXPECT_TRUE(lineW->verticalScrollBar()->isVisible());
  line.SetListIndex(2);
  EXPECT_EQ(line.ListIndex(), 2);
}

TEST(Controls, PicturesAreDrawnAndKeyColourIsCutOut) {
  Form f;
  f.Move(0, 0, 40, 40);
  f.SetBackColor(RGB(0, 0, 255));
  Image img(&f);
  // Left half pure white (the key colour), right half red.
  std::vector<uint32_t> px(20 * 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) px[y * 20 + x] = x < 10 ? 0xFFFFFFFF : 0xFFFF0000;
  img.SetPicture(Picture::FromArgb(20, 20, px).WithKeyColor(RGB(255, 255, 255)));
  img.Move(10, 10);
  f.Show();
  Picture shot = f.Snapshot();
  ASSERT_FALSE(shot.IsNull());
  EXPECT_EQ(shot.Pixel(12, 12) & 0xFFFFFF, 0x0000FFu);  // the form shows through the key colour
  EXPECT_EQ(shot.Pixel(25, 12) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(shot.Pixel(35, 35) & 0xFFFFFF, 0x0000FFu);
}

TEST(Controls, MessageBoxGoesThroughTheReplaceableHandler) {
  std::vector<std::string> seen;
  SetMsgBoxHandler([&](const std::string& p, int b, const std::string& t) {
    seen.push_back(t + "|" + p + "|" + std::to_string(b));
    return 6;
  });
  EXPECT_EQ(MsgBox("本游戏需从游戏大厅中启动！", 48, "警告"), 6);
  SetMsgBoxHandler(nullptr);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], "警告|本游戏需从游戏大厅中启动！|48");
}

// Text printed into a picture box lands where it was put, in its colour, over the background,
// and stays until Cls; printing keeps what was printed before.
TEST(Controls, PictureBoxPrintsTextUntilCls) {
  Form f;
  f.Move(0, 0, 200, 60);
  PictureBox box(&f);
  box.Move(0, 0, 200, 60);
  box.SetPicture(Solid(200, 60, 0xFF000080));
  const Font font{"WenQuanYi Micro Hei", 12, true};
  box.Print("名次", 25, 10, font, RGB(255, 229, 0));
  box.Print("88", 120, 30, font, RGB(255, 255, 255));
  ASSERT_EQ(box.Printed().size(), 2u);
  EXPECT_EQ(box.Printed()[0].text, "名次");
  EXPECT_EQ(box.Printed()[1].x, 120);
  EXPECT_EQ(box.Printed()[1].y, 30);
  EXPECT_EQ(box.Printed()[0].color, RGB(255, 229, 0));

  auto inked = [&](int x0, int y0, int x1, int y1, uint32_t rgb) {
    const Picture shot = f.Snapshot();
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if ((shot.Pixel(x, y) & 0xFFFFFF) == rgb) return true;
    return false;
  };
  double w = 0, h = 0;
  MeasureText("名次", font, w, h);
  EXPECT_TRUE(inked(25, 10, 25 + int(w), 10 + int(h), 0xFFE500));  // yellow glyphs in their box
  EXPECT_FALSE(inked(0, 0, 24, 60, 0xFFE500));                     // nothing left of x = 25
  EXPECT_TRUE(inked(120, 30, 200, 60, 0xFFFFFF));

  box.Cls();
  EXPECT_TRUE(box.Printed().empty());
  EXPECT_FALSE(inked(0, 0, 200, 60, 0xFFE500));
  EXPECT_FALSE(inked(0, 0, 200, 60, 0xFFFFFF));
  EXPECT_EQ(f.Snapshot().Pixel(5, 5) & 0xFFFFFF, 0x000080u);  // the background stays (ARGB)
}

TEST(Controls, TextFromOutsideNeverBecomesMarkup) {
  Form f;
  Image img(&f);
  img.SetToolTipText("<b>香烟</b> & <img src=x>");
  EXPECT_EQ(img.ToolTipText(), "<b>香烟</b> & <img src=x>");
  // What the widget shows is the escaped text: no tag of the name survives as a tag.
  QWidget* w = nullptr;
  for (QWidget* c : QApplication::allWidgets())
    if (c->toolTip().contains("香烟")) w = c;
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->toolTip().contains("<b>"));
  EXPECT_TRUE(w->toolTip().contains("&lt;b&gt;"));
  RichTextBox rtb(&f);
  rtb.SetText("<b>一包</b>香烟");
  EXPECT_EQ(rtb.Text(), "<b>一包</b>香烟");
}

TEST(Controls, RichTextBoxColoursRangesAndTheTypingColour) {
  Form f;
  RichTextBox rtb(&f);
  rtb.SetText("一包香烟");
  rtb.SetSelStart(0);
  rtb.SetSelLength(int(4));
  EXPECT_EQ(rtb.SelLength(), 4);
  rtb.SetSelColor(0xFFFFFE);
  rtb.SetSelLength(0);
  rtb.SetSelColor(0x004080);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(rtb.ColorAt(i), 0xFFFFFEu) << i;
  rtb.SetSelStart(1);
  rtb.SetSelLength(2);
  rtb.SetSelColor(RGB(255, 0, 0));
  EXPECT_EQ(rtb.ColorAt(0), 0xFFFFFEu);
  EXPECT_EQ(rtb.ColorAt(1), RGB(255, 0, 0));
  EXPECT_EQ(rtb.ColorAt(2), RGB(255, 0, 0));
  EXPECT_EQ(rtb.ColorAt(3), 0xFFFFFEu);
  rtb.SetSelStart(99);  // past the end: the end
  EXPECT_EQ(rtb.SelStart(), 4);
}

// A window that previews keys hears every key of its controls first, drawn and native alike,
// and may change the code the control then gets; without previewing only the control hears it.
TEST(Controls, KeyPreviewRunsTheWindowFirst) {
  Form f;
  PictureBox box(&f);
  box.Move(0, 0, 40, 40);
  box.SetVisible(true);
  TextBox text(&f);
  text.Move(50, 0, 80, 20);
  text.SetVisible(true);
  f.Move(0, 0, 200, 100);
  f.Show();
  std::vector<std::string> heard;
  f.OnKeyDown = [&](int& key, int) {
    heard.push_back("form " + std::to_string(key));
    if (key == 113) key = 114;
  };
  box.OnKeyDown = [&](int& key, int) { heard.push_back("box " + std::to_string(key)); };
  text.OnKeyDown = [&](int& key, int) { heard.push_back("text " + std::to_string(key)); };
  auto press = [](QWidget* w, Qt::Key k) {
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  };
  QWidget* boxWidget = nullptr;
  QWidget* textWidget = nullptr;
  for (QWidget* c : QApplication::allWidgets()) {
    if (c->geometry() == QRect(0, 0, 40, 40) && c->isVisible()) boxWidget = c;
    if (c->geometry() == QRect(50, 0, 80, 20) && c->isVisible()) textWidget = c;
  }
  ASSERT_NE(boxWidget, nullptr);
  ASSERT_NE(textWidget, nullptr);
  press(boxWidget, Qt::Key_F1);
  EXPECT_EQ(heard, (std::vector<std::string>{"box 112"}));
  heard.clear();
  f.KeyPreview = true;
  press(boxWidget, Qt::Key_F1);
  press(textWidget, Qt::Key_F2);
  EXPECT_EQ(heard, (std::vector<std::string>{"form 112", "box 112", "form 113", "text 114"}));
  EXPECT_EQ(FormOf(&text), &f);
  EXPECT_EQ(FormOf(&f), &f);
}

// A click on a window that lets the mouse through lands on the window below it.
TEST(Controls, AClickThroughWindowLeavesTheClickToTheWindowBelow) {
  Form table;
  table.Move(0, 0, 300, 200);
  PictureBox button(&table);
  button.Move(100, 100, 50, 70);
  button.SetVisible(true);
  table.Show();
  Form bubble;
  bubble.SetBorderStyle(0);
  bubble.SetTopMost(true);
  bubble.Move(90, 110, 80, 30);
  bubble.Show();
  QWidget* buttonWidget = nullptr;
  for (QWidget* c : QApplication::allWidgets())
    if (c->geometry() == QRect(100, 100, 50, 70) && c->isVisible()) buttonWidget = c;
  ASSERT_NE(buttonWidget, nullptr);
  const QPoint spot(120, 120);
  QWidget* taker = QApplication::widgetAt(spot);
  ASSERT_NE(taker, nullptr);
  EXPECT_NE(taker, buttonWidget);
  bubble.SetClickThrough(true);
  // The offscreen screen cannot look below a window: there nobody taking the click stands for
  // the window below, which a real screen hands it to.
  QWidget* now = QApplication::widgetAt(spot);
  EXPECT_NE(now, taker);
  EXPECT_TRUE(now == nullptr || now == buttonWidget);
  EXPECT_TRUE(bubble.Visible());
}

// A window at opacity 0 is not meant to be seen: it is not mapped, whatever shows or hides it,
// while Visible keeps what the program set; an opacity above 0 maps it again only while Visible.
TEST(Controls, AWindowAtOpacityZeroIsNotMappedAndKeepsItsVisible) {
  Form f;
  f.SetBorderStyle(0);
  f.Move(10, 10, 80, 30);
  f.Show();
  struct Step {
    const char* what;
    std::function<void()> act;
    bool visible, mapped;
  } steps[] = {
      {"shown", [] {}, true, true},
      {"faded out", [&] { f.SetOpacity(0); }, true, false},
      {"shown again at 0", [&] { f.Show(); }, true, false},
      {"made visible at 0", [&] { f.SetVisible(true); }, true, false},
      {"fading in", [&] { f.SetOpacity(8); }, true, true},
      {"hidden", [&] { f.Hide(); }, false, false},
      {"an opacity while hidden", [&] { f.SetOpacity(200); }, false, false},
      {"made visible", [&] { f.SetVisible(true); }, true, true},
      {"at 0, made topmost", [&] { f.SetOpacity(0), f.SetTopMost(true); }, true, false},
      {"an opacity out of range", [&] { f.SetOpacity(300); }, true, true},
      {"below 0", [&] { f.SetOpacity(-5); }, true, false},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    EXPECT_EQ(f.Visible(), s.visible);
    EXPECT_EQ(f.OnScreen(), s.mapped);
  }
}

// A window cut to a picture while hidden is cut as it is shown, before the window system maps it,
// and not before: a window loaded hidden that never shows never decodes and traces its shape. A
// window on the screen is cut at once; a region set or cleared later takes the shape's place.
TEST(Controls, AWindowCutWhileHiddenIsCutAsItIsShown) {
  // Its top left corner transparent, the rest opaque.
  std::vector<uint32_t> px(40 * 40, 0xFF808080);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) px[size_t(y) * 40 + size_t(x)] = 0;
  const Picture cornerCut = Picture::FromArgb(40, 40, px);
  const Picture whole = Solid(40, 40, 0xFF808080);

  Form f;
  f.SetCaption("cut window");
  f.SetBorderStyle(0);
  f.Move(10, 10, 40, 40);
  QWidget* w = nullptr;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (t->windowTitle() == "cut window") w = t;
  ASSERT_NE(w, nullptr);
  // The native window's shape as the window system is asked to map it.
  struct AtMapping : QObject {
    QWidget* w;
    std::optional<QRegion> shape;
    explicit AtMapping(QWidget* widget) : w(widget) {}
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() == QEvent::Show && w->windowHandle() && o == w->windowHandle()) shape = w->windowHandle()->mask();
      return false;
    }
  } atMapping(w);
  qApp->installEventFilter(&atMapping);

  enum Cut { kNone, kCorner, kWhole };
  auto cutOf = [](const QRegion& r) {
    return r.isEmpty() ? kNone : r.contains(QPoint(0, 0)) ? kWhole : r.contains(QPoint(20, 20)) ? kCorner : kNone;
  };
  struct Step {
    const char* what;
    std::function<void()> act;
    Cut cut;  // the widget's, and the native window's as it maps
    bool maps;
  } steps[] = {
      {"cut while hidden", [&] { f.SetShape(cornerCut); }, kNone, false},
      {"shown", [&] { f.Show(); }, kCorner, true},
      {"cut again on the screen", [&] { f.SetShape(whole); }, kWhole, false},
      {"hidden and cut", [&] { f.Hide(), f.SetShape(cornerCut); }, kWhole, false},
      {"shown again", [&] { f.Show(); }, kCorner, true},
      {"hidden, cut, the region cleared", [&] { f.Hide(), f.SetShape(whole), f.ClearRegion(); }, kNone, false},
      {"shown uncut", [&] { f.Show(); }, kNone, true},
      {"hidden, cut, a region set", [&] { f.Hide(), f.SetShape(whole), f.SetRegion(cornerCut, RGB(1, 2, 3)); }, kCorner,
       false},
      {"shown with the region", [&] { f.Show(); }, kCorner, true},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    atMapping.shape.reset();
    s.act();
    EXPECT_EQ(cutOf(w->mask()), s.cut);
    ASSERT_EQ(atMapping.shape.has_value(), s.maps);
    if (s.maps) {
      EXPECT_EQ(cutOf(*atMapping.shape), s.cut);
    }
  }
  qApp->removeEventFilter(&atMapping);
}

// Minimising and restoring raise the window's resize event; the move loop can be replaced.
TEST(Controls, WindowStateRaisesResizeAndTheMoveLoopIsReplaceable) {
  Form f;
  f.Move(10, 10, 100, 80);
  f.Show();
  std::vector<int> states;
  f.OnResize = [&] { states.push_back(f.WindowState()); };
  f.SetWindowState(1);
  f.SetWindowState(0);
  ASSERT_GE(states.size(), 2u);
  EXPECT_EQ(states.front(), 1);
  EXPECT_EQ(states.back(), 0);
  SetMoveLoopHandler([](Form& w) { w.Move(w.Left() + 30, w.Top() + 5); });
  f.RunMoveLoop();
  SetMoveLoopHandler(nullptr);
  EXPECT_EQ(f.Left(), 40);
  EXPECT_EQ(f.Top(), 15);
}

// The real move loop: a window dragged by its body follows the pointer while the button is
// down, whichever button it is, and the loop returns at the release with the window in place.
TEST(Controls, TheMoveLoopFollowsThePointerUntilTheButtonIsReleased) {
  for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
    Form f;
    f.SetBorderStyle(0);
    f.Move(10, 10, 120, 90);
    f.Show();
    QWidget* top = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->geometry() == QRect(10, 10, 120, 90)) top = w;
    ASSERT_NE(top, nullptr);
    QWindow* win = top->windowHandle();
    ASSERT_NE(win, nullptr);
    double leftAfter = -1, topAfter = -1;
    f.OnMouseDown = [&](int, int, double, double) {
      // Whatever the pointer does next arrives while the loop runs.
      QTimer::singleShot(0, [&] {
        QTest::mouseMove(win, QPoint(50, 45));
        // The pointer stays where it went; the window has come after it.
        QTimer::singleShot(0, [&] { QTest::mouseRelease(win, button, {}, QPoint(20, 20)); });
      });
      f.RunMoveLoop();
      leftAfter = f.Left();
      topAfter = f.Top();
    };
    QTest::mouseMove(win, QPoint(20, 20));
    QTest::mousePress(win, button, {}, QPoint(20, 20));
    EXPECT_EQ(leftAfter, 40) << int(button);
    EXPECT_EQ(topAfter, 35) << int(button);
    EXPECT_EQ(QGuiApplication::mouseButtons(), Qt::NoButton);
  }
}

// A window stands where the window system has it, whoever moved it: one it moved and sized (a
// window manager placing it, the user moving it through one) reads back its real corner and size;
// the program's own values stay exactly as set while nobody else moves the window.
TEST(Controls, AWindowStandsWhereTheWindowSystemHasIt) {
  for (int border : {0, 1}) {
    SCOPED_TRACE("border style " + std::to_string(border));
    Form f;
    f.SetBorderStyle(border);
    f.Move(10.4, 20.6, 120.5, 90.25);
    f.Show();
    vclock::RunUntilQuiet();
    EXPECT_EQ(f.Left(), 10.4);
    EXPECT_EQ(f.Top(), 20.6);
    EXPECT_EQ(f.Width(), 120.5);
    EXPECT_EQ(f.Height(), 90.25);

    MoveWindowFromOutside(f, 200, 150, 130, 100);
    vclock::RunUntilQuiet();
    EXPECT_EQ(f.Left(), 200);
    EXPECT_EQ(f.Top(), 150);
    EXPECT_EQ(f.Width(), 130);
    EXPECT_EQ(f.Height(), 100);

    f.Move(240.5, 160.25);
    vclock::RunUntilQuiet();
    EXPECT_EQ(f.Left(), 240.5);
    EXPECT_EQ(f.Top(), 160.25);
  }
}

// A window kept between test runs is put back as it was saved: a label that sizes itself gets
// its saved size whatever caption and font it held since, the window its hidden state; once the
// window is gone, its save no longer stands for the loaded one.
TEST(Controls, ASavedWindowComesBackAsSaved) {
  std::shared_ptr<const SavedWindow> saved;
  {
    Form f;
    Label label(&f);
    label.SetAutoSize(true);
    label.SetCaption("");
    const auto before = WindowState(f);
    saved = SaveWindow(f);
    EXPECT_TRUE(SavedWindowLoaded(*saved));

    label.SetCaption("a caption far wider than none");
    Font big;
    big.size = 20;
    label.SetFont(big);
    f.Show();
    ASSERT_NE(WindowState(f), before);
    RestoreWindow(*saved);
    EXPECT_EQ(WindowState(f), before);
    EXPECT_TRUE(SavedWindowLoaded(*saved));
  }
  EXPECT_FALSE(SavedWindowLoaded(*saved));
}

// The state names a picture by its pixels: what is drawn over a picture box's own picture in
// place shows in the state whenever it changes a pixel, and the same pixels drawn again read the
// same.
TEST(Controls, PixelsDrawnInPlaceShowInTheWindowState) {
  Form f;
  PictureBox box(&f);
  box.Move(0, 0, 4, 4);
  const Picture red = Picture::FromArgb(2, 2, std::vector<uint32_t>(4, 0xFFFF0000));
  const Picture blue = Picture::FromArgb(2, 2, std::vector<uint32_t>(4, 0xFF0000FF));
  box.PaintPicture(red, 0, 0);
  const auto painted = WindowState(f);
  EXPECT_EQ(WindowState(f), painted);
  box.PaintPicture(blue, 1, 1);
  const auto over = WindowState(f);
  EXPECT_NE(over, painted);
  box.PaintPicture(blue, 1, 1);
  EXPECT_EQ(WindowState(f), over);
  box.PaintPicture(red, 0, 0);
  box.PaintPicture(blue, 2, 2);
  EXPECT_NE(WindowState(f), over);
}
