#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/globals.h"
#include "goods_fixture.h"
#include "rewards/bag_window.h"
#include "rewards/rewards_services.h"
#include "table/main_form.h"

using namespace goodstest;

namespace {

// A catalogue of 20 goods (ids 1-20, item 5 exchangeable, item 2 cached so its picture shows);
// the bag window loaded hidden.
class Bag : public Catalog {
 protected:
  void SetUp() override {
    Catalog::SetUp();
    std::vector<std::string> items;
    for (int k = 1; k <= 20; ++k) {
      std::string item = Item(k, k, "物品" + std::to_string(k), "p" + std::to_string(k));
      if (k == 5) item.replace(item.find("exchange=\"0\""), 12, "exchange=\"1\"");
      items.push_back(item);
    }
    Cache("p2", Gif(1034));
    Write(Catalogue("http://127.0.0.1:9/", items));
    ASSERT_TRUE(Load());
    LoadGoodsWindow();
  }
  void Own(std::vector<OwnedGoods> rows) {
    g_my_goods = {OwnedGoods{}};
    for (auto& r : rows) g_my_goods.push_back(r);
    splitGoodsInfo();
  }
  std::vector<int32_t> CellCounts() const {
    std::vector<int32_t> out;
    for (size_t i = 1; i < g_bag.size(); ++i) out.push_back(g_bag[i].count);
    return out;
  }
  GoodsWindow& W() { return FrmGoods(); }
  int16_t Show(int16_t page) {
    ShowGoodsPage(page);
    return page;
  }
  int VisibleCells() {
    int n = 0;
    for (int k = 1; k <= 12; ++k) n += W().iPic1[k].Visible() && W().LblNum[k].Visible();
    return n;
  }
};

}  // namespace

TEST_F(Bag, CellsHoldAtMostNineMillionNineHundredThousand) {
  const struct {
    int32_t count;
    std::vector<int32_t> cells;
  } cases[] = {
      {1, {1}},
      {9999999, {9999999}},
      {2 * 9999999, {9999999, 9999999}},
      {2 * 9999999 + 5, {9999999, 9999999, 5}},
      {0, {}},
      {-3, {}},
      {2147483647, std::vector<int32_t>(214, 9999999)},
  };
  for (const auto& c : cases) {
    Own({{1, c.count, 1}});
    std::vector<int32_t> want = c.cells;
    if (c.count == 2147483647) want.push_back(2147483647 % 9999999);
    EXPECT_EQ(CellCounts(), want) << c.count;
  }
  // Goods the catalogue does not hold get no cell, whatever index they carry.
  Own({{99, 5, 0}, {3, 2, 3}, {98, 1, 21}, {97, 1, -4}, {96, 1, 32767}});
  EXPECT_EQ(CellCounts(), std::vector<int32_t>{2});
}

TEST_F(Bag, PagesOfTwelveAndTheirButtons) {
  std::vector<OwnedGoods> rows;
  for (int id = 1; id <= 13; ++id) rows.push_back({id, id * 10, int16_t(id)});
  Own(rows);
  EXPECT_EQ(Show(1), 1);
  EXPECT_EQ(W().LblshowPage.Caption(), "1/2");
  EXPECT_EQ(VisibleCells(), 12);
  EXPECT_EQ(W().form.Tag, "1");
  FrmGoods_ImgPage_Click(0);  // previous on page 1: nothing
  EXPECT_EQ(W().LblshowPage.Caption(), "1/2");
  FrmGoods_ImgPage_Click(1);
  EXPECT_EQ(W().LblshowPage.Caption(), "2/2");
  EXPECT_EQ(W().form.Tag, "2");
  EXPECT_EQ(VisibleCells(), 1);
  EXPECT_EQ(W().LblNum[1].Caption(), "130");
  EXPECT_EQ(W().iPic1[1].ToolTipText(), "物品13");
  FrmGoods_ImgPage_Click(1);  // next on the last page: nothing
  EXPECT_EQ(W().LblshowPage.Caption(), "2/2");
  FrmGoods_ImgPage_Click(0);
  EXPECT_EQ(W().LblshowPage.Caption(), "1/2");

  // Goods removed: a page that no longer exists falls back to the last one that does.
  EXPECT_EQ(Show(2), 2);
  rows.pop_back();
  Own(rows);
  RepaintGoodsPage();
  EXPECT_EQ(W().LblshowPage.Caption(), "1/1");
  EXPECT_EQ(W().form.Tag, "1");
  EXPECT_EQ(Show(-5), 1);

  // An empty bag: no cells, no page label or buttons, and the page it had stays.
  Own({});
  Show(7);
  EXPECT_EQ(VisibleCells(), 0);
  EXPECT_EQ(W().LblshowPage.Caption(), "");
  EXPECT_FALSE(W().ImgPage[0].Visible());
  EXPECT_FALSE(W().ImgPage[1].Visible());
  EXPECT_FALSE(W().ImgSelected.Visible());
  EXPECT_EQ(W().form.Tag, "1");
  FrmGoods_ImgPage_Click(1);  // an empty label does nothing
}

