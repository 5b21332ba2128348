// The ranking panel: the ranking's slices from the server (79), the page printer, the ranking
// button that opens the panel and asks for the ranking, the refresh with its lock, the page
// arrows, dragging, hover and Esc.
#include <algorithm>
#include <cmath>

#include "core/globals.h"
#include "match/match_channel.h"
#include "match/match_panels_ui.h"
#include "match/match_records.h"
#include "match/match_senders.h"
#include "match/match_text.h"
#include "media/res_pic.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "table/main_form.h"

namespace {

using media::LoadResPic;

constexpr int kPlacesPerPage = 10;
constexpr int kSliceEntries = 6;  // entries 28 + 36k .. 63 + 36k lie inside the payload for k < 6

MatchPanels& Panels() { return MainForm().match(); }

// The scheduled match the panel shows (ListSort.Tag), or nothing.
MatchSession* RankedRow() {
  const int32_t id = TagLong(Panels().ListSort.Tag).value_or(0);
  if (id <= 0) return nullptr;
  const int i = GetCurMatchIndex(id);
  return i > 0 ? &CurMatch[i] : nullptr;
}

int PagesOf(const std::vector<RankEntry>& ranking) {
  const int u = int(ranking.size()) - 1;
  return u / kPlacesPerPage + (u % kPlacesPerPage ? 1 : 0);
}

// The arrows and page text after a page was drawn: shown when there are several pages.
void PageControls(bool several, const std::string& cur, const std::string& count, const std::string& text) {
  MatchPanels& m = Panels();
  if (several) {
    for (auto* a : {&m.ImgUppage[1], &m.ImgDownpage[1]}) {
      a->SetVisible(true);
      a->SetEnabled(true);
    }
    m.LblshowPage[1].SetVisible(true);
    m.ImgUppage[1].ZOrder(0);
    m.ImgDownpage[1].ZOrder(0);
    m.LblSortInfo[0].Tag = cur;
    m.LblshowPage[1].Tag = count;
    m.LblshowPage[1].SetCaption(text);
    return;
  }
  for (auto* a : {&m.ImgUppage[1], &m.ImgDownpage[1]}) {
    a->SetVisible(false);
    a->SetEnabled(false);
  }
  m.LblshowPage[1].SetVisible(false);
}

// Draws the page of the row's ranking that starts at place `start`, with its page controls.
void DrawPage(const std::vector<RankEntry>& ranking, int16_t start) {
  std::string cur, count, text;
  const bool several = DrawSortPage(MainForm().Pic_sortDetail, ranking, cur, count, text, start);
  PageControls(several, cur, count, text);
}

// The player's own place, score and points behind the leader, as the last slice left them.
void OwnLabels(const MatchSession& row) {
  MatchPanels& m = Panels();
  m.LblSortInfo[0].SetCaption(row.myPlace != 0 ? std::to_string(row.myPlace) + "/" + std::to_string(row.signCount)
                                               : "无排名");
  m.LblSortInfo[1].SetCaption(ScoreText(row.myScore));
  m.LblSortInfo[2].SetCaption(PointsBehindLeader(row));
  for (int i = 0; i <= 2; ++i) m.LblSortInfo[i].SetVisible(true);
}

void LockRefresh(bool visible) {
  auto& refresh = Panels().ImgRefresh;
  refresh.Tag = "2";
  LoadResPic(554, "GIF", refresh);
  refresh.SetEnabled(false);
  refresh.SetVisible(visible);
}

void RequestRanking(const MatchSession& row) {
  SortRequestPending = true;
  SortRequestTick = platform::TickCount();
  Panels().LblSortInfo[0].Tag = "";
  SendMatchSortReq(row);
}

// Fills the panel's texts for the row and, for a running start, asks for its ranking.
void FillPanel(MatchSession& row) {
  MatchPanels& m = Panels();
  m.LblSortInfo[2].SetCaption(PointsBehindLeader(row));
  const MatchInfo* def = DefinitionOf(row);
  m.LblSortInfo[4].SetCaption("比赛规则：" + (def ? def->rl : std::string()));
  if (row.CMstate == 1) {
    if (!SortRequestPending) RequestRanking(row);
    LockRefresh(true);
    m.LblSortTime.SetCaption(row.StratTime);
  } else {
    SortRequestPending = false;
    SortRequestTick = 0;
    LockRefresh(false);
    m.LblSortTime.SetCaption(row.lastPlayedTime);
  }
  m.LblSortTime.SetVisible(true);
  m.LblSortTime.ZOrder(0);
  m.LblSortInfo[3].SetCaption("");
  m.LblSortInfo[3].SetVisible(false);
}

}  // namespace

