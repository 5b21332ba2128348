#include "connection/command_line.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/text.h"

namespace {

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

// A whole number in a field, as the platform converts it: blanks around it allowed, a fraction
// rounded half to even; false when the text is no number or out of range.
bool ToInt(const std::string& text, long lo, long hi, long& out) {
  std::string t = Trim(text);
  if (t.empty()) return false;
  char* end = nullptr;
  double v = std::strtod(t.c_str(), &end);
  if (end == t.c_str() || *end || !std::isfinite(v)) return false;
  v = std::nearbyint(v);
  if (v < double(lo) || v > double(hi)) return false;
  out = long(v);
  return true;
}

// The leading numeric value of a text (0 when it starts with none).
double LeadingValue(const std::string& text) {
  std::string t = Trim(text);
  char* end = nullptr;
  double v = std::strtod(t.c_str(), &end);
  return end == t.c_str() ? 0 : v;
}

}  // namespace

CommandLineResult ParseCommandLine(const std::string& raw, CommandLineFields& out) {
  const std::string line = Trim(raw);
  if (line.empty()) return CommandLineResult::kEmpty;
  out = {};
  out.watch = line.back() != '$';

  std::vector<std::string> pieces;
  size_t start = 0;
  for (;;) {
    size_t p = line.find('$', start);
    if (p == std::string::npos) {
      pieces.push_back(line.substr(start));
      break;
    }
    pieces.push_back(line.substr(start, p - start));
    start = p + 1;
  }
  // Fifteen fields, each closed by its "$".
  const size_t terminated = pieces.size() - 1;
  if (terminated < 15) return CommandLineResult::kBad;

  // The server knows the player by the account and the client finds its own seat by it: a line
  // without one cannot seat anybody.
  if (pieces[0].empty()) return CommandLineResult::kBad;
  long n = 0;
  out.account = pieces[0];
  out.password = pieces[1];
  out.serverHost = pieces[2];
  if (!ToInt(pieces[3], 0, 65535, n)) return CommandLineResult::kBad;
  out.serverPort = uint16_t(n);
  out.roomName = pieces[4];
  if (!ToInt(pieces[5], -32768, 32767, n)) return CommandLineResult::kBad;
  out.connType = int16_t(n);
  out.proxyHost = pieces[6];
  if (!ToInt(pieces[7], 0, 65535, n)) return CommandLineResult::kBad;
  out.proxyPort = uint16_t(n);
  out.proxyUser = pieces[8];
  out.proxyPass = pieces[9];
  // The proxy's user-name handshake carries each in a field of at most 255 bytes, with its
  // length in one byte: a longer one cannot be sent, so the line is refused, not cut.
  if (platform::Utf8ToGbk(out.proxyUser).size() > 255 || platform::Utf8ToGbk(out.proxyPass).size() > 255)
    return CommandLineResult::kBad;
  out.captionFlg = LeadingValue(pieces[10]) == 1 ? int16_t(-1) : int16_t(0);
  out.lobbyTitle = pieces[11];
  out.captionText = pieces[12];
  if (!ToInt(pieces[13], -32768, 32767, n)) return CommandLineResult::kBad;
  out.propParam1 = int16_t(n);
  if (!ToInt(pieces[14], -32768, 32767, n)) return CommandLineResult::kBad;
  out.propParam2 = int16_t(n);

  // The last piece followed by "$" is the data folder, the one before it the site number. In
  // spectator mode the final, unterminated piece is the watched player's id.
  const size_t u = pieces.size() - 1;
  out.baseFolder = pieces[u - 1];
  if (!ToInt(pieces[u - 2], -32768, 32767, n)) return CommandLineResult::kBad;
  out.site = int16_t(n);
  // The room's match id, when the line carries a field between the fifteenth and the site
  // number. Lines of other lobbies may hold something else there: anything but a whole number
  // from 1 up names no match.
  if (u >= 18 && ToInt(pieces[15], 1, 2147483647, n)) out.matchId = int32_t(n);
  if (out.watch) {
    std::string id = Trim(pieces[u]);
    char* end = nullptr;
    double v = std::strtod(id.c_str(), &end);
    if (id.empty() || *end || !std::isfinite(v)) return CommandLineResult::kBad;
    out.watchedId = v;
  }
  return CommandLineResult::kOk;
}
