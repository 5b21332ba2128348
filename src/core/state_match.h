// Globals of the matches subsystem: the match definitions of the configuration file, the
// server's scheduled matches and the list built from them, the feature flags, the server clock
// and the ranking's drawing constants. Only the UI thread touches them (see globals.h).
//
// Every tick is a platform::TickCount() value. The program's clock may start anywhere, 0
// included, so a tick is never tested against 0 to mean "none": each tick that can be unset has
// a bool beside it.
#pragma once
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/state_list.h"
#include "core/types.h"
#include "platform/picture.h"

// One row of a prize table: the place text ("第" place "名"), the reward text (parts joined by
// "+") and the jade count as the configuration file writes it ("" when the row gives no jade).
struct PrizeRow {
  std::string place, reward, jade;
  bool operator==(const PrizeRow&) const = default;
};
// Rows 0..n; a table "with one empty row" holds a single PrizeRow of empty texts.
using PrizeTable = std::vector<PrizeRow>;

// A match definition of the configuration file.
struct MatchInfo {
  int32_t MId = 0;
  std::string MName;
  std::string ex;       // fee definition as read
  std::string feeText;  // fee built from ex
  int32_t utl = 0;      // player limit, first number
  int32_t ut = 0;       // player limit, second number
  std::string des;      // description
  std::string rl;       // rules
  std::string pz;       // prize definition as read
  PrizeTable prizeTable;
  int16_t mtype = 0;  // 1 an ordinary match; 2 and above a match-room match
  std::string rm;     // short remark
  bool operator==(const MatchInfo&) const = default;
};

struct RankEntry {
  std::string nick;
  int32_t score = 0;
  bool operator==(const RankEntry&) const = default;
};

// A scheduled match (a row of CurMatch), or a row of the displayed list (CurMatchShow).
// Start times are kept twice: the clock text that the panels show and that messages are matched
// by, and the Unix seconds beside it, from which every count of seconds is made (texts carry no
// date, so a start after midnight would otherwise count as long past).
struct MatchSession {
  int32_t CId = 0;
  int16_t prizeMultiple = 0;
  // On a CurMatch row: non-zero when the last finished start is listed too. On a CurMatchShow
  // row: -1 for a last-start row, 0 for a current-start row.
  int16_t CLastFlg = 0;
  std::string lastPlayedTime;  // start text of the ended start whose results are kept
  PrizeTable lastPrizeTable;
  std::string LStratTime;  // start text of the last finished start
  std::string LFirstPri;   // its champion's prize
  std::string championName;
  std::string StratTime;  // start text of the current start, "" = none
  int64_t startUnix = 0;  // the same start in Unix seconds
  int32_t durationSec = 0;
  std::string durationText;
  uint8_t CPstate = 0;  // 1 the player is signed up for the current start
  int32_t signCount = 0;
  PrizeTable prizeTable;  // of the current start, jade scaled by the multiplier
  std::string NextTime;   // start text of the following start, "" = none
  int64_t nextUnix = 0;
  int32_t nextDurationSec = 0;
  std::string NextStrDuration;
  int16_t matchIndex = 0;  // row of the definition in AllMatch; 0 = not resolved
  uint8_t CMstate = 0;     // 1 running, 0 not; the state message may store other values
  int32_t leftSec = 0;     // countdown kept by the match clock
  double myScore = 0;
  int16_t myPlace = 0;                                         // 0 = no place
  std::vector<RankEntry> ranking = std::vector<RankEntry>(1);  // element p: place p; 0 never shown
  // Last sign-up exchange for this row; the automatic sign-up acts only while none is set.
  bool signPending = false;
  uint32_t signTick = 0;
  bool operator==(const MatchSession&) const = default;
};

// A table numbered from 1: row 0 exists and holds nothing; rows 1..Num() are the records. Rows
// are addressed through checked reads, so an index that slipped past a bound is a fault that
// shows, never a read beyond the table.
template <class T>
class Table1 {
 public:
  int16_t Num() const { return int16_t(rows_.size() - 1); }
  bool Has(int i) const { return i >= 1 && i <= Num(); }
  T& operator[](int i) { return rows_.at(Checked(i)); }
  const T& operator[](int i) const { return rows_.at(Checked(i)); }
  void Clear() { rows_.assign(1, T{}); }
  // n rows of fresh records (n is at most 32767).
  void Reset(int n) {
    if (n < 0 || n > 32767) throw std::length_error("table of " + std::to_string(n) + " rows");
    rows_.assign(size_t(n) + 1, T{});
  }
  T& Append(const T& row) {
    if (Num() == 32767) throw std::length_error("table full");
    rows_.push_back(row);
    return rows_.back();
  }