std::string PointsBehindLeader(const MatchSession& row) {
  if (row.ranking.size() < 2 || row.myPlace == 1) return "0";
  return ScoreText(row.ranking[1].score - row.myScore);
}

bool DrawSortPage(platform::PictureBox& box, const std::vector<RankEntry>& ranking, std::string& curPage,
                  std::string& pageCount, std::string& pageText, int16_t& start) {
  const int u = int(ranking.size()) - 1;
  if (u < 1) {
    box.Cls();
    return false;
  }
  const int pages = PagesOf(ranking);
  const int lastPageStart = (pages - 1) * kPlacesPerPage + 1;
  // A start past the ranking or off a page's first place shows the last page.
  if (start < 1) start = 1;
  if (start >= u || (start - 1) % kPlacesPerPage != 0) start = int16_t(lastPageStart);
  const int cur = (start - 1) / kPlacesPerPage + 1;
  curPage = std::to_string(cur);
  pageCount = std::to_string(pages);
  pageText = curPage + "/" + pageCount;

  box.Cls();
  platform::Font font{"宋体", 12};
  double w = 0, h = 0;
  platform::MeasureText("名次", font, w, h);
  const double x0 = SortLeft, x1 = x0 + SortColumnWidths[0], x2 = x1 + SortColumnWidths[1];
  double y = (SortRowHeight - std::floor(h)) / 2 + SortTop;
  box.Print("名次", x0, y, font, SortHeaderColor);
  box.Print("昵称", x1, y, font, SortHeaderColor);
  box.Print("积分", x2, y, font, SortHeaderColor);
  font.size = 11;
  platform::MeasureText("名次", font, w, h);
  for (int j = 0; j < kPlacesPerPage; ++j) {
    const int p = start + j;
    if (p > u) break;
    y = SortRowHeight * (j + 1) + SortTop + (SortRowHeight - std::floor(h)) / 2 + 3;
    const platform::Color c = SortRankColors[size_t(std::min(p, 4) - 1)];
    box.Print(std::to_string(p), x0, y, font, c);
    box.Print(ranking[size_t(p)].nick, x1, y, font, c);
    box.Print(std::to_string(ranking[size_t(p)].score), x2, y, font, c);
  }
  return pages > 1;
}

// 16-19 CId; 20-23 the ranked start; 24-25 first place; 26-27 count of entries; from 28, 36 bytes
// an entry: 32 bytes nickname, 4 bytes score. At most the six entries inside the payload are read.
void MatchRankingSlice(const FrameReader& f) {
  const int32_t id = PositiveField(f, 16, "scheduled match id");
  const std::string start = TimeNumToStr(PositiveField(f, 20, "start time"), -1);
  const int first = f.u16le(24);
  const int n = std::min<int>(f.u16le(26), kSliceEntries);
  std::vector<RankEntry> entries;
  for (int k = 0; k < n; ++k) {
    const size_t at = 28 + 36 * size_t(k);
    entries.push_back({ChannelText(f, at, at + 31), PositiveField(f, at + 32, "score")});
  }
  // Places are 16-bit numbers: a slice reaching past 32767 is not a ranking.
  if (n > 0 && first + n - 1 > 32767)
    throw FrameError("ranking slice to place " + std::to_string(first + n - 1) + " above 32767");

  const int i = GetCurMatchIndex(id);
  if (i == 0 || CurMatch[i].StratTime != start) return;  // another start than the current one
  MainFormWindow& w = MainForm();
  MatchPanels& m = w.match();
  m.ListSort.Tag = std::to_string(id);
  if (n == 0) return;
  MatchSession& row = CurMatch[i];
  // A slice cuts the ranking at its own last place; places before it keep what came earlier.
  row.ranking.resize(size_t(first + n));
  for (int k = 0; k < n; ++k) {
    row.ranking[size_t(first + k)] = entries[size_t(k)];
    if (entries[size_t(k)].nick == Detail[0].username) {
      row.myPlace = int16_t(first + k);
      row.myScore = entries[size_t(k)].score;
    }
  }
  if (w.Pic_sortDetail.Visible()) {
    if (first > kPlacesPerPage) {
      // The page on show stays; its count grows, and a second page makes the arrows show.
      // A page held from before a request reads as page 1.
      const int pages = PagesOf(row.ranking);
      const int cur = std::max<int>(TagValue(m.LblSortInfo[0].Tag), 1);
      PageControls(pages > 1, std::to_string(cur), std::to_string(pages),
                   std::to_string(cur) + "/" + std::to_string(pages));
    } else {
      DrawPage(row.ranking, 1);
    }
    OwnLabels(row);
  }
  if (!w.ImgShowSort.Visible()) {
    w.ImgShowSort.SetVisible(true);
    w.ImgShowSort.SetEnabled(true);
    w.ImgShowSort.ZOrder(0);
  }
}

