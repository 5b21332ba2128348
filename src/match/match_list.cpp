// The match list: five rows a page of the displayed list, the match and fold buttons, paging,
// row clicks, hover pictures and dragging of the panel.
#include <algorithm>
#include <array>
#include <cmath>

#include "core/globals.h"
#include "match/match_panels_ui.h"
#include "match/match_records.h"
#include "match/match_text.h"
#include "media/res_pic.h"
#include "platform/clock.h"
#include "table/main_form.h"

namespace {

using media::LoadResPic;

// Page p covers list indexes (p-1)*5+1 to p*5, so page 3 shows rows 11 to 15.
constexpr int kRowsPerPage = 5;

// List index of the last-start row on each line of the page shown, 0 for other lines.
std::array<int, kRowsPerPage> lastRowIndex{};

// Ties every scheduled match to its definition; stops at the first that has none.
bool ResolveDefinitions(MainFormWindow& w) {
  // CurMatch is indexed from 1. CurMatchName and both captions end up holding the last row's
  // definition name. A row without a definition returns false before splitMatchInfo runs, and the
  // rows before it keep their resolved index.
  for (int l = 1; l <= CurMatch.Num(); ++l) {
    MatchSession& row = CurMatch[l];
    row.matchIndex = GetAllMatchIndex(row.CId);
    const MatchInfo* def = DefinitionOf(row);
    if (!def) return false;
    CurMatchName = def->MName;
    w.ImgShowMatch.iCaption("Mirvo" + CurMatchName);
    w.match().ImgMatchListName.iCaption(CurMatchName);
    w.ImgShowMatch.Refresh();
    w.match().ImgMatchListName.Refresh();
    // The last-start prize table gets one empty row for each row of the definition's prize table.
    row.lastPrizeTable.assign(def->prizeTable.size(), PrizeRow{});
    SetMatchPrize(row, 0, "");
  }
  splitMatchInfo();
  return true;
}

// The arrows go back to their resting pictures (537, 540), hidden and disabled. Every line, the
// overlay and the detail are emptied, so the paint that follows starts from nothing.
void ClearPanel(MatchPanels& m) {
  for (int i = 0; i < 2; ++i) {
    auto& arrow = i == 0 ? m.ImgUppage[0] : m.ImgDownpage[0];
    arrow.SetVisible(false);
    arrow.SetEnabled(false);
    arrow.Tag = "0";
    LoadResPic(i == 0 ? 537 : 540, "GIF", arrow);
  }
  m.LblshowPage[0].SetVisible(false);
  m.LblshowPage[0].SetCaption("1/1");
  m.LMatchShow.SetVisible(false);
  for (int i = 0; i <= m.LblInfoLMatch.UBound(); ++i) {
    if (!m.LblInfoLMatch.Exists(i)) continue;
    m.LblInfoLMatch[i].SetCaption("");
    m.LblInfoLMatch[i].SetVisible(false);
  }
  // Zeroed so that a line now holding a current start does not open the overlay of a finished one
  // painted earlier.
  lastRowIndex.fill(0);
  for (int k = 0; k < kRowsPerPage; ++k) {
    m.LblMathName[k].SetCaption("");
    m.LblMathName[k].Tag = "";
    m.LblMathStart[k].SetCaption("");
    m.LblMathStart[k].Tag = "";
    m.LblMathLeft[k].SetCaption("");
    m.LblMathNum[k].SetCaption("");
    LoadResPic(522, "GIF", m.ImgMatch[k]);
    // Tag "0" marks the resting picture 522; ImgMatch_MouseMove sets "1" with picture 523.
    m.ImgMatch[k].Tag = "0";
    m.ImgMatch[k].SetVisible(false);
  }
  m.ImgShowSign.SetVisible(false);
  m.ImgSign.SetVisible(false);
  m.LblShowName.SetCaption("");
  for (int i = 0; i <= 3; ++i) m.LblShowInfo[i].SetCaption("");
  for (int i = 0; i <= m.LblPrizeInfo.UBound(); ++i)
    if (m.LblPrizeInfo.Exists(i)) m.LblPrizeInfo[i].SetCaption("");
  m.LblNote.SetCaption("");
  m.LblShowLeftTime.SetCaption("");
  m.LblShowLeftTime.SetVisible(false);
}

void ShowRowLabels(MatchPanels& m, int k) {
  platform::Label* labels[4] = {&m.LblMathName[k], &m.LblMathStart[k], &m.LblMathLeft[k], &m.LblMathNum[k]};
  for (auto* l : labels) {
    l->SetVisible(true);
    l->ZOrder(0);
  }
}

// The start label's Tag holds list index j, which LblMathStart_Click reads back.
void PaintCurrentRow(MatchPanels& m, int k, int j, const MatchSession& row, const MatchInfo& def) {
  m.LblMathName[k].Tag = std::to_string(def.MId);
  m.LblMathName[k].SetCaption("Mirvo" + def.MName);
  m.LblMathStart[k].SetCaption("今天" + row.StratTime);
  m.LblMathStart[k].Tag = std::to_string(j);
  std::string left, num;
  // The countdown and sign-up count show only while time is left and the state is 0 (counting to
  // the start) or 1 (counting to the end); other states leave both blank.
  if (row.leftSec >= 1 && (row.CMstate == 0 || row.CMstate == 1)) {
    left = (row.CMstate == 0 ? "距离开赛时间：" : "距离结束时间：") + TimeNumToStr(row.leftSec, 0);
    num = std::to_string(row.signCount) + "人已报名";
  }
  m.LblMathLeft[k].SetCaption(left);
  m.LblMathNum[k].SetCaption(num);
  ShowRowLabels(m, k);
}

// A finished start keeps its own row like every other: name, start, "已结束" and the champion.
// Its details (the player's place and prize, the champion's prize) are in the overlay, which is
// taller than a row: it opens over the list when the row is clicked, so that it never hides
// other rows unasked.
void PaintLastRow(MatchPanels& m, int k, int j, const MatchSession& row, const MatchInfo& def) {
  m.LblMathName[k].Tag = std::to_string(def.MId);
  m.LblMathName[k].SetCaption("Mirvo" + def.MName);
  m.LblMathStart[k].SetCaption("今天" + row.LStratTime);
  m.LblMathLeft[k].SetCaption("已结束");
  m.LblMathNum[k].SetCaption(row.championName.empty() ? "" : "冠军：" + row.championName);
  // Recorded so a click on this line opens the overlay instead of the detail.
  lastRowIndex[size_t(k)] = j;
  ShowRowLabels(m, k);
}

// The overlay of last-start row j shown on line k, kept inside the list's area and in front.
void ShowLastStartOverlay(MatchPanels& m, int k, int j) {
  const MatchSession& row = CurMatchShow[j];
  const MatchInfo* def = DefinitionOf(row);
  if (!def) return;
  const double listBottom = m.ImgMatch[4].Top() + m.ImgMatch[4].Height();
  // The top is clamped so the overlay ends no lower than the fifth line's bottom. With a row top
  // of 300, a list bottom of 380 and an overlay height of 120, the top becomes min(300, 260) =
  // 260.
  m.LMatchShow.Move(m.ImgMatch[k].Left(), std::min(m.ImgMatch[k].Top(), listBottom - m.LMatchShow.Height()));
  auto& lines = m.LblInfoLMatch;
  lines[0].SetCaption("Mirvo" + def->MName);
  lines[0].Tag = std::to_string(def->MId);
  lines[1].SetCaption("今天" + row.LStratTime);
  lines[1].Tag = std::to_string(j);
  lines[2].SetCaption("已结束");
  // The player's place is shown only when their last played time is this start's time; otherwise
  // both lines read "未参赛".
  if (row.lastPlayedTime != row.LStratTime) {
    lines[3].SetCaption("未参赛");
    lines[4].SetCaption("未参赛");
  } else {
    lines[3].SetCaption("第" + std::to_string(row.myPlace) + "名");
    const std::string prize = PrizeOfPlace(row.lastPrizeTable, row.myPlace);
    lines[4].SetCaption(prize.empty() ? "无" : prize);
  }
  lines[5].SetCaption(row.championName);
  lines[6].SetCaption(row.LFirstPri);
  for (int i = 0; i <= 6; ++i) {
    lines[i].SetVisible(true);
    lines[i].ZOrder(0);
  }
  m.LMatchShow.SetVisible(true);
  m.LMatchShow.ZOrder(0);
}

void PaintPaging(MatchPanels& m, int16_t page) {
  const int n = CurMatchShow.Num();
  // This is the page count rounded up: 12 rows give 2 + 1 = 3 pages, and 10 rows give 2.
  const int count = n / kRowsPerPage + (n % kRowsPerPage ? 1 : 0);
  m.LblshowPage[0].Tag = std::to_string(count);
  // With a single page, the arrows and the page label stay hidden as ClearPanel left them.
  const bool several = count > 1;
  for (int i = 0; i < 2; ++i) {
    auto& arrow = i == 0 ? m.ImgUppage[0] : m.ImgDownpage[0];
    arrow.SetVisible(several);
    arrow.SetEnabled(several);
    if (several) {
      arrow.Tag = "0";
      LoadResPic(i == 0 ? 535 : 538, "GIF", arrow);
    }
  }
  m.LblshowPage[0].SetVisible(several);
  m.LblshowPage[0].SetCaption(std::to_string(page) + "/" + std::to_string(count));
}

MatchPanels& Panels() { return MainForm().match(); }

// Shows the first row of the page painted last.
void ShowFirstRowOfPage() { ShowMatchDetail(TagValue(Panels().LblMathStart[0].Tag)); }

}  // namespace

