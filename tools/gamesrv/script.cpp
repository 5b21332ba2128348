// The script text format: one step per line, "#" starts a comment.
//   send CMD [seat=N] [turn=N] [v0..v3=N] [token=A,B] [bOFF=N] [wOFF=N] [lOFF=N] [qOFF=N] [sOFF="text"]
//   expect CMD [bOFF=N] [wOFF=N] [lOFF=N]       the next frame of CMD; frames of others passed over
//   expect-next CMD [bOFF=N] [wOFF=N] [lOFF=N]  the next frame, whatever it is, must be CMD
//   expect-none MS                              no frame may arrive for MS milliseconds
//   ignore CMD                                  expect-next and expect-none pass over CMD from here
//   relay CMD                                   from here, every CMD a client sends goes to every client
//   raw HEXBYTES...                             bytes as they stand, each one or two hex digits
//   wait MS
//   close
//   client N                                    later steps talk to client N (1 the first); 0 the latest
// b is a byte, w a 16-bit big-endian number, l 32-bit little-endian, q 64-bit little-endian,
// s a text written as GBK; OFF is the byte offset in the frame.
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "gamesrv/game_server.h"

namespace gamesrv {

namespace {

std::vector<std::string> Tokens(const std::string& line) {
  std::vector<std::string> out;
  std::string cur;
  bool quoted = false, any = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
      continue;
    }
    if (!quoted && c == '#') break;
    if (!quoted && (c == ' ' || c == '\t' || c == '\r')) {
      if (any) out.push_back(cur);
      cur.clear();
      any = false;
      continue;
    }
    cur += c;
    any = true;
  }
  if (any) out.push_back(cur);
  return out;
}

long long Number(const std::string& s, int line) {
  char* end = nullptr;
  long long v = std::strtoll(s.c_str(), &end, 0);
  if (s.empty() || *end) throw std::runtime_error("line " + std::to_string(line) + ": bad number '" + s + "'");
  return v;
}

}  // namespace

std::vector<Step> ParseScript(const std::string& text) {
  std::vector<Step> steps;
  std::istringstream in(text);
  std::string line;
  int no = 0;
  while (std::getline(in, line)) {
    ++no;
    auto t = Tokens(line);
    if (t.empty()) continue;
    Step s;
    s.line = no;
    const std::string& op = t[0];
    auto bad = [&](const std::string& why) { throw std::runtime_error("line " + std::to_string(no) + ": " + why); };
    if (op == "wait" || op == "expect-none") {
      if (t.size() != 2) bad(op + " MS");
      s.kind = op == "wait" ? Step::kWait : Step::kExpectNone;
      s.ms = Number(t[1], no);
      if (s.ms < 0) bad(op + " MS: a negative time");
    } else if (op == "close") {
      if (t.size() != 1) bad("close takes nothing");
      s.kind = Step::kClose;
    } else if (op == "ignore" || op == "client" || op == "relay") {
      if (t.size() != 2) bad(op + (op == "client" ? " N" : " CMD"));
      s.kind = op == "ignore" ? Step::kIgnore : op == "relay" ? Step::kRelay : Step::kClient;
      (op == "client" ? s.client : s.cmd) = int(Number(t[1], no));
    } else if (op == "raw") {
      s.kind = Step::kSend;
      for (size_t i = 1; i < t.size(); ++i) {
        const std::string& h = t[i];
        if (h.empty() || h.size() > 2 || h.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
          bad("raw byte '" + h + "' is not one or two hex digits");
        s.bytes.push_back(uint8_t(std::stoul(h, nullptr, 16)));
      }
    } else if (op == "send" || op == "expect" || op == "expect-next") {
      if (t.size() < 2) bad(op + " CMD");
      int cmd = int(Number(t[1], no));
      if (op != "send" && (cmd < 0 || cmd > 255)) bad("a received command is one byte: " + t[1]);
      FrameWriter w;
      w.cmd(uint16_t(cmd));
      for (size_t i = 2; i < t.size(); ++i) {
        auto eq = t[i].find('=');
        if (eq == std::string::npos || eq == 0) bad("key=value expected: " + t[i]);
        std::string key = t[i].substr(0, eq), val = t[i].substr(eq + 1);
        if (op == "send") {
          if (key == "seat") w.seat(uint8_t(Number(val, no)));
          else if (key == "turn") w.turn(uint8_t(Number(val, no)));
          else if (key.size() == 2 && key[0] == 'v' && key[1] >= '0' && key[1] <= '3')
            w.value(key[1] - '0', int16_t(Number(val, no)));
          else if (key == "token") {
            auto c = val.find(',');
            if (c == std::string::npos) bad("token=A,B");
            w.token(uint8_t(Number(val.substr(0, c), no)), uint8_t(Number(val.substr(c + 1), no)));
          } else {
            size_t off = size_t(Number(key.substr(1), no));
            try {
              switch (key[0]) {
                case 'b': w.u8(off, uint8_t(Number(val, no))); break;
                case 'w': w.u16be(off, uint16_t(Number(val, no))); break;
                case 'l': w.u32le(off, uint32_t(Number(val, no))); break;
                case 'q': w.i64le(off, Number(val, no)); break;
                case 's': w.gbk(off, val); break;
                default: bad("unknown key " + key);
              }
            } catch (const FrameError& e) {
              bad(e.what());
            }
          }
        } else {
          FieldMatch m;
          if (key.size() < 2 || (key[0] != 'b' && key[0] != 'w' && key[0] != 'l')) bad("expect takes bOFF, wOFF, lOFF");
          m.width = key[0] == 'b' ? 1 : key[0] == 'w' ? 2 : 4;
          m.offset = size_t(Number(key.substr(1), no));
          m.value = uint32_t(Number(val, no));
          s.fields.push_back(m);
        }
      }
      if (op == "send") {
        s.kind = Step::kSend;
        s.bytes = w.vec();
      } else {
        s.kind = op == "expect" ? Step::kExpect : Step::kExpectNext;
        s.cmd = cmd;
      }
    } else {
      bad("unknown step '" + op + "'");
    }
    steps.push_back(s);
  }
  return steps;
}

}  // namespace gamesrv
