// The controls inside the two match panels of the table window, as the window design gives
// them: element 0 of each control array (element 1 too where the element lies on the other
// panel), the design captions, fonts, colours and the panels' background pictures. The match
// subsystem lays them out once and fills them.
#pragma once
#include <stdexcept>
#include <string>

#include "media/controls/inode_pic.h"
#include "platform/controls.h"

// A control array of two elements that lie on different panels: element 0 on the match panel,
// element 1 on the ranking panel.
template <class T>
class PanelPair {
 public:
  PanelPair(platform::Container* first, platform::Container* second) : e0_(first), e1_(second) {}
  T& operator[](int i) {
    if (i == 0) return e0_;
    if (i == 1) return e1_;
    throw std::out_of_range("panel pair element " + std::to_string(i));
  }
  static constexpr int Count() { return 2; }

 private:
  T e0_, e1_;
};

struct MatchPanels {
  MatchPanels(platform::PictureBox& matchPanel, platform::PictureBox& sortPanel);
  // The design captions, fonts, colours and pictures.
  void ApplyDesign();

  // Match panel: title, server clock, close buttons and paging of both panels.
  inode_pic ImgMatchListName;
  platform::Label LblServerTime;
  PanelPair<platform::Image> ImgCloseList;
  PanelPair<platform::Image> ImgUppage;
  PanelPair<platform::Image> ImgDownpage;
  PanelPair<platform::Label> LblshowPage;
  // List rows: background, name, start, countdown, sign-up count.
  platform::ControlArray<platform::Image> ImgMatch;
  platform::ControlArray<platform::Label> LblMathName;
  platform::ControlArray<platform::Label> LblMathStart;
  platform::ControlArray<platform::Label> LblMathLeft;
  platform::ControlArray<platform::Label> LblMathNum;
  // Detail half.
  platform::Label LblShowName;
  platform::ControlArray<platform::Label> LblShowTip;
  platform::ControlArray<platform::Label> LblShowInfo;
  platform::Label LblNote;
  platform::Label LblPrizeTip;
  platform::ControlArray<platform::Label> LblPrizeInfo;
  platform::Label LblShowLeftTime;
  platform::Image ImgSign;
  platform::Image ImgShowSign;
  // The last-start overlay and its lines.
  platform::PictureBox LMatchShow;
  platform::ControlArray<platform::Label> LblInfoLMatch;
  // Ranking panel.
  platform::ListBox ListSort;
  platform::Label LblSortTime;
  platform::ControlArray<platform::Label> LblSortInfo;
  platform::Image ImgRefresh;
};
