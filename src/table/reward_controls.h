// The table window's controls of props, goods and rewards, as the window design gives them: the
// prize panel under the table with its stake controls, the cigarette shop, the chip-information
// panel, the prize-record list, the sprite controls of the jade and bonus displays, and the
// treasure-box images. The rewards subsystem lays them out and runs them.
#pragma once
#include "media/controls/apng.h"
#include "platform/controls.h"
#include "platform/timer.h"

struct RewardControls {
  explicit RewardControls(platform::Container& table);
  // The design pictures, fonts, colours and start visibility.
  void ApplyDesign();

  // Prize panel: twelve pool digits, the chip-information button, the stake with its buttons,
  // the owned cigarettes and the shop button.
  platform::PictureBox Pic_prize;
  platform::ControlArray<platform::Label> Lb_prize;
  platform::Image Img_yan;
  platform::Image Img_reduce_bt;
  platform::TextBox Txt_chip;
  platform::Image Img_add_bt;
  platform::Image Img_chip_bt;
  platform::Label Lb_mysmoke;
  platform::Image Img_buy_bt;
  // Cigarette shop: quantity and its buttons, totals, buy, and the two payment links (1 and 2).
  platform::PictureBox Pic_buy;
  platform::Image Img_buy_close_bt;
  platform::Image Img_buy_reduce_bt;
  platform::TextBox Txt_buy_num;
  platform::Image Img_buy_add_bt;
  platform::Label Lb_buy_all;
  platform::Label Lb_buy_my;
  platform::Image Img_buy_buy_bt;
  platform::ControlArray<platform::Image> img_chzhi;
  // Chip information and the prize-record list.
  platform::PictureBox Pic_chipinfo;
  platform::Label lb_chipinfo;
  platform::PictureBox Pic_prizesort;
  platform::Image bt_prizesort;  // opens the prize-record list
  // Own-bonus frame and digits; jade badge, frame and digits; the jade task panel.
  APNG APNG_prize;
  platform::ControlArray<APNG> APNG_prizenum;
  APNG APNG_Jadefinish;
  APNG APNG_JadeKuang;
  platform::ControlArray<APNG> APNG_JadeNum;
  platform::PictureBox Pic_Jadetask;
  // Treasure boxes (element 0 from the design) and the props timer.
  platform::ControlArray<platform::Image> ImgProp;
  platform::Timer TimerProp;
};