void ImgShowSort_MouseDown() {
  if (SortPanelBusy) return;
  SortPanelBusy = true;
  MainFormWindow& w = MainForm();
  if (w.Pic_sortDetail.Visible()) {
    w.Pic_sortDetail.SetVisible(false);
  } else if (MatchSession* row = RankedRow()) {
    const int32_t id = row->CId;
    FillPanel(*row);
    if (w.Pic_matchDetail.Visible()) w.Pic_matchDetail.SetVisible(false);
    ZoomShowPanel(w.Pic_sortDetail, 620, 400, (w.Pic1.Width() - 620) / 2, (w.Pic1.Height() - 400) / 2,
                  w.ImgShowSort.Left(), w.ImgShowSort.Top());
    // Events ran during the zoom: the schedule may have been replaced, so the row is found anew.
    const int i = GetCurMatchIndex(id);
    DrawPage(i > 0 ? CurMatch[i].ranking : std::vector<RankEntry>(1), 1);
  }
  SortPanelBusy = false;
}

void ImgRefresh_Click() {
  MatchSession* row = RankedRow();
  if (!row || row->CMstate != 1) return;
  RequestRanking(*row);
  LockRefresh(true);
}

void ImgRefresh_MouseMove() {
  auto& refresh = Panels().ImgRefresh;
  if (refresh.Tag == "1") return;
  refresh.Tag = "1";
  LoadResPic(553, "GIF", refresh);
}

// The ranking's previous page; on page 1 nothing.
void RankingPreviousPage() {
  const MatchSession* row = RankedRow();
  const int16_t p = TagValue(Panels().LblSortInfo[0].Tag);
  if (!row || p <= 1) return;
  DrawPage(row->ranking, int16_t((p - 2) * kPlacesPerPage + 1));
}

// The ranking's next page; the last page draws itself again.
void RankingNextPage() {
  const MatchSession* row = RankedRow();
  const int16_t p = TagValue(Panels().LblSortInfo[0].Tag);
  if (!row || p < 1) return;
  DrawPage(row->ranking, int16_t(std::min(p * kPlacesPerPage + 1, 32767)));
}

void Pic_sortDetail_MouseDown(int button, double x, double y) {
  if (button != 1) return;
  MainForm().Pic_sortDetail.Tag = "1";
  PanelDragX = x;
  PanelDragY = y;
}

void Pic_sortDetail_MouseMove(int button, double x, double y) {
  MainFormWindow& w = MainForm();
  MatchPanels& m = w.match();
  auto& panel = w.Pic_sortDetail;
  if (panel.Tag == "1" && button == 1) {
    // Moves under 5 units both ways are a click's tremble: no move and no hover reset either.
    if (std::abs(x - PanelDragX) < 5 && std::abs(y - PanelDragY) < 5) return;
    panel.Move(panel.Left() + x - PanelDragX, panel.Top() + y - PanelDragY);
    platform::DoEvents();
  }
  if (m.ImgCloseList[1].Tag != "0") {
    m.ImgCloseList[1].Tag = "0";
    LoadResPic(514, "GIF", m.ImgCloseList[1]);
  }
  for (int i = 0; i < 2; ++i) {
    auto& arrow = i == 0 ? m.ImgUppage[1] : m.ImgDownpage[1];
    if (arrow.Enabled() && arrow.Visible() && arrow.Tag != "0") {
      arrow.Tag = "0";
      LoadResPic(i == 0 ? 529 : 532, "GIF", arrow);
    }
  }
  if (m.ImgRefresh.Visible() && m.ImgRefresh.Enabled() && m.ImgRefresh.Tag != "0") {
    m.ImgRefresh.Tag = "0";
    LoadResPic(552, "GIF", m.ImgRefresh);
  }
}

void Pic_sortDetail_MouseUp(int button, double x, double y) {
  if (button != 1) return;
  auto& panel = MainForm().Pic_sortDetail;
  panel.Tag = "";
  panel.Move(panel.Left() + x - PanelDragX, panel.Top() + y - PanelDragY);
}

void Pic_sortDetail_KeyDown(int keyCode) {
  auto& panel = MainForm().Pic_sortDetail;
  if (keyCode == 27 && panel.Visible()) panel.SetVisible(false);
}
