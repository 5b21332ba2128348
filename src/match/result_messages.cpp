// How a start goes for the player and who won it: the live place and score (77), the final ones
// with the prize of the place (78), and the champion (89).
#include "core/globals.h"
#include "match/match_channel.h"
#include "match/match_panels_ui.h"
#include "match/match_records.h"
#include "match/match_text.h"
#include "table/main_form.h"

namespace {

// 16-19 CId; 20-23 the start; 24-27 the player's place; 28-31 the player's score.
struct PlaceScore {
  int32_t id;
  std::string start;
  int16_t place;
  int32_t score;
};
PlaceScore ReadPlaceScore(const FrameReader& f) {
  PlaceScore p;
  p.id = PositiveField(f, 16, "scheduled match id");
  p.start = TimeNumToStr(PositiveField(f, 20, "start time"), -1);
  // Places are kept as 16-bit numbers.
  const int32_t place = PositiveField(f, 24, "place");
  if (place > 32767) throw FrameError("place " + std::to_string(place) + " above 32767");
  p.place = int16_t(place);
  p.score = PositiveField(f, 28, "score");
  return p;
}

// The row the message is about: its current start only.
MatchSession* RowOf(const PlaceScore& p) {
  const int r = GetCurMatchIndex(p.id);
  if (r == 0 || CurMatch[r].StratTime != p.start) return nullptr;
  return &CurMatch[r];
}

// The ranking panel belongs to this scheduled match now, and its button shows.
void RankingIsOf(int32_t id) {
  MainFormWindow& w = MainForm();
  w.match().ListSort.Tag = std::to_string(id);
  if (!w.ImgShowSort.Visible()) {
    w.ImgShowSort.SetVisible(true);
    w.ImgShowSort.SetEnabled(true);
    w.ImgShowSort.ZOrder(0);
  }
}

void RankingSummary(const MatchSession& row, int32_t score) {
  MatchPanels& m = MainForm().match();
  m.LblSortInfo[0].SetCaption(row.myPlace != 0 ? std::to_string(row.myPlace) + "/" + std::to_string(row.signCount)
                                               : "无排名");
  m.LblSortInfo[1].SetCaption(std::to_string(score));
  m.LblSortInfo[2].SetCaption(PointsBehindLeader(row));
  for (int i = 0; i <= 2; ++i) m.LblSortInfo[i].SetVisible(true);
}

}  // namespace

void MatchScore(const FrameReader& f) {
  const PlaceScore p = ReadPlaceScore(f);
  MatchSession* row = RowOf(p);
  if (!row) return;
  // A live score without a place keeps the place known before.
  if (p.place > 0) row->myPlace = p.place;
  row->myScore = p.score;
  RankingIsOf(p.id);
  RankingSummary(*row, p.score);
}

void MatchResult(const FrameReader& f) {
  const PlaceScore p = ReadPlaceScore(f);
  MatchSession* row = RowOf(p);
  if (!row) return;
  row->myPlace = p.place;
  row->myScore = p.score;
  RankingIsOf(p.id);
  // The start is over: no more ranking requests for it.
  MatchPanels& m = MainForm().match();
  SortRequestPending = false;
  SortRequestTick = 0;
  m.ImgRefresh.SetVisible(false);
  m.ImgRefresh.SetEnabled(false);
  RankingSummary(*row, p.score);

  const std::string reward = PrizeOfPlace(row->prizeTable, row->myPlace);
  if (!Trim(reward).empty()) {
    SysLine("恭喜您在" + row->StratTime + "开始的比赛中取得第" + std::to_string(row->myPlace) + "名!");
    SysLine("获得" + reward + "!");
  }
  if (m.LblInfoLMatch[4].Caption().empty()) m.LblInfoLMatch[4].SetCaption("无");
}

// 16-19 CId; 20-23 the start; 24-55 the champion's nickname; 56-255 the champion's prize.
void MatchChampion(const FrameReader& f) {
  const int32_t id = PositiveField(f, 16, "scheduled match id");
  const std::string start = TimeNumToStr(PositiveField(f, 20, "start time"), -1);
  const std::string nick = ChannelText(f, 24, 55);
  const std::string prize = ChannelText(f, 56, 255);

  const int r = GetCurMatchIndex(id);
  if (r == 0) return;
  MatchSession& row = CurMatch[r];
  row.LStratTime = start;
  row.championName = nick;
  row.LFirstPri = prize;
  row.CLastFlg = kTrue;  // listed as a last-start row from now on

  SysLine("冠军(" + row.LStratTime + ")：" + row.championName);
  SysLine("冠军奖励：" + row.LFirstPri);
  SysLine("下一场比赛开始接受报名!");
  MainFormWindow& w = MainForm();
  w.moveWord1.Add(row.LStratTime + "的比赛已经结束，玩家" + row.championName + "夺得了冠军，获得了" + row.LFirstPri +
                  "奖励！");
  // The champion of the start whose results the player kept: the next start is open.
  if (row.lastPlayedTime == row.LStratTime && !row.StratTime.empty())
    w.moveWord1.Add(row.StratTime + "的比赛开始接受报名，请大家点击左上按钮参与报名！");

  splitMatchInfo();
  if (CurMatchShow.Num() < 1 || !w.Pic_matchDetail.Visible()) return;
  int16_t page = TagValue(w.Pic_matchDetail.Tag);
  InitCurMatchShow(page);
  ShowMatchDetail(TagValue(w.match().LblMathStart[0].Tag));
}
