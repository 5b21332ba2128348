/*
 * Creates the table window's reward controls under their containers and gives them their design
 * positions, pictures, fonts and start state. The constructor parents the parts of the prize
 * panel, shop and chip information to those picture boxes and the rest to the table, then calls
 * ApplyDesign. The shop, chip-information and record panels are designed hidden and kept in front.
 * The sprite controls and the first treasure box start hidden.
 */
#include "table/reward_controls.h"

#include "media/res_pic.h"

namespace {
using platform::RGB;

// Places a button by its top-left corner only, takes its picture from the GIF resource numbered
// pic, and gives it a hand cursor.
void DesignButton(platform::Image& img, double left, double top, int pic) {
  img.Move(left, top);
  media::LoadResPic(pic, "GIF", img);
  img.SetMousePointer(platform::kPointerHand);
}

// A text label in a fixed box with a transparent background, in the 宋体 face at the given points
// and colour, starting empty.
void DesignText(platform::Label& l, double left, double top, double w, double h, double points, platform::Color c) {
  l.Move(left, top, w, h);
  l.SetBackStyle(0);
  l.SetFont(platform::Font{"宋体", points});
  l.SetForeColor(c);
  l.SetCaption("");
}
}  // namespace

RewardControls::RewardControls(platform::Container& table)
    : Pic_prize(&table),
      Lb_prize(&Pic_prize),
      Img_yan(&Pic_prize),
      Img_reduce_bt(&Pic_prize),
      Txt_chip(&Pic_prize),
      Img_add_bt(&Pic_prize),
      Img_chip_bt(&Pic_prize),
      Lb_mysmoke(&Pic_prize),
      Img_buy_bt(&Pic_prize),
      Pic_buy(&table),
      Img_buy_close_bt(&Pic_buy),
      Img_buy_reduce_bt(&Pic_buy),
      Txt_buy_num(&Pic_buy),
      Img_buy_add_bt(&Pic_buy),
      Lb_buy_all(&Pic_buy),
      Lb_buy_my(&Pic_buy),
      Img_buy_buy_bt(&Pic_buy),
      img_chzhi(&Pic_buy),
      Pic_chipinfo(&table),
      lb_chipinfo(&Pic_chipinfo),
      Pic_prizesort(&table),
      bt_prizesort(&table),
      APNG_prize(&table),
      APNG_prizenum(&table),
      APNG_Jadefinish(&table),
      APNG_JadeKuang(&table),
      APNG_JadeNum(&table),
      Pic_Jadetask(&table),
      ImgProp(&table) {
  ApplyDesign();
}

void RewardControls::ApplyDesign() {
  Pic_prize.Move(105, 654, 526, 33);
  Pic_prize.SetPicture(media::GetWinPic("prize_panel.gif"));
  platform::Font digits{"WenQuanYi Micro Hei", 12, true};
  Lb_prize[0].Move(23.3, 6.7, 10, 20);
  Lb_prize[0].SetFont(digits);
  Lb_prize[0].SetForeColor(RGB(0, 255, 0));
  Lb_prize[0].SetBackStyle(0);
  Lb_prize[0].SetCaption("");
  DesignButton(Img_yan, 160, 1.3, 580);
  DesignButton(Img_reduce_bt, 226, 8, 650);
  // The stake box spans 253.3 to 278.3, between the minus button at 226 and the plus button at
  // 288.
  Txt_chip.Move(253.3, 8, 25, 15);
  Txt_chip.SetFont(platform::Font{"宋体", 8});
  DesignButton(Img_add_bt, 288, 8, 648);
  DesignButton(Img_chip_bt, 312, 3.3, 652);
  DesignText(Lb_mysmoke, 400, 8, 73, 17, 10, RGB(255, 230, 120));
  Lb_mysmoke.SetAlignment(2);
  DesignButton(Img_buy_bt, 496, 3.3, 644);

  Pic_buy.Move(360, 300, 353, 297);
  Pic_buy.SetPicture(media::GetWinPic("shop.gif"));
  DesignButton(Img_buy_close_bt, 304, 16, 514);
  DesignButton(Img_buy_reduce_bt, 96, 40, 568);
  // Spans 130.7 to 225.4, between the minus button at 96 and the plus button at 232.
  Txt_buy_num.Move(130.7, 40.5, 94.7, 30.6);
  Txt_buy_num.SetFont(platform::Font{"宋体", 14});
  DesignButton(Img_buy_add_bt, 232, 40, 566);
  DesignText(Lb_buy_all, 40, 88, 249, 25, 12, RGB(255, 240, 200));
  DesignText(Lb_buy_my, 40, 112, 249, 25, 12, RGB(255, 240, 200));
  DesignButton(Img_buy_buy_bt, 136, 144, 656);
  // Element 0 stays hidden. Elements 1 and 2 are loaded at left 40 and 216 with pictures 780 and
  // 783 (777 + 3 × i) and shown explicitly.
  img_chzhi[0].SetVisible(false);
  for (int i = 1; i <= 2; ++i) {
    platform::Image& b = img_chzhi.Load(i);
    DesignButton(b, i == 1 ? 40 : 216, 192, 777 + 3 * i);
    b.SetVisible(true);
  }
  // The shop starts hidden, with its children already designed.
  Pic_buy.SetVisible(false);

  Pic_chipinfo.Move(280, 105, 522, 486);
  Pic_chipinfo.SetPicture(media::GetWinPic("chipinfo.gif"));
  lb_chipinfo.SetBackStyle(0);
  lb_chipinfo.SetCaption("");
  Pic_chipinfo.SetVisible(false);
  Pic_prizesort.Move(150, 200, 718, 293);
  Pic_prizesort.SetPicture(media::GetWinPic("prizesort.gif"));
  Pic_prizesort.SetVisible(false);
  // The shop, the chip information and the record list, once the player opens them, stand over
  // the table's play: the tiles, claim buttons and seat panels that a hand brings to the front go
  // below them.
  Pic_buy.SetKeepFront(true);
  Pic_chipinfo.SetKeepFront(true);
  Pic_prizesort.SetKeepFront(true);
  DesignButton(bt_prizesort, 930, 624, 581);

  APNG_prize.SetVisible(false);
  APNG_prizenum[0].SetVisible(false);
  APNG_Jadefinish.SetVisible(false);
  APNG_JadeKuang.SetVisible(false);
  APNG_JadeNum[0].SetVisible(false);
  // The jade task panel keeps its design size at both layouts; around its picture's rounded
  // corners the table shows and takes the click.
  Pic_Jadetask.SetPicture(media::GetWinPic("jadetask.gif"));
  Pic_Jadetask.SetShape(Pic_Jadetask.GetPicture());
  Pic_Jadetask.SetVisible(false);

  // Stretched so a picture fills the element's size. It starts hidden and disabled, so it takes no
  // clicks.
  ImgProp[0].SetStretch(true);
  ImgProp[0].SetMousePointer(platform::kPointerHand);
  ImgProp[0].SetVisible(false);
  ImgProp[0].SetEnabled(false);
}
