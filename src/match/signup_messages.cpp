// The sign-up and progress messages of the match channel: the answer to a sign-up (72), a
// withdrawal (73), a start beginning or ending (75), the sign-up count (87) and multiplier (88)
// of a start, and the automatic sign-up window (90).
#include "core/globals.h"
#include "match/match_channel.h"
#include "match/match_panels_ui.h"
#include "match/match_records.h"
#include "match/match_text.h"
#include "media/res_pic.h"
#include "platform/clock.h"
#include "table/main_form.h"

namespace {

// The header every message about a start carries: 16-19 the scheduled match's CId, 20-23 the
// start's time (Unix seconds).
struct StartHeader {
  int32_t id;
  int32_t start;
  std::string text;  // the start's clock text, as StratTime and NextTime hold it
};
StartHeader ReadStartHeader(const FrameReader& f) {
  const int32_t id = PositiveField(f, 16, "scheduled match id");
  const int32_t start = PositiveField(f, 20, "start time");
  return {id, start, TimeNumToStr(start, -1)};
}

// A 16-bit count; the rows keep it as a 16-bit signed number, so it must stay below 32768.
int32_t Count16(const FrameReader& f, size_t off) {
  const uint16_t v = f.u16le(off);
  if (v > 32767) throw FrameError("count " + std::to_string(v) + " at " + std::to_string(off) + " above 32767");
  return v;
}

// After a sign-up change: the detail, when it shows a start of this scheduled match, is shown
// anew from the rebuilt list; a detail of another match is left alone.
void RefindDetail(int32_t id) {
  MainFormWindow& w = MainForm();
  if (!w.Pic_matchDetail.Visible() || w.match().LblShowName.Caption().empty() || CurMatchShow.Num() == 0) return;
  const int16_t k = ListRowShowing(w.match().LblShowName.Caption(), w.match().LblShowInfo[0].Caption());
  if (k > 0 && CurMatchShow[k].CId == id) ShowMatchDetail(k);
}

void ShowRankingButton() {
  auto& b = MainForm().ImgShowSort;
  b.SetVisible(true);
  b.SetEnabled(true);
  b.ZOrder(0);
}

void LockRefreshHidden() {
  auto& refresh = MainForm().match().ImgRefresh;
  SortRequestPending = false;
  SortRequestTick = 0;
  refresh.SetVisible(false);
  refresh.SetEnabled(false);
}

// A start of a row the player is signed up for begins: the ranking starts over, and an open
// ranking panel, which showed the start before, closes with its refresh ready for the new one.
void RankingStartsOver(MatchSession& row, int32_t id) {
  MainFormWindow& w = MainForm();
  MatchPanels& m = w.match();
  ShowRankingButton();
  row.lastPlayedTime.clear();
  row.lastPrizeTable = {PrizeRow{}};
  m.ListSort.Tag = std::to_string(id);
  row.ranking.assign(1, RankEntry{});
  if (!w.Pic_sortDetail.Visible()) return;
  m.ImgRefresh.Tag = "0";
  media::LoadResPic(552, "GIF", m.ImgRefresh);
  m.ImgRefresh.SetVisible(true);
  m.ImgRefresh.SetEnabled(true);
  SortRequestPending = false;
  SortRequestTick = 0;
  w.Pic_sortDetail.Cls();
  m.LblSortTime.SetCaption(row.StratTime);
  m.LblSortTime.SetVisible(true);
  m.LblSortTime.ZOrder(0);
  w.Pic_sortDetail.SetVisible(false);
}

void StartEnded(MatchSession& row, int32_t id, uint8_t state, const std::string& tt) {
  MainFormWindow& w = MainForm();
  MatchPanels& m = w.match();
  row.CPstate = 0;
  row.CMstate = 0;
  LockRefreshHidden();
  row.CLastFlg = 0;
  if (state == 2) {
    SysLine(tt + "比赛结束了！");
    ShowRankingButton();
    m.ListSort.Tag = std::to_string(id);
    // The ended start's results stay reachable until the next start the player plays.
    if (!row.StratTime.empty()) {
      row.lastPlayedTime = row.StratTime;
      row.signCount = 0;
      row.StratTime.clear();
      row.startUnix = 0;
      row.lastPrizeTable = row.prizeTable;
    }
  } else {
    row.signCount = 0;
    w.ImgShowSort.SetVisible(false);
    w.ImgShowSort.SetEnabled(false);
    if (w.Pic_sortDetail.Visible()) w.Pic_sortDetail.SetVisible(false);
    row.lastPlayedTime.clear();
    row.ranking.assign(1, RankEntry{});
  }
  if (!row.NextTime.empty()) {
    PromoteNextStart(row);
    SetMatchPrize(row, 0, "");
  }
  if (w.Pic_sortDetail.Visible() && m.LblSortInfo[3].Visible()) m.LblSortInfo[3].SetVisible(false);
}

}  // namespace

