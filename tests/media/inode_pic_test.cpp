#include "media/controls/inode_pic.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "control_fixture.h"

using namespace ctltest;

namespace {

// A button at (20, 30), 40 x 20, set up the way the table sets up its buttons: init, value
// assignments of the pictures (10 x 5 pictures, drawn stretched), state 0, Refresh.
void Prepare(inode_pic& b, bool withSelected = false) {
  b.Move(20, 30, 40, 20);
  b.init();
  b.MouseOriPic(Solid(10, 5, kBlue));
  b.MouseInPic(Solid(10, 5, kYellow));
  if (withSelected) b.iSelectPic(Solid(10, 5, kCyan));
  b.iNotPic(Solid(10, 5, kMagenta));
  b.iState(0);
  b.Refresh();
}

uint32_t Centre(const inode_pic& b) { return b.Shown().Pixel(20, 10); }

// Bounding box of the pixels of a picture that differ from a colour.
struct InkArea {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
  bool Empty() const { return right < 0; }
};
InkArea InkBox(const platform::Picture& p, uint32_t background) {
  InkArea b;
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x)
      if (p.Pixel(x, y) != background) {
        b.left = std::min(b.left, x), b.right = std::max(b.right, x);
        b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
      }
  return b;
}

}  // namespace

TEST(PictureButton, WhiteIsCutOutOfTheLookAndOfTheClickableArea) {
  ShownForm f;
  inode_pic b(&f.form);
  b.Move(20, 30, 40, 20);
  b.init();
  b.MouseOriPic(Halves(10, 5, kWhite, kBlue));  // drawn at once, stretched to 40 x 20
  int buttonDowns = 0, formDowns = 0;
  b.OnMouseDown = [&](int, int, double, double) { ++buttonDowns; };
  f.form.OnMouseDown = [&](int, int, double, double) { ++formDowns; };

  platform::Picture shot = f.form.Snapshot();
  EXPECT_EQ(shot.Pixel(25, 35), kFormArgb);  // white half: the form shows through
  EXPECT_EQ(shot.Pixel(39, 49), kFormArgb);
  EXPECT_EQ(shot.Pixel(40, 30), kBlue);  // blue half, stretched to the button's corner
  EXPECT_EQ(shot.Pixel(59, 49), kBlue);
  EXPECT_EQ(shot.Pixel(60, 40), kFormArgb);  // beside the button

  f.Mouse(QEvent::MouseButtonPress, 25, 35);  // on the white half: the form gets it
  f.Mouse(QEvent::MouseButtonPress, 50, 40);
  EXPECT_EQ(buttonDowns, 1);
  EXPECT_EQ(formDowns, 1);

  // A new picture gives a new shape: the left half now belongs to the button.
  b.MouseOriPic(Halves(10, 5, kRed, kWhite));
  b.Refresh();
  shot = f.form.Snapshot();
  EXPECT_EQ(shot.Pixel(25, 35), kRed);
  EXPECT_EQ(shot.Pixel(50, 40), kFormArgb);
  f.Mouse(QEvent::MouseButtonPress, 25, 35);
  f.Mouse(QEvent::MouseButtonPress, 50, 40);
  EXPECT_EQ(buttonDowns, 2);
  EXPECT_EQ(formDowns, 2);

  // A picture with no pixel left after the cut leaves the button no area at all.
  b.MouseOriPic(Solid(10, 5, kWhite));
  f.Mouse(QEvent::MouseButtonPress, 25, 35);
  EXPECT_EQ(buttonDowns, 2);
  EXPECT_EQ(formDowns, 3);
}

