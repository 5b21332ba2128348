// The table window MainForm and its controls. The window design gives each control its
// pictures, design size, fonts and visibility; the one-time table layout places them.
#pragma once
#include <memory>

#include "media/controls/gif_player.h"
#include "media/controls/inode_pic.h"
#include "media/controls/ipic.h"
#include "media/controls/move_word.h"
#include "platform/controls.h"
#include "platform/http_transfer.h"
#include "platform/timer.h"
#include "platform/web_browser.h"
#include "table/match_panels.h"
#include "table/reward_controls.h"

// Stacking: a control is created above the siblings created before it, so the order of the
// members below is the window's initial z-order among controls of the same parent, the later the
// higher (elements a control array loads later go above everything created before them). Code
// that needs another order says so with ZOrder where it needs it.
struct MainFormWindow {
  platform::Form form;
  // The painted frame's title strip: the frame bitmap (never shown), the icon, the caption, the
  // drag strip, and the close and minimise buttons (element 0 shown; 1-3 hold the normal, hover
  // and pressed looks). Made before the table surface: without a frame they lie under it.
  platform::Image Skin{&form};
  platform::Image ImgIcon{&form};
  platform::Label lcaption{&form};
  platform::Label LbMove{&form};
  platform::ControlArray<platform::Image> Imgclose{&form};
  platform::ControlArray<platform::Image> ImgMin{&form};
  int16_t titleBtnNormal = -1;                              // both title buttons show their normal look
  platform::PictureBox Pic1{&form};                         // the table surface
  platform::PictureBox Pic2{&form};                         // hidden: the small layout's background
  platform::Label Location{&Pic1};                          // room name
  platform::ControlArray<platform::ListBox> Sysmsg{&Pic1};  // the two system lines
  platform::Image ZhiNan{&Pic1};                            // compass
  platform::Image Host{&Pic1};                              // banker marker
  platform::Label Zhuang{&Pic1};                            // wind label
  platform::Image Time_Img{&Pic1};                          // clock picture
  platform::Label Number{&Pic1};                            // clock digits

