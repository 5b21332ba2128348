// The match configuration file: announced with its digest and address (command 80), kept in the
// user's folder, fetched into a scratch file beside it when missing or stale, checked before it
// replaces the file it stands for, and parsed into the match definitions.
#include "match/match_config.h"

#include <array>
#include <cctype>
#include <optional>
#include <vector>

#include "core/globals.h"
#include "match/match_channel.h"
#include "match/match_panels_ui.h"
#include "match/match_records.h"
#include "match/match_services.h"
#include "match/match_text.h"
#include "media/md5.h"
#include "media/res_pic.h"
#include "platform/clock.h"
#include "platform/file_replace.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/xml.h"
#include "table/main_form.h"

namespace {

constexpr const char* kLog = "mj.match";
// The name earlier clients fetched into; never taken as a configuration file's name.
constexpr const char* kTmpName = "tmp.xml";
// The configuration is the client's own file: it lives in the user's folder, never in the
// read-only program folder.
std::string KeptFile(const std::string& name) { return platform::UserDataFile(name); }

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

// The definitions and room rows of a configuration file into AllMatch and the room-chip table.
bool ParseFile(const std::string& path) {
  AllMatch.Clear();
  if (!platform::FileExists(path)) return false;
  platform::XmlDocument doc;
  if (!doc.LoadFile(path)) {
    platform::LogWarning(kLog, "configuration file does not parse: " + doc.Error());
    return false;
  }
  std::vector<MatchInfo> defs;
  std::optional<RoomChipList> chips;
  if (!ReadMatchConfig(doc, defs, chips)) return false;
  if (chips) g_room_chips = std::move(*chips);
  for (auto& d : defs) AllMatch.Append(d);
  return true;
}

// ---- the download ----

// A download that fails leaves the kept file as it was and the feature off.
void DownloadFailed() {
  MatchDownloadActive = false;
  MatchSwitchOff(SwitchOff::AllFlags);
}

void StartDownload() {
  platform::HttpTransfer& inet = MainForm().Inet1;
  // The download opens the channel's gate: the schedule, scores, rankings and results that come
  // meanwhile write on the match panels, so the first announcement builds them now rather than
  // once the file has arrived.
  if (!MatchPanelsBuilt()) initMatchUI();
  MatchConfigDownloading = kTrue;
  MatchDownloadActive = true;
  MatchDownloadUrl = MatchConfigUrl;
  MatchDownloadName = MatchFileName;
  MatchDownloadMd5 = Md5_Server;
  ++MatchDownloadNumber;
  inet.SetMaxBodyBytes(kMatchFileMaxBytes);
  inet.OnStateChanged = Inet1_StateChanged;
  if (!inet.Execute(MatchConfigUrl, "GET")) DownloadFailed();
}

bool SameDigest(const std::string& a, const std::string& b) { return Lower(Trim(a)) == Lower(Trim(b)); }

// Writes the answer's body into the scratch file of the kept file, letting events run after every
// chunk. False when the download was superseded meanwhile or the file could not be written whole.
bool WriteBody(platform::HttpTransfer& inet, platform::ReplacingFile& out, uint32_t number) {
  size_t size = 10240;
  for (;;) {
    const std::vector<uint8_t> chunk = inet.GetChunk(size);
    if (chunk.empty()) break;
    if (!out.Write(chunk)) return false;
    size = 4096;
    platform::DoEvents();
    if (MatchDownloadNumber != number || !MatchDownloadActive) return false;
  }
  return out.Finish();
}

// What the channel's frames left on the ranking panel while the file was fetched: the scheduled
// match the panel belongs to, and the player's place, score and distance to the leader there. The
// reset before the parse empties the panels for the new definitions; these are about the
// scheduled matches of the list, which the file does not replace, and the ranking button that
// showed with them would open nothing without its match.
struct RankingHeld {
  std::string match;
  std::array<std::string, 3> lines;
  std::array<bool, 3> shown{};
};

RankingHeld HoldRanking() {
  const MatchPanels& m = MainForm().match();
  RankingHeld h;
  h.match = m.ListSort.Tag;
  for (int i = 0; i < 3; ++i) {
    h.lines[size_t(i)] = m.LblSortInfo[i].Caption();
    h.shown[size_t(i)] = m.LblSortInfo[i].Visible();
  }
  return h;
}

void RestoreRanking(const RankingHeld& h) {
  if (GetCurMatchIndex(TagLong(h.match).value_or(0)) == 0) return;
  MatchPanels& m = MainForm().match();
  m.ListSort.Tag = h.match;
  for (int i = 0; i < 3; ++i) {
    m.LblSortInfo[i].SetCaption(h.lines[size_t(i)]);
    m.LblSortInfo[i].SetVisible(h.shown[size_t(i)]);
  }
}

// The end of a download whose file is in place: the feature is on, and the list is painted when
// the player's sign-ups came meanwhile.
void DownloadParsed(const RankingHeld& held) {
  MatchEnabled = kTrue;
  MatchConfigParsed = kTrue;
  MatchConfigDownloading = kFalse;
  RoomTypeFromDefinitions();
  RestoreRanking(held);
  if (!MatchSessionsReceived) return;
  if (!PaintMatchListFirstTime()) {
    DownloadFailed();
    return;
  }
  MainFormWindow& w = MainForm();
  for (int i = 1; i <= CurMatch.Num(); ++i) {
    const MatchSession& row = CurMatch[i];
    if (row.StratTime.empty() || row.CMstate != 1 || row.CPstate != 1) continue;
    w.ImgShowSort.SetVisible(true);
    w.ImgShowSort.SetEnabled(true);
    w.ImgShowSort.ZOrder(0);
    w.match().ListSort.Tag = std::to_string(row.CId);
  }
  ShowMatchDetail(TagValue(w.match().LblMathStart[0].Tag));
}

void ResponseCompleted(platform::HttpTransfer& inet) {
  const uint32_t number = MatchDownloadNumber;
  const std::string name = MatchDownloadName, md5 = MatchDownloadMd5;
  // Every answer that is not a success is a missing file; an error page never becomes the file.
  if (inet.StatusCode() < 200 || inet.StatusCode() > 299) {
    platform::LogWarning(kLog, "configuration file not fetched: status " + std::to_string(inet.StatusCode()));
    DownloadFailed();
    return;
  }
  // The body never stands under a name the client reads until it has been checked: a failed or
  // refused download leaves no file behind (the scratch file goes with `file`).
  platform::ReplacingFile file;
  const bool written = file.Open(KeptFile(name)) && WriteBody(inet, file, number);
  if (MatchDownloadNumber != number || !MatchDownloadActive) return;  // a newer download owns the flags
  if (!written) {
    platform::LogWarning(kLog, "configuration file not written");
    DownloadFailed();
    return;
  }
  if (g_quit_flg) {
    DownloadFailed();
    return;
  }
  // The fetched file must have the announced digest before it replaces the one kept.
  const std::string& tmp = file.ScratchPath();
  if (!SameDigest(Md5File(tmp), md5)) {
    platform::LogWarning(kLog, "configuration file fetched with another digest; the kept file stays");
    DownloadFailed();
    return;
  }
  // Read before it takes the kept file's place, so that a file that does not parse leaves the
  // kept one as it was.
  MatchDownloadActive = false;
  const RankingHeld held = HoldRanking();
  initMatchUI();
  if (!ParseFile(tmp)) {
    DownloadFailed();
    return;
  }
  if (!file.Commit()) {
    platform::LogWarning(kLog, "configuration file not moved into place");
    AllMatch.Clear();
    DownloadFailed();
    return;
  }
  DownloadParsed(held);
}

}  // namespace

