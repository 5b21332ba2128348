// The cigarette shop, the chip information and the prize record list as the player opens them on
// the laid-out table, at both layouts: the list and the chip information laid out at the table's
// scale, each panel whole with the table showing around its rounded corners, the panels over the
// tiles and claim buttons that the hand brings to the front while they are open, and among
// themselves in the order the player opened or clicked them. What the player sees is read from the
// table window's picture, which Qt paints in the order the controls stand; clicks go through the
// window to the control that stands at their place.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "prize_fixture.h"
#include "rewards/prize_pool.h"
#include "rewards/reward_display.h"
#include "rewards/stake_shop.h"
#include "sample_prize_record.h"
#include "support/laid_table.h"

using namespace prizetest;

namespace {

constexpr double kSmall = 0.78125;

class PanelsOverPlay : public Prize, public ::testing::WithParamInterface<double> {
 protected:
  void SetUp() override {
    laidtable::LayOut(GetParam());
    Prize::SetUp();
    // The table surface at its size, filling the window, so that the window's picture holds the
    // whole table.
    MainFormWindow& w = MainForm();
    w.form.Move(0, 0, 1024 * GetParam(), 768 * GetParam());
    w.Pic1.Move(0, 0, 1024 * GetParam(), 768 * GetParam());
  }
  void TearDown() override {
    Prize::TearDown();
    laidtable::TearDown();
  }
  // Nine records with goods, the best first, as the server's reply files them.
  static void NineRecords() {
    for (uint32_t id = 20; id >= 12; --id)
      AddPrizeRecord(SamplePrizeRecord(id, "玩家" + std::to_string(id), "自摸清一色大奖", 255));
  }
  // A control's place on the table window's picture.
  static platform::Picture Shot() { return MainForm().form.Snapshot(); }
  static int AtX(const platform::Control& c) { return int(std::lround(MainForm().Pic1.Left() + c.Left())); }
  static int AtY(const platform::Control& c) { return int(std::lround(MainForm().Pic1.Top() + c.Top())); }
  static bool Gold(uint32_t argb) {
    const int r = argb >> 16 & 0xFF, g = argb >> 8 & 0xFF, b = argb & 0xFF;
    return r > 150 && g > 120 && b < 140;
  }
  // A left click at a place of the table window, as the window system delivers it: to the control
  // that stands there.
  static void Click(int x, int y) {
    QWidget* top = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->windowTitle() == QString::fromStdString(MainForm().form.Caption())) top = w;
    ASSERT_NE(top, nullptr);
    QWidget* target = top->childAt(x, y);
    ASSERT_NE(target, nullptr);
    const QPointF at = target->mapFrom(top, QPointF(x, y)), global = top->mapToGlobal(QPointF(x, y));
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
  }
  // A discard laid at (x, y) of the table surface and the claim buttons, brought to the front as
  // the hand brings them.
  static std::vector<const platform::Control*> Play(double x, double y) {
    MainFormWindow& w = MainForm();
    platform::Image& tile = laidtable::Pic(60);
    tile.SetPicture(laidtable::Gif(201 + 12));
    tile.Move(x, y);
    tile.SetVisible(true);
    tile.ZOrder(0);
    std::vector<const platform::Control*> over = {&tile};
    for (int i = 0; i <= 4; ++i) {
      w.Operation[i].SetVisible(true);
      w.Operation[i].ZOrder(0);
      over.push_back(&w.Operation[i]);
    }
    return over;
  }
  static void EndPlay() {
    laidtable::Pic(60).SetVisible(false);
    for (int i = 0; i <= 4; ++i) MainForm().Operation[i].SetVisible(false);
  }
  struct Panel {
    const char* what;
    platform::PictureBox& box;
    void (*open)();             // the button that opens it, and closes it again
    void (*close)() = nullptr;  // what closes it, where that is not its button
  };
  std::vector<Panel> Panels() {
    return {{"shop", R().Pic_buy, Img_buy_bt_Click},
            {"chip information", R().Pic_chipinfo, Img_yan_Click},
            {"prize list", R().Pic_prizesort, bt_prizesort_Click}};
  }
};