  // Seat panels by relative seat (0 the local player at the bottom, 1 left, 2 opposite, 3 right).
  platform::ControlArray<platform::Image> Tou{&Pic1};        // avatars
  platform::ControlArray<platform::Image> img_vip{&Pic1};    // VIP badges, 0-3 in the design
  platform::ControlArray<platform::Label> Nid{&Pic1};        // names
  platform::ControlArray<platform::Label> Cash{&Pic1};       // coins
  platform::ControlArray<platform::Label> Level{&Pic1};      // level words
  platform::ControlArray<platform::Label> lbl_score{&Pic1};  // match score, over Cash
  platform::ControlArray<platform::Label> lbl_sort{&Pic1};   // match rank, over Level
  platform::ControlArray<platform::Image> OK{&Pic1};         // ready marks
  // The VIP popup.
  platform::Image img_vipshow{&Pic1};
  platform::Image img_buyvip{&Pic1};
  platform::Image img_vipclose{&Pic1};
  // Jade exchange and jade task buttons.
  platform::Image ImgJadeExch{&Pic1};
  platform::Image ImgJadeTask{&Pic1};
  // Match information panel, its three labels and its time line: a match-room panel, so nothing
  // of it shows at an ordinary table.
  platform::PictureBox pic_matchinfo{&Pic1};
  platform::ControlArray<platform::Label> lbl_matchinfo{&pic_matchinfo};
  platform::Label lbl_matchtime{&pic_matchinfo};
  // Location bar with the emoticon and quick-phrase buttons; Location (above) is its text.
  platform::Image imgLocation{&Pic1};
  platform::Image imgword1{&Pic1};
  platform::Image imgword2{&Pic1};
  platform::Image Bank{&Pic1};          // props storage button
  platform::Image Image_xinxi{&Pic1};   // exchange-record toggle
  platform::Image bt_prizesort{&Pic1};  // prize button
  platform::Image cmdImpeach{&Pic1};    // cheating-report button
  platform::Image Image_kuang{&Pic1};   // exchange-record panel frame
  platform::Image Image7{&Pic1};        // its close spot
  // The exchange-record panel's tiles: Image1-Image3 received, under the name Label1; Image4-Image6
  // given, under Label2.
  platform::Image Image1{&Pic1}, Image2{&Pic1}, Image3{&Pic1}, Image4{&Pic1}, Image5{&Pic1}, Image6{&Pic1};
  platform::Label Label1{&Pic1};
  platform::Label Label2{&Pic1};
  platform::Label LbProp{&Pic1};        // props message
  platform::Image& RecordImage(int i);  // Image1..Image6 by number
  // Play controls: claim buttons (0 chi, 1 peng, 2 kong, 3 hu, 4 pass), the exchange buttons
  // (0 reset the pick, 1 confirm) and the face-down exchange tiles per table side.
  platform::ControlArray<platform::Image> Operation{&Pic1};
  platform::ControlArray<inode_pic> Img_huan{&Pic1};
  platform::ControlArray<iPic> iPic1{&Pic1};
  inode_pic hp_Image{&Pic1};  // auto-hu toggle
  // Table-rule indicators: dice multiplier, wealth multiplier, small dice, notices.
  platform::Image imgBeishu{&Pic1};
  platform::Label lblDifen{&Pic1};
  platform::Image Imgwealth{&Pic1};
  platform::Label lbwealth{&Pic1};
  platform::ControlArray<platform::Image> imgsezi{&Pic1};
  platform::ControlArray<platform::Label> lbfont{&Pic1};
  // Chat line, chat-history label, the picture under the web box and the web box's place.
  platform::TextBox Chat{&Pic1};
  platform::Timer TimerChat;  // the chat box's 800 ms send gate
  platform::Label Lbchat{&Pic1};
  platform::Image Bird{&Pic1};
  platform::WebBrowser WebBrowser1{&Pic1};
  // Emoticon players over the four seats, by relative seat (1-3 loaded on first use).
  platform::ControlArray<ucAniGIF> ucAni_BBQS{&Pic1};
  // The pool of 108 tile pictures and the store of 16 dice pictures.
  platform::ControlArray<platform::Image> MJ_Image{&Pic1};
  platform::ControlArray<platform::Image> SZ_Image{&Pic1};
  // The two dice on the table.
  platform::ControlArray<platform::Image> Sai_Image{&Pic1};
  // Claim choices above the claim buttons: chi pairs and kong candidates.
  platform::ControlArray<platform::Image> Chi{&Pic1};
  platform::ControlArray<platform::Image> Gang{&Pic1};
  // Button bar (0 send, 1 chat, 2 start, 3 settings, 4 hide, 5 score, 6 history, 7 rules,
  // 8 exit) and the start-countdown pictures 3, 2, 1 with their timer.
  platform::ControlArray<platform::Image> AnNiu{&Pic1};
  platform::ControlArray<platform::Image> Picture_ani{&Pic1};
  platform::Timer Timer_ani;

  // Claim-word bubbles of the other seats (relative seat i + 1) and the word picture on them.
  platform::ControlArray<platform::Image> Speak{&Pic1};
  platform::Image Words{&Pic1};
  // Waiting picture and text of the exchange and the random seat change, and its ticker.
  platform::Image ImgShuffle{&Pic1};
  platform::Label LblShuffle{&Pic1};
  platform::Timer TimerShuffle;
  platform::WebBrowser WebBrowser2{&Pic1};
  // Match panels and buttons.
  inode_pic ImgShowMatch{&Pic1};
  inode_pic ImgShowSort{&Pic1};
  platform::PictureBox Pic_matchDetail{&Pic1};
  platform::PictureBox Pic_sortDetail{&Pic1};
  platform::Image ImgOpenMatchBtn{&Pic1};
  // The controls inside the two match panels, made on first use (the match channel's first
  // message, or the first pointer move over the table): the panels are hidden at the start, and
  // making them is a tenth of the window's start-up.
  MatchPanels& match();
  // The scrolling message strip over the table.
  moveWord moveWord1{&Pic1};
  // The transfer control that fetches the match configuration file.
  platform::HttpTransfer Inet1;
  // Props, goods and rewards: prize panel, shop, chip information, prize list, jade and bonus
  // sprites, treasure boxes.
  RewardControls rewards{Pic1};

 private:
  std::unique_ptr<MatchPanels> match_;

 public:
  MainFormWindow();
  // Design properties of the table controls (pictures, sizes, fonts, colours, visibility).
  void ApplyTableDesign();
};

// The table window; LoadMainForm creates it (hidden) when it does not exist.
MainFormWindow& MainForm();
bool MainFormLoaded();
void LoadMainForm();
void UnloadMainForm();
// Moves a window so that its middle stands on the table window's middle, wherever the table
// window stands.
void CentreOverTable(platform::Form& form);