bool GetMatchFileName() {
  if (Md5_Server.empty() || MatchConfigUrl.empty()) {
    MatchEnabled = kFalse;
    MatchFileName.clear();
    MatchListShown = kFalse;
    return false;
  }
  std::string name;
  const std::string url = Lower(MatchConfigUrl);
  if (url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0) {
    std::string last = Split(MatchConfigUrl, '/').back();
    last = last.substr(0, last.find_first_of("?#"));
    name = Trim(last);
  }
  // Only a plain XML file name: the file is replaced in the user's folder, where the client's
  // other files (info.kv, userinfo.ini) must never be named.
  bool plain = name.size() > 4 && name[0] != '.' && Lower(name).ends_with(".xml") && Lower(name) != kTmpName;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '-')) plain = false;
  if (!plain) {
    if (!name.empty()) platform::LogWarning(kLog, "configuration file name refused: " + name);
    MatchFileName.clear();
    MatchListShown = kFalse;
    return false;
  }
  MatchFileName = name;
  return true;
}

bool checkMd5() {
  if (Md5_Server.empty() || MatchFileName.empty()) {
    MatchListShown = kFalse;
    return false;
  }
  const std::string path = KeptFile(MatchFileName);
  if (!platform::FileExists(path)) {
    MatchListShown = kFalse;
    return false;
  }
  return SameDigest(Md5File(path), Md5_Server);
}

