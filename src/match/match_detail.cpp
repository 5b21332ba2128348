// The detail half of the match panel and its sign-up button.
#include "core/globals.h"
#include "match/match_panels_ui.h"
#include "match/match_records.h"
#include "match/match_senders.h"
#include "match/match_text.h"
#include "media/res_pic.h"
#include "table/main_form.h"

namespace {

using media::LoadResPic;

void ClearDetail(MatchPanels& m) {
  m.ImgShowSign.SetVisible(false);
  m.ImgSign.SetVisible(false);
  m.ImgSign.SetEnabled(true);
  m.LblShowName.SetCaption("");
  for (int i = 0; i <= 3; ++i) m.LblShowInfo[i].SetCaption("");
  for (int i = 0; i <= m.LblPrizeInfo.UBound(); ++i)
    if (m.LblPrizeInfo.Exists(i)) m.LblPrizeInfo[i].SetCaption("");
  m.LblNote.SetCaption("");
  m.LblShowName.Tag = "";
  m.LblShowLeftTime.SetCaption("");
  m.LblShowLeftTime.SetVisible(false);
}

// Prize rows from r = 0 on; with stopAtEmpty the first row without a place text ends them. The
// label array grows as needed and never shrinks.
void ShowPrizeRows(MatchPanels& m, const PrizeTable& table, bool stopAtEmpty) {
  for (size_t r = 0; r < table.size() && r < 32767; ++r) {
    if (stopAtEmpty && table[r].place.empty()) return;
    const int i = int(r);
    if (!m.LblPrizeInfo.Exists(i)) {
      auto& above = m.LblPrizeInfo[i - 1];
      m.LblPrizeInfo.Load(i).Move(m.LblPrizeInfo[0].Left(), above.Top() + above.Height() + 2);
    }
    m.LblPrizeInfo[i].SetCaption(table[r].place + ": " + table[r].reward);
    m.LblPrizeInfo[i].SetVisible(true);
  }
}

// The stamp or the button that shows the player's state for the row's start.
void ShowSignState(MatchPanels& m, const MatchSession& row) {
  int stamp = 0;
  if (row.CPstate == 1) stamp = 526;
  else if (row.CPstate == 0 && row.CMstate == 1) stamp = 542;
  else if (row.CPstate == 0 && row.CMstate == 2) stamp = 543;
  if (stamp) {
    LoadResPic(stamp, "GIF", m.ImgShowSign);
    m.ImgShowSign.SetVisible(true);
  } else if (row.CPstate == 0 && row.CMstate == 0) {
    LoadResPic(527, "GIF", m.ImgSign);
    m.ImgSign.Tag = "0";
    m.ImgSign.SetVisible(true);
  }
}

// True when list row k is a current-start row with the name and start the detail shows.
bool RowShowsDetail(const MatchPanels& m, int k) {
  if (!CurMatchShow.Has(k)) return false;
  const MatchSession& row = CurMatchShow[k];
  const MatchInfo* def = DefinitionOf(row);
  return def && row.CLastFlg == 0 && !m.LblShowName.Caption().empty() && !m.LblShowInfo[0].Caption().empty() &&
         "Mirvo" + def->MName == m.LblShowName.Caption() && row.StratTime == m.LblShowInfo[0].Caption();
}

}  // namespace

void ShowMatchDetail(int16_t i) {
  MatchPanels& m = MainForm().match();
  ClearDetail(m);
  if (!CurMatchShow.Has(i)) return;
  const MatchSession& row = CurMatchShow[i];
  const MatchInfo* def = DefinitionOf(row);
  if (!def || row.CLastFlg != 0) return;

  m.LblShowName.Tag = std::to_string(i);
  m.LblShowName.SetCaption("Mirvo" + def->MName);
  m.LblShowInfo[0].SetCaption(row.StratTime);
  m.LblShowInfo[1].SetCaption(std::to_string(def->utl) + "-" + std::to_string(def->ut));
  m.LblShowInfo[2].SetCaption(row.durationText);
  m.LblShowInfo[3].SetCaption(def->feeText);
  m.LblNote.SetCaption(def->des);
  m.LblNote.SetVisible(true);
  m.LblNote.ZOrder(0);
  for (int k = 0; k <= 3; ++k) {
    m.LblShowTip[k].ZOrder(0);
    m.LblShowTip[k].SetVisible(true);
    m.LblShowInfo[k].ZOrder(0);
    m.LblShowInfo[k].SetVisible(true);
  }
  ShowSignState(m, row);
  ShowPrizeRows(m, row.prizeTable, true);
  // Without a filled first row of its own, the row shows the definition's unscaled prizes.
  if (m.LblPrizeInfo[0].Caption().empty()) ShowPrizeRows(m, def->prizeTable, false);
}

// The sign-up goes out only for the row the detail still shows: the list may have been rebuilt
// since the detail was filled, and its held index may now name another row or none.
void ImgSign_Click() {
  MatchPanels& m = MainForm().match();
  const int16_t i = TagValue(m.LblShowName.Tag);
  if (i <= 0) return;
  if (!RowShowsDetail(m, i)) {
    int16_t k = 1;
    while (k <= CurMatchShow.Num() && !RowShowsDetail(m, k)) ++k;
    ShowMatchDetail(k <= CurMatchShow.Num() ? k : i);
    return;
  }
  m.ImgSign.SetEnabled(false);
  SendMatchSign(CurMatchShow[i]);
  LoadResPic(544, "GIF", m.ImgSign);
  m.ImgSign.Tag = "2";
}

void ImgSign_MouseMove() {
  MatchPanels& m = MainForm().match();
  if (m.ImgSign.Tag == "1") return;
  LoadResPic(528, "GIF", m.ImgSign);
  m.ImgSign.Tag = "1";
}
