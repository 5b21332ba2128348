/*
 * Turns wire frames into one-line text for a log. DescribeFrame reads the header bytes that every
 * frame shares, then picks the command's fields by fixed offset and writes them as key=value
 * pairs, using the tile and operation helpers above it. The direction flag chooses the layout
 * where client and server frames of one command differ. FrameLog stamps each line with monotonic
 * time and keeps every line in memory; once a file is opened it also writes and flushes each line
 * there.
 */
#include "gamesrv/frame_log.h"

#include <algorithm>
#include <cinttypes>

#include "gamesrv/tiles.h"
#include "platform/clock.h"
#include "wire/commands.h"
#include "wire/frame_reader.h"

namespace gamesrv {

namespace {

std::string Hex(uint32_t v) {
  char b[16];
  // Lowercase hex with a 0x prefix, so 255 gives "0xff".
  std::snprintf(b, sizeof b, "0x%" PRIx32, v);
  return b;
}

// Names each set bit in the table's order, joined with "|": mask 9 gives "pass|peng" and 0 gives
// "none".
std::string Ops(int mask) {
  static const std::pair<int, const char*> names[] = {{1, "pass"},        {2, "chi2"},  {4, "chi"},
                                                      {8, "peng"},        {16, "kong"}, {32, "concealed-kong"},
                                                      {64, "added-kong"}, {128, "hu"}};
  std::string s;
  for (auto& [bit, name] : names)
    if (mask & bit) s += (s.empty() ? "" : "|") + std::string(name);
  return s.empty() ? "none" : s;
}

// Only the low byte of the code is read as a tile.
std::string T(int code) { return TileName(Tile(code & 0xFF)); }

// The match channel's coin changes: the player's own, and another seated player's.
constexpr int kCoinChange = 91, kCoinChangeOther = 92;

// Lists the nonzero bytes among the n bytes from off, joined by commas. Zero bytes are skipped,
// and all zeros give "-".
std::string Seats(const FrameReader& r, size_t off, size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i)
    if (r.u8(off + i)) s += (s.empty() ? "" : ",") + std::to_string(r.u8(off + i));
  return s.empty() ? "-" : s;
}

}  // namespace

std::string CommandName(int cmd) {
  switch (cmd) {
    case CMD_DEAL: return "CMD_DEAL";
    case CMD_DISCARD: return "CMD_DISCARD";
    case CMD_SEAT_NAME: return "CMD_SEAT_NAME";
    case CMD_HAND_START: return "CMD_HAND_START";
    case CMD_DRAW: return "CMD_DRAW";
    case CMD_ACTION_PROMPT: return "CMD_ACTION_PROMPT";
    case CMD_CLAIM: return "CMD_CLAIM";
    case CMD_EXCHANGE_THREE: return "CMD_EXCHANGE_THREE";
    case CMD_SEAT_RESULT: return "CMD_SEAT_RESULT";
    case CMD_START_COUNTDOWN: return "CMD_START_COUNTDOWN";
    case CMD_SHOW_HAND: return "CMD_SHOW_HAND";
    case CMD_HAND_END: return "CMD_HAND_END";
    case CMD_HU_RESULT: return "CMD_HU_RESULT";
    case CMD_LOGIN: return "CMD_LOGIN";
    case CMD_CHAT: return "CMD_CHAT";
    case CMD_PLAYER_INFO: return "CMD_PLAYER_INFO";
    case CMD_PLAYER_LEAVE: return "CMD_PLAYER_LEAVE";
    case CMD_PLAYER_QUIT: return "CMD_PLAYER_QUIT";
    case CMD_PLAYER_READY: return "CMD_PLAYER_READY";
    case CMD_KEEP_ALIVE: return "CMD_KEEP_ALIVE";
    case CMD_RECONNECT: return "CMD_RECONNECT";
    case CMD_RECONNECT_REPLY: return "CMD_RECONNECT_REPLY";
    case CMD_TABLE_SNAPSHOT: return "CMD_TABLE_SNAPSHOT";
    case CMD_BANKER_DICE: return "CMD_BANKER_DICE";
    case CMD_REPORT_CHEAT: return "CMD_REPORT_CHEAT";
    // Commands without a name keep their number, so the line stays readable.
    default: return "CMD_" + std::to_string(cmd);
  }
}

