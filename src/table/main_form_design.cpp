// The window design of the table window: what each control is before the one-time layout runs
// (design pictures, design sizes and positions on the 1024 x 768 canvas, fonts, colours,
// visibility). The layout then scales and places them.
#include <initializer_list>
#include <string>

#include "media/res_pic.h"
#include "table/main_form.h"

namespace {

using platform::RGB;

void DesignImage(platform::Image& img, double left, double top, double w, double h, bool stretch,
                 const platform::Picture& pic, bool visible) {
  img.SetStretch(stretch);
  if (!pic.IsNull()) img.SetPicture(pic);
  if (stretch || pic.IsNull()) img.Move(left, top, w, h);
  else img.Move(left, top);
  img.SetVisible(visible);
}

// Seat-panel label: light cyan text on the table, no background.
void DesignSeatLabel(platform::Label& l, double left, double top, double h) {
  l.Move(left, top, 161, h);
  l.SetBackStyle(0);
  l.SetForeColor(RGB(128, 255, 255));
  l.SetCaption("");
}

// A notice or value label of the table-rule indicators.
void DesignRuleLabel(platform::Label& l, double left, double top, double w, double h, double points) {
  l.Move(left, top, w, h);
  l.SetBackStyle(0);
  l.SetForeColor(RGB(255, 230, 60));
  l.SetFontSize(points);
  l.SetFontBold(true);
  l.SetVisible(false);
}

}  // namespace

