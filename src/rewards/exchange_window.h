// The jade exchange window exchangeFrm: a fixed catalogue of twenty prizes that jade buys on the
// platform's exchange page, eight to a page, with links to the exchange and recharge pages.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/controls.h"

struct ExchangeItem {
  std::vector<std::string> lines;  // 0 the prize name, 1 and 2 its price lines
  int16_t pic = 0;                 // picture number
};

struct ExchangeWindow {
  platform::Form form;
  platform::ControlArray<platform::Image> exchangelist{&form};  // cells 1-8 (0 from the design)
  platform::ControlArray<platform::Label> title1{&form};        // prize names
  platform::ControlArray<platform::Label> title2{&form};        // prize prices
  platform::Image scroll{&form};                                // page bar
  platform::Image pageUp{&form};                                // hot areas over the bar's arrows
  platform::Image pageDown{&form};
  platform::Label page{&form};        // "page/pages"
  platform::Image exchange{&form};    // to the exchange page
  platform::Image img_buyvip{&form};  // to the recharge page
  platform::Image Image_close{&form};

  std::vector<ExchangeItem> exchItems;
  int32_t exchLast = 0;
  int16_t exchPages = 0;
  int16_t exchPage = 0;
  bool exchDragging = false;
  double exchDragX = 0, exchDragY = 0;

  ExchangeWindow();  // the window's load: initExchangeFrm
};

ExchangeWindow& exchangeFrm();
bool exchangeFrmLoaded();
void UnloadExchangeFrm();

void FillExchangeList();
void ShowExchangePage(int16_t page);
void exchangeFrm_pageDown_Click();
void exchangeFrm_pageUp_Click();

// The jade button of the table window.
void ImgJadeExch_MouseUp();
void ImgJadeExch_MouseMove();
