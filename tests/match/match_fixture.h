// Match records filled directly, and the table window laid out with the match controls built,
// for the tests of the match panels.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "connection/dispatcher.h"
#include "core/globals.h"
#include "match/match_panels_ui.h"
#include "match/match_records.h"
#include "match/match_services.h"
#include "match/match_text.h"
#include "media/res_pic.h"
#include "support/wire_frames.h"
#include "table/main_form.h"
#include "table/table_services.h"
#include "wire/frame_writer.h"

namespace matchtest {

// A definition with prize rows given as {place field, reward, jade}.
inline MatchInfo Definition(int32_t id, const std::string& name, std::vector<PrizeRow> prizes = {}) {
  MatchInfo d;
  d.MId = id;
  d.MName = name;
  d.utl = 4;
  d.ut = 100;
  d.feeText = "100金币";
  d.des = "每局结算积分，积分最高者夺冠。";
  d.rl = "打满八局，按积分排名。";
  d.mtype = 1;
  d.prizeTable = prizes.empty() ? PrizeTable{{"第1名", "500金币", ""}} : std::move(prizes);
  return d;
}

// A scheduled match of definition `id` whose current start is at unix second t (none when t < 0).
inline MatchSession Scheduled(int32_t id, int64_t t, int32_t duration = 1800) {
  MatchSession s;
  s.CId = id;
  s.prizeMultiple = 1;
  if (t >= 0) {
    s.StratTime = TimeNumToStr(t, -1);
    s.startUnix = t;
  }
  s.durationSec = duration;
  s.durationText = TimeNumToStr(duration, 0);
  s.lastPrizeTable = {PrizeRow{}};
  s.prizeTable = {PrizeRow{}};
  return s;
}

// Gives a scheduled match a listed last start.
inline void WithLastStart(MatchSession& s, int64_t t, const std::string& champion, const std::string& prize) {
  s.LStratTime = TimeNumToStr(t, -1);
  s.championName = champion;
  s.LFirstPri = prize;
  s.CLastFlg = kTrue;
}

// The control shows numbered picture n (every pixel alike).
inline bool Shows(const platform::Picture& p, int n) {
  const platform::Picture want = media::GetResPic(n, "GIF");
  if (p.IsNull() || want.IsNull() || p.Width() != want.Width() || p.Height() != want.Height()) return false;
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x)
      if (p.Pixel(x, y) != want.Pixel(x, y)) return false;
  return true;
}

// Frames queued on the send ring since the rings were reset.
inline std::vector<Frame> Queued() { return wiretest::QueuedFrames(); }

inline void SetDefinitions(const std::vector<MatchInfo>& defs) {
  AllMatch.Clear();
  for (const auto& d : defs) AllMatch.Append(d);
}
inline void SetSchedule(const std::vector<MatchSession>& rows) {
  CurMatch.Clear();
  for (const auto& r : rows) CurMatch.Append(r);
}

constexpr int64_t kNoon = 1780315200;  // 2026-06-01 12:00:00 (clock texts carry no zone)

// Hands a received frame to the dispatcher, as the receive pump does.
inline void Deliver(const Frame& f) {
  msg = f;
  Rinfo = MsgInfo{};
  Rinfo.cmd = int16_t(f[3]);
  MsgDecode(Rinfo);
}
// A match-channel frame: the command in byte 3, the rest written by the caller.
inline FrameWriter ChannelFrame(int cmd) {
  FrameWriter w;
  w.u8(3, uint8_t(cmd));
  return w;
}
// The feature as a parsed configuration file and a painted list leave it.
inline void FeatureOn() {
  MatchConfigUrl = "http://127.0.0.1/match.xml";
  Md5_Server = "0123456789abcdef0123456789abcdef";
  MatchEnabled = kTrue;
  MatchConfigParsed = kTrue;
  MatchListShown = kTrue;
}

// The system lines shown since the last ClearSysLines, oldest first (the ticker keeps two).
inline void ClearSysLines() {
  for (int i = 0; i < 2; ++i) MainForm().Sysmsg[i].Clear();
}
inline std::vector<std::string> SysLines() {
  std::vector<std::string> out;
  for (int i = 0; i < 2; ++i) {
    auto& box = MainForm().Sysmsg[i];
    if (box.ListCount() && !box.List(0).empty()) out.push_back(box.List(0));
  }
  return out;
}

class PanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    G_MatchType = 1;
    InitTableLayout();
    initMatchUI();
  }
  void TearDown() override { UnloadMainForm(); }
  MainFormWindow& W() { return MainForm(); }
  MatchPanels& M() { return MainForm().match(); }
};

}  // namespace matchtest