void MainFormWindow::ApplyTableDesign() {
  form.SetCaption("Zelvara麻将");
  // No system frame or title bar: the window paints its own (DrawFormSkin).
  form.SetBorderStyle(0);
  form.SetIcon(media::GetWindowPic("icon.gif"));
  Skin.SetPicture(media::GetWindowPic("skin.gif"));
  Skin.SetVisible(false);
  ImgIcon.SetVisible(false);
  lcaption.SetBackStyle(0);
  lcaption.SetAutoSize(true);
  lcaption.SetFontBold(true);
  LbMove.SetBackStyle(0);
  LbMove.Move(290 / 15.0, 0, 14730 / 15.0, 290 / 15.0);
  const char* const looks[2] = {"close_", "min_"};
  platform::ControlArray<platform::Image>* buttons[2] = {&Imgclose, &ImgMin};
  for (int b = 0; b < 2; ++b) {
    auto& arr = *buttons[b];
    for (int i = 1; i <= 3; ++i)
      arr.Load(i).SetPicture(media::GetWindowPic(std::string(looks[b]) + std::to_string(i) + ".gif"));
    arr[0].SetPicture(arr[1].GetPicture());
    arr[0].SetMousePointer(platform::kPointerHand);
    arr[0].SetToolTipText(b == 0 ? "关闭" : "最小化");
  }
  Imgclose[0].Move(15290 / 15.0, 25 / 15.0);
  ImgMin[0].Move(15020 / 15.0, 25 / 15.0);
  Pic1.SetPicture(media::GetWindowPic("pic1.jpg"));
  Pic2.SetPicture(media::GetWindowPic("pic2.jpg"));
  Pic2.Move(0, 0, 800, 600);

  // Room name on the location bar.
  platform::Font song{"宋体", 12};
  Location.SetFont(song);
  Location.Move(760, 668, 161, 25);
  Location.SetBackStyle(0);
  Location.SetForeColor(RGB(0, 255, 0));
  // System lines and chat line keep fonts of their own (the window's font changes later).
  Sysmsg[0].SetFont(platform::Font{});
  Sysmsg[0].Move(312, 696, 281, 13);
  Chat.SetFont(platform::Font{});
  Chat.Move(312, 732, 250, 33);
  Lbchat.Move(594, 694, 25, 33);
  Lbchat.SetBackStyle(0);

  // Compass, banker marker and wind label, clock picture and its seconds.
  DesignImage(ZhiNan, 13, 96, 77, 77, false, media::GetResPic(126, "GIF"), false);
  DesignImage(Host, 16, 176, 70, 25, false, media::GetWindowPic("host.gif"), false);
  Zhuang.Move(56, 176, 60, 25);
  Zhuang.SetBackStyle(0);
  Zhuang.SetForeColor(RGB(255, 230, 60));
  Zhuang.SetVisible(false);
  DesignImage(Time_Img, 910, 211, 81, 38, true, media::GetWindowPic("time_img.gif"), false);
  Number.Move(958, 216, 24, 24);
  Number.SetBackStyle(0);
  Number.SetAlignment(2);
  Number.SetForeColor(RGB(255, 230, 0));
  Number.SetFont(platform::Font{"DejaVu Sans", 14, true});
  Number.SetVisible(false);

  // Seat panels: element 0 (and the four VIP badges) are in the design.
  DesignImage(Tou[0], 10, 668, 85, 90, true, platform::Picture(), true);
  DesignImage(img_vip[0], 68, 730, 41, 35, false, media::GetWindowPic("vip_badge.gif"), false);
  for (int i = 1; i <= 3; ++i) img_vip.Load(i);
  DesignSeatLabel(Nid[0], 181, 700, 25);
  DesignSeatLabel(Cash[0], 181, 724, 17);
  DesignSeatLabel(Level[0], 181, 744, 17);
  Level[0].SetFont(platform::Font{"宋体", 10.5});
  DesignSeatLabel(lbl_score[0], 181, 724, 17);
  DesignSeatLabel(lbl_sort[0], 181, 744, 17);
  DesignImage(OK[0], 460, 530, 51, 55, false, media::GetWindowPic("ok.gif"), false);

  DesignImage(img_vipshow, 360, 140, 308, 292, true, platform::Picture(), false);
  DesignImage(img_buyvip, 400, 390, 223, 32, true, platform::Picture(), false);
  DesignImage(img_vipclose, 635, 150, 25, 25, true, platform::Picture(), false);
  DesignImage(ImgJadeExch, 3, 623, 93, 29, false, platform::Picture(), true);
  ImgJadeExch.SetMousePointer(platform::kPointerHand);
  DesignImage(ImgJadeTask, 3, 450, 137, 37, true, platform::Picture(), false);
  ImgJadeTask.SetMousePointer(platform::kPointerHand);

  pic_matchinfo.Move(3, 100, 160, 66);
  pic_matchinfo.SetBackColor(RGB(48, 32, 18));  // the bar's brown: its white lines must read
  pic_matchinfo.SetVisible(false);
  lbl_matchinfo[0].Move(4, 2, 152, 20);
  lbl_matchinfo[0].SetBackStyle(0);
  lbl_matchinfo[0].SetForeColor(RGB(255, 255, 255));
  for (int i = 1; i <= 2; ++i) lbl_matchinfo.Load(i).Move(4, 2 + 21 * i, 152, 20);
  for (int i = 1; i <= 2; ++i) lbl_matchinfo[i].SetVisible(true);
  // The time line stands in the first line's place, which the match clock empties while it shows.
  lbl_matchtime.Move(4, 2, 152, 20);
  lbl_matchtime.SetBackStyle(0);
  lbl_matchtime.SetForeColor(RGB(255, 255, 255));

  // Location bar and the buttons around it.
  DesignImage(imgLocation, 631, 654, 394, 39, true, media::GetWindowPic("location.gif"), true);
  DesignImage(imgword1, 640, 660, 21, 22, true, platform::Picture(), true);
  DesignImage(imgword2, 668, 660, 27, 24, true, platform::Picture(), true);
  imgword1.SetMousePointer(platform::kPointerHand);
  imgword2.SetMousePointer(platform::kPointerHand);
  DesignImage(Bank, 699, 658, 54, 31, true, media::GetWindowPic("bank.gif"), true);
  Bank.SetMousePointer(platform::kPointerHand);
  Bank.SetToolTipText("单击打开您的道具仓库");
  // The right-hand column above the location bar: report, exchange record, prizes.
  DesignImage(Image_xinxi, 931, 588, 93, 35, true, platform::Picture(), false);
  DesignImage(bt_prizesort, 931, 621, 92, 33, true, platform::Picture(), false);
  DesignImage(cmdImpeach, 965, 537, 57, 51, false, media::GetWindowPic("impeach.gif"), false);
  cmdImpeach.SetEnabled(false);
  cmdImpeach.SetMousePointer(platform::kPointerHand);
  DesignImage(Image_kuang, 104, 445, 339, 207, false, media::GetWindowPic("kuang.gif"), false);
  DesignImage(Image7, 424, 445, 17, 17, true, platform::Picture(), true);
  for (int i = 1; i <= 6; ++i) {
    const int col = (i - 1) % 3, row = (i - 1) / 3;
    DesignImage(RecordImage(i), 190 + 48 * col, 480 + 90 * row, 36, 50, true, platform::Picture(), false);
  }
  DesignRuleLabel(Label1, 120, 495, 70, 24, 10);
  DesignRuleLabel(Label2, 120, 585, 70, 24, 10);
  DesignRuleLabel(LbProp, 312, 640, 281, 24, 10);
  Image7.SetMousePointer(platform::kPointerHand);

  // Claim buttons, exchange buttons and exchange tiles, auto-hu toggle.
  DesignImage(Operation[0], 358, 485, 50, 71, true, media::GetResPic(141, "GIF"), false);
  Operation[0].SetEnabled(false);
  Operation[0].SetMousePointer(platform::kPointerHand);
  Img_huan[0].Move(346, 506, 89, 49);
  Img_huan[0].iCaption("");
  Img_huan[0].SetVisible(false);
  Img_huan.Load(1).Move(495, 506, 89, 49);
  const double exchangeTiles[4][2] = {{472, 422}, {253, 344}, {484, 242}, {725, 340}};
  for (int i = 0; i < 4; ++i) {
    if (i > 0) iPic1.Load(i);
    iPic1[i].Move(exchangeTiles[i][0], exchangeTiles[i][1]);
    iPic1[i].SetVisible(false);
  }
  hp_Image.Move(824, 619, 92, 33);
  hp_Image.iCaption("");
  hp_Image.SetVisible(false);

  // Table-rule indicators.
  DesignImage(imgBeishu, 10, 248, 50, 32, false, media::GetWindowPic("beishu.gif"), false);
  DesignRuleLabel(lblDifen, 62, 249, 60, 30, 18);
  DesignImage(Imgwealth, 3, 290, 52, 32, false, media::GetWindowPic("wealth.gif"), false);
  DesignRuleLabel(lbwealth, 58, 295, 90, 30, 18);
  DesignImage(imgsezi[0], 25, 221, 24, 24, true, media::GetResPic(600, "GIF"), false);
  imgsezi.Load(1).SetLeft(55);
  const char* notices[3] = {"骰子点数加倍", "最少金币定倍数", "个人金币数封顶"};
  DesignRuleLabel(lbfont[0], 424, 280, 180, 24, 12);
  lbfont[0].SetCaption(notices[0]);
  for (int i = 1; i < 3; ++i) {
    lbfont.Load(i).SetTop(280 + 32 * i);
    lbfont[i].SetCaption(notices[i]);
  }

  // The logo spot at the bottom right and the web box that covers it once a page is loaded.
  DesignImage(Bird, 936, 680, 82, 80, true, media::GetResPic(123, "GIF"), false);
  WebBrowser1.Move(938, 682, 82, 80);
  WebBrowser1.SetVisible(false);

  // Tile pool and dice store: element 0 of each; the layout creates the rest.
  DesignImage(MJ_Image[0], 0, 0, 34, 46, true, media::GetResPic(209, "GIF"), false);
  DesignImage(SZ_Image[0], 440, 32, 30, 30, true, media::GetResPic(161, "GIF"), false);
  DesignImage(Sai_Image[0], 400, 344, 50, 50, false, media::GetResPic(161, "GIF"), false);
  Sai_Image.Load(1).SetLeft(560);
  DesignImage(Chi[0], 408, 485, 38, 62, true, platform::Picture(), false);
  for (int i = 1; i <= 5; ++i) Chi.Load(i);
  DesignImage(Gang[0], 508, 485, 38, 62, true, platform::Picture(), false);
  for (int i = 1; i <= 4; ++i) Gang.Load(i);

  // Button bar element 0 (the send button) and the countdown digits 3, 2, 1.
  DesignImage(AnNiu[0], 573, 730, 48, 30, false, media::GetResPic(101, "GIF"), true);
  AnNiu[0].SetMousePointer(platform::kPointerHand);
  DesignImage(Picture_ani[0], 458, 370, 111, 133, true, media::GetWindowPic("countdown_3.gif"), false);
  const char* digits[2] = {"countdown_2.gif", "countdown_1.gif"};
  for (int i = 1; i <= 2; ++i) {
    auto& p = Picture_ani.Load(i);
    DesignImage(p, 458, 370, 111, 133, false, media::GetWindowPic(digits[i - 1]), false);
    p.Move(458, 370, 111, 133);
  }
  Timer_ani.SetEnabled(false);

  // The match panels: fixed 620 x 400 pictures at every scale.
  Pic_matchDetail.SetPicture(media::GetWindowPic("match_panel.gif"));
  Pic_matchDetail.Move(0, 0, 620, 400);
  Pic_sortDetail.SetPicture(media::GetWindowPic("sort_panel.gif"));
  Pic_sortDetail.Move(0, 0, 620, 400);
  // A panel the player opened stands over the table's play: the claim buttons, tiles and
  // bubbles that a hand brings to the front while it is open go below it.
  Pic_matchDetail.SetKeepFront(true);
  Pic_sortDetail.SetKeepFront(true);
  ImgShowMatch.Move(0, 0, 65, 25);
  ImgShowSort.Move(0, 0, 65, 25);
  ImgOpenMatchBtn.Move(0, 0, 25, 17);

  // The waiting display that the exchange confirm and the seat change show: a plate with its text
  // over it, centred; the seat change replaces the design caption with its own texts.
  DesignImage(ImgShuffle, 136, 520, 210, 34, true, media::GetWindowPic("shuffle.gif"), false);
  LblShuffle.Move(136, 526, 210, 28);
  LblShuffle.SetBackStyle(0);
  LblShuffle.SetAlignment(2);
  LblShuffle.SetForeColor(RGB(255, 230, 120));
  platform::Font waiting;
  waiting.size = 12;
  waiting.bold = true;
  LblShuffle.SetFont(waiting);
  LblShuffle.SetCaption("正在等待换三张....");
  LblShuffle.SetVisible(false);

  // Claim-word bubbles, the second web box and the match panels and
  // buttons start hidden; their own parts of the client place and show them.
  // The bubbles are clear frames the size of the word pictures' bodies; the word picture, a
  // bubble of its own, stands on the frame of the claimant.
  Speak[0].Move(0, 0, 135, 81);
  Speak[0].SetVisible(false);
  for (int i = 1; i <= 2; ++i) Speak.Load(i);
  // The claim word is drawn to the size its bubble is given.
  Words.SetStretch(true);
  for (platform::Control* c :
       std::initializer_list<platform::Control*>{&Words, &WebBrowser2, &ImgShowMatch, &ImgShowSort, &Pic_matchDetail,
                                                 &Pic_sortDetail, &ImgOpenMatchBtn, &lbl_matchtime})
    c->SetVisible(false);
}