// The box and its rows: every cell stands whole inside the box, centred under its column's scaled
// heading.
TEST_P(PanelsOverPlay, ThePrizeListIsLaidOutAtTheTablesScale) {
  const double s = GetParam();
  NineRecords();
  bt_prizesort_Click();
  auto& list = R().Pic_prizesort;
  ASSERT_TRUE(list.Visible());
  EXPECT_DOUBLE_EQ(list.Left(), 150 * s);
  EXPECT_DOUBLE_EQ(list.Top(), 200 * s);
  EXPECT_DOUBLE_EQ(list.Width(), 718 * s);
  EXPECT_DOUBLE_EQ(list.Height(), 293 * s);

  const double centres[6] = {60, 180, 310, 415, 555, 675};
  const auto& printed = list.Printed();
  ASSERT_EQ(printed.size(), 9u * 6);
  for (size_t i = 0; i < printed.size(); ++i) {
    const auto& p = printed[i];
    SCOPED_TRACE("row " + std::to_string(i / 6 + 1) + ", column " + std::to_string(i % 6) + ": " + p.text);
    double tw = 0, th = 0;
    platform::MeasureText(p.text, p.font, tw, th);
    EXPECT_NEAR(p.font.size, 10 * s, 1e-9);
    EXPECT_NEAR(p.x + tw / 2, centres[i % 6] * s, 1);
    EXPECT_NEAR(p.y, (20.0 * double(i / 6 + 1) + 79) * s, 1e-9);
    EXPECT_GE(p.x, 0);
    EXPECT_LE(p.x + tw, list.Width());
    EXPECT_LE(p.y + th, list.Height());
  }
}

// Each panel opened by its button, and the jade task panel where the set-up lays it out, shows
// its whole picture at its box's size: the picture's gold frame closes it at the box's right and
// lower edges. Its picture's rounded corners are transparent: there the table shows as it did
// before the panel opened.
TEST_P(PanelsOverPlay, EachPanelShowsItsWholePictureWithTheTableAroundItsCorners) {
  const double s = GetParam();
  Detail[0].ucoin = 100000;
  NineRecords();
  const struct { double width, height; } sizes[] = {{353, 297}, {522 * s, 486 * s}, {718 * s, 293 * s}, {200, 70}};
  std::vector<Panel> panels = Panels();
  panels.push_back({"jade task", R().Pic_Jadetask,
                    [] {
                      initJadeUI();
                      MainForm().rewards.Pic_Jadetask.SetVisible(true);
                    },
                    ResetJadeState});
  for (size_t i = 0; i < panels.size(); ++i) {
    const Panel& c = panels[i];
    SCOPED_TRACE(c.what);
    const platform::Picture before = Shot();
    c.open();
    ASSERT_TRUE(c.box.Visible());
    EXPECT_DOUBLE_EQ(c.box.Width(), sizes[i].width);
    EXPECT_DOUBLE_EQ(c.box.Height(), sizes[i].height);
    const platform::Picture shot = Shot();
    const int x0 = AtX(c.box), y0 = AtY(c.box);
    const int w = int(std::lround(c.box.Width())), h = int(std::lround(c.box.Height()));
    bool right = false, bottom = false;
    for (int k = 1; k <= 3; ++k) {
      right = right || Gold(shot.Pixel(x0 + w - k, y0 + h / 2));
      bottom = bottom || Gold(shot.Pixel(x0 + w / 2, y0 + h - k));
    }
    EXPECT_TRUE(right);
    EXPECT_TRUE(bottom);
    for (const auto& [x, y] : {std::pair{x0, y0}, {x0 + w - 1, y0}, {x0, y0 + h - 1}, {x0 + w - 1, y0 + h - 1}}) {
      SCOPED_TRACE("corner " + std::to_string(x) + "," + std::to_string(y));
      EXPECT_EQ(shot.Pixel(x, y), before.Pixel(x, y));
    }
    EXPECT_NE(shot.Pixel(x0 + 5, y0 + h / 2), before.Pixel(x0 + 5, y0 + h / 2));
    (c.close ? c.close : c.open)();  // closed again
    EXPECT_FALSE(c.box.Visible());
  }
}

