// The cigarette shop and the prize record list as the player opens them on the laid-out table, at
// both layouts: the list laid out at the table's scale, and both panels over the tiles and claim
// buttons that the hand brings to the front while they are open. What the player sees is read
// from the table window's picture, which Qt paints in the order the controls stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "prize_fixture.h"
#include "rewards/prize_pool.h"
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
};

// The box, its picture and its rows: the gold frame of the list's picture closes it at the box's
// right and lower edges (the whole picture shows), and every cell stands whole inside the box,
// centred under its column's scaled heading.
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

  const platform::Picture shot = Shot();
  const int x0 = AtX(list), y0 = AtY(list), w = int(std::lround(list.Width())), h = int(std::lround(list.Height()));
  bool right = false, bottom = false;
  for (int k = 1; k <= 3; ++k) {
    right = right || Gold(shot.Pixel(x0 + w - k, y0 + h / 2));
    bottom = bottom || Gold(shot.Pixel(x0 + w / 2, y0 + h - k));
  }
  EXPECT_TRUE(right);
  EXPECT_TRUE(bottom);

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

// Each panel opened by its button, then the hand goes on: a discard laid in the panel's middle
// and the claim buttons come to the front. Where they lie over the panel, the window shows the
// panel as before.
TEST_P(PanelsOverPlay, TheShopAndThePrizeListStayOverTheTilesAndTheClaimButtons) {
  Detail[0].ucoin = 100000;
  NineRecords();
  MainFormWindow& w = MainForm();
  const struct {
    const char* what;
    platform::PictureBox& panel;
    void (*open)();
  } panels[] = {{"shop", R().Pic_buy, Img_buy_bt_Click}, {"prize list", R().Pic_prizesort, bt_prizesort_Click}};
  for (const auto& c : panels) {
    SCOPED_TRACE(c.what);
    c.open();
    ASSERT_TRUE(c.panel.Visible());
    const platform::Picture before = Shot();

    platform::Image& tile = laidtable::Pic(60);
    tile.SetPicture(laidtable::Gif(201 + 12));
    tile.Move(c.panel.Left() + c.panel.Width() / 2, c.panel.Top() + c.panel.Height() / 2);
    tile.SetVisible(true);
    tile.ZOrder(0);
    std::vector<const platform::Control*> over = {&tile};
    for (int i = 0; i <= 4; ++i) {
      w.Operation[i].SetVisible(true);
      w.Operation[i].ZOrder(0);
      over.push_back(&w.Operation[i]);
    }
    const platform::Picture after = Shot();

    // The pixels of the panel that the tile and the claim buttons cover, if they stood over it.
    const int px0 = AtX(c.panel), py0 = AtY(c.panel);
    const int px1 = px0 + int(c.panel.Width()), py1 = py0 + int(c.panel.Height());
    int covered = 0, changed = 0;
    for (const platform::Control* o : over) {
      const int x0 = std::max(px0, AtX(*o)), y0 = std::max(py0, AtY(*o));
      const int x1 = std::min(px1, AtX(*o) + int(o->Width())), y1 = std::min(py1, AtY(*o) + int(o->Height()));
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
          ++covered;
          changed += before.Pixel(x, y) != after.Pixel(x, y);
        }
    }
    EXPECT_GT(covered, 1000);
    EXPECT_EQ(changed, 0);
    EXPECT_GT(c.panel.StackIndex(), tile.StackIndex());
    EXPECT_GT(c.panel.StackIndex(), w.Operation[4].StackIndex());

    c.open();  // closed again
    EXPECT_FALSE(c.panel.Visible());
    tile.SetVisible(false);
    for (int i = 0; i <= 4; ++i) w.Operation[i].SetVisible(false);
  }
}

INSTANTIATE_TEST_SUITE_P(BothScales, PanelsOverPlay, ::testing::Values(1.0, kSmall),
                         [](const auto& p) { return p.param < 1 ? "Small" : "Full"; });

}  // namespace