std::string DescribeFrame(const Frame& f, bool fromClient) {
  FrameReader r(f);
  // Every frame has its command at byte 3, its seat at byte 6 and its turn at byte 7; the turn is
  // shown only when nonzero.
  int cmd = r.u8(3);
  std::string s = CommandName(cmd) + " seat=" + std::to_string(r.u8(6));
  if (r.u8(7)) s += " turn=" + std::to_string(r.u8(7));
  int v[4];
  // Four signed big-endian 16-bit values sit at bytes 8 to 15; lo keeps the low byte of one of
  // them.
  for (int i = 0; i < 4; ++i) v[i] = r.i16be(8 + 2 * size_t(i));
  auto lo = [&](int i) { return v[i] & 0xFF; };
  switch (cmd) {
    case CMD_DEAL:
      if (!fromClient) {
        std::vector<Tile> t;
        // Twelve tiles, each built from a byte pair as the second byte times 16 plus the first, so
        // bytes 5 and 2 give 37. Deal frames from the client print no fields.
        for (size_t i = 0; i < 12; ++i) t.push_back(Tile(r.u8(17 + 2 * i) * 16 + r.u8(16 + 2 * i)));
        s += " count=" + std::to_string(lo(1)) + " tiles=" + TileNames(t);
      }
      break;
    case CMD_DISCARD:
      s += " tile=" + T(v[3]);
      // For client discards, a nonzero v[1] means the tile came from the hand, and zero means the
      // drawn tile.
      if (fromClient) s += " slot=" + std::string(v[1] ? "hand" : "drawn");
      break;
    // A zero tile value means the tile is not shown to this seat.
    case CMD_DRAW: s += v[3] ? " tile=" + T(v[3]) : " tile=hidden"; break;
    case CMD_ACTION_PROMPT: s += " offer=" + Ops(lo(0)) + " secs=" + std::to_string(r.u8(100)); break;
    case CMD_CLAIM: {
      std::vector<Tile> t;
      for (int i = 1; i < 4; ++i)
        if (lo(i)) t.push_back(Tile(lo(i)));
      s += " op=" + Ops(lo(0)) + (t.empty() ? "" : " tiles=" + TileNames(t));
      // Server claims with op 128, the "hu" bit in Ops, also name the winning tile and up to three
      // winning seats from bytes 17 to 19.
      if (!fromClient && lo(0) == 128) s += " hu_tile=" + T(r.u8(16)) + " winners=" + Seats(r, 17, 3);
      break;
    }
    case CMD_EXCHANGE_THREE:
      // Clients send the three tiles they give. The server either asks for a choice (lo(1) zero),
      // with a die value, or reports the finished exchange.
      if (fromClient) {
        s += " give=" + T(r.u8(16)) + " " + T(r.u8(17)) + " " + T(r.u8(18));
      } else if (lo(1) == 0) {
        s += " choose die=" + std::to_string(lo(3));
      } else {
        s += " result from=" + std::to_string(lo(3)) + " received=" + T(r.u8(16)) + " " + T(r.u8(17)) + " " +
             T(r.u8(18)) + " given=" + T(r.u8(19)) + " " + T(r.u8(20)) + " " + T(r.u8(21));
      }
      break;
    case CMD_SEAT_RESULT: {
      // The little-endian amount at byte 16 is negated when lo(1) is zero.
      int64_t coins = r.i64le(16) * (lo(1) ? 1 : -1);
      s += " coins=" + std::to_string(coins) + " capped=" + std::to_string(r.u8(24)) + " level=" + r.gbk2(44, 16);
      break;
    }
    case CMD_START_COUNTDOWN: s += " v0=" + std::to_string(lo(0)); break;
    case CMD_SHOW_HAND: {
      std::vector<Tile> t;
      for (int i = 3; i >= 0; --i)
        if (lo(i)) t.push_back(Tile(lo(i)));
      s += " tiles=" + TileNames(t);
      break;
    }
    case CMD_HAND_END: s += fromClient ? (lo(3) == 1 ? " ready" : " leave") : " case=" + std::to_string(lo(3)); break;
    case CMD_HU_RESULT: {
      // The total's sign comes from byte 13: nonzero means positive.
      int64_t total = int64_t(r.i64le(16)) * (r.u8(13) ? 1 : -1);
      int units = r.u16be(86);
      // Each item whose pair is 2 and 0 flips the sign of units, so two such items cancel each
      // other out.
      for (size_t k = 0; k < 16; ++k)
        if (r.u8(116 + 2 * k) == 2 && r.u8(117 + 2 * k) == 0) units = -units;
      s += " units=" + std::to_string(units) + " total=" + std::to_string(total) + " pattern=" + Hex(r.u32be(94));
      std::string items;
      // Items are 16 byte pairs from byte 116, printed as first:second; pairs whose first byte is
      // zero are left out.
      for (size_t k = 0; k < 16; ++k)
        if (r.u8(116 + 2 * k))
          items +=
              (items.empty() ? "" : ",") + std::to_string(r.u8(116 + 2 * k)) + ":" + std::to_string(r.u8(117 + 2 * k));
      // The end value is a little-endian 16-bit number whose sign comes from byte 111.
      s += " items=" + items + " pig=" + std::to_string(r.u8(98)) + " notready=" + std::to_string(r.u8(99)) +
           " end=" + (r.u8(111) ? "+" : "-") + std::to_string(r.u16le(112)) + " base=" + std::to_string(r.u32be(106));
      break;
    }
    case CMD_LOGIN:
      if (fromClient) s += " account=" + r.gbk1(16, 16);
      else
        s += " result=" + std::to_string(lo(3)) + " turn_secs=" + std::to_string((lo(1) & 15) * 2) +
             " timeout_limit=" + std::to_string(lo(0));
      break;
    case CMD_SEAT_NAME:
    case CMD_PLAYER_READY: s += " name=" + r.gbk1(16, 16); break;
    case CMD_PLAYER_INFO:
      s += " account=" + r.gbk1(168, 16) + " nick=" + r.gbk(16, 32) + " coins=" + std::to_string(r.i64le(96)) +
           " ready=" + std::to_string(r.u8(208));
      break;
    case CMD_CHAT: s += " text=" + r.gbk(16, 200); break;
    case CMD_HAND_START:
      s += " dice=" + std::to_string(lo(0)) + "," + std::to_string(lo(1)) + " base=" + std::to_string(r.u32be(16));
      break;
    case CMD_GOODS_LIST: {
      std::string goods;
      // The count at byte 16 is capped at 40. Each six-byte record from byte 17 holds a
      // little-endian 16-bit goods id followed by a 32-bit count.
      for (size_t i = 0; i < std::min<size_t>(r.u8(16), 40); ++i)
        goods += (i ? "," : "") + std::to_string(r.u16le(17 + 6 * i)) + ":" + std::to_string(r.i32le(19 + 6 * i));
      s += " goods=" + (goods.empty() ? "-" : goods);
      break;
    }
    case CMD_GOODS_COUNT: s += " goods=" + std::to_string(r.u16le(16)) + " count=" + std::to_string(r.i32le(18)); break;
    case kCoinChange:
    case kCoinChangeOther:
      // A nonzero byte 16 prints a minus sign before the amount at byte 17, which is printed as
      // unsigned. Own changes carry a notice text, and other players' changes carry a user name.
      s += " coins=" + std::string(r.u8(16) ? "-" : "+") + std::to_string(uint64_t(r.i64le(17))) +
           (cmd == kCoinChange ? " notice=" + r.gbk(25, 231) : " user=" + r.gbk(25, 17));
      break;
    case CMD_ITEM_OP:
      if (fromClient)
        s += " op=" + std::to_string(r.u8(16)) + " goods=" + std::to_string(r.i32le(17)) +
             " count=" + std::to_string(r.i32le(21));
      else s += " text=" + r.gbk(16, 240);
      break;
    default:
      // Commands without a layout print their four header values raw.
      s += " v=" + std::to_string(v[0]) + "," + std::to_string(v[1]) + "," + std::to_string(v[2]) + "," +
           std::to_string(v[3]);
      break;
  }
  return s;
}