TEST(PictureButton, ShowsThePictureOfItsStateAndTheDisabledPictureWhenDisabled) {
  struct Case {
    bool enabled;
    uint8_t state;
    bool withSelected;
    uint32_t shown;  // 0: nothing drawn
  } cases[] = {
      {true, 0, true, kBlue},     {true, 1, true, kYellow},   {true, 2, true, kCyan},
      {true, 2, false, 0},        {true, 3, true, 0},         {true, 5, true, 0},
      {false, 0, true, kMagenta}, {false, 2, true, kMagenta}, {false, 7, true, kMagenta},
  };
  ShownForm f;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "enabled " << c.enabled << " state " << int(c.state));
    inode_pic b(&f.form);
    Prepare(b, c.withSelected);
    b.iState(c.state);
    b.SetEnabled(c.enabled);
    EXPECT_EQ(Centre(b), c.shown);
    EXPECT_EQ(b.iState(), c.state);  // disabling keeps the state
  }

  // Without a disabled picture a disabled button shows nothing; enabling brings the state back.
  inode_pic b(&f.form);
  Prepare(b);
  b.iState(1);
  b.iNotPic(platform::Picture());
  b.SetEnabled(false);
  EXPECT_EQ(Centre(b), 0u);
  b.SetEnabled(true);
  EXPECT_EQ(Centre(b), kYellow);
}

TEST(PictureButton, PictureAssignmentsKeepOrTakeTheSize) {
  ShownForm f;
  inode_pic b(&f.form);
  b.Move(20, 30, 40, 20);
  // Storing the hover, selected and disabled pictures draws nothing; the normal one draws at once.
  b.MouseInPic(Solid(10, 5, kYellow));
  b.iSelectPic(Solid(10, 5, kCyan));
  b.iNotPic(Solid(10, 5, kMagenta));
  EXPECT_EQ(Centre(b), 0u);
  b.MouseOriPic(Solid(10, 5, kBlue));
  EXPECT_EQ(b.Width(), 40);
  EXPECT_EQ(Centre(b), kBlue);
  // An empty picture is stored and draws nothing.
  b.MouseOriPic(platform::Picture());
  EXPECT_TRUE(b.MouseOriPic().IsNull());
  EXPECT_EQ(Centre(b), kBlue);

  b.MouseOriPicByRef(Solid(12, 7, kRed));
  EXPECT_EQ(b.Left(), 20);
  EXPECT_EQ(b.Width(), 12);
  EXPECT_EQ(b.Height(), 7);
  EXPECT_EQ(b.Shown().Width(), 12);
  EXPECT_EQ(b.Shown().Pixel(11, 6), kRed);

  // Any new size redraws the state's picture stretched to it.
  b.iState(1);
  b.Move(0, 0, 30, 30);
  EXPECT_EQ(b.Shown().Width(), 30);
  EXPECT_EQ(b.Shown().Pixel(29, 29), kYellow);
}

