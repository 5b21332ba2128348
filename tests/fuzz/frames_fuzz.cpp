// Fuzz target for the game server's frames: the client laid out as start-up lays it out and
// connected (to the socket's in-memory peer, so that nothing reaches the network), brought to a
// starting state by frames recorded at the practice table, then any bytes as the rest of the
// server's stream.
//
// Input: byte 0 chooses the starting state (bits 0-1: logged in and waiting, seated at a full
// table, in a hand after the deal, watching a table), the way in (bit 2), whether the user's folder
// keeps the match configuration from an earlier run (bit 3 clear) or holds none, so that its
// announcement starts a download, and how an address fetched is answered: bits 4-6 the time it
// takes (k x 250 ms of the program's clock; 0: never, the transfer runs until its time limit),
// bit 7 "404 not found" in place of the configuration file's bytes. Byte 1 seeds the sizes of the
// chunks the stream arrives in (0: all at once). The rest is the stream.
// - The pump way: each chunk arrives on the socket as a data event, a master tick pass runs after
//   each, then passes run on the virtual clock until the ring and the socket are empty; every
//   frame goes through the receive ring, the intake, the dispatcher, its handler and the displays.
// - The checked way: the stream, cut into whole frames, goes frame by frame through the intake
//   and the dispatcher as the receive pump calls them, and every frame that is dropped must leave
//   every global (apart from the intake's own) as it found it.
// Both ways: the rings never hold more than their room, their positions stay on frame bounds,
// and the passes end (a bounded count).
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "connection/dispatcher.h"
#include "connection/frame_intake.h"
#include "connection/login_frame.h"
#include "connection/net_controls.h"
#include "connection/startup.h"
#include "core/globals.h"
#include "core/program_reset.h"
#include "core/window_order.h"
#include "fuzz/fuzz_app.h"
#include "fuzz/kept_table.h"
#include "fuzz/targets.h"
#include "gamesrv/game_server.h"
#include "gamesrv/match_channel.h"
#include "gamesrv/match_frames.h"
#include "gamesrv/practice_table.h"
#include "gamesrv/table_frames.h"
#include "match/match_services.h"
#include "media/md5.h"
#include "platform/http_transfer.h"
#include "platform/program_reset.h"
#include "platform/services.h"
#include "platform/window_registry.h"
#include "results/hand_archive.h"
#include "table/main_form.h"
#include "table/xiayu_form.h"
#include "wire/commands.h"
#include "wire/frame_drop.h"
#include "wire/frame_reader.h"
#include "wire/frame_writer.h"
#include "wire/rings.h"

