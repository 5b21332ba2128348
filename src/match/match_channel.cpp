// The match channel's entry: each command's gate, then its handler.
#include "match/match_channel.h"

#include "core/globals.h"
#include "frame/chat_lines.h"
#include "match/goods_messages.h"
#include "match/match_panels_ui.h"
#include "match/match_records.h"
#include "match/match_services.h"
#include "match/match_text.h"
#include "media/res_pic.h"
#include "platform/text.h"
#include "table/main_form.h"

namespace {

// Which check a command must pass: None always passes, A asks MatchGateA and B asks MatchGateB.
enum class Gate { None, A, B };
// What a refused command does: Ignore drops the frame and changes nothing; SwitchOff also turns
// the feature off with every flag cleared.
enum class Closed { Ignore, SwitchOff };
using Handler = void (*)(const FrameReader&);

// One command's gate, its refusal action and its handler; a null handler makes an open command do
// nothing.
struct Route {
  Gate gate;
  Closed closed;
  Handler handler;
};

// Commands without an entry (76, 84, 96-99) are ignored.
Route RouteOf(int cmd) {
  // Only 72, 73 and 83 switch the feature off when their gate is closed; every other gated command
  // is just dropped.
  switch (cmd) {
    case 72: return {Gate::A, Closed::SwitchOff, MatchSignUpAnswer};
    case 73: return {Gate::A, Closed::SwitchOff, MatchWithdrawn};
    case 74: return {Gate::B, Closed::Ignore, MatchSignedList};
    case 75: return {Gate::B, Closed::Ignore, MatchState};
    case 77: return {Gate::B, Closed::Ignore, MatchScore};
    case 78: return {Gate::B, Closed::Ignore, MatchResult};
    case 79: return {Gate::B, Closed::Ignore, MatchRankingSlice};
    case 80: return {Gate::None, Closed::Ignore, MatchConfigAnnounced};
    case 81: return {Gate::B, Closed::Ignore, MatchServerTime};
    case 82: return {Gate::None, Closed::Ignore, MatchScheduleList};  // its gate is its own first step
    case 83: return {Gate::B, Closed::SwitchOff, MatchNextStart};
    case 85: return {Gate::None, Closed::Ignore, MsgDecode_GoodsList};
    case 86: return {Gate::None, Closed::Ignore, MsgDecode_GoodsCount};
    case 87: return {Gate::None, Closed::Ignore, MatchSignCount};
    case 88: return {Gate::None, Closed::Ignore, MatchMultiple};
    case 89: return {Gate::None, Closed::Ignore, MatchChampion};
    case 90: return {Gate::None, Closed::Ignore, MatchAutoSignWindow};
    case 91: return {Gate::None, Closed::Ignore, MatchCoinChange};
    case 92: return {Gate::None, Closed::Ignore, MatchCoinChangeOther};
    case 93: return {Gate::None, Closed::Ignore, MatchStripText};
    case 94: return {Gate::None, Closed::Ignore, MsgDecode_PrizeRecords};
    case 95: return {Gate::None, Closed::Ignore, MsgDecode_Broadcast};
    // Gate None with no handler: the gate counts as open, but MsgDecode_Match then calls nothing.
    default: return {Gate::None, Closed::Ignore, nullptr};
  }
}

}  // namespace

bool MatchGateA() { return MatchEnabled && MatchListShown; }
bool MatchGateB() { return MatchConfigDownloading || MatchEnabled; }

// EnabledOnly keeps MatchListShown and MatchConfigDownloading, so while a download is still
// flagged, gate B can open again.
void MatchSwitchOff(SwitchOff flags) {
  MatchEnabled = kFalse;
  if (flags == SwitchOff::AllFlags) {
    MatchListShown = kFalse;
    MatchConfigDownloading = kFalse;
  }
  MainFormWindow& w = MainForm();
  w.ImgShowMatch.SetVisible(false);
  w.ImgShowSort.SetVisible(false);
  w.ImgShowMatch.SetEnabled(false);
  w.ImgShowSort.SetEnabled(false);
  w.ImgOpenMatchBtn.SetVisible(false);
  w.ImgOpenMatchBtn.SetEnabled(false);
}

// The command byte sits at offset 3. Example: 74 arriving while the feature is off and nothing is
// fetched fails gate B and is dropped; 72 arriving while enabled but with the list hidden fails
// gate A and switches everything off.
void MsgDecode_Match(Frame& frame) {
  const FrameReader f(frame);
  const int cmd = f.u8(3);
  const Route r = RouteOf(cmd);
  const bool open = r.gate == Gate::None || (r.gate == Gate::A ? MatchGateA() : MatchGateB());
  if (!open) {
    if (r.closed == Closed::SwitchOff) MatchSwitchOff(SwitchOff::AllFlags);
    return;
  }
  if (r.handler) r.handler(f);
}