TEST(PictureButton, MouseEventsAndStatesFollowTheButtonsOwnRules) {
  ShownForm f;
  platform::ControlArray<inode_pic> arr(&f.form);
  inode_pic& b = arr.Load(1);
  b.SetVisible(true);
  Prepare(b);
  std::vector<std::string> seen;
  arr.OnMouseMove = [&](int i, int, int, double x, double y) {
    seen.push_back("move" + std::to_string(i) + "@" + std::to_string(int(x)) + "," + std::to_string(int(y)));
  };
  arr.OnMouseDown = [&](int i, int btn, int, double, double) {
    seen.push_back("down" + std::to_string(i) + "b" + std::to_string(btn) + "/s" + std::to_string(arr[i].iState()));
  };
  arr.OnMouseUp = [&](int i, int, int, double, double) { seen.push_back("up" + std::to_string(i)); };
  arr.OnClick = [&](int i) { seen.push_back("click" + std::to_string(i) + "/s" + std::to_string(arr[i].iState())); };
  arr.OnDblClick = [&](int i) { seen.push_back("dbl" + std::to_string(i)); };

  // Move hovers; a press raises MouseDown, then Click; the release raises only MouseUp. Without a
  // selected picture the press leaves the state (and the picture) as it was.
  f.Mouse(QEvent::MouseMove, 25, 33);
  EXPECT_EQ(b.iState(), 1);
  EXPECT_EQ(Centre(b), kYellow);
  f.Mouse(QEvent::MouseButtonPress, 25, 33, Qt::RightButton);
  f.Mouse(QEvent::MouseButtonRelease, 25, 33, Qt::RightButton);
  EXPECT_EQ(seen, (std::vector<std::string>{"move1@5,3", "down1b2/s1", "click1/s1", "up1"}));
  EXPECT_EQ(b.iState(), 1);
  EXPECT_EQ(Centre(b), kYellow);

  // The host takes the hover away; only a hovered button goes back to normal.
  b.MouseOut();
  EXPECT_EQ(b.iState(), 0);
  EXPECT_EQ(Centre(b), kBlue);

  // With a selected picture the press selects before Click; MouseOut then changes nothing and
  // moving over it no longer hovers.
  seen.clear();
  b.iSelectPic(Solid(10, 5, kCyan));
  f.Mouse(QEvent::MouseButtonPress, 25, 33);
  EXPECT_EQ(seen, (std::vector<std::string>{"down1b1/s0", "click1/s2"}));
  b.MouseOut();
  f.Mouse(QEvent::MouseMove, 26, 33);
  EXPECT_EQ(b.iState(), 2);
  EXPECT_EQ(Centre(b), kCyan);
  // Pressing a selected button raises Click again.
  seen.clear();
  f.Mouse(QEvent::MouseButtonPress, 25, 33);
  EXPECT_EQ(seen, (std::vector<std::string>{"down1b1/s2", "click1/s2"}));

  // Disabled: nothing but the double click, and the methods do nothing either. Disabling
  // through the base class keeps the button's own rules.
  seen.clear();
  b.iState(0);
  static_cast<platform::Control&>(b).SetEnabled(false);
  f.Mouse(QEvent::MouseMove, 25, 33);
  f.Mouse(QEvent::MouseButtonPress, 25, 33);
  f.Mouse(QEvent::MouseButtonRelease, 25, 33);
  f.Mouse(QEvent::MouseButtonDblClick, 25, 33);
  b.MouseIn();
  b.SelectItem();
  EXPECT_EQ(seen, std::vector<std::string>{"dbl1"});
  EXPECT_EQ(b.iState(), 0);
  b.SetEnabled(true);
  b.MouseIn();
  EXPECT_EQ(b.iState(), 1);
  // Without a hover picture there is no hover.
  b.iState(0);
  b.MouseInPic(platform::Picture());
  b.MouseIn();
  EXPECT_EQ(b.iState(), 0);
}

TEST(PictureButton, HostMayDestroyTheButtonOrFailInsideItsEvents) {
  ShownForm f;
  auto b = std::make_unique<inode_pic>(&f.form);
  Prepare(*b, true);
  b->OnMouseMove = [&](int, int, double, double) { throw std::runtime_error("host failed"); };
  f.Mouse(QEvent::MouseMove, 25, 33);  // passed over; the hover still follows
  EXPECT_EQ(b->iState(), 1);

  // A failing double-click handler is passed over too, enabled or not.
  b->OnDblClick = [&] { throw std::runtime_error("host failed"); };
  EXPECT_NO_THROW(f.Mouse(QEvent::MouseButtonDblClick, 25, 33));
  b->SetEnabled(false);
  EXPECT_NO_THROW(f.Mouse(QEvent::MouseButtonDblClick, 25, 33));
  b->SetEnabled(true);

  bool clicked = false;
  b->OnClick = [&] { clicked = true; };
  b->OnMouseDown = [&](int, int, double, double) { b.reset(); };
  f.Mouse(QEvent::MouseButtonPress, 25, 33);
  EXPECT_EQ(b, nullptr);
  EXPECT_FALSE(clicked);
}

