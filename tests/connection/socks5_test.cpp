// The proxy handshake's messages and the judging of the proxy's replies, whole, cut short and
// split: a reply is judged only once all of it is there, and exactly it is consumed.
#include <gtest/gtest.h>

#include "connection/socks5.h"

namespace {

using B = std::vector<uint8_t>;
using V = Socks5Verdict;

B operator+(B a, const B& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(Socks5Messages, GreetingUserPassAndConnect) {
  EXPECT_EQ(Socks5Greeting(), (B{5, 2, 0, 2}));
  EXPECT_EQ(Socks5UserPass("ab", "xyz"), (B{1, 2, 'a', 'b', 3, 'x', 'y', 'z'}));
  // Non-ASCII names go as their GBK bytes with the byte count.
  EXPECT_EQ(Socks5UserPass("张", "p"), (B{1, 2, 0xD5, 0xC5, 1, 'p'}));
  EXPECT_EQ(Socks5Connect("10.0.0.7", 7000), (B{5, 1, 0, 1, 10, 0, 0, 7, 0x1B, 0x58}));
  EXPECT_EQ(Socks5Connect("127.0.0.1", 50000), (B{5, 1, 0, 1, 127, 0, 0, 1, 0xC3, 0x50}));
}

TEST(Socks5Messages, WhatCannotBeSentIsEmpty) {
  const std::string n255(255, 'u'), n256(256, 'u');
  EXPECT_EQ(Socks5UserPass(n255, n255).size(), 1u + 1 + 255 + 1 + 255);
  std::string wide;
  for (int i = 0; i < 128; ++i) wide += "张";  // 256 bytes in GBK
  for (const auto& [user, pass] :
       std::vector<std::pair<std::string, std::string>>{{"", "p"}, {"u", ""}, {n256, "p"}, {"u", n256}, {wide, "p"}})
    EXPECT_TRUE(Socks5UserPass(user, pass).empty()) << user.size() << " " << pass.size();
  for (const char* host :
       {"", "game.example", "1.2.3", "1.2.3.4.5", "1.2.3.256", "1..2.3", " 1.2.3.4", "1.2.3.4x", "1234.1.1.1"})
    EXPECT_TRUE(Socks5Connect(host, 1).empty()) << host;
}

TEST(Socks5Replies, JudgedWholeAtEveryStep) {
  struct Case {
    const char* name;
    int step;
    B bytes;
    V::Kind kind;
    size_t used;
  } cases[] = {
      {"nothing yet", 2, {}, V::kNeedMore, 0},
      {"one byte of the choice", 2, {5}, V::kNeedMore, 0},
      {"user and password asked", 2, {5, 2}, V::kAccepted, 2},
      {"no authentication", 2, {5, 0}, V::kNoAuth, 2},
      {"no acceptable method", 2, {5, 0xFF}, V::kRefused, 0},
      {"wrong version", 2, {4, 2}, V::kRefused, 0},
      {"password taken", 4, {1, 0}, V::kAccepted, 2},
      {"password refused", 4, {1, 1}, V::kRefused, 0},
      {"wrong password", 4, {1, 2}, V::kRefused, 0},
      {"verdict of the wrong version", 4, {5, 0}, V::kRefused, 0},
      {"connect: two bytes", 6, {5, 0}, V::kNeedMore, 0},
      {"connect: address not yet come", 6, {5, 0, 0, 1, 127, 0, 0}, V::kNeedMore, 0},
      {"connect: IPv4 whole", 6, {5, 0, 0, 1, 127, 0, 0, 1, 0x1F, 0x90}, V::kAccepted, 10},
      {"connect: IPv4 and the first frame's bytes",
       6,
       {5, 0, 0, 1, 127, 0, 0, 1, 0x1F, 0x90, 0, 0, 18},
       V::kAccepted,
       10},
      {"connect: IPv6", 6, B{5, 0, 0, 4} + B(16, 0) + B{0, 80}, V::kAccepted, 22},
      {"connect: name of 3", 6, {5, 0, 0, 3, 3, 'a', 'b', 'c', 0, 80}, V::kAccepted, 10},
      {"connect: name length not yet come", 6, {5, 0, 0, 3}, V::kNeedMore, 0},
      {"connect: name of 255", 6, B{5, 0, 0, 3, 255} + B(255, 'n') + B{0, 80}, V::kAccepted, 262},
      {"connect: name of 255 cut", 6, B{5, 0, 0, 3, 255} + B(200, 'n'), V::kNeedMore, 0},
      {"connect: unknown address type", 6, {5, 0, 0, 7, 1, 2, 3, 4, 5, 6}, V::kRefused, 0},
      {"connect: refused by rule", 6, {5, 2}, V::kRefused, 0},
      {"connect: target refused", 6, {5, 5, 0, 1, 0, 0, 0, 0, 0, 0}, V::kRefused, 0},
      {"connect: wrong version", 6, {4, 0, 0, 1, 0, 0, 0, 0, 0, 0}, V::kRefused, 0},
      // What follows the connect reply is the game server's, however much came in one read.
      {"connect: name of 255 and many frames", 6, B{5, 0, 0, 3, 255} + B(2000, 'n'), V::kAccepted, 262},
  };
  for (const auto& c : cases) {
    const V v = JudgeSocks5Reply(c.step, c.bytes);
    EXPECT_EQ(v.kind, c.kind) << c.name;
    if (c.kind != V::kNeedMore && c.kind != V::kRefused) {
      EXPECT_EQ(v.used, c.used) << c.name;
    }
    // Split at any byte: every prefix short of the reply waits for more, never judges wrongly.
    if (c.kind == V::kAccepted || c.kind == V::kNoAuth) {
      for (size_t n = 0; n < c.used; ++n) {
        EXPECT_EQ(JudgeSocks5Reply(c.step, B(c.bytes.begin(), c.bytes.begin() + long(n))).kind, V::kNeedMore)
            << c.name << " cut at " << n;
      }
    }
  }
}

}  // namespace