// This returns false for no scheduled matches, an unresolved definition or an empty display list.
// The page is clamped in place, so the caller sees the page actually painted.
bool InitCurMatchShow(int16_t& page) {
  if (CurMatch.Num() == 0) return false;
  MainFormWindow& w = MainForm();
  MatchPanels& m = w.match();
  // Definitions are resolved only while the first scheduled row has no index yet.
  if (CurMatch[1].matchIndex < 1 && !ResolveDefinitions(w)) return false;
  ClearPanel(m);
  if (CurMatchShow.Num() == 0) {
    // An empty list also forgets the stored page.
    w.Pic_matchDetail.Tag = "";
    return false;
  }
  if (page < 1) page = 1;
  while (page > 1 && (page - 1) * kRowsPerPage + 1 > CurMatchShow.Num()) --page;
  // The panel's Tag holds the page painted, and the open and paging handlers read it.
  w.Pic_matchDetail.Tag = std::to_string(page);
  const int first = (page - 1) * kRowsPerPage + 1;

  for (int k = 0; k < kRowsPerPage && first + k <= CurMatchShow.Num(); ++k) {
    const int j = first + k;
    const MatchSession& row = CurMatchShow[j];
    // The line's picture is shown even when the row has no definition.
    m.ImgMatch[k].SetVisible(true);
    const MatchInfo* def = DefinitionOf(row);
    if (!def) continue;  // a scheduled match without a definition shows an empty row
    if (row.CLastFlg == 0) PaintCurrentRow(m, k, j, row, *def);
    else PaintLastRow(m, k, j, row, *def);
  }
  PaintPaging(m, page);
  return true;
}