// 16-23 the start; 24 result (1 accepted); 25-26 sign-up count; 27-30 prize multiplier; 31-255 text.
void MatchSignUpAnswer(const FrameReader& f) {
  const StartHeader h = ReadStartHeader(f);
  const bool accepted = f.u8(24) == 1;
  const int32_t count = Count16(f, 25);
  const int32_t multiple = PositiveField(f, 27, "prize multiplier");
  const std::string text = ChannelText(f, 31, 255);

  const int r = GetCurMatchIndex(h.id);
  if (r == 0) return;
  MatchSession& row = CurMatch[r];
  if (accepted) {
    if (h.text == row.StratTime) {
      row.signCount = count;
      row.CPstate = 1;
      row.signPending = true;
      row.signTick = platform::TickCount();
      SetMatchPrize(row, multiple, h.text);
      splitMatchInfo();
      RefindDetail(h.id);
    } else if (h.text == row.NextTime || (!row.StratTime.empty() && h.start > row.startUnix)) {
      // Signed up for the following start: it becomes the current one. When it is the start the
      // row held as the following one, its own duration comes along and it is the following
      // start no longer, so that its end does not bring it back as upcoming.
      if (h.text == row.NextTime) PromoteNextStart(row);
      row.StratTime = h.text;
      row.startUnix = h.start;
      row.CPstate = 1;
      row.signCount = count;
      row.CMstate = 0;
      row.signPending = true;
      row.signTick = platform::TickCount();
      SetMatchPrize(row, multiple, h.text);
    }
  }
  SysLine("报名(" + h.text + ")：" + text);
}

// 16-23 the start; 24 result (1 withdrawn); 25-255 text.
void MatchWithdrawn(const FrameReader& f) {
  const StartHeader h = ReadStartHeader(f);
  const bool withdrawn = f.u8(24) == 1;
  const std::string text = ChannelText(f, 25, 255);

  const int r = GetCurMatchIndex(h.id);
  if (r == 0) return;
  if (withdrawn) {
    MatchSession& row = CurMatch[r];
    row.CPstate = 0;
    // A withdrawn start is not signed up again by the clock.
    row.signPending = true;
    row.signTick = platform::TickCount();
    splitMatchInfo();
    RefindDetail(h.id);
  }
  SysLine(text);
}

// 16-23 the start; 24 state (1 started, 2 ended with results kept, 3 ended with results dropped);
// 25-255 text.
void MatchState(const FrameReader& f) {
  const StartHeader h = ReadStartHeader(f);
  const uint8_t s = f.u8(24);
  const std::string text = ChannelText(f, 25, 255);

  const int r = GetCurMatchIndex(h.id);
  if (r > 0 && CurMatch[r].StratTime == h.text) {
    MatchSession& row = CurMatch[r];
    row.CMstate = s;
    MatchLastState = s;
    if (s == 1) {
      SysLine(h.text + "比赛开始了！");
      row.CLastFlg = 0;
      row.LStratTime.clear();
      row.LFirstPri.clear();
      row.championName.clear();
      if (row.CPstate != 0) {
        RankingStartsOver(row, h.id);
      } else {
        // Not signed up: the start leaves the list.
        row.StratTime.clear();
        row.startUnix = 0;
        row.signPending = false;
        row.signTick = 0;
        MatchLastState = 0;
      }
    } else if (s == 2 || s == 3) {
      StartEnded(row, h.id, s, h.text);
    }
  }
  SysLine(text);
  RefreshListAndDetail(h.id);
}

// 16-23 the start; 24-25 sign-up count; 26-29 prize multiplier.
void MatchSignCount(const FrameReader& f) {
  const StartHeader h = ReadStartHeader(f);
  const int32_t count = Count16(f, 24);
  const int32_t multiple = PositiveField(f, 26, "prize multiplier");

  if (const int r = GetCurMatchIndex(h.id); r > 0 && CurMatch[r].StratTime == h.text) {
    CurMatch[r].signCount = count;
    SetMatchPrize(CurMatch[r], multiple, h.text);
  }
  splitMatchInfo();
  MainFormWindow& w = MainForm();
  if (!w.Pic_matchDetail.Visible() || CurMatchShow.Num() == 0) return;
  const int16_t j = TagValue(w.match().LblMathStart[0].Tag);
  int16_t page = TagValue(w.Pic_matchDetail.Tag);
  InitCurMatchShow(page);
  if (j > 0) ShowMatchDetail(j);
}

// 16-23 the start; 24-27 prize multiplier.
void MatchMultiple(const FrameReader& f) {
  const StartHeader h = ReadStartHeader(f);
  const int32_t multiple = PositiveField(f, 24, "prize multiplier");

  MatchSession key;
  key.CId = h.id;
  if (!SetMatchPrize(key, multiple, h.text)) return;
  splitMatchInfo();
  MainFormWindow& w = MainForm();
  if (w.Pic_matchDetail.Visible() && CurMatchShow.Num() > 0) ShowMatchDetail(TagValue(w.match().LblMathStart[0].Tag));
}

// 16-19 the automatic sign-up window in seconds; 0 off.
void MatchAutoSignWindow(const FrameReader& f) { AutoSignWindow = PositiveField(f, 16, "automatic sign-up window"); }