 private:
  size_t Checked(int i) const {
    if (i < 0) throw std::out_of_range("table row " + std::to_string(i));
    return size_t(i);
  }
  std::vector<T> rows_ = std::vector<T>(1);

 public:
  bool operator==(const Table1&) const = default;
};

// A player of the match table, as command 47 names them: account name, match score and place.
struct MatchRosterEntry {
  std::string username;
  int32_t score = 0;
  int32_t place = 0;
  bool operator==(const MatchRosterEntry&) const = default;
};
using MatchRoster = std::vector<MatchRosterEntry>;

using SortColors = std::array<platform::Color, 4>;
using SortWidths = std::array<int16_t, 3>;
using MatchTexts = std::vector<std::string>;

// clang-format off: the table keeps its columns
#define MJ_STATE_MATCH(X)                                                                        \
  X(Table1<MatchInfo>, AllMatch, )        /* definitions of the configuration file */            \
  X(Table1<MatchSession>, CurMatch, )     /* the server's scheduled matches */                   \
  X(Table1<MatchSession>, CurMatchShow, ) /* the displayed list, rebuilt by splitMatchInfo */    \
  X(std::string, CurMatchName, )          /* name of the last definition resolved */             \
  /* Configuration and feature flags. */                                                         \
  X(std::string, MatchConfigUrl, )                                                               \
  X(std::string, MatchFileName, )                                                                \
  X(std::string, Md5_Server, )                                                                   \
  X(int16_t, MatchConfigDownloading, kFalse)                                                     \
  X(int16_t, MatchConfigParsed, kFalse)                                                          \
  X(int16_t, MatchEnabled, kFalse)                                                               \
  X(int16_t, MatchSessionsReceived, kFalse)                                                      \
  X(int16_t, MatchListShown, kFalse)                                                             \
  X(int16_t, MatchLastState, 0) /* state byte of the last state message about a current start */ \
  /* The download running on the transfer control: its address, file name and digest. */         \
  X(bool, MatchDownloadActive, false)                                                            \
  X(std::string, MatchDownloadUrl, )                                                             \
  X(std::string, MatchDownloadName, )                                                            \
  X(std::string, MatchDownloadMd5, )                                                             \
  X(uint32_t, MatchDownloadNumber, 0) /* counts the downloads started, so a stale one notices */ \
  /* Server clock (Unix seconds) and ticks. */                                                   \
  X(int64_t, ServerTime, 0)                                                                      \
  X(bool, TimeRequestPending, false) /* a server-time request waits for its answer */            \
  X(uint32_t, TimeRequestTick, 0)                                                                \
  X(bool, TimeSynced, false) /* a server-time answer has come */                                 \
  X(uint32_t, TimeSyncTick, 0)                                                                   \
  X(int64_t, TimeSyncServerTime, 0) /* ServerTime as that answer gave it */                      \
  X(bool, ClockFresh, false)        /* no clock step since the last answer */                    \
  X(uint32_t, ClockTick, 0)                                                                      \
  X(bool, SortRequestPending, false) /* the ranking refresh stays locked until the clock says */ \
  X(uint32_t, SortRequestTick, 0)                                                                \
  X(uint32_t, MatchButtonTextTick, 0)                                                            \
  X(MatchTexts, MatchButtonTexts, MatchTexts(1))                                                 \
  X(int32_t, AutoSignWindow, 0)  /* seconds before a start; 0 = off */                           \
  X(bool, MatchPanelBusy, false) /* the match button's handler runs (it lets events run) */      \
  X(bool, SortPanelBusy, false)  /* the same for the ranking button */                           \
  /* Ranking colours (0x00BBGGRR) and geometry. */                                               \
  X(platform::Color, SortHeaderColor, 0xFFFE00)                                                  \
  X(SortColors, SortRankColors, SortColors({0xE5FF, 0xFF03, 0xFFFE00, 0xFFFFFF}))                \
  X(int16_t, SortRowHeight, 28)                                                                  \
  X(SortWidths, SortColumnWidths, SortWidths({55, 160, 90}))                                     \
  X(double, SortLeft, 25)                                                                        \
  X(double, SortTop, 68)                                                                         \
  /* Where the last left-button press on a match panel was (both panels' drags share it). */     \
  X(double, PanelDragX, 0)                                                                       \
  X(double, PanelDragY, 0)                                                                       \
  /* The players of a match table (command 47), shown on their seats in a match room. */         \
  X(MatchRoster, g_match_roster, )
// clang-format on

MJ_STATE_MATCH(MJ_STATE_EXTERN)

void ResetStateMatch();