void ImgShowMatch_MouseDown() {
  // Guards against a second press while this one is still running.
  if (MatchPanelBusy) return;
  MatchPanelBusy = true;
  MainFormWindow& w = MainForm();
  if (w.Pic_matchDetail.Visible()) {
    w.Pic_matchDetail.SetVisible(false);
  } else {
    w.Pic_sortDetail.SetVisible(false);
    const double startLeft = w.ImgShowMatch.Left(), startTop = w.ImgShowMatch.Top();
    // The panel is centred in Pic1: a width of 1000 gives a left of (1000 - 620) / 2 = 190.
    const double finalLeft = (w.Pic1.Width() - 620) / 2, finalTop = (w.Pic1.Height() - 400) / 2;
    int16_t page = TagValue(w.Pic_matchDetail.Tag);
    InitCurMatchShow(page);
    ShowFirstRowOfPage();
    ZoomShowPanel(w.Pic_matchDetail, 620, 400, finalLeft, finalTop, startLeft, startTop);
  }
  MatchPanelBusy = false;
}

// Each release toggles the match button's visibility. This button moves to 3 * g_scale_x when the
// match button hides, or sits 94 to its right when it shows. The hover flag is reset.
void ImgOpenMatchBtn_MouseUp() {
  MainFormWindow& w = MainForm();
  w.ImgOpenMatchBtn.Tag = "0";
  if (w.ImgShowMatch.Visible()) {
    LoadResPic(562, "GIF", w.ImgOpenMatchBtn);
    w.ImgShowMatch.SetVisible(false);
    w.ImgOpenMatchBtn.SetLeft(3 * g_scale_x);
  } else {
    LoadResPic(564, "GIF", w.ImgOpenMatchBtn);
    w.ImgShowMatch.SetLeft(3 * g_scale_x);
    w.ImgOpenMatchBtn.SetLeft(w.ImgShowMatch.Left() + 94);
    w.ImgShowMatch.SetVisible(true);
  }
}

