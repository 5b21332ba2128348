// The table layout of the room's kind and command 47, the match table's roster.
//
// The room's kind is the type of the match the lobby names for the room (G_MatchID, a command-
// line field), read from the match definitions. Those come with the configuration file after the
// login, so at start-up every room is laid out as an ordinary one, and a room whose match is a
// match-room match (type 2 or more) takes its own layout once the definitions are parsed.
#include <string>

#include "core/globals.h"
#include "match/match_records.h"
#include "match/match_services.h"
#include "match/match_text.h"
#include "media/res_pic.h"
#include "table/main_form.h"
#include "wire/frame_reader.h"

namespace {
constexpr int kMatchRoomTable = 777;  // the match room's table picture

// The information panel takes the prize panel's place under the table, in design pixels as the
// prize panel's. The small layout scales it, its lines and their font, as it does the prize
// panel, so that it stays on the window and clear of the own seat's labels below it.
void PlaceInformationPanel() {
  MainFormWindow& w = MainForm();
  const double sx = g_scale_x < 1 ? g_scale_x : 1, sy = g_scale_y < 1 ? g_scale_y : 1;
  w.pic_matchinfo.Move(105 * sx, 654 * sy, 160 * sx, 66 * sy);
  for (int i = 0; i <= 2; ++i) {
    w.lbl_matchinfo[i].Move(4 * sx, (2 + 21 * i) * sy, 152 * sx, 20 * sy);
    if (sy < 1) w.lbl_matchinfo[i].SetFontSize(8);
  }
  w.lbl_matchtime.Move(4 * sx, 2 * sy, 152 * sx, 20 * sy);
  if (sy < 1) w.lbl_matchtime.SetFontSize(8);
}

bool MatchRoomLaidOut() { return MainForm().pic_matchinfo.Visible(); }

// The table picture: the surface's own picture at full size; on the small layout the surface
// shows a painted copy fitted to the window, as the start-up paints the ordinary one.
void ShowTablePicture(const platform::Picture& table) {
  MainFormWindow& w = MainForm();
  if (g_scale_x < 1) {
    w.Pic1.Cls();
    w.Pic1.PaintPicture(table, 0, 0, 1024 * g_scale_x, 768 * g_scale_y);
  } else {
    w.Pic1.SetPicture(table);
  }
}

// Start texts carry a date in a match room and none in an ordinary one; rows made before the
// room's kind was known are told again in the new form, so that messages still find them.
void RetellStartTexts() {
  for (int i = 1; i <= CurMatch.Num(); ++i) {
    MatchSession& row = CurMatch[i];
    if (!row.StratTime.empty() && row.startUnix != 0) row.StratTime = TimeNumToStr(row.startUnix, -1);
    if (!row.NextTime.empty() && row.nextUnix != 0) row.NextTime = TimeNumToStr(row.nextUnix, -1);
  }
  splitMatchInfo();
}
}  // namespace

void ShowMainFormByMatchType() {
  MainFormWindow& w = MainForm();
  if (G_MatchType >= 2) {
    const platform::Picture table = media::GetResPic(kMatchRoomTable, "GIF");
    if (!table.IsNull()) ShowTablePicture(table);
    w.rewards.Pic_prize.SetVisible(false);
    PlaceInformationPanel();
    w.pic_matchinfo.SetVisible(true);
    w.pic_matchinfo.ZOrder(0);
  } else {
    // Back from a match room: the ordinary table picture again.
    if (MatchRoomLaidOut()) ShowTablePicture(media::GetWindowPic(g_scale_x < 1 ? "pic2.jpg" : "pic1.jpg"));
    w.rewards.Pic_prize.SetVisible(true);
    w.pic_matchinfo.SetVisible(false);
    w.lbl_matchtime.SetCaption("");
    w.lbl_matchtime.SetVisible(false);
  }
  const bool room = G_MatchType >= 2;
  for (int i = 0; i <= 3; ++i) {
    w.lbl_score[i].SetVisible(room);
    w.lbl_sort[i].SetVisible(room);
    w.Cash[i].SetVisible(!room);
    w.Level[i].SetVisible(!room);
  }
}

void RoomTypeFromDefinitions() {
  if (G_MatchID == 0) return;
  const int32_t type = GetMatchType(G_MatchID);
  const bool changed = type != G_MatchType;
  G_MatchType = type;
  if (changed) RetellStartTexts();
  // Also when unchanged: a table reset lays the prize area out again.
  ShowMainFormByMatchType();
  if (G_MatchType < 2) return;
  for (int i = 1; i <= AllMatch.Num(); ++i)
    if (AllMatch[i].MId == G_MatchID) {
      MainForm().lbl_matchinfo[0].SetCaption("Mirvo" + AllMatch[i].MName);
      break;
    }
  ShowMatchRoster();
}

void ShowMatchRoster() {
  if (G_MatchType < 2) return;
  MainFormWindow& w = MainForm();
  for (int r = 0; r <= 3; ++r) {
    const std::string& name = custom[size_t(r)].name;
    if (name.empty()) continue;
    for (const MatchRosterEntry& e : g_match_roster) {
      if (e.username != name) continue;
      w.lbl_score[r].SetCaption(std::to_string(e.score) + "分");
      w.lbl_sort[r].SetCaption("第" + std::to_string(e.place) + "名");
      break;
    }
  }
}

// 16-19 match table id, 0-32767; 20-23 a number not used; 24-27 count of player records, 0-4;
// record k at 28 + 28k: 28-43 account name, one character per byte, ending at a zero byte;
// 44-47 not used; 48-51 match score; 52-55 place (both 32-bit little-endian, top bit clear).
void MsgDecode_47(Frame& frame) {
  FrameReader f(frame);
  const int32_t id = f.i32le(16);
  const int32_t n = f.i32le(24);
  if (id < 0 || id > 32767) throw FrameError("match table id " + std::to_string(id) + " out of range");
  if (n < 0 || n > 4) throw FrameError("match table count " + std::to_string(n) + " out of range");
  // An ordinary room shows the records nowhere and so does not read them.
  MatchRoster roster;
  for (int k = 0; k < n && G_MatchType >= 2; ++k) {
    const size_t at = 28 + 28 * size_t(k);
    MatchRosterEntry e;
    e.username = f.gbk1(at, 16);
    e.score = f.i32le(at + 20);
    e.place = f.i32le(at + 24);
    if (e.score < 0 || e.place < 0) throw FrameError("match table record " + std::to_string(k) + " out of range");
    roster.push_back(e);
  }

  MainFormWindow& w = MainForm();
  g_match_roster = roster;
  if (G_MatchType >= 2)
    for (int r = 0; r <= 3; ++r) {
      w.lbl_score[r].SetCaption("");
      w.lbl_sort[r].SetCaption("");
    }
  w.lbl_matchinfo[2].SetCaption(std::to_string(id));
  g_seat_count = 0;
  for (int j = 0; j <= 3; ++j) {
    custom[size_t(j)].seat = 0;
    g_seat_names[size_t(j)].clear();
  }
}
