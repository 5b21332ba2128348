// The one-time layout of the match controls and their reset to the empty state.
#include "core/globals.h"
#include "match/match_panels_ui.h"
#include "media/res_pic.h"
#include "table/main_form.h"

namespace {

using media::GetResPic;
using media::LoadResPic;

constexpr platform::Color kMatchCaption = 0x32CCFF;  // (255, 204, 50)
constexpr platform::Color kDetailText = 0xB2CEF8;    // (248, 206, 178)

// A zero hover id leaves the hover picture unset, and a zero font size leaves font and color
// alone, as for ImgShowSort. Tag "0" and the refresh come last so the new pictures and caption
// show at once.
void SetUpButton(inode_pic& b, int normal, int hover, const char* caption, int16_t fontSize, platform::Color color) {
  b.init();
  b.iState(0);
  b.MouseOriPic(GetResPic(normal, "GIF"));
  if (hover) b.MouseInPic(GetResPic(hover, "GIF"));
  b.iCaption(caption);
  if (fontSize) {
    b.iFontSize(fontSize);
    b.iColor(color);
  }
  b.Tag = "0";
  b.Refresh();
}

// Runs in the build and in every reset, so the match button returns to its scaled place. At scale
// 0.8 it sits at (2.4, 169.6) and the fold button at (96.4, 169.6).
void PlaceSurfaceButtons(MainFormWindow& w) {
  w.ImgShowMatch.Move(3 * g_scale_x, 212 * g_scale_y);
  // The fold button keeps an unscaled distance from the match button.
  w.ImgOpenMatchBtn.Move(w.ImgShowMatch.Left() + 94, w.ImgShowMatch.Top());
}

// Row 0 is the design element; rows 1 to 4 are loaded from it, each 65 pixels below the one
// before, so the ImgMatch tops run 55, 120, 185, 250, 315. The start label is centred on the
// name's height just right of it, and the count label sits under the start label at the left
// label's top.
void BuildList(MatchPanels& m) {
  m.ImgMatch[0].Move(15, 55);
  m.ImgMatch[0].SetVisible(false);
  auto& name0 = m.LblMathName[0];
  name0.Move(25, 60, 175, 25);
  name0.SetAlignment(2);
  name0.SetAutoSize(false);
  auto& start0 = m.LblMathStart[0];
  start0.Move(name0.Left() + name0.Width() + 2, (name0.Height() - start0.Height()) / 2 + name0.Top());
  auto& left0 = m.LblMathLeft[0];
  left0.Move(name0.Left(), name0.Top() + name0.Height());
  if (g_scale_y < 1) left0.SetTop(left0.Top() + 2);
  left0.SetWidth(name0.Width());
  left0.SetAlignment(2);
  left0.SetAutoSize(false);
  m.LblMathNum[0].Move(start0.Left(), left0.Top());

  for (int i = 1; i <= 4; ++i) {
    // Loaded elements are raised so they lie above the panel's other controls.
    platform::Control* row[5] = {&m.ImgMatch.Load(i), &m.LblMathName.Load(i), &m.LblMathStart.Load(i),
                                 &m.LblMathLeft.Load(i), &m.LblMathNum.Load(i)};
    for (auto* c : row) c->ZOrder(0);
    m.ImgMatch[i].Move(m.ImgMatch[0].Left(), m.ImgMatch[i - 1].Top() + 65);
    auto& name = m.LblMathName[i];
    name.SetAutoSize(false);
    name.SetAlignment(2);
    name.Move(name0.Left(), m.LblMathName[i - 1].Top() + 65, name0.Width(), name0.Height());
    m.LblMathStart[i].Move(start0.Left(), m.LblMathStart[i - 1].Top() + 65);
    auto& left = m.LblMathLeft[i];
    left.SetAutoSize(false);
    left.SetAlignment(2);
    left.Move(left0.Left(), m.LblMathLeft[i - 1].Top() + 65, left0.Width(), left.Height());
    m.LblMathNum[i].Move(m.LblMathNum[0].Left(), m.LblMathNum[i - 1].Top() + 65);
  }
}

void BuildDetail(MatchPanels& m) {
  m.LblShowName.Move(377, 22, 196, 24);
  m.LblShowName.SetAutoSize(false);
  m.LblShowName.SetAlignment(2);
  const char* titles[4] = {"开赛时间：", "人数限制：", "比赛时长：", "报名费用："};
  // The fonts go on before the places are taken from the titles' widths, so that each value
  // starts right where its title's text ends.
  for (int i = 0; i < 4; ++i) {
    // Element 0 exists by design and the other three are loaded here, which works only because
    // Build runs once.
    auto& tip = i == 0 ? m.LblShowTip[0] : m.LblShowTip.Load(i);
    auto& info = i == 0 ? m.LblShowInfo[0] : m.LblShowInfo.Load(i);
    for (platform::Label* l : {&tip, &info}) {
      l->SetForeColor(kDetailText);
      l->SetFont(platform::Font{"宋体", 10});
    }
    tip.SetCaption(titles[i]);
    // The titles stack 18 pixels apart starting at 53, so their tops are 53, 71, 89 and 107.
    tip.Move(m.LblShowName.Left(), i == 0 ? 53 : m.LblShowTip[i - 1].Top() + 18);
    info.Move(tip.Left() + tip.Width(), tip.Top());
  }
  // One place for the note on every screen: the panels keep their pixel size at both scales,
  // so the note stays below the fee row and never covers it.
  m.LblNote.SetFont(platform::Font{"宋体", 10});
  m.LblNote.SetAutoSize(false);
  m.LblNote.Move(m.LblShowName.Left() + 3, m.LblShowTip[3].Top() + m.LblShowTip[3].Height() + 20, m.LblShowName.Width(),
                 78);
  auto& prize0 = m.LblPrizeInfo[0];
  prize0.SetFont(platform::Font{"宋体", 10});
  prize0.SetForeColor(kDetailText);
  prize0.SetCaption("");
  // Auto-sized, so the first prize line grows with its caption; it starts 9 pixels below the note,
  // 2 more on the small layout.
  prize0.Move(m.LblShowName.Left(), m.LblNote.Top() + m.LblNote.Height() + 9 + (g_scale_y < 1 ? 2 : 0));
  prize0.SetAutoSize(true);
  m.LblShowLeftTime.SetFontSize(18);
  m.LblShowLeftTime.Move(352, 326, 265, 29);
  m.ImgSign.Move(496, 360);
  m.ImgShowSign.Move(464, 16);
}

// The first pair of page buttons lies in a row with the page text between them. The second lies in
// a column, with its 50 by 45 page text between the buttons at 256 and 310.
void BuildPaging(MatchPanels& m) {
  m.ImgUppage[0].Move(177, 372);
  m.LblshowPage[0].Move(228, 376);
  m.ImgDownpage[0].Move(280, 372);
  m.ImgUppage[1].Move(310, 256);
  m.LblshowPage[1].Move(280, 282, 50, 45);
  m.LblshowPage[1].SetAlignment(1);
  m.ImgDownpage[1].Move(310, 310);
}

// Labels 0 and 1 size to their captions. Labels 2, 3 and 4 keep fixed boxes, label 4 with a
// smaller font and room for several lines.
void BuildRanking(MainFormWindow& w, MatchPanels& m) {
  auto& own = m.LblSortInfo[0];
  own.SetAutoSize(true);
  own.Move(486, 80);
  own.SetForeColor(0x0000FF);
  m.LblSortInfo[1].SetAutoSize(true);
  m.LblSortInfo[1].Move(own.Left(), 130);
  m.LblSortInfo[1].SetForeColor(0x0000FF);
  auto& behind = m.LblSortInfo[2];
  behind.SetAutoSize(false);
  behind.Move(own.Left(), 185, 58, 20);
  behind.SetForeColor(0x0000FF);
  behind.SetAlignment(2);
  auto& rules = m.LblSortInfo[4];
  rules.SetAutoSize(false);
  rules.Move(356, 244, 241, 96);
  rules.SetForeColor(0x60C5FF);
  rules.SetFont(platform::Font{"宋体", 10});
  rules.SetAlignment(0);
  auto& left = m.LblSortInfo[3];
  left.SetAutoSize(false);
  left.Move(355, 365, 240, 45);
  left.SetAlignment(2);
  // The ranking rows are printed over the background, which the box always keeps beneath.
  w.Pic_sortDetail.Cls();
  m.ImgRefresh.Move(560, 368);
}

void BuildOverlay(MatchPanels& m) {
  m.LMatchShow.Move(m.LMatchShow.Left(), m.LMatchShow.Top(), 324, 166);
  for (int i = 1; i <= 6; ++i) m.LblInfoLMatch.Load(i);
  platform::Label* sources[3] = {&m.LblMathName[0], &m.LblMathStart[0], &m.LblMathLeft[0]};
  for (int k = 0; k < 3; ++k) {
    auto& line = m.LblInfoLMatch[k];
    const auto& src = *sources[k];
    line.SetAlignment(src.Alignment());
    line.SetAutoSize(src.AutoSize());
    line.Move(src.Left() - m.ImgMatch[0].Left(), src.Top() - m.ImgMatch[0].Top(), src.Width(), src.Height());
    line.SetFontSize(src.GetFont().size);
    line.SetForeColor(src.ForeColor());
  }
  for (int i = 3; i <= 6; ++i) {
    auto& line = m.LblInfoLMatch[i];
    line.SetFont(platform::Font{"宋体", 14});
    line.SetForeColor(0x4E90D9);  // (217, 144, 78)
    line.SetAutoSize(true);
    line.Move(96, (i - 3) * 27 + 60);
  }
}

// Order matters: ImgShowSort is placed from ImgShowMatch's final place, BuildOverlay reads the
// labels BuildList sets up, and the events are installed after every element has been loaded.
void Build(MainFormWindow& w) {
  MatchPanels& m = w.match();
  w.Pic_matchDetail.SetVisible(false);
  w.Pic_sortDetail.SetVisible(false);
  for (int i = 0; i < 2; ++i) m.ImgCloseList[i].Move(584, 3);

  SetUpButton(w.ImgShowMatch, 510, 511, "Mirvo", 12, kMatchCaption);
  SetUpButton(w.ImgShowSort, 512, 513, " ", 0, 0);
  PlaceSurfaceButtons(w);
  w.ImgShowSort.Move(w.ImgShowMatch.Left(), w.ImgShowMatch.Top() + w.ImgShowMatch.Height() + 3 * g_scale_y);
  w.ImgShowMatch.SetVisible(false);
  w.ImgShowSort.SetVisible(false);
  // The surface buttons start hidden, and the ZOrder calls leave ImgShowMatch above ImgShowSort.
  w.ImgShowSort.ZOrder(0);
  w.ImgShowMatch.ZOrder(0);

  m.ImgMatchListName.Move(5, 5, 85, 32);
  SetUpButton(m.ImgMatchListName, 520, 0, "Mirvo", 12, kMatchCaption);

  m.LblServerTime.Move(128, 16);
  m.LblServerTime.SetCaption("");
  m.LblSortTime.Move(344, 16);
  m.LblSortTime.SetCaption("");

  BuildList(m);
  BuildDetail(m);
  BuildPaging(m);
  BuildRanking(w, m);
  BuildOverlay(m);
  InstallMatchPanelEvents();
}

// Runs after the build on every initMatchUI call and touches list rows 1 to 4, which exist only
// once Build has loaded them. Page, close and row buttons go back to Tag "0" with their normal
// pictures; ImgRefresh takes Tag "2" and stays hidden and disabled.
void Reset(MainFormWindow& w) {
  MatchPanels& m = w.match();
  PlaceSurfaceButtons(w);
  w.ImgOpenMatchBtn.SetVisible(false);
  w.ImgOpenMatchBtn.SetEnabled(false);
  m.LMatchShow.SetVisible(false);
  // The loop runs up to UBound and skips indices with no loaded element, so holes in the control
  // array are passed over.
  for (int i = 0; i <= m.LblInfoLMatch.UBound(); ++i) {
    if (!m.LblInfoLMatch.Exists(i)) continue;
    m.LblInfoLMatch[i].SetCaption("");
    m.LblInfoLMatch[i].SetVisible(false);
  }
  m.ImgUppage[1].SetEnabled(false);
  m.ImgDownpage[1].SetEnabled(false);
  m.ImgUppage[1].SetVisible(false);
  m.ImgDownpage[1].SetVisible(false);
  m.LblshowPage[1].SetVisible(false);
  m.ImgSign.SetVisible(false);
  m.ImgShowSign.SetVisible(false);
  m.ImgUppage[0].SetEnabled(false);
  m.ImgDownpage[0].SetEnabled(false);
  m.ImgUppage[0].Tag = "0";
  LoadResPic(537, "GIF", m.ImgUppage[0]);
  m.ImgDownpage[0].Tag = "0";
  LoadResPic(540, "GIF", m.ImgDownpage[0]);
  m.LblshowPage[0].SetCaption("1/1");
  m.ImgUppage[1].Tag = "0";
  LoadResPic(529, "GIF", m.ImgUppage[1]);
  m.ImgDownpage[1].Tag = "0";
  LoadResPic(532, "GIF", m.ImgDownpage[1]);
  m.LblshowPage[1].SetCaption("1/1");
  for (int i = 0; i < 2; ++i) {
    m.ImgCloseList[i].Tag = "0";
    LoadResPic(514, "GIF", m.ImgCloseList[i]);
  }
  m.LblSortInfo[0].Tag = "";
  m.ImgMatchListName.SetVisible(true);
  for (int k = 0; k <= 4; ++k) {
    m.LblMathName[k].Tag = "";
    m.LblMathName[k].SetCaption("");
    m.LblMathStart[k].SetCaption("");
    m.LblMathLeft[k].SetCaption("");
    m.LblMathNum[k].SetCaption("");
    LoadResPic(522, "GIF", m.ImgMatch[k]);
    m.ImgMatch[k].Tag = "0";
  }
  m.LblShowName.SetCaption("");
  for (int i = 0; i <= 3; ++i) m.LblShowTip[i].SetVisible(false);
  for (int j = 0; j <= 3; ++j) m.LblShowInfo[j].SetCaption("");
  for (int i = 0; i <= m.LblPrizeInfo.UBound(); ++i) {
    if (!m.LblPrizeInfo.Exists(i)) continue;
    m.LblPrizeInfo[i].SetCaption("");
    m.LblPrizeInfo[i].SetVisible(false);
  }
  m.LblPrizeTip.SetVisible(false);
  m.LblNote.SetCaption("");
  m.LblShowLeftTime.SetCaption("");
  w.Pic_matchDetail.Tag = "";
  m.ListSort.SetVisible(false);
  m.ListSort.Clear();
  m.ListSort.Tag = "";
  for (int j = 0; j <= 4; ++j) m.LblSortInfo[j].SetCaption("");
  m.ImgRefresh.Tag = "2";
  LoadResPic(554, "GIF", m.ImgRefresh);
  m.ImgRefresh.SetEnabled(false);
  m.ImgRefresh.SetVisible(false);
  // moveWord1's box follows the window scale, and its font drops from 12 to 10 on the small
  // layout.
  w.moveWord1.Move(156 * g_scale_x, 97 * g_scale_y, 728 * g_scale_x, 25 * g_scale_y);
  w.moveWord1.FontSize(g_scale_x < 1 ? 10 : 12);
}

}  // namespace

// True once Build has loaded ImgMatch 1 to 4; before that only design element 0 exists and Count
// is 1.
bool MatchPanelsBuilt() { return MainForm().match().ImgMatch.Count() > 1; }

// The guard means the control arrays are loaded once; Reset runs every time and depends on them.
void initMatchUI() {
  MainFormWindow& w = MainForm();
  if (!MatchPanelsBuilt()) Build(w);
  Reset(w);
}