void ImgOpenMatchBtn_MouseMove() {
  MainFormWindow& w = MainForm();
  // The hover picture loads once per entry; the Tag "1" stops a reload on each move until the next
  // mouse-up resets it.
  if (w.ImgOpenMatchBtn.Tag == "1") return;
  w.ImgOpenMatchBtn.Tag = "1";
  LoadResPic(w.ImgShowMatch.Visible() ? 565 : 563, "GIF", w.ImgOpenMatchBtn);
}

// Index 0 closes the match list and 1 closes the ranking.
void ImgCloseList_Click(int index) {
  MainFormWindow& w = MainForm();
  if (index == 0) w.Pic_matchDetail.SetVisible(false);
  else if (index == 1) w.Pic_sortDetail.SetVisible(false);
}

// Only ImgCloseList[0] is put back to its resting picture, by Pic_matchDetail_MouseMove.
void ImgCloseList_MouseMove(int index) {
  auto& b = Panels().ImgCloseList[index];
  if (b.Tag == "1") return;
  b.Tag = "1";
  LoadResPic(515, "GIF", b);
}

void Pic_matchDetail_KeyDown(int keyCode) {
  MainFormWindow& w = MainForm();
  // 27 is the Escape key code.
  if (keyCode == 27 && w.Pic_matchDetail.Visible()) w.Pic_matchDetail.SetVisible(false);
}

// A line recorded as a finished start opens its overlay. Any other line uses the list index held
// in its start label, and a line without a valid row or definition does nothing.
void LblMathStart_Click(int index) {
  if (index < 0 || index >= kRowsPerPage) return;
  MatchPanels& m = Panels();
  if (const int j = lastRowIndex[size_t(index)]; CurMatchShow.Has(j) && CurMatchShow[j].CLastFlg != 0) {
    ShowLastStartOverlay(m, index, j);
    return;
  }
  const int16_t j = TagValue(m.LblMathStart[index].Tag);
  if (!CurMatchShow.Has(j) || !DefinitionOf(CurMatchShow[j])) return;
  ShowMatchDetail(j);
}

void LMatchShow_Click() { Panels().LMatchShow.SetVisible(false); }

void ImgUppage_Click(int index) {
  // Index 1 pages the ranking and returns at the next line. For the list, page 1 has nothing
  // before it.
  if (index == 1) RankingPreviousPage();
  if (index != 0) return;
  const int16_t p = TagValue(MainForm().Pic_matchDetail.Tag);
  if (p <= 1) return;
  int16_t page = int16_t(p - 1);
  InitCurMatchShow(page);
  ShowFirstRowOfPage();
}

