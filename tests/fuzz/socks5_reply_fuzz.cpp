// Fuzz target for the proxy's replies: any bytes at any step, arriving in pieces of any size. The
// first byte picks the step, the second the sizes of the pieces; the rest is what the proxy sent.
// Whatever the split, the handshake must come to the same verdict as byte by byte, decide within
// one reply's length, and never consume more than has come.
#include <vector>

#include "connection/socks5.h"
#include "fuzz/fuzz_app.h"
#include "fuzz/targets.h"

namespace {
bool Same(const Socks5Verdict& a, const Socks5Verdict& b) { return a.kind == b.kind && a.used == b.used; }
}  // namespace

namespace fuzztarget {

int Socks5Reply(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  static const int kSteps[] = {2, 4, 6};
  const int step = kSteps[data[0] % 3];
  const uint8_t pieces = data[1];
  const std::vector<uint8_t> stream(data + 2, data + size);

  // Byte by byte: the first prefix that decides.
  Socks5Verdict first;
  size_t decidedAt = 0;
  std::vector<uint8_t> prefix;
  for (size_t n = 0; n <= stream.size(); ++n) {
    if (n > 0) prefix.push_back(stream[n - 1]);
    first = JudgeSocks5Reply(step, prefix);
    if (first.kind != Socks5Verdict::kNeedMore) {
      decidedAt = n;
      break;
    }
  }
  if (first.kind == Socks5Verdict::kNeedMore) return 0;
  // The longest reply is a connect reply naming a 255-byte host.
  FUZZ_CHECK(decidedAt <= 4 + 1 + 255 + 2, "a reply decided past the longest reply");
  FUZZ_CHECK(first.kind == Socks5Verdict::kRefused || (first.used == decidedAt && first.used >= 2),
             "a reply accepted before it was whole, or with the wrong length");
  FUZZ_CHECK(first.kind != Socks5Verdict::kNoAuth || step == 2, "no authentication outside the method choice");

  // In pieces, as reads deliver them: the verdict at the first piece that decides is the same,
  // and so is the verdict on everything that came.
  std::vector<uint8_t> got;
  size_t at = 0;
  for (int i = 0; at < stream.size(); ++i) {
    const size_t len = 1 + size_t((pieces >> (i % 8)) & 7) * (i % 3 + 1);
    got.insert(got.end(), stream.begin() + long(at), stream.begin() + long(std::min(stream.size(), at + len)));
    at += len;
    const Socks5Verdict v = JudgeSocks5Reply(step, got);
    if (v.kind == Socks5Verdict::kNeedMore) continue;
    FUZZ_CHECK(Same(v, first) && v.used <= got.size(), "a split reply judged otherwise than byte by byte");
    break;
  }
  FUZZ_CHECK(Same(JudgeSocks5Reply(step, stream), first), "the bytes after a reply changed its verdict");
  return 0;
}

}  // namespace fuzztarget
