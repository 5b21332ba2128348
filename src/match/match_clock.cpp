// The match clock: a copy of the server's clock kept from its last answer, and what changes with
// it once a second (ranking refresh lock, automatic sign-up, countdowns, the match button's
// texts, the ranking's time left, the clock's own resync).
#include <algorithm>
#include <cstdio>

#include "core/globals.h"
#include "match/match_records.h"
#include "match/match_senders.h"
#include "match/match_services.h"
#include "match/match_text.h"
#include "media/res_pic.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "table/main_form.h"

namespace {

constexpr uint32_t kStepMs = 1000;
constexpr uint32_t kSortLockMs = 15500;
constexpr uint32_t kButtonTextMs = 14500;
constexpr uint32_t kResyncMs = 180000;

int32_t Clamp32(int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// Seconds since the row's start (negative before it).
int64_t Elapsed(const MatchSession& row) { return ServerTime - row.startUnix; }

// A not-started start past its time, or a running one past its end, counts down a fixed 3.
int32_t CountdownValue(const MatchSession& row) {
  const int64_t e = Elapsed(row), d = row.durationSec;
  switch (row.CMstate) {
    case 0: return Clamp32(e <= 0 ? -e : 3);
    case 1: return Clamp32(e >= 0 && e <= d ? d - e : 3);
    default: return Clamp32(e < 0 ? -e : e <= d ? d - e : e - d);
  }
}

// Whole minutes, rounded up, of at least one second.
int64_t MinutesUp(int64_t r) {
  r = std::max<int64_t>(r, 1);
  return r / 60 + (r % 60 ? 1 : 0);
}

void UnlockRankingRefresh(uint32_t now) {
  if (!SortRequestPending || now - SortRequestTick < kSortLockMs) return;
  SortRequestPending = false;
  SortRequestTick = 0;
  MainFormWindow& w = MainForm();
  auto& refresh = w.match().ImgRefresh;
  if (w.Pic_sortDetail.Visible() && refresh.Visible() && !refresh.Enabled()) {
    refresh.Tag = "0";
    media::LoadResPic(552, "GIF", refresh);
    refresh.SetEnabled(true);
  }
}

// Signs up by itself for every start that begins within the window. Counted from Unix seconds,
// so a start after midnight seen before it is near, not long past.
void AutoSignUp(uint32_t now) {
  if (AutoSignWindow <= 0) return;
  for (int i = 1; i <= CurMatch.Num(); ++i) {
    MatchSession& row = CurMatch[i];
    if (row.CPstate != 0 || row.CMstate != 0 || row.signPending || row.StratTime.empty()) continue;
    const int64_t s = row.startUnix - ServerTime;
    if (s > 0 && s <= AutoSignWindow) {
      SendMatchSign(row);
      row.signPending = true;
      row.signTick = now;
    }
  }
}

void RowCountdownsAndRoomLabels() {
  MainFormWindow& w = MainForm();
  for (int k = 1; k <= CurMatchShow.Num(); ++k) {
    MatchSession& row = CurMatchShow[k];
    if (row.StratTime.empty() || row.CLastFlg != 0) continue;
    row.leftSec = CountdownValue(row);
    if (row.CPstate != 1) continue;
    if (row.CMstate == 1) {
      w.lbl_matchtime.SetCaption("");
      w.lbl_matchtime.SetVisible(false);
      w.lbl_matchinfo[0].SetCaption(StrDuration(row.leftSec));
      w.lbl_matchinfo[1].SetCaption(std::to_string(row.signCount));
    } else if (row.CMstate == 0 || row.CMstate == 2) {
      w.lbl_matchtime.SetVisible(true);
      w.lbl_matchinfo[0].SetCaption("");
      w.lbl_matchinfo[1].SetCaption(row.CMstate == 0 ? std::to_string(row.signCount) : "");
    }
  }
}

// Which texts the match button shows in turn; the turn starts over only when their kind changes.
void MatchButtonText(uint32_t now) {
  MainFormWindow& w = MainForm();
  if (!w.ImgShowMatch.Enabled()) return;
  bool rebuilt = false;
  const std::string name = "Mirvo" + CurMatchName;
  auto kind = [&](size_t n) {
    if (MatchButtonTexts.size() != n) {
      w.ImgShowMatch.Tag = "0";
      rebuilt = true;
    }
  };
  const MatchSession* running = nullptr;
  const MatchSession* signedUp = nullptr;
  for (int i = 1; i <= CurMatch.Num() && !running; ++i)
    if (CurMatch[i].CPstate == 1 && CurMatch[i].CMstate == 1) running = &CurMatch[i];
  for (int i = 1; i <= CurMatch.Num() && !signedUp; ++i)
    if (CurMatch[i].CPstate == 1) signedUp = &CurMatch[i];
  if (running) {
    kind(5);
    MatchButtonTexts = {name, ScoreText(running->myScore) + "积分",
                        running->myPlace != 0 ? "第" + std::to_string(running->myPlace) + "名" : "无排名",
                        "剩" + std::to_string(MinutesUp(running->durationSec - Elapsed(*running))) + "分结束",
                        " 点击查看排名"};
  } else if (signedUp) {
    kind(4);
    MatchButtonTexts = {name, std::to_string(signedUp->signCount) + "人已报名",
                        "剩" + std::to_string(MinutesUp(signedUp->startUnix - ServerTime)) + "分开始", "点击查看详细"};
  } else if (MatchButtonTexts.size() != 3) {
    rebuilt = true;
    std::string prize = "奖励丰富";
    if (AllMatch.Num() >= 1 && !AllMatch[1].prizeTable.empty() && !Trim(AllMatch[1].prizeTable[0].reward).empty()) {
      const auto chars = platform::Utf8Chars(AllMatch[1].prizeTable[0].reward);
      prize = " ";
      for (size_t c = 0; c < chars.size() && c < 5; ++c) prize += chars[c];
      prize += "..";
    }
    MatchButtonTexts = {name, prize, "点击报名"};
    w.ImgShowMatch.Tag = "0";
  }
  if (!rebuilt && now - MatchButtonTextTick < kButtonTextMs) return;
  MatchButtonTextTick = now;
  const int n = int(MatchButtonTexts.size());
  if (n < 3) return;
  int j = TagValue(w.ImgShowMatch.Tag);
  if (j < 0 || j >= n) j = 0;
  w.ImgShowMatch.iCaption(MatchButtonTexts[size_t(j)]);
  w.ImgShowMatch.Tag = std::to_string((j + 1) % n);
}

void RankingTimeLeft() {
  auto& line = MainForm().match().LblSortInfo[3];
  const int k = GetCurMatchIndex(TagLong(MainForm().match().ListSort.Tag).value_or(0));
  if (k == 0) return;
  MatchSession& row = CurMatch[k];
  if (!row.lastPlayedTime.empty() && row.StratTime.empty() && row.CLastFlg != 0) {
    line.SetCaption("");
    line.SetVisible(false);
    return;
  }
  if (row.StratTime.empty() || row.CMstate != 1) return;
  const int64_t e = Elapsed(row);
  if (e < 0 || e > row.durationSec) {
    line.SetCaption("");
    line.SetVisible(false);
    return;
  }
  row.leftSec = Clamp32(std::max<int64_t>(row.durationSec - e, 1));
  line.SetCaption("还有" + TimeNumToStr(row.leftSec, 0));
  if (!line.Visible()) line.SetVisible(true);
}

void ListCountdowns(uint32_t now) {
  MainFormWindow& w = MainForm();
  MatchPanels& m = w.match();
  const int16_t p = TagValue(w.Pic_matchDetail.Tag);
  if (!w.Pic_matchDetail.Visible() || p < 1) return;
  const int first = (p - 1) * 5 + 1;
  if (first > CurMatchShow.Num()) return;
  for (int k = 0; k < 5 && first + k <= CurMatchShow.Num(); ++k) {
    MatchSession& row = CurMatchShow[first + k];
    if (!m.ImgMatch[k].Visible() || row.StratTime.empty()) {
      if (m.LblMathLeft[k].Caption() != "已结束") {
        m.LblMathLeft[k].SetCaption("已结束");
        m.LblMathNum[k].SetCaption("");
      }
      continue;
    }
    // A finished start keeps the texts of its row (the champion among them).
    if (row.CLastFlg != 0) {
      m.LblMathLeft[k].SetCaption("已结束");
      continue;
    }
    row.leftSec = CountdownValue(row);
    std::string left, num;
    if (row.CMstate == 0 || row.CMstate == 2) left = "距离开赛时间：" + TimeNumToStr(row.leftSec, 0);
    else if (row.CMstate == 1) left = "距离结束时间：" + TimeNumToStr(row.leftSec, 0);
    if (row.CMstate == 0 || row.CMstate == 1) num = std::to_string(row.signCount) + "人已报名";
    m.LblMathLeft[k].SetCaption(left);
    m.LblMathNum[k].SetCaption(num);
    const MatchInfo* def = DefinitionOf(row);
    if (def && m.LblShowName.Caption() == "Mirvo" + def->MName && m.LblShowInfo[0].Caption() == row.StratTime &&
        row.CMstate == 1) {
      if (!m.LblShowLeftTime.Visible()) m.LblShowLeftTime.SetVisible(true);
      if (m.LblShowLeftTime.GetFont().size != 18) {
        m.LblShowLeftTime.SetFontSize(18);
        m.LblShowLeftTime.SetForeColor(0xFFFFFF);
      }
      m.LblShowLeftTime.SetCaption("剩余时间：" + TimeNumToStr(row.leftSec, 0));
    }
  }
  // The clock is asked for again only while the list is watched.
  if (now - TimeSyncTick > kResyncMs && !TimeRequestPending) SendServerTimeReq();
}

}  // namespace

void refreshLeftTime() {
  if (!MatchListShown || ServerTime == 0 || !TimeSynced || !g_seated_flg) return;
  const uint32_t now = platform::TickCount();
  if (!ClockFresh && now - ClockTick < kStepMs) return;
  // Counted from the last answer, so that no part of a second is lost from step to step.
  ServerTime = TimeSyncServerTime + int64_t((now - TimeSyncTick) / 1000);
  MainForm().match().LblServerTime.SetCaption(ServerDateTimeText(ServerTime));
  ClockTick = now;
  ClockFresh = false;

  UnlockRankingRefresh(now);
  AutoSignUp(now);
  RowCountdownsAndRoomLabels();
  MatchButtonText(now);
  if (MainForm().Pic_sortDetail.Visible()) RankingTimeLeft();
  else ListCountdowns(now);
}
