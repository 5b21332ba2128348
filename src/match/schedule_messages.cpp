// The schedule on the match channel: the scheduled matches (82), the player's sign-ups (74), the
// next start of a match (83) and the server clock (81).
#include <algorithm>
#include <vector>

#include "core/globals.h"
#include "match/match_channel.h"
#include "match/match_records.h"
#include "match/match_text.h"
#include "platform/clock.h"
#include "table/main_form.h"

namespace {

// Records lie inside the payload, bytes 16-259.
constexpr int kMaxSignedRecords = 27;
constexpr int kMaxScheduleRecords = 17;

void ShowRankingButtonFor(int32_t id) {
  MainFormWindow& w = MainForm();
  w.ImgShowSort.SetVisible(true);
  w.ImgShowSort.SetEnabled(true);
  w.ImgShowSort.ZOrder(0);
  w.match().ListSort.Tag = std::to_string(id);
}

}  // namespace

// 16 n; from 17, 9 bytes a record: 17 CId, 21 signed-up start (Unix seconds), 25 state (2 running).
void MatchSignedList(const FrameReader& f) {
  struct Signed {
    int32_t id;
    int32_t start;
    uint8_t state;
  };
  const int n = std::min<int>(f.u8(16), kMaxSignedRecords);
  std::vector<Signed> recs;
  for (int i = 0; i < n; ++i) {
    const size_t at = 17 + 9 * size_t(i);
    recs.push_back({PositiveField(f, at, "scheduled match id"), PositiveField(f, at + 4, "start time"), f.u8(at + 8)});
  }

  if (Md5_Server.empty() || MatchConfigUrl.empty()) {
    MatchSwitchOff(SwitchOff::AllFlags);
    return;
  }
  MatchSessionsReceived = kTrue;
  const uint32_t now = platform::TickCount();
  for (const Signed& r : recs) {
    const int k = GetCurMatchIndex(r.id);
    if (k == 0) continue;
    MatchSession& row = CurMatch[k];
    row.CPstate = 1;
    row.signPending = true;
    row.signTick = now;
    row.CMstate = r.state == 2 ? 1 : 0;
    const std::string s = TimeNumToStr(r.start, -1);
    if (row.StratTime.empty()) {
      row.StratTime = s;
      row.startUnix = r.start;
    } else if (row.StratTime != s) {
      // The earlier of the two starts is the current one; the other becomes the following start.
      if (row.startUnix - r.start > 0) {
        row.NextTime = row.StratTime;
        row.nextUnix = row.startUnix;
        row.StratTime = s;
        row.startUnix = r.start;
      } else {
        row.NextTime = s;
        row.nextUnix = r.start;
      }
      row.nextDurationSec = row.durationSec;
      row.NextStrDuration = row.durationText;
    }
    if (!MainForm().ImgShowSort.Visible() && row.CMstate == 1) ShowRankingButtonFor(row.CId);
  }
  // While the file is fetched, or before it is read, the end of the download paints the list.
  if (MatchConfigDownloading || !MatchConfigParsed) return;
  PaintMatchListFirstTime();
}

// 16-19 the server's clock, Unix seconds.
void MatchServerTime(const FrameReader& f) {
  const int32_t t = PositiveField(f, 16, "server time");
  ServerTime = t;
  TimeSyncServerTime = t;
  TimeRequestPending = false;
  TimeRequestTick = 0;
  TimeSynced = true;
  TimeSyncTick = platform::TickCount();
  ClockTick = TimeSyncTick;
  ClockFresh = true;
}

// 16 n; from 17, 14 bytes a record: 17 CId, 21 current start (top bit set: none), 25 duration in
// seconds, 29-30 prize multiplier (16-bit, 0-32767).
void MatchScheduleList(const FrameReader& f) {
  struct Listed {
    int32_t id;
    bool hasStart;
    int32_t start;
    int32_t duration;
    int16_t multiple;
  };
  const int n = std::min<int>(f.u8(16), kMaxScheduleRecords);
  std::vector<Listed> recs;
  for (int i = 0; i < n; ++i) {
    const size_t at = 17 + 14 * size_t(i);
    Listed r{};
    r.id = PositiveField(f, at, "scheduled match id");
    r.hasStart = f.u8(at + 7) < 0x80;
    r.start = r.hasStart ? f.i32le(at + 4) : 0;
    r.duration = PositiveField(f, at + 8, "duration");
    const uint16_t m = f.u16le(at + 12);
    if (m > 32767) throw FrameError("prize multiplier " + std::to_string(m) + " above 32767");
    r.multiple = int16_t(m);
    recs.push_back(r);
  }

  if (n == 0 || Md5_Server.empty() || MatchConfigUrl.empty() || !MatchGateB()) {
    MatchSwitchOff(SwitchOff::AllFlags);
    return;
  }
  CurMatch.Reset(n);
  for (int i = 0; i < n; ++i) {
    const Listed& r = recs[size_t(i)];
    MatchSession& row = CurMatch[i + 1];
    row.CId = r.id;
    if (r.hasStart) {
      row.StratTime = TimeNumToStr(r.start, -1);
      row.startUnix = r.start;
    }
    row.durationSec = r.duration;
    row.durationText = TimeNumToStr(r.duration, 0);
    row.prizeMultiple = r.multiple;
    row.lastPrizeTable = {PrizeRow{}};
    row.prizeTable = {PrizeRow{}};
  }
}

// 16-19 CId; 20-23 the next start (top bit set: none); 24-27 its duration in seconds.
void MatchNextStart(const FrameReader& f) {
  const int32_t id = PositiveField(f, 16, "scheduled match id");
  const bool hasNext = f.u8(23) < 0x80;
  const int32_t next = hasNext ? f.i32le(20) : 0;
  const int32_t dur = PositiveField(f, 24, "duration");

  const int k = GetCurMatchIndex(id);
  if (k < 1) return;
  MatchSession& row = CurMatch[k];
  row.NextTime = hasNext ? TimeNumToStr(next, -1) : "";
  row.nextUnix = next;
  row.nextDurationSec = dur;
  row.NextStrDuration = TimeNumToStr(dur, 0);
  // Unless the last state message reported a start running, the following start is the
  // current one from now on.
  if (MatchLastState != 1) {
    PromoteNextStart(row);
    row.signCount = 0;
    SetMatchPrize(row, 0, "");
  }
  MatchLastState = 0;
  RefreshListAndDetail(id);
}