// The next page of the list, with the detail of its first row; on the last page nothing. The
// ranking's arrow pages the ranking.
void ImgDownpage_Click(int index) {
  if (index == 1) RankingNextPage();
  if (index != 0) return;
  MatchPanels& m = Panels();
  const int16_t p = TagValue(MainForm().Pic_matchDetail.Tag);
  const int16_t count = TagValue(m.LblshowPage[0].Tag);
  // The page count comes from the Tag PaintPaging set, so the last page or an unpainted list does
  // nothing.
  if (p < 1 || p >= count) return;
  int16_t page = int16_t(p + 1);
  InitCurMatchShow(page);
  ShowFirstRowOfPage();
}

void ImgUppage_MouseMove(int index) {
  auto& b = Panels().ImgUppage[index];
  if (!b.Visible() || b.Tag == "1") return;
  b.Tag = "1";
  // Index 0 loads 536 and index 1 loads 530.
  LoadResPic(530 + 6 * (1 - index), "GIF", b);
}

void ImgDownpage_MouseMove(int index) {
  // Only the list's down arrow has a hover picture here.
  if (index != 0) return;
  auto& b = Panels().ImgDownpage[0];
  if (!b.Visible() || b.Tag == "1") return;
  b.Tag = "1";
  LoadResPic(539, "GIF", b);
}

void ImgMatch_MouseMove(int index) {
  if (index < 0 || index >= kRowsPerPage) return;
  auto& row = Panels().ImgMatch[index];
  if (TagValue(row.Tag) == 1) return;
  row.Tag = "1";
  LoadResPic(523, "GIF", row);
}

// A left press arms the drag through ImgShowSign's Tag and keeps the press position.
void Pic_matchDetail_MouseDown(int button, double x, double y) {
  if (button != 1) return;
  Panels().ImgShowSign.Tag = "1";
  PanelDragX = x;
  PanelDragY = y;
}

void Pic_matchDetail_MouseMove(int button, double x, double y) {
  MainFormWindow& w = MainForm();
  MatchPanels& m = w.match();
  // A move over the panel itself means the pointer has left every hovered control, so each one
  // marked hovered returns to its resting picture and Tag.
  m.ImgMatchListName.MouseOut();
  for (int k = 0; k < kRowsPerPage; ++k) {
    if (TagValue(m.ImgMatch[k].Tag) == 0) continue;
    m.ImgMatch[k].Tag = "0";
    LoadResPic(522, "GIF", m.ImgMatch[k]);
  }
  if (m.ImgSign.Tag != "0" && m.ImgSign.Enabled() && m.ImgSign.Visible()) {
    LoadResPic(527, "GIF", m.ImgSign);
    m.ImgSign.Tag = "0";
  }
  for (int i = 0; i < 2; ++i) {
    auto& arrow = i == 0 ? m.ImgUppage[0] : m.ImgDownpage[0];
    if (arrow.Enabled() && arrow.Visible() && arrow.Tag != "0") {
      arrow.Tag = "0";
      LoadResPic(i == 0 ? 535 : 538, "GIF", arrow);
    }
  }
  if (m.ImgCloseList[0].Tag != "0") {
    m.ImgCloseList[0].Tag = "0";
    LoadResPic(514, "GIF", m.ImgCloseList[0]);
  }
  // A drag moves the panel once the mouse is 5 units or more away from where it was pressed.
  if (m.ImgShowSign.Tag == "1" && button == 1 && (std::abs(x - PanelDragX) >= 5 || std::abs(y - PanelDragY) >= 5)) {
    w.Pic_matchDetail.Move(w.Pic_matchDetail.Left() + x - PanelDragX, w.Pic_matchDetail.Top() + y - PanelDragY);
    // Lets pending events run during the drag.
    platform::DoEvents();
  }
}

void Pic_matchDetail_MouseUp(int button, double x, double y) {
  // A left release ends the drag and moves the panel by the offset from the press position.
  if (button != 1) return;
  MainFormWindow& w = MainForm();
  w.match().ImgShowSign.Tag = "";
  w.Pic_matchDetail.Move(w.Pic_matchDetail.Left() + x - PanelDragX, w.Pic_matchDetail.Top() + y - PanelDragY);
}
