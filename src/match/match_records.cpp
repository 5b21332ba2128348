/*
 * Keeps the match records over the 1-based AllMatch and CurMatch lists, where index 0 means no
 * row. The reset empties every match field. The lookups find definitions by MId and scheduled
 * matches by CId, and a scheduled row reaches its definition through matchIndex. CurMatchShow is a
 * list derived from CurMatch by splitMatchInfo, so it has to be rebuilt whenever CurMatch changes.
 */
#include "match/match_records.h"

#include <cmath>
#include <cstdio>

#include "core/globals.h"
#include "match/match_config.h"
#include "match/match_services.h"
#include "match/match_text.h"
#include "platform/text.h"

// MatchButtonTexts, the bag and the owned goods are left holding one default element, not none.
// The download is cancelled before its URL and file name are emptied. The ranking's colors, row
// height, column widths and origin return to their starting values.
void initMatchData() {
  CancelMatchDownload();
  AutoSignWindow = 0;
  MatchButtonTexts.assign(1, std::string());
  AllMatch.Clear();
  CurMatch.Clear();
  CurMatchShow.Clear();
  g_bag.assign(1, OwnedGoods{});
  g_my_goods.assign(1, OwnedGoods{});
  MatchLastState = 0;
  MatchSessionsReceived = kFalse;
  MatchConfigUrl.clear();
  MatchFileName.clear();
  MatchListShown = kFalse;
  MatchEnabled = kFalse;
  Md5_Server.clear();
  MatchConfigDownloading = kFalse;
  MatchConfigParsed = kFalse;
  SortRequestPending = false;
  SortRequestTick = 0;
  MatchButtonTextTick = 0;
  ServerTime = 0;
  TimeSynced = false;
  TimeSyncTick = 0;
  TimeSyncServerTime = 0;
  ClockFresh = false;
  ClockTick = 0;
  TimeRequestPending = false;
  TimeRequestTick = 0;
  SortHeaderColor = 0xFFFE00;
  SortRankColors = {0xE5FF, 0xFF03, 0xFFFE00, 0xFFFFFF};
  SortRowHeight = 28;
  SortColumnWidths = {55, 160, 90};
  SortLeft = 25;
  SortTop = 68;
}

// Id 0 returns 0 at once, so it never matches a row whose MId is 0.
int16_t GetAllMatchIndex(int32_t id) {
  if (id == 0) return 0;
  for (int i = 1; i <= AllMatch.Num(); ++i)
    if (AllMatch[i].MId == id) return int16_t(i);
  return 0;
}

int16_t GetCurMatchIndex(int32_t id) {
  if (id == 0) return 0;
  for (int i = 1; i <= CurMatch.Num(); ++i)
    if (CurMatch[i].CId == id) return int16_t(i);
  return 0;
}

// Unlike the index lookups, id 0 is searched like any other id.
int32_t GetMatchType(int32_t id) {
  for (int i = 1; i <= AllMatch.Num(); ++i)
    if (AllMatch[i].MId == id) return AllMatch[i].mtype;
  return 1;
}

const MatchInfo* DefinitionOf(const MatchSession& row) {
  return AllMatch.Has(row.matchIndex) ? &AllMatch[row.matchIndex] : nullptr;
}

// The stored row is found again by CId, so passing a copy such as a CurMatchShow row still updates
// CurMatch. Example: jade "3" with multiplier 2 turns "翡翠奖励×3" in the reward into "6个翡翠"; a
// product of 4.5 is printed as 4.
bool SetMatchPrize(const MatchSession& row, int32_t multiplier, const std::string& startText) {
  if (row.CId < 1) return false;
  const int i = GetCurMatchIndex(row.CId);
  if (i == 0) return false;
  MatchSession& cur = CurMatch[i];
  if (!startText.empty() && startText != cur.StratTime) return false;
  const MatchInfo* def = DefinitionOf(cur);
  if (!def) return false;
  // A fresh copy each time, so a later call with another multiplier scales the unscaled counts.
  cur.prizeTable = def->prizeTable;
  const double d = multiplier != 0 ? multiplier : cur.prizeMultiple;
  for (PrizeRow& r : cur.prizeTable) {
    const double j = LeadingNumber(r.jade);
    if (j <= 0) continue;
    char count[64];
    std::snprintf(count, sizeof count, "%.0f", std::trunc(d * j));
    r.reward = ReplaceNoCase(r.reward, "翡翠奖励×" + r.jade, std::string(count) + "个翡翠");
  }
  return true;
}

// A CurMatch row yields up to two show rows, in CurMatch's order. The first is its current start
// with CLastFlg 0. The second, only when CLastFlg is set, is a copy starting at LStratTime with
// its states and sign-up count zeroed.
void splitMatchInfo() {
  CurMatchShow.Clear();
  for (int i = 1; i <= CurMatch.Num(); ++i) {
    const MatchSession& row = CurMatch[i];
    if (!row.StratTime.empty()) CurMatchShow.Append(row).CLastFlg = 0;
    if (!row.LStratTime.empty() && row.CLastFlg != 0) {
      MatchSession& last = CurMatchShow.Append(row);
      last.StratTime = row.LStratTime;
      last.CLastFlg = kTrue;
      last.CPstate = 0;
      last.CMstate = 0;
      last.signCount = 0;
    }
  }
}

// Example: "第4-10名" loses its first and last characters, leaving "4-10", which covers places 4 to
// 10; "第1名" covers place 1. Place texts under three characters, or holding two dashes, never
// match.
std::string PrizeOfPlace(const PrizeTable& table, int place) {
  for (const PrizeRow& row : table) {
    const auto chars = platform::Utf8Chars(row.place);
    if (chars.size() < 3) continue;
    std::string inner;
    for (size_t c = 1; c + 1 < chars.size(); ++c) inner += chars[c];
    if (inner.empty()) continue;
    const size_t dash = inner.find('-');
    if (dash == std::string::npos) {
      if (LeadingNumber(inner) == place) return row.reward;
    } else if (inner.find('-', dash + 1) == std::string::npos) {
      if (LeadingNumber(inner.substr(0, dash)) <= place && LeadingNumber(inner.substr(dash + 1)) >= place)
        return row.reward;
    }
  }
  return "";
}

void PromoteNextStart(MatchSession& row) {
  row.StratTime = row.NextTime;
  row.startUnix = row.nextUnix;
  row.durationSec = row.nextDurationSec;
  row.durationText = row.NextStrDuration;
  row.NextTime.clear();
  row.nextUnix = 0;
  row.nextDurationSec = 0;
  row.NextStrDuration.clear();
  row.CMstate = 0;
  row.CPstate = 0;
  row.signPending = false;
  row.signTick = 0;
}
