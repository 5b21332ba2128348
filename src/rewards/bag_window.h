// The bag window FrmGoods: the owned goods twelve cells to a page, the selected item large with
// its name and description, the exchange link. Start-up loads it hidden right after the goods
// catalogue, because it also carries the catalogue's picture download pump (goods_pump.h).
#pragma once
#include <cstdint>

#include "platform/controls.h"
#include "platform/http_transfer.h"
#include "platform/timer.h"

struct GoodsWindow {
  platform::Form form;
  // Element 0 is the selected item's large picture (name in LblNum(0)); 1-12 the cells and their
  // counts.
  platform::ControlArray<platform::Image> iPic1{&form};
  platform::ControlArray<platform::Label> LblNum{&form};
  platform::RichTextBox RTBGoodsDes{&form};
  platform::Image LblExchange{&form};                      // the exchange link
  platform::Image ImgSelected{&form};                      // frame around the selected cell
  platform::ControlArray<platform::Image> ImgPage{&form};  // 0 previous, 1 next page
  platform::Label LblshowPage{&form};
  platform::Image Imgclose{&form};
  // The picture download pump and its transfer control.
  platform::Timer Timer1;
  platform::HttpTransfer Inetdownpic;

  GoodsWindow();  // the window's load
};

GoodsWindow& FrmGoods();
bool FrmGoodsLoaded();
void UnloadFrmGoods();

// Rebuilds the bag's cells g_bag from the owned goods: a count above 9,999,999 fills several cells.
void splitGoodsInfo();
// Paints that page of the bag (a page past the end falls back to the last one), writes the page
// shown back into the argument and into FrmGoods.Tag, and selects cell 1.
void ShowGoodsPage(int16_t& page);
// The page held in FrmGoods.Tag, painted again (owned goods changed, a picture arrived).
void RepaintGoodsPage();
// Selects cell n as a click on it does.
void selectOneGoods(int16_t n);

// Events of the window.
void FrmGoods_iPic1_Click(int index);
void FrmGoods_ImgPage_Click(int index);
void FrmGoods_Imgclose_Click();
void FrmGoods_LblExchange_Click();

// The bag button of the table window.
void Bank_Click();
void Bank_MouseMove();