// The cursor picture becomes the pointer over the button at the next redraw; without one the
// button keeps the pointer it has.
TEST(PictureButton, CursorPictureIsThePointerOverTheButton) {
  ShownForm f;
  inode_pic b(&f.form);
  Prepare(b);
  QWidget* w = f.Top()->childAt(25, 33);
  ASSERT_NE(w, nullptr);
  EXPECT_NE(w->cursor().shape(), Qt::BitmapCursor);

  b.MouseIcon(Solid(16, 24, kRed));
  EXPECT_NE(w->cursor().shape(), Qt::BitmapCursor);  // stored only
  b.Refresh();
  EXPECT_EQ(b.MousePointer(), platform::kPointerHand);
  ASSERT_EQ(w->cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(w->cursor().pixmap().size(), QSize(16, 24));
  EXPECT_EQ(w->cursor().pixmap().toImage().pixel(8, 12), kRed);
}

TEST(PictureButton, CaptionNeedsAFontNameAndIsCentredOverThePicture) {
  ShownForm f;
  inode_pic b(&f.form);
  // As created: caption "1", white, 10 points, but no font name, so nothing is drawn.
  EXPECT_EQ(b.iCaption(), "1");
  EXPECT_EQ(b.iColor(), 0xFFFFFFu);
  EXPECT_EQ(b.iFontSize(), 10);
  EXPECT_EQ(b.iFont(), "");
  b.Move(20, 30, 80, 40);
  b.MouseOriPic(Solid(10, 5, kBlue));
  b.Refresh();
  EXPECT_TRUE(InkBox(b.Shown(), kBlue).Empty());

  // After init the caption is drawn in "宋体" 10 points, black, centred.
  b.iNotPic(Solid(10, 5, kMagenta));
  b.init();
  EXPECT_EQ(b.iCaption(), "");
  EXPECT_EQ(b.iFont(), "宋体");
  EXPECT_EQ(b.iColor(), 0u);
  EXPECT_TRUE(b.MouseOriPic().IsNull());
  EXPECT_FALSE(b.iNotPic().IsNull());  // init keeps the disabled picture
  b.MouseOriPic(Solid(10, 5, kBlue));
  b.iCaption("确认");
  InkArea ink = InkBox(b.Shown(), kBlue);
  ASSERT_FALSE(ink.Empty());
  EXPECT_NEAR((ink.left + ink.right) / 2.0, 40, 2.5);
  EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 20, 3.5);
  uint32_t darkest = 0xFFFFFF;
  for (int y = ink.top; y <= ink.bottom; ++y)
    for (int x = ink.left; x <= ink.right; ++x) darkest = std::min(darkest, Rgb(b.Shown().Pixel(x, y)));
  EXPECT_EQ(darkest, 0u);

  // Colour and size take effect at the next redraw only.
  auto hasInk = [&](uint32_t rgb) {
    for (int y = 0; y < b.Shown().Height(); ++y)
      for (int x = 0; x < b.Shown().Width(); ++x)
        if (Rgb(b.Shown().Pixel(x, y)) == rgb) return true;
    return false;
  };
  b.iColor(platform::RGB(255, 0, 0));
  b.iFontSize(20);
  EXPECT_TRUE(hasInk(0x000000));
  EXPECT_EQ(InkBox(b.Shown(), kBlue).right, ink.right);
  b.Refresh();
  EXPECT_FALSE(hasInk(0x000000));
  EXPECT_TRUE(hasInk(0xFF0000));
  InkArea big = InkBox(b.Shown(), kBlue);
  EXPECT_GT(big.right - big.left, ink.right - ink.left);

  // State 5 draws no picture, only the caption; a size of 0 or an empty font name draws none.
  b.iState(5);
  InkArea bare = InkBox(b.Shown(), 0);
  EXPECT_FALSE(bare.Empty());
  EXPECT_EQ(b.Shown().Pixel(1, 1), 0u);
  b.iFontSize(0);
  b.Refresh();
  EXPECT_TRUE(InkBox(b.Shown(), 0).Empty());
  b.iFontSize(10);
  b.iFontName("");
  b.Refresh();
  EXPECT_TRUE(InkBox(b.Shown(), 0).Empty());
}