namespace {

bool dropped = false;  // the frame-drop hook saw a frame dropped

enum StartState { kWaiting = 0, kSeated = 1, kInHand = 2, kWatching = 3 };
constexpr uint8_t kCheckedWay = 4;
constexpr uint8_t kNoKeptConfig = 8;
constexpr uint8_t kAnswerShift = 4, kAnswerMask = 7;  // bits 4-6: the answer's time in 250 ms
constexpr uint8_t kAnswerNotFound = 0x80;
constexpr int kWatchedId = 10002;  // the practice table's robot at seat 1

// Frames the practice table sent in one whole hand, as a player at seat 2 and as a spectator of
// seat 1, and where each starting state's prefix ends in them; and its match channel's frames of
// one scheduled start.
struct Recording {
  std::vector<Frame> player, watch, watchMidHand, match;
  size_t seatedEnd = 0, dealEnd = 0, watchSeatedEnd = 0;
};

// The match configuration the program keeps in its folder from an earlier run: announced with its
// digest, it is read from there without a download, and the match panels, the rows and everything
// the match channel's frames write on them come into reach. Without it, or announced with another
// digest, it is fetched: from the in-memory peer that answers every address (the target has no
// network), and the channel's frames meet the program while the download runs.
const std::string kMatchFile = "match.xml";
std::string MatchSource() { return std::string(MJ_SOURCE_DIR) + "/tools/gamesrv/matchdata/" + kMatchFile; }

// Read once: every input that starts with the kept file writes it again, and the fetches answer it.
const std::vector<uint8_t>& MatchFileBytes() {
  static const std::vector<uint8_t> file = [] {
    const auto bytes = platform::ReadFileBytes(MatchSource(), 1 << 20);
    return bytes ? *bytes : std::vector<uint8_t>{};
  }();
  return file;
}

void AnswerFetches(uint8_t head) {
  const int64_t delay = ((head >> kAnswerShift) & kAnswerMask) * 250;
  const bool notFound = head & kAnswerNotFound;
  platform::UseHttpPeer([delay, notFound](const std::string&) -> std::optional<platform::HttpPeerAnswer> {
    if (delay == 0) return std::nullopt;
    platform::HttpPeerAnswer a;
    a.delayMs = delay;
    if (notFound) a.status = 404;
    else a.body = MatchFileBytes();
    return a;
  });
}

std::vector<Frame> RecordHand(gamesrv::PracticeOptions o) {
  o.seed = 1;
  o.hands = 1;
  o.turnSecs = 2;
  o.robotDelayMs = 100;
  std::vector<Frame> frames;
  gamesrv::PracticeTable table(
      o,
      [&](const Frame& f) {
        frames.push_back(f);
        return true;
      },
      nullptr);
  table.Seat("alice");
  for (int t = 0; t < 3600000 && !table.Finished(); t += 100) platform::vclock::Advance(100);
  table.Stop();
  return frames;
}

// The match channel from the login through one start that the player signed up for: the
// announcement, the schedule, the sign-up's answer, the scores and rankings, the result, the
// champion and the next start.
std::vector<Frame> RecordMatch() {
  gamesrv::MatchOptions o;
  o.configUrl = "http://127.0.0.1:9/" + kMatchFile;
  o.configMd5 = Md5File(MatchSource());
  o.firstStartSecs = 20;
  o.durationSecs = 45;
  std::vector<Frame> frames;
  gamesrv::MatchChannel channel(
      o, [&](const Frame& f) { frames.push_back(f); }, nullptr);
  channel.Start("alice");
  FrameWriter signUp;
  signUp.cmd(72).u32le(16, uint32_t(o.matchId));
  channel.OnClientFrame(signUp.frame());
  for (int t = 0; t < 80000; t += 100) platform::vclock::Advance(100);
  channel.Stop();
  return frames;
}

size_t FirstOf(const std::vector<Frame>& frames, int cmd, size_t from = 0) {
  for (size_t i = from; i < frames.size(); ++i)
    if (frames[i][3] == cmd) return i;
  return frames.size();
}

// A hand's frames from `from` on with the match channel's among them, one after every `every` of the
// hand's, the rest after its end: the channel does not wait for a hand to end.
std::vector<Frame> WithMatchFrames(const std::vector<Frame>& hand, size_t from, const std::vector<Frame>& match,
                                   size_t every) {
  std::vector<Frame> out;
  size_t next = 0;
  for (size_t i = from; i < hand.size(); ++i) {
    out.push_back(hand[i]);
    if ((i - from + 1) % every == 0 && next < match.size()) out.push_back(match[next++]);
  }
  out.insert(out.end(), match.begin() + std::ptrdiff_t(next), match.end());
  return out;
}

void WriteSeed(const std::string& dir, const std::string& name, uint8_t head, uint8_t chunks,
               const std::vector<Frame>& frames, size_t from, size_t to) {
  std::vector<uint8_t> bytes{head, chunks};
  for (size_t i = from; i < to && i < frames.size(); ++i) bytes.insert(bytes.end(), frames[i].begin(), frames[i].end());
  if (std::FILE* f = std::fopen((dir + "/" + name).c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
}

std::vector<Frame> ScriptFrames(const std::string& path) {
  std::vector<Frame> out;
  const auto text = platform::ReadFileBytes(path, 1 << 20);
  if (!text) return out;
  std::vector<uint8_t> stream;
  for (const auto& step : gamesrv::ParseScript(std::string(text->begin(), text->end())))
    if (step.kind == gamesrv::Step::kSend) stream.insert(stream.end(), step.bytes.begin(), step.bytes.end());
  for (size_t i = 0; i + kFrameSize <= stream.size(); i += kFrameSize) {
    Frame f;
    std::copy(stream.begin() + long(i), stream.begin() + long(i + kFrameSize), f.begin());
    out.push_back(f);
  }
  return out;
}

// One frame or a few of every kind the client decodes, with their fields at the edges of what
// the client takes: the last seat and the own one (15), the highest rank of the last suit, the
// largest counts, amounts of every sign, texts that fill their fields. Mutating such a field by
// one step leaves what is valid.
std::vector<Frame> EdgeFrames() {
  namespace fr = gamesrv::frames;
  namespace mf = gamesrv::match;
  using gamesrv::MakeTile;
  const gamesrv::Tile hi = MakeTile(gamesrv::kDots, 9), lo = MakeTile(gamesrv::kBamboo, 1);
  std::string wide;  // double-byte characters up to 200 bytes
  for (int i = 0; i < 100; ++i) wide += "四";
  const std::string name(16, 'z');
  fr::Player p;
  p.account = name;
  p.nickname = wide;
  p.sex = 0;
  p.figure = std::string(16, 'w');
  p.title = p.tag = p.level = wide;
  p.coins = INT64_MAX;
  p.points = INT64_MIN;
  p.won = INT32_MAX;
  p.lost = -1;
  p.playerId = UINT32_MAX;
  gamesrv::SeatScore score;
  score.units = -32767;
  score.total = INT64_MIN + 1;
  score.dealtIn = true;
  score.roots = 4;
  score.pattern = UINT32_MAX;
  score.pig = true;
  score.ready = false;
  gamesrv::ExchangeLeg leg;
  leg.given = {hi, hi, hi};
  leg.received = {lo, lo, hi};
  leg.from = 3;
  leg.to = 0;
  std::vector<Frame> out = {
      fr::LoginReply(30, 255),
      fr::LoginReply(0, 0),
      fr::SeatName(3, name),
      fr::Profile(15, p, true),
      fr::Profile(fr::SeatBit(3), p, false),
      fr::PlayerReady(3, name),
      fr::StartCountdown(),
      fr::HandStart(3, {6, 6}, INT32_MAX),
      fr::BankerDice(3, {6, 6}, 3, hi),
      fr::Deal(3, std::vector<gamesrv::Tile>(12, hi)),
      fr::Draw(2, hi),
      fr::Draw(3, lo),
      fr::Discard(3, hi),
      fr::Discard(2, lo),
      fr::Prompt(2, 255, 0xFF, 255),
      fr::Prompt(3, 0, gamesrv::kOpHu, 0),
      fr::Claim(3, gamesrv::kOpHu, hi, {3, 0, 1}),
      fr::Claim(2, gamesrv::kOpExposedKong, hi, {-1, -1, -1}),
      fr::ExchangeStart(3, 6),
      fr::ExchangeResult(3, leg),
      fr::HuResult(3, score, INT32_MAX),
      fr::SeatResult(3, INT64_MIN, true, wide),
      fr::HandEnd(),
      fr::SeatChangeDone(3, {255, 255, 255, 255}),
      fr::ReconnectReply(true),
      fr::ReconnectReply(false),
      fr::Snapshot(3, 255, 107, 107, std::vector<gamesrv::Tile>(16, hi), std::vector<gamesrv::Tile>(8, lo)),
      fr::PropScore({INT32_MIN, INT32_MAX, 0, -1}, {wide, wide, wide, wide}),
      mf::Config(std::string(32, 'f'), "http://127.0.0.1:9/" + std::string(100, 'u'), UINT32_MAX),
      mf::Schedule({{INT32_MAX, mf::kNone, INT32_MAX, 0xFFFF}, {0, 0, 0, 0}}),
      mf::SignedList({{-1, 0, 2}}),
      mf::ServerTime(UINT32_MAX),
      mf::NextStart(INT32_MAX, mf::kNone, -1),
      mf::SignUpAnswer(1, 0, 1, 0xFFFF, INT32_MAX, wide),
      mf::Withdrawn(1, 0, 255, wide),
      mf::State(1, 0, 3, wide),
      mf::Score(1, 0, INT32_MAX, INT32_MIN),
      mf::Result(1, 0, -1, INT32_MAX),
      mf::Ranking(1, 0, 0xFFFF, {{wide, INT32_MIN}, {name, INT32_MAX}}),
      mf::Count(1, 0, 0xFFFF, INT32_MIN),
      mf::Multiple(1, 0, INT32_MAX),
      mf::Champion(1, 0, wide, wide),
      mf::AutoSign(INT32_MAX),
      mf::GoodsList({{0xFFFF, INT32_MAX}, {0, -1}}),
      mf::GoodsCount(0xFFFF, INT32_MIN),
      mf::CoinChange(true, UINT64_MAX, wide),
      mf::CoinChangeOther(false, UINT64_MAX, name),
      mf::StripText(wide),
      mf::Broadcast(1, "123456789012345"),
      mf::Broadcast(7, "1;99999999999;1;98765432109876543210"),
      mf::Broadcast(6, wide, 255, 255, 255),
      mf::Broadcast(0xFFFF, wide)};
  for (const Frame& f : fr::ShowHand(3, std::vector<gamesrv::Tile>(14, hi))) out.push_back(f);
  // The commands the test server does not send, from their layouts: a chat line that fills its
  // field with the props marker, a leaver's name, a quit notice, a report's notice to the last byte.
  FrameWriter chat;
  chat.cmd(CMD_CHAT).seat(8).value(0, 3).value(3, 0x7FFF);
  chat.gbk(16, wide, 200);
  chat.bytes(217, std::vector<uint8_t>(16, 'z'));
  chat.u8(238, 1).u8(239, 0x10);  // 272
  FrameWriter leave;
  leave.cmd(CMD_PLAYER_LEAVE).u8(8, 1).u8(11, 1).bytes(16, std::vector<uint8_t>(16, 'z'));
  FrameWriter quit;
  quit.cmd(CMD_PLAYER_QUIT).gbk(16, wide, 200);
  FrameWriter report;
  report.cmd(CMD_REPORT_CHEAT).seat(8).value(1, 11).gbk(16, wide + wide, 240);
  for (const FrameWriter* w : {&chat, &leave, &quit, &report}) out.push_back(w->frame());
  return out;
}

// The short seeds: from each starting state, one command kind at a time, the frame of that kind
// the state's recording has first (if any) and its edge frames, the checked way; and the first
// of every kind in a row, the pump way. A mutation of such a seed most often lands on a field a
// handler reads, where in a whole hand it most often lands in a frame already past.
void WriteShortSeeds(const Recording& r, const std::string& dir) {
  const auto edges = EdgeFrames();
  std::vector<int> kinds;
  for (const Frame& f : edges)
    if (std::find(kinds.begin(), kinds.end(), f[3]) == kinds.end()) kinds.push_back(f[3]);
  struct From {
    const char* name;
    StartState state;
    const std::vector<Frame>& frames;
    size_t at;
  };
  for (const From& s :
       {From{"waiting", kWaiting, r.player, 1}, From{"seated", kSeated, r.player, r.seatedEnd},
        From{"in-hand", kInHand, r.player, r.dealEnd}, From{"watch", kWatching, r.watch, r.watchSeatedEnd}}) {
    std::vector<Frame> firsts;
    for (int kind : kinds) {
      std::vector<Frame> seed;
      const size_t first = FirstOf(s.frames, kind, s.at);
      if (first < s.frames.size()) firsts.push_back(s.frames[first]), seed.push_back(s.frames[first]);
      for (const Frame& f : edges)
        if (f[3] == kind) seed.push_back(f);
      WriteSeed(dir, std::string("short-") + s.name + "-" + std::to_string(kind), uint8_t(s.state | kCheckedWay), 0,
                seed, 0, seed.size());
    }
    WriteSeed(dir, std::string("short-") + s.name + "-firsts", uint8_t(s.state), 0, firsts, 0, firsts.size());
  }
}

// The seeds: each starting state with the rest of its recorded hand, both ways, whole and in
// chunks; the test game server's scripts from the start; the short seeds.
void WriteSeeds(const Recording& r, const std::string& dir, const std::string& source) {
  WriteShortSeeds(r, dir);
  WriteSeed(dir, "waiting-hand", kWaiting, 0, r.player, 1, r.player.size());
  WriteSeed(dir, "seated-hand-chunks", kSeated, 7, r.player, r.seatedEnd, r.player.size());
  WriteSeed(dir, "in-hand-rest", kInHand, 0, r.player, r.dealEnd, r.player.size());
  WriteSeed(dir, "in-hand-rest-chunks", kInHand, 19, r.player, r.dealEnd, r.player.size());
  WriteSeed(dir, "in-hand-checked", kInHand | kCheckedWay, 0, r.player, r.dealEnd, r.player.size());
  WriteSeed(dir, "seated-checked", kSeated | kCheckedWay, 0, r.player, r.seatedEnd, r.player.size());
  WriteSeed(dir, "watch-hand", kWatching, 3, r.watch, r.watchSeatedEnd, r.watch.size());
  WriteSeed(dir, "watch-checked", kWatching | kCheckedWay, 0, r.watch, r.watchSeatedEnd, r.watch.size());
  WriteSeed(dir, "watch-mid-hand", kWatching, 0, r.watchMidHand, 1, r.watchMidHand.size());
  WriteSeed(dir, "waiting-match", kWaiting, 5, r.match, 0, r.match.size());
  WriteSeed(dir, "waiting-match-checked", kWaiting | kCheckedWay, 0, r.match, 0, r.match.size());
  // The match channel while its configuration is fetched. The player signed up earlier (the
  // sign-up list names the start, and no answer to a sign-up comes: one before the list is shown
  // turns the feature off), so that the start's scores and result find their row. The file is
  // answered early in the schedule, late in the start, never (the transfer's time limit), or not
  // found; or the kept file is announced with another digest (a new configuration published).
  std::vector<Frame> signedEarlier = r.match;
  std::erase_if(signedEarlier, [](const Frame& f) { return f[3] == 72; });
  const size_t list = FirstOf(signedEarlier, 82), mine = FirstOf(signedEarlier, 74);
  if (list < signedEarlier.size() && mine < signedEarlier.size()) {
    const FrameReader at(signedEarlier[list]);
    signedEarlier[mine] = gamesrv::match::SignedList({{at.i32le(17), at.u32le(21), 0}});
  }
  const auto answer = [](int k) { return uint8_t(k << kAnswerShift); };
  const uint8_t fetch = kWaiting | kNoKeptConfig;
  const std::vector<Frame>& se = signedEarlier;
  WriteSeed(dir, "download-match-early", fetch | answer(1), 5, r.match, 0, r.match.size());
  WriteSeed(dir, "download-match-late", fetch | answer(5), 0, se, 0, se.size());
  WriteSeed(dir, "download-match-never", fetch, 3, se, 0, se.size());
  WriteSeed(dir, "download-match-checked", fetch | kCheckedWay | answer(2), 0, se, 0, se.size());
  WriteSeed(dir, "download-match-never-checked", fetch | kCheckedWay, 0, se, 0, se.size());
  WriteSeed(dir, "download-match-not-found", fetch | kAnswerNotFound | answer(3), 0, se, 0, se.size());
  std::vector<Frame> other = signedEarlier;
  if (const size_t config = FirstOf(other, 80); config < other.size()) {
    uint8_t& digit = other[config][16];
    digit = digit == '0' ? '1' : '0';
    WriteSeed(dir, "other-digest-match-checked", kWaiting | kCheckedWay, 0, other, 0, other.size());
    WriteSeed(dir, "other-digest-match-seated", kSeated | answer(4), 0, other, 0, other.size());
  }
  // The same start while a hand is played or watched, the file never arriving: a result in the
  // middle of a hand.
  const std::vector<Frame> inHand = WithMatchFrames(r.player, r.dealEnd, se, 3);
  WriteSeed(dir, "download-match-in-hand", kInHand | kNoKeptConfig, 11, inHand, 0, inHand.size());
  const std::vector<Frame> watching = WithMatchFrames(r.watch, r.watchSeatedEnd, se, 3);
  WriteSeed(dir, "download-match-watching-checked", kWatching | kNoKeptConfig | kCheckedWay, 0, watching, 0,
            watching.size());
  for (const char* script : {"login", "seated"}) {
    const auto frames = ScriptFrames(source + "/tools/gamesrv/scripts/" + script + ".txt");
    WriteSeed(dir, std::string("script-") + script, kWaiting, 0, frames, 0, frames.size());
  }
}

const Recording& Recorded() {
  static const Recording r = [] {
    Recording rec;
    ResetProgram();
    gamesrv::PracticeOptions player;
    player.playerSeat = 2;
    rec.player = RecordHand(player);
    gamesrv::PracticeOptions watch;
    watch.watchSeat = 1;
    rec.watch = RecordHand(watch);
    watch.joinAtDiscard = 9;
    rec.watchMidHand = RecordHand(watch);
    rec.match = RecordMatch();
    // Login reply, four seat names and four profiles; the deal ends before the first prompt.
    rec.seatedEnd = std::min<size_t>(9, rec.player.size());
    rec.dealEnd = FirstOf(rec.player, CMD_ACTION_PROMPT, FirstOf(rec.player, CMD_DEAL));
    rec.watchSeatedEnd = std::min<size_t>(5, rec.watch.size());  // login reply, four profiles
    if (const char* dir = std::getenv("MJ_FRAME_SEEDS")) WriteSeeds(rec, dir, MJ_SOURCE_DIR);
    ResetProgram();
    return rec;
  }();
  return r;
}

// The table window as start-up lays it out, through the same steps: the server's frames find
// every display the program has when they arrive (the prize digits, the jade display, the room's
// kind of an ordinary room).
void LayOutTable() {
  g_scale_x = g_scale_y = 1.0;
  UnloadXiaYu();
  LayOutTableWindow();
  ShowMainFormByMatchType();
  LayOutTableControls();
  g_sound_flg = kFalse;
}

void CheckRings() {
  FUZZ_CHECK(g_recv_read >= 0 && g_recv_read < kRingSize && g_recv_read % kFrameSize == 0, "receive read position");
  FUZZ_CHECK(g_recv_write >= 0 && g_recv_write < kRingSize, "receive write position");
  FUZZ_CHECK(g_send_read >= 0 && g_send_read < kRingSize && g_send_read % kFrameSize == 0, "send read position");
  FUZZ_CHECK(g_send_write >= 0 && g_send_write < kRingSize && g_send_write % kFrameSize == 0, "send write position");
  FUZZ_CHECK(RecvRingUsed() < kRingSize && SendRingUsed() < kRingSize, "a ring holds more than its room");
}

// The intake's own state, which every frame moves whether or not it is dropped: the frame and
// its header, the ring, and the server token (replaced before the handler runs).
bool IntakeOwn(const std::string& name) {
  return name == "msg" || name == "Rinfo" || name == "g_recv_ring" || name == "g_recv_read" || name == "g_recv_write" ||
         name == "g_session_token";
}

std::string Changed(const fuzzapp::Globals& s) {
  std::string out;
#define MJ_SNAP_DIFF(type, name, start) \
  if (!(s.name == ::name) && !IntakeOwn(#name)) out += std::string(out.empty() ? "" : ", ") + #name;
  MJ_STATE_ALL(MJ_SNAP_DIFF)
#undef MJ_SNAP_DIFF
  return out;
}

// The table window kept between inputs, laid out through start-up's own steps.
fuzzapp::KeptTable& Kept() {
  static auto* kept = new fuzzapp::KeptTable;  // kept for the process: pictures must not outlive the application
  return *kept;
}

fuzzapp::Quiet* g_quiet = nullptr;  // the program's quiet hooks, set up again after every reset

// What every input starts from, around the kept window. An empty program folder of its own, so
// that no file beside the fuzz program is read. A settled hand is stored in the user's folder (a
// private one, see fuzz_app.h), emptied of it for each input, so that no input reads the hands an
// earlier one stored.
void Prepare() {
  static const std::string appFolder = [] {
    const std::string dir = fuzzapp::Ensure() + "/app";
    std::filesystem::create_directories(dir);
    return dir;
  }();
  platform::SetAppPath(appFolder);
  std::filesystem::remove(ScoreRecordPath());
  g_quiet = &fuzzapp::QuietProgram();
  dropped = false;
  SetFrameDropHook([](uint8_t, const std::string&) { dropped = true; });
  platform::UseMemoryPeer(true);
}

// The program at its start with the table window laid out; then what the input's first byte
// chooses of the world outside: the user's folder with the match configuration as an earlier run
// left it or without, and how fetches are answered.
fuzzapp::Quiet& StartAtLaidOutTable(uint8_t head) {
  Kept().Start(Prepare, LayOutTable, InstallTableInput);
  if (head & kNoKeptConfig) {
    std::filesystem::remove(platform::UserDataFile(kMatchFile));
  } else {
    // Through the program's own writer, which goes on after a signal: libFuzzer's timers interrupt
    // system calls, and a copy that gives up on one would end the target as a finding.
    if (!platform::WriteFileReplacing(platform::UserDataFile(kMatchFile), MatchFileBytes())) {
      std::fprintf(stderr, "frames_fuzz: cannot keep the match configuration in the user's folder\n");
      std::abort();
    }
  }
  AnswerFetches(head);
  return *g_quiet;
}

// At the end of an input: the program put back around the kept window before the input returns.
void PutTableBack() { Kept().Finish(Prepare, InstallTableInput); }

// Whole frames of the stream one by one, as the receive pump hands them on; a dropped frame must
// change nothing outside the intake.
void CheckedWay(const uint8_t* data, size_t size, const fuzzapp::Quiet& quiet) {
  static auto* before = new fuzzapp::Globals;  // large (both rings): one, kept for the process
  for (size_t at = 0; at + kFrameSize <= size && !quiet.ended; at += kFrameSize) {
    fuzzapp::Take(*before);
    dropped = false;
    AppendReceived(std::vector<uint8_t>(data + at, data + at + kFrameSize));
    if (ReadServerMsg()) MsgDecode(Rinfo);
    if (dropped) {
      const std::string changed = Changed(*before);
      if (!changed.empty())
        std::fprintf(stderr, "dropped frame of command %d changed: %s\n", data[at + 3], changed.c_str());
      FUZZ_CHECK(changed.empty(), "a dropped frame changed the program's state");
    }
    CheckRings();
    platform::vclock::Advance(50);
    CheckRings();
  }
}

// The stream on the socket in chunks, a master tick pass after each, then passes until all is
// taken.
void PumpWay(const uint8_t* data, size_t size, uint8_t chunkSeed, const fuzzapp::Quiet& quiet) {
  uint32_t rng = chunkSeed * 2654435761u | 1;
  size_t at = 0;
  while (at < size && !quiet.ended) {
    size_t n = size - at;
    if (chunkSeed != 0) {
      rng ^= rng << 13, rng ^= rng >> 17, rng ^= rng << 5;
      n = std::min<size_t>(n, 1 + rng % 700);
    }
    if (NetControlsExist()) Net().Winsock1.PeerSend(std::vector<uint8_t>(data + at, data + at + n));
    at += n;
    CheckRings();
    platform::vclock::Advance(50);
    CheckRings();
  }
  // At most two passes a frame, and room for a hold to end.
  const size_t passes = 2 * (size / kFrameSize) + 200;
  for (size_t i = 0; i < passes && !quiet.ended && NetControlsExist(); ++i) {
    if (!RecvFrameWaiting() && Net().Winsock1.BytesReceived() == 0) break;
    platform::vclock::Advance(50);
    CheckRings();
  }
}

// A byte a handler must refuse or take at an edge: a bit flipped, one step either way, any byte,
// or one of the values the fields turn on (no seat, each seat bit, all of them, the sign edges).
uint8_t NewByte(uint8_t old, uint32_t r) {
  static constexpr uint8_t kEdges[] = {0, 1, 2, 4, 8, 15, 16, 0x7F, 0x80, 0xFF};
  switch (r % 5) {
    case 0: return uint8_t(old ^ (1u << ((r >> 3) % 8)));
    case 1: return uint8_t(old + 1);
    case 2: return uint8_t(old - 1);
    case 3: return uint8_t(r >> 8);
    default: return kEdges[(r >> 3) % sizeof kEdges];
  }
}

}  // namespace

namespace fuzztarget {

// libFuzzer's own mutations land mostly in texts and in frames already past the handler that
// reads a field; these land on the header's seat, turn and values, on the fields at the start
// of the payload (counts, tiles, seats), or change the order of frames. The two leading bytes
// (state and chunk seed) and any bytes after the last whole frame are left to libFuzzer.
size_t MutateFrames(uint8_t* data, size_t size, size_t maxSize, unsigned seed,
                    size_t (*fallback)(uint8_t* data, size_t size, size_t maxSize)) {
  uint32_t rng = seed * 2654435761u | 1;
  const auto next = [&rng] {
    rng ^= rng << 13, rng ^= rng >> 17, rng ^= rng << 5;
    return rng;
  };
  const size_t frames = size < 2 ? 0 : (size - 2) / kFrameSize;
  if (frames == 0 || next() % 2 == 0) return fallback(data, size, maxSize);
  uint8_t* const end = data + size;
  // A command kind of the stream first, then one of its frames: every handler the stream reaches
  // gets its share, not only the draws and discards that make up most of a hand.
  std::array<uint16_t, 256> count{};
  uint8_t kinds[256];
  size_t nKinds = 0;
  for (size_t i = 0; i < frames; ++i) {
    const uint8_t cmd = data[2 + i * kFrameSize + 3];
    if (count[cmd]++ == 0) kinds[nKinds++] = cmd;
  }
  const uint8_t kind = kinds[next() % nKinds];
  size_t nth = next() % count[kind];
  size_t pick = 0;
  for (; pick < frames; ++pick)
    if (data[2 + pick * kFrameSize + 3] == kind && nth-- == 0) break;
  uint8_t* const f = data + 2 + pick * kFrameSize;
  const uint32_t op = next() % 16;
  if (op < 7) {
    // Receivers read the low byte of each value (one command reads both), so those come oftener.
    static constexpr uint8_t kHeader[] = {frame::kSeat, frame::kSeat, frame::kSeat, frame::kTurn, 9,  9, 11,
                                          11,           13,           13,           15,           15, 8, 10,
                                          12,           14,           frame::kSpare};
    uint8_t& b = f[kHeader[next() % sizeof kHeader]];
    b = NewByte(b, next());
    return size;
  }
  if (op < 11) {
    const size_t off = frame::kPayload + (op < 10 ? next() % 64 : next() % (kFrameSize - frame::kPayload));
    f[off] = NewByte(f[off], next());
    return size;
  }
  if (op < 13 && size + kFrameSize <= maxSize) {  // the frame twice
    std::copy_backward(f, end, end + kFrameSize);
    return size + kFrameSize;
  }
  if (op < 15 && frames > 1) {  // the frame left out
    std::copy(f + kFrameSize, end, f);
    return size - kFrameSize;
  }
  if (frames > 1) {  // another frame in its place
    const uint8_t* other = data + 2 + (next() % frames) * kFrameSize;
    std::copy(other, other + kFrameSize, f);
    return size;
  }
  return fallback(data, size, maxSize);
}

int Frames(const uint8_t* data, size_t size) {
  fuzzapp::Ensure();
  const Recording& rec = Recorded();
  if (size < 2) return 0;
  const auto state = StartState(data[0] & 3);

  fuzzapp::Quiet& quiet = StartAtLaidOutTable(data[0]);
  custom[0].name = "alice";
  g_server_host = "server.invalid";
  g_server_port = 1;
  if (state == kWatching) {
    g_watch_flg = kTrue;
    Detail[0].playerId = kWatchedId;
  }
  FUZZ_CHECK(BuildLoginFrame("alice", "secret"), "login frame");
  ConnectToServer();
  for (int i = 0; i < 40 && !g_login_sent; ++i) platform::vclock::Advance(50);
  FUZZ_CHECK(g_login_sent, "the login never went out");

  const std::vector<Frame>& from = state == kWatching ? rec.watch : rec.player;
  const size_t prefix = state == kWaiting  ? 1
                        : state == kSeated ? rec.seatedEnd
                        : state == kInHand ? rec.dealEnd
                                           : rec.watchSeatedEnd;
  for (size_t i = 0; i < prefix && i < from.size(); ++i) {
    AppendReceived(std::vector<uint8_t>(from[i].begin(), from[i].end()));
    if (ReadServerMsg()) MsgDecode(Rinfo);
    platform::vclock::Advance(50);
  }
  FUZZ_CHECK(!dropped && !quiet.ended, "the recorded prefix did not play");

  if (data[0] & kCheckedWay) CheckedWay(data + 2, size - 2, quiet);
  else PumpWay(data + 2, size - 2, data[1], quiet);

  SetFrameDropHook(nullptr);
  // The windows the input brought up go with it (the table window stays for the next input): one
  // left at exit would be destroyed after the application's own state. Then the rest of what it
  // made, before it returns.
  platform::UnloadWindows(kRankTableWindow);
  PutTableBack();
  return 0;
}

}  // namespace fuzztarget
