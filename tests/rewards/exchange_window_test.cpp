/*
 * Checks the exchange window filled from a fixed catalogue of three pages with eight rows each.
 * Its page buttons stop at the first and the last page, and the short last page leaves its rows
 * empty. The jade button on the table toggles the window. Each time the window opens, it is
 * centred over the main form again and keeps the page it last showed. Hovering sets tags on the
 * button and on the scroll bar.
 */
#include <gtest/gtest.h>

#include <string>

#include "rewards/exchange_window.h"
#include "table/main_form.h"

TEST(ExchangeWindow, ThreePagesOfTheFixedCatalogue) {
  ExchangeWindow& w = exchangeFrm();
  auto names = [&] {
    std::string s;
    for (int k = 1; k <= 8; ++k) s += w.title1[k].Caption() + "|";
    return s;
  };
  EXPECT_EQ(w.page.Caption(), "1/3");
  // The row names on one page, joined with "|"; on page 3 four names are followed by four empty
  // rows.
  EXPECT_EQ(names(), "手机话费-10元|手机话费-10元|电压力锅|微波炉|平板电脑16G|42寸液晶电视|智能手机|游戏点卡10元|");
  EXPECT_EQ(w.title2[1].Caption(), "翡翠20000个\r\n");
  EXPECT_EQ(w.title2[2].Caption(), "翡翠200个\r\n1张手机充值卡10元\r\n");  // row 1's two price lines
  EXPECT_EQ(w.exchangelist[1].GetPicture().Width(), 100);
  exchangeFrm_pageUp_Click();  // page 1: nothing
  EXPECT_EQ(w.page.Caption(), "1/3");
  exchangeFrm_pageDown_Click();
  EXPECT_EQ(w.page.Caption(), "2/3");
  EXPECT_EQ(w.title1[1].Caption(), "手机话费-20元");
  exchangeFrm_pageDown_Click();
  EXPECT_EQ(w.page.Caption(), "3/3");
  EXPECT_EQ(names(), "1.5L电水壶|电话机|闪存盘|高速优盘|||||");
  for (int k = 5; k <= 8; ++k) {
    EXPECT_TRUE(w.exchangelist[k].GetPicture().IsNull()) << k;
    EXPECT_EQ(w.title2[k].Caption(), "") << k;
  }
  exchangeFrm_pageDown_Click();  // page 3: nothing
  EXPECT_EQ(w.page.Caption(), "3/3");
  exchangeFrm_pageUp_Click();
  EXPECT_EQ(w.page.Caption(), "2/3");
}

TEST(ExchangeWindow, TheJadeButtonCentresItOverTheTableEveryTime) {
  MainFormWindow& m = MainForm();
  m.form.Move(100, 50, 1040, 796);
  ImgJadeExch_MouseUp();
  ExchangeWindow& w = exchangeFrm();
  ASSERT_TRUE(w.form.Visible());
  // Centred: left 100 + (1040 - 520) / 2 = 360, top 50 + (796 - 484) / 2 = 206.
  EXPECT_EQ(w.form.Left(), 100 + (1040 - 520) / 2.0);
  EXPECT_EQ(w.form.Top(), 50 + (796 - 484) / 2.0);
  // Dragged away, hidden, opened again: centred again, on the page it showed.
  exchangeFrm_pageDown_Click();
  // A drag from (10, 10) to (70, 40) moves the window 60 to the right, so the reopening below
  // shows that the centring is done again.
  w.form.OnMouseDown(1, 0, 10, 10);
  w.form.OnMouseMove(1, 0, 70, 40);
  w.form.OnMouseUp(1, 0, 70, 40);
  EXPECT_EQ(w.form.Left(), 100 + (1040 - 520) / 2.0 + 60);
  ImgJadeExch_MouseUp();
  EXPECT_FALSE(w.form.Visible());
  ImgJadeExch_MouseUp();
  EXPECT_EQ(w.form.Left(), 100 + (1040 - 520) / 2.0);
  EXPECT_EQ(w.page.Caption(), "2/3");
  // The hover pictures: the button's own, and the bar's three looks by the pointer's place.
  ImgJadeExch_MouseMove();
  EXPECT_EQ(m.ImgJadeExch.Tag, "1");
  // The pointer over the page-down button sets the scroll bar's tag to "1", and elsewhere on the
  // form it goes back to "0".
  w.pageDown.OnMouseMove(0, 0, 1, 1);
  EXPECT_EQ(w.scroll.Tag, "1");
  w.form.OnMouseMove(0, 0, 300, 300);
  EXPECT_EQ(w.scroll.Tag, "0");
}
