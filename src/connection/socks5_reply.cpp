// The judging of the proxy's replies stands alone (no socket, no state), so that a fuzz target
// can run it on any bytes.
#include "connection/socks5.h"

Socks5Verdict JudgeSocks5Reply(int step, const std::vector<uint8_t>& b) {
  Socks5Verdict v;
  // Every reply is decided within its first 262 bytes (a connect reply naming a 255-byte host), so
  // the bytes judged never grow past one read; what follows the connect reply is the game
  // server's and may be any length.
  const auto refused = [] { return Socks5Verdict{Socks5Verdict::kRefused, 0}; };
  if (b.size() < 2) return v;
  if (step == 2) {
    if (b[0] != 5) return refused();
    if (b[1] == 2) return {Socks5Verdict::kAccepted, 2};
    if (b[1] == 0) return {Socks5Verdict::kNoAuth, 2};
    return refused();
  }
  if (step == 4) {
    if (b[0] != 1 || b[1] != 0) return refused();
    return {Socks5Verdict::kAccepted, 2};
  }
  if (step != 6 || b[0] != 5 || b[1] != 0) return refused();
  if (b.size() < 4) return v;
  size_t len = 0;
  switch (b[3]) {
    case 1: len = 4 + 4 + 2; break;
    case 4: len = 4 + 16 + 2; break;
    case 3:
      if (b.size() < 5) return v;
      len = 4 + 1 + size_t(b[4]) + 2;
      break;
    default: return refused();
  }
  if (b.size() < len) return v;
  return {Socks5Verdict::kAccepted, len};
}
