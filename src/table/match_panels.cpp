/*
 * Builds the controls of the match panel and the ranking panel and gives them their design look.
 * The constructor gives each control its parent. Most controls go on one panel. The PanelPair
 * members get both panels: element 0 lands on the match panel and element 1 on the ranking panel.
 * LblInfoLMatch sits inside LMatchShow. ApplyDesign then sets captions, fonts, colours and sizes,
 * and creates the extra ranking lines.
 */
#include "table/match_panels.h"

#include "platform/resources.h"

namespace {

using platform::RGB;

platform::Picture DesignPicture(const std::string& name) { return platform::ResourcePicture(":/win/" + name); }

// The design's sans-serif face; Chinese text falls back to the CJK face.
constexpr const char* kSans = "DejaVu Sans";
constexpr platform::Color kWhite = 0xFFFFFF;
constexpr platform::Color kYellow = 0x00FFFF;  // &H00FFFF
constexpr platform::Color kRed = 0x0000FF;     // &H0000FF

// Labels here are transparent over the panel pictures. The font is left to the caller, which sets
// it after this call where needed.
void DesignLabel(platform::Label& l, const std::string& caption, platform::Color fore, bool autoSize) {
  l.SetBackStyle(0);
  l.SetCaption(caption);
  l.SetForeColor(fore);
  l.SetAutoSize(autoSize);
}

platform::Font Sans(double points, bool bold = false) { return platform::Font{kSans, points, bold}; }

}  // namespace

MatchPanels::MatchPanels(platform::PictureBox& matchPanel, platform::PictureBox& sortPanel)
    : ImgMatchListName(&matchPanel),
      LblServerTime(&matchPanel),
      ImgCloseList(&matchPanel, &sortPanel),
      ImgUppage(&matchPanel, &sortPanel),
      ImgDownpage(&matchPanel, &sortPanel),
      LblshowPage(&matchPanel, &sortPanel),
      ImgMatch(&matchPanel),
      LblMathName(&matchPanel),
      LblMathStart(&matchPanel),
      LblMathLeft(&matchPanel),
      LblMathNum(&matchPanel),
      LblShowName(&matchPanel),
      LblShowTip(&matchPanel),
      LblShowInfo(&matchPanel),
      LblNote(&matchPanel),
      LblPrizeTip(&matchPanel),
      LblPrizeInfo(&matchPanel),
      LblShowLeftTime(&matchPanel),
      ImgSign(&matchPanel),
      ImgShowSign(&matchPanel),
      LMatchShow(&matchPanel),
      LblInfoLMatch(&LMatchShow),
      ListSort(&sortPanel),
      LblSortTime(&sortPanel),
      LblSortInfo(&sortPanel),
      ImgRefresh(&sortPanel) {
  // Runs inside the constructor, so each control already has its design look once MatchPanels is
  // built.
  ApplyDesign();
}

void MatchPanels::ApplyDesign() {
  DesignLabel(LblServerTime, "15:37:30", kRed, true);
  LblServerTime.SetFont(Sans(13.5));
  // Uses indexes 0 and 1 only, since PanelPair throws for any other index. Both panels' page
  // labels get the same style.
  for (int i = 0; i < 2; ++i) {
    DesignLabel(LblshowPage[i], "10/100", kWhite, false);
    LblshowPage[i].SetAlignment(2);
    LblshowPage[i].SetFont(Sans(12));
    LblshowPage[i].Move(0, 0, 50, 20);
  }
  ImgMatch[0].Move(15, 55, 324, 52);
  DesignLabel(LblMathName[0], "赛事名称", kYellow, false);
  LblMathName[0].SetFont(Sans(13.5, true));
  DesignLabel(LblMathStart[0], "开始时间", kWhite, true);
  DesignLabel(LblMathLeft[0], "剩余时间", kWhite, false);
  LblMathLeft[0].SetHeight(13);
  DesignLabel(LblMathNum[0], "100000参与人数", kWhite, false);
  LblMathNum[0].Move(0, 0, 96, 13);

  DesignLabel(LblShowName, "当前查看", kYellow, false);
  LblShowName.SetFont(Sans(13.5, true));
  DesignLabel(LblShowTip[0], "开赛时间：", kWhite, true);
  DesignLabel(LblShowInfo[0], "当前查看赛事", kWhite, true);
  DesignLabel(LblNote, "简介", RGB(192, 192, 0), false);
  DesignLabel(LblPrizeTip, "比赛奖励：", kWhite, true);
  DesignLabel(LblPrizeInfo[0], "", kWhite, true);
  DesignLabel(LblShowLeftTime, "醒目提醒剩余时间", kWhite, false);
  LblShowLeftTime.SetAlignment(2);
  LblShowLeftTime.SetFont(Sans(9));

  // The overlay takes the same 324 width as the list row background above.
  LMatchShow.Move(0, 0, 324, 166);
  LMatchShow.SetPicture(DesignPicture("last_match.gif"));
  DesignLabel(LblInfoLMatch[0], "10/100", kWhite, true);
  LblInfoLMatch[0].SetFont(Sans(13.5));

  DesignLabel(LblSortTime, "15:37:30", kRed, true);
  LblSortTime.SetFont(Sans(13.5));
  const char* sortCaptions[5] = {"第一名", "111分", "差20分", "还有1分30秒", "比赛规则："};
  // Element 0 exists from construction. Elements 1 to 4 are created by Load here and styled the
  // same way. Each is a 120 x 20 line at the panel origin and is shown at once.
  for (int i = 0; i < 5; ++i) {
    auto& l = i == 0 ? LblSortInfo[0] : LblSortInfo.Load(i);
    DesignLabel(l, sortCaptions[i], kWhite, false);
    l.SetFont(Sans(12));
    l.Move(0, 0, 120, 20);
    l.SetVisible(true);
  }
}