bool GetAllMatch() {
  AllMatch.Clear();
  if (Trim(MatchFileName).empty()) return false;
  return ParseFile(KeptFile(MatchFileName));
}

void CancelMatchDownload() {
  if (MainFormLoaded()) MainForm().Inet1.Cancel();
  MatchDownloadActive = false;
}

void Inet1_StateChanged(int state) {
  if (state < 11 || !MatchDownloadActive) return;
  platform::HttpTransfer& inet = MainForm().Inet1;
  if (state == 12) {
    try {
      ResponseCompleted(inet);
    } catch (const std::exception& e) {
      platform::LogWarning(kLog, std::string("configuration download failed: ") + e.what());
      MatchListShown = kFalse;
      MatchConfigDownloading = kFalse;
      MatchDownloadActive = false;
    }
    return;
  }
  // A failed transfer (no answer, a cut or oversized body, the time limit) ends the download as
  // the failures do, so that the schedule is painted again once a file is announced.
  platform::LogWarning(kLog, "configuration download failed: " + inet.ErrorText());
  DownloadFailed();
}

// 16-47 the file's MD5 as text; from 48 its address, ending at a zero byte p; then p+4..p+7 the
// room base (0 stands for 200), read only while it lies inside the payload.
void MatchConfigAnnounced(const FrameReader& f) {
  const std::string md5 = ChannelText(f, 16, 47);
  size_t p = 0;
  for (size_t i = 48; i <= 256 && !p; ++i)
    if (f.u8(i) == 0) p = i;
  const std::string url = ChannelText(f, 48, p ? p - 1 : 255);
  const bool trailer = p && p + 7 <= 259;
  const uint32_t base = trailer ? f.u32le(p + 4) : 0;

  MatchSessionsReceived = kFalse;
  // The old rows go: the clock reads the displayed ones every second, and their definitions are
  // about to be replaced.
  CurMatch.Clear();
  CurMatchShow.Clear();
  MatchConfigUrl.clear();
  if (trailer) roombase = base == 0 ? 200 : double(base);
  MatchConfigUrl = Trim(url);
  if (MatchConfigUrl.empty()) {
    MatchSwitchOff(SwitchOff::EnabledOnly);
    return;
  }
  Md5_Server = Trim(md5);
  if (Md5_Server.empty()) {
    MatchSwitchOff(SwitchOff::EnabledOnly);
    return;
  }
  // A download of this very file is under way: it goes on and its end does the rest.
  if (MatchDownloadActive) {
    if (MatchDownloadUrl == MatchConfigUrl && SameDigest(MatchDownloadMd5, Md5_Server)) return;
    CancelMatchDownload();
    MatchConfigDownloading = kFalse;
  }
  if (!GetMatchFileName()) return;
  if (checkMd5()) {
    initMatchUI();
    if (GetAllMatch()) {
      MatchEnabled = kTrue;
      MatchConfigParsed = kTrue;
      RoomTypeFromDefinitions();
    } else {
      MatchEnabled = kFalse;
      MatchListShown = kFalse;
    }
    return;
  }
  StartDownload();
}
