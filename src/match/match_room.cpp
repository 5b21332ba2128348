// The table layout of the room's kind and command 47, the match table's roster.
#include "core/globals.h"
#include "match/match_services.h"
#include "table/main_form.h"
#include "wire/frame_reader.h"

// Only the ordinary room is reached: no start-up path gives the room's match id, so G_MatchType
// is always 1 and the match-room layout is not built.
void ShowMainFormByMatchType() {
  MainFormWindow& w = MainForm();
  w.pic_matchinfo.SetVisible(false);
  for (int i = 0; i <= 3; ++i) {
    w.lbl_score[i].SetVisible(false);
    w.lbl_sort[i].SetVisible(false);
    w.Cash[i].SetVisible(true);
    w.Level[i].SetVisible(true);
  }
  w.lbl_matchtime.SetCaption("");
  w.lbl_matchtime.SetVisible(false);
}

// 16-19 match table id, 0-32767; 20-23 a number not used; 24-27 count of player records, 0-4;
// from 28 the records (28 bytes each), which an ordinary room shows nowhere and so are not read.
void MsgDecode_47(Frame& frame) {
  FrameReader f(frame);
  const int32_t id = f.i32le(16);
  const int32_t n = f.i32le(24);
  if (id < 0 || id > 32767) throw FrameError("match table id " + std::to_string(id) + " out of range");
  if (n < 0 || n > 4) throw FrameError("match table count " + std::to_string(n) + " out of range");

  MainForm().lbl_matchinfo[2].SetCaption(std::to_string(id));
  g_seat_count = 0;
  for (int j = 0; j <= 3; ++j) {
    custom[size_t(j)].seat = 0;
    g_seat_names[size_t(j)].clear();
  }
}