FrameLog::~FrameLog() {
  if (file_) std::fclose(file_);
}

bool FrameLog::OpenFile(const std::string& path) {
  // A second call closes the first file, and mode "w" truncates an existing one.
  if (file_) std::fclose(file_);
  file_ = std::fopen(path.c_str(), "w");
  return file_ != nullptr;
}

void FrameLog::Add(const std::string& line) {
  char stamp[32];
  // Seconds on the monotonic clock with millisecond precision, right-aligned in 10 columns so that
  // lines line up.
  std::snprintf(stamp, sizeof stamp, "%10.3f ", double(platform::MonotonicMs()) / 1000.0);
  lines_.push_back(stamp + line);
  if (file_) {
    std::fprintf(file_, "%s\n", lines_.back().c_str());
    // Flushed after each line so the file stays complete if the process ends abruptly.
    std::fflush(file_);
  }
}

// "S>" marks frames going to the client, described with the server layouts; "C>" marks client
// frames and "--" marks notes.
void FrameLog::Sent(const Frame& f) { Add("S> " + DescribeFrame(f, false)); }
void FrameLog::Received(const Frame& f) { Add("C> " + DescribeFrame(f, true)); }
void FrameLog::Note(const std::string& text) { Add("-- " + text); }

}  // namespace gamesrv