// On failure only the two flags clear; buttons already on screen are left as they were.
bool PaintMatchListFirstTime() {
  splitMatchInfo();
  int16_t page = 1;
  if (!InitCurMatchShow(page)) {
    MatchEnabled = kFalse;
    MatchListShown = kFalse;
    return false;
  }
  MatchListShown = kTrue;
  MainFormWindow& w = MainForm();
  w.ImgShowMatch.SetVisible(true);
  w.ImgShowMatch.SetEnabled(true);
  w.ImgShowMatch.ZOrder(0);
  // The fold button's tag goes back to "0" before its picture is loaded.
  w.ImgOpenMatchBtn.Tag = "0";
  w.ImgOpenMatchBtn.SetVisible(true);
  w.ImgOpenMatchBtn.SetEnabled(true);
  w.ImgOpenMatchBtn.ZOrder(0);
  media::LoadResPic(564, "GIF", w.ImgOpenMatchBtn);
  return true;
}

// Rows are 1-based; rows without a definition, or whose CLastFlg is kTrue, never match.
int16_t ListRowShowing(const std::string& name, const std::string& start) {
  if (name.empty() || start.empty()) return 0;
  for (int k = 1; k <= CurMatchShow.Num(); ++k) {
    const MatchSession& row = CurMatchShow[k];
    const MatchInfo* def = DefinitionOf(row);
    // The name is compared as the detail shows it, with "Mirvo" before the definition's name.
    if (def && "Mirvo" + def->MName == name && row.StratTime == start && row.CLastFlg != kTrue) return int16_t(k);
  }
  return 0;
}

void RefreshListAndDetail(int32_t id) {
  splitMatchInfo();
  MainFormWindow& w = MainForm();
  MatchPanels& m = w.match();
  // splitMatchInfo has already rebuilt the list, so a closed panel or an empty list only skips the
  // repaint.
  if (!w.Pic_matchDetail.Visible() || CurMatchShow.Num() == 0) return;
  // The detail's texts as they were before the repaint empties them.
  const std::string name = m.LblShowName.Caption(), start = m.LblShowInfo[0].Caption();
  // A name tag above 0 means the detail was showing a list row, whose texts are searched for after
  // the repaint.
  const bool held = TagValue(m.LblShowName.Tag) > 0;
  int16_t page = TagValue(w.Pic_matchDetail.Tag);
  InitCurMatchShow(page);
  if (const int16_t k = held ? ListRowShowing(name, start) : 0; k > 0) {
    // A detail that showed another scheduled match, still listed, stays as the paint left it.
    if (CurMatchShow[k].CId == id) ShowMatchDetail(k);
    return;
  }
  // Reached when nothing was held or the row left the list: the detail falls back to the row
  // tagged on the page's first start label.
  ShowMatchDetail(TagValue(m.LblMathStart[0].Tag));
}

// A byte below 0x80 is taken alone, a higher one together with its follower. Example: 0x41, then a
// pair, then 0 yields three bytes and stops.
std::string ChannelText(const FrameReader& f, size_t from, size_t last) {
  std::vector<uint8_t> bytes;
  for (size_t i = from; i <= last;) {
    const uint8_t b = f.u8(i);
    if (b == 0) break;
    if (b < 0x80) {
      bytes.push_back(b);
      ++i;
      continue;
    }
    // A lead byte in the field's last byte would need a follower outside the field, so the text
    // ends without it.
    if (i == last) break;
    const uint8_t second = f.u8(i + 1);
    // A zero second byte ends the text, and its lead byte is dropped with it.
    if (second == 0) break;
    bytes.push_back(b);
    bytes.push_back(second);
    i += 2;
  }
  return platform::GbkToUtf8(bytes);
}

int32_t PositiveField(const FrameReader& f, size_t off, const char* what) {
  // Read as signed, so a value with its top bit set comes out negative and makes this throw
  // FrameError, naming the field and its offset.
  const int32_t v = f.i32le(off);
  if (v < 0) throw FrameError(std::string(what) + " at " + std::to_string(off) + " has its top bit set");
  return v;
}

// The channel's notices are the chat's system lines: the ticker and the history.
void SysLine(std::string text) { AddSysMsg(text); }