TEST_F(Bag, EveryPaintSelectsTheFirstCellAndFillsTheDetail) {
  Own({{2, 3, 2}, {5, 1, 5}, {2, 9999999 + 4, 2}});
  Show(1);
  GoodsWindow& w = W();
  EXPECT_EQ(w.LblNum[0].Caption(), "物品2");
  EXPECT_EQ(w.LblNum[0].Tag, "2");
  EXPECT_EQ(w.RTBGoodsDes.Text(), "物品2的说明");
  EXPECT_EQ(w.RTBGoodsDes.ColorAt(0), 0xFFFFFEu);
  EXPECT_EQ(w.iPic1[0].GetPicture().Width(), 100);  // the cached picture
  EXPECT_EQ(w.iPic1[1].GetPicture().Width(), 100);
  EXPECT_TRUE(w.ImgSelected.Visible());
  EXPECT_EQ(w.ImgSelected.Left(), w.iPic1[1].Left() - 5);
  EXPECT_FALSE(w.LblExchange.Visible());

  FrmGoods_iPic1_Click(2);  // an exchangeable item without a picture: the link, no large picture
  EXPECT_EQ(w.LblNum[0].Caption(), "物品5");
  EXPECT_TRUE(w.LblExchange.Visible());
  EXPECT_TRUE(w.iPic1[0].GetPicture().IsNull());
  EXPECT_EQ(w.iPic1[2].GetPicture().Width(), 47);  // the placeholder in its cell
  FrmGoods_iPic1_Click(1);
  EXPECT_FALSE(w.LblExchange.Visible());  // selecting a plain item hides the link again

  // Another cell of the same item only moves the frame.
  w.RTBGoodsDes.SetText("changed");
  FrmGoods_iPic1_Click(4);
  EXPECT_EQ(w.RTBGoodsDes.Text(), "changed");
  EXPECT_EQ(w.ImgSelected.Left(), w.iPic1[4].Left() - 5);
  // Cell 0 and empty cells do nothing.
  FrmGoods_iPic1_Click(0);
  FrmGoods_iPic1_Click(9);
  EXPECT_EQ(w.ImgSelected.Left(), w.iPic1[4].Left() - 5);

  // A paint, also of the hidden window, selects cell 1 again.
  ASSERT_FALSE(w.form.Visible());
  RepaintGoodsPage();
  EXPECT_EQ(w.LblNum[0].Caption(), "物品2");
  EXPECT_EQ(w.ImgSelected.Left(), w.iPic1[1].Left() - 5);
}

TEST_F(Bag, TheBagButtonOpensAndClosesTheWindow) {
  Own({{2, 3, 2}});
  MainForm();
  EXPECT_FALSE(W().form.Visible());
  Bank_Click();
  EXPECT_TRUE(W().form.Visible());
  EXPECT_EQ(VisibleCells(), 1);
  Bank_Click();
  EXPECT_FALSE(W().form.Visible());
  Bank_Click();
  FrmGoods_Imgclose_Click();
  EXPECT_FALSE(W().form.Visible());
}
