// Not a test: starts the table window on a screen of the given size, fills the match records as
// the match channel would, and saves the window showing one of:
//   list      the match panel on page 1 of 2 with the detail of a match with four prize rows and
//             its sign-up button (the default);
//   ranking   the ranking panel of the running match on page 1 of 2, with the player's own place;
//   champion  the list after a champion message, with the finished start's overlay open, and the
//             strip showing the champion line;
//   room      a table of a match room: its table picture, the information panel with the match
//             and table, and each seat's match score and place from the table's roster.
//   match_shots WIDTH HEIGHT OUT.png [list|ranking|champion|room]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/globals.h"
#include "match/match_panels_ui.h"
#include "match/match_records.h"
#include "match/match_services.h"
#include "match/match_text.h"
#include "media/res_pic.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "support/shot_client.h"
#include "table/main_form.h"

namespace {

void FillMatches() {
  const int64_t now = 1780315200;  // 12:00:00
  const char* names[6] = {"新手积分赛", "周末大奖赛", "午间快速赛", "翡翠争霸赛", "夜场淘汰赛", "高手挑战赛"};
  for (int i = 0; i < 6; ++i) {
    MatchInfo d;
    d.MId = 300 + i;
    d.MName = names[i];
    d.utl = 4;
    d.ut = 200;
    d.feeText = i == 3 ? "2000金币+1张参赛券" : "500金币";
    d.des = "八局积分制，按总积分排名，前十名均有奖励。报名截止于开赛前一分钟。";
    d.rl = "每局结算积分，打满八局后按积分高低排名。";
    d.prizeTable = {{"第1名", "10000金币+翡翠奖励×10", "10"},
                    {"第2名", "5000金币+翡翠奖励×5", "5"},
                    {"第3-5名", "2000金币", ""},
                    {"第6-10名", "500金币", ""}};
    AllMatch.Append(d);
  }
  for (int i = 0; i < 6; ++i) {
    MatchSession s;
    s.CId = 300 + i;
    s.prizeMultiple = 2;
    s.startUnix = now + 600 + 1800 * i;
    s.StratTime = TimeNumToStr(s.startUnix, -1);
    s.durationSec = 1800;
    s.durationText = TimeNumToStr(1800, 0);
    s.signCount = 12 + 7 * i;
    s.leftSec = int32_t(s.startUnix - now);
    s.lastPrizeTable = s.prizeTable = {PrizeRow{}};
    if (i == 0) {
      s.LStratTime = TimeNumToStr(now - 1800, -1);
      s.championName = "东风不败";
      s.LFirstPri = "10000金币";
      s.CLastFlg = kTrue;
      s.lastPlayedTime = s.LStratTime;
      s.myPlace = 4;
    }
    CurMatch.Append(s);
  }
  // Match 1 (rows 1 and 2) is running and the player is in it.
  CurMatch[1].CMstate = 1;
  CurMatch[1].CPstate = 1;
  CurMatch[1].leftSec = 1500;
}

// Hands a frame of the match channel to its decoder, as the dispatcher does.
void Receive(FrameWriter& w) {
  Frame f = w.frame();
  MsgDecode_Match(f);
}

// Fourteen players of the running match (id 300) in two slices; the player is fourth.
void RankingSlices(uint32_t start) {
  const char* nicks[14] = {"九筒王", "小竹子", "清一色", "dongfeng", "杠上花", "海底捞月", "碰碰胡",
                           "七小对", "金钩钓", "将对",   "门清",     "幺九",   "龙七对",   "天胡"};
  for (int first = 1; first <= 14; first += 6) {
    FrameWriter w;
    w.u8(3, 79).i32le(16, 300).u32le(20, start).u16le(24, uint16_t(first));
    const int n = std::min(6, 15 - first);
    w.u16le(26, uint16_t(n));
    for (int k = 0; k < n; ++k) {
      w.gbk(28 + 36 * size_t(k), nicks[first - 1 + k], 32);
      w.i32le(60 + 36 * size_t(k), 3200 - 170 * (first + k));
    }
    Receive(w);
  }
}

void Champion(uint32_t start) {
  FrameWriter w;
  w.u8(3, 89).i32le(16, 300).u32le(20, start);
  w.gbk(24, "九筒王", 32);
  w.gbk(56, "10000金币+20个翡翠", 200);
  Receive(w);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc == 5 ? argv[4] : "list";
  if ((argc != 4 && argc != 5) || (mode != "list" && mode != "ranking" && mode != "champion" && mode != "room")) {
    std::fprintf(stderr, "usage: match_shots WIDTH HEIGHT OUT.png [list|ranking|champion|room]\n");
    return 2;
  }
  // A temp folder of its own: the table screenshots run in parallel.
  shots::Program program(argc, argv, "match_shots", shots::Options().RealClock().OwnTmp());
  shots::LoadTable(std::atoi(argv[1]), std::atoi(argv[2]),
                   shots::CommandLine(program.DataFolder(), shots::LobbyLine().Room("成都麻将 比赛场")));
  initMatchUI();
  FillMatches();
  int16_t page = 1;
  InitCurMatchShow(page);
  auto& w = MainForm();
  w.ImgShowMatch.SetVisible(true);
  w.ImgShowMatch.SetEnabled(true);
  w.ImgOpenMatchBtn.SetVisible(true);
  w.ImgOpenMatchBtn.SetEnabled(true);
  media::LoadResPic(564, "GIF", w.ImgOpenMatchBtn);
  MatchEnabled = kTrue;
  MatchListShown = kTrue;
  Detail[0].username = "dongfeng";
  const uint32_t running = uint32_t(CurMatch[1].startUnix);
  if (mode == "list") {
    ImgShowMatch_MouseDown();
    ShowMatchDetail(4);  // the third match: not signed up, four prize rows
    w.moveWord1.Add("12:00:00的比赛已经结束，玩家东风不败夺得了冠军，获得了10000金币奖励！");
  } else if (mode == "ranking") {
    w.ImgShowSort.SetVisible(true);
    w.ImgShowSort.SetEnabled(true);
    w.match().ListSort.Tag = "300";
    ImgShowSort_MouseDown();
    RankingSlices(running);
  } else if (mode == "room") {
    AllMatch[1].mtype = 2;
    G_MatchID = 300;
    RoomTypeFromDefinitions();
    const char* accounts[4] = {"dongfeng", "jiutong", "xiaozhu", "qingyise"};
    FrameWriter roster;
    roster.u8(3, 47).i32le(16, 12).i32le(24, 4);
    for (int k = 0; k < 4; ++k) {
      custom[size_t(k)].name = accounts[k];
      roster.gbk(28 + 28 * size_t(k), accounts[k], 16);
      roster.i32le(48 + 28 * size_t(k), 1500 - 230 * k).i32le(52 + 28 * size_t(k), k + 1);
    }
    Frame f = roster.frame();
    MsgDecode_47(f);
    ShowMatchRoster();
  } else {
    // The running start ended with its results kept, the next start is current, the champion came.
    MatchSession& row = CurMatch[1];
    row.CMstate = 0;
    row.CPstate = 0;
    row.myPlace = 4;
    row.lastPlayedTime = row.StratTime;
    row.lastPrizeTable = AllMatch[1].prizeTable;
    row.startUnix += 3600;
    row.StratTime = TimeNumToStr(row.startUnix, -1);
    row.leftSec = 3000;
    Champion(running);
    ImgShowMatch_MouseDown();
    LblMathStart_Click(1);
  }
  for (int i = 0; i < 150; ++i) {
    shots::Pump();
    platform::SleepMs(10);
  }
  const bool ok = w.form.Snapshot().SavePng(argv[3]);
  shots::UnloadTable();
  return ok ? 0 : 1;
}