// Each panel opened by its button, then the hand goes on: a discard laid in the panel's middle
// and the claim buttons come to the front. Where they lie over the panel, the window shows the
// panel as before.
TEST_P(PanelsOverPlay, EachPanelStaysOverTheTilesAndTheClaimButtons) {
  Detail[0].ucoin = 100000;
  NineRecords();
  MainFormWindow& w = MainForm();
  for (const Panel& c : Panels()) {
    SCOPED_TRACE(c.what);
    platform::PictureBox& panel = c.box;
    c.open();
    ASSERT_TRUE(panel.Visible());
    const platform::Picture before = Shot();
    const platform::Image& tile = laidtable::Pic(60);
    const std::vector<const platform::Control*> over =
        Play(panel.Left() + panel.Width() / 2, panel.Top() + panel.Height() / 2);
    const platform::Picture after = Shot();

    // The pixels of the panel that the tile and the claim buttons cover, if they stood over it
    // (the panel's picture shows there: around its corners the table shows).
    const int px0 = AtX(panel), py0 = AtY(panel);
    const int px1 = px0 + int(panel.Width()), py1 = py0 + int(panel.Height());
    const platform::Picture face = panel.GetPicture();
    int covered = 0, changed = 0;
    for (const platform::Control* o : over) {
      const int x0 = std::max(px0, AtX(*o)), y0 = std::max(py0, AtY(*o));
      const int x1 = std::min(px1, AtX(*o) + int(o->Width())), y1 = std::min(py1, AtY(*o) + int(o->Height()));
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
          if ((face.Pixel(x - px0, y - py0) >> 24) == 0) continue;
          ++covered;
          changed += before.Pixel(x, y) != after.Pixel(x, y);
        }
    }
    EXPECT_GT(covered, 1000);
    EXPECT_EQ(changed, 0);
    EXPECT_GT(panel.StackIndex(), tile.StackIndex());
    EXPECT_GT(panel.StackIndex(), w.Operation[4].StackIndex());

    c.open();  // closed again
    EXPECT_FALSE(panel.Visible());
    EndPlay();
  }
}

// The shop opened over the open prize list stays over it through the discards and claims that
// follow, and its quantity button takes the click; a click on the list where the shop leaves it
// free brings the list over the shop for good, a click on the shop brings the shop back. The chip
// information opened last stands over both.
TEST_P(PanelsOverPlay, TheLastPanelOpenedOrClickedStaysOverTheOthers) {
  Detail[0].ucoin = 100000;
  NineRecords();
  auto& shop = R().Pic_buy;
  auto& list = R().Pic_prizesort;
  auto& info = R().Pic_chipinfo;
  auto& quantity = R().Txt_buy_num;
  auto& plus = R().Img_buy_add_bt;
  const int plusX = AtX(shop) + int(plus.Left() + plus.Width() / 2);
  const int plusY = AtY(shop) + int(plus.Top() + plus.Height() / 2);
  // The + lies over the list, and the list leaves the shop's lower right free, the shop the list's
  // upper left.
  ASSERT_GT(plusY, AtY(list));
  ASSERT_LT(plusY, AtY(list) + list.Height());
  const int shopFreeX = AtX(shop) + int(shop.Width()) - 40, shopFreeY = AtY(shop) + int(shop.Height()) - 20;
  const int listFreeX = AtX(list) + 30, listFreeY = AtY(list) + 40;
  ASSERT_GT(shopFreeY, AtY(list) + list.Height());
  ASSERT_LT(listFreeX, AtX(shop));

  bt_prizesort_Click();
  Img_buy_bt_Click();
  ASSERT_EQ(quantity.Text(), "1");
  Play(shop.Left() + plus.Left(), shop.Top() + plus.Top());
  EXPECT_GT(shop.StackIndex(), list.StackIndex()) << "opened last";
  Click(plusX, plusY);
  EXPECT_EQ(quantity.Text(), "100");
  EndPlay();

  Click(listFreeX, listFreeY);
  Play(list.Left() + 40, list.Top() + 60);
  EXPECT_GT(list.StackIndex(), shop.StackIndex()) << "clicked last";
  Click(plusX, plusY);
  EXPECT_EQ(quantity.Text(), "100") << "the list lies over the +";
  EndPlay();

  Click(shopFreeX, shopFreeY);
  Play(list.Left() + 40, list.Top() + 60);
  EXPECT_GT(shop.StackIndex(), list.StackIndex()) << "clicked last";
  Click(plusX, plusY);
  EXPECT_EQ(quantity.Text(), "200");

  Img_yan_Click();
  Play(info.Left() + 40, info.Top() + 60);
  EXPECT_GT(info.StackIndex(), shop.StackIndex());
  EXPECT_GT(shop.StackIndex(), list.StackIndex());
  EndPlay();
}

INSTANTIATE_TEST_SUITE_P(BothScales, PanelsOverPlay, ::testing::Values(1.0, kSmall),
                         [](const auto& p) { return p.param < 1 ? "Small" : "Full"; });

}  // namespace
