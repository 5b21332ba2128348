#include "wire/user_info.h"

#include <string>

namespace {
// Voice parts become part of a file name: only plain letters and digits may go there.
std::string VoicePart(const std::string& text) {
  for (unsigned char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return {};
  return text;
}
}  // namespace

double ProfileNumber(const FrameReader& f, size_t off) {
  double v = 0;
  for (size_t i = 8; i-- > 0;) v = v * 256 + f.u8(off + i);
  return v;
}

// 16-47 nickname (double-byte rule); 48-63 figure code (single-byte, empty gives "m1"); 64 sex;
// 72-79 title (pair rule); 80-143 points, member level, coins, three kept numbers, the level
// text at 112-127 (pair rule) between them; 144-151 room value; 152-167 four counters, 32-bit
// two's complement; 168-183 account name (single-byte); 184-207 tag text (pair rule); 209 badge;
// 210-217 voice set, 218-225 voice code (single-byte); 226-233 player id.
void DecodeUserInfo(PlayerDetail& d, const uint8_t* frame) {
  const FrameReader f(frame, kFrameSize);
  PlayerDetail n;
  n.uid = f.gbk1(168, 16);
  n.username = f.gbk(16, 32);
  n.figure = f.gbk1(48, 16);
  if (n.figure.empty()) n.figure = "m1";
  n.sex = f.u8(64);
  n.title = f.gbk2(72, 8);
  n.points = ProfileNumber(f, 80);
  n.vipLevel = ProfileNumber(f, 88);
  n.ucoin = ProfileNumber(f, 96);
  n.profNum1 = ProfileNumber(f, 104);
  n.profNum2 = ProfileNumber(f, 128);
  n.profNum3 = ProfileNumber(f, 136);
  n.roomValue = ProfileNumber(f, 144);
  n.profText1 = f.gbk2(112, 16);
  n.stat1 = f.i32le(152);
  n.stat2 = f.i32le(156);
  n.stat3 = f.i32le(160);
  n.stat4 = f.i32le(164);
  n.profText2 = f.gbk2(184, 24);
  n.voiceSet = VoicePart(f.gbk1(210, 8));
  n.voiceCode = VoicePart(f.gbk1(218, 8));
  n.playerId = ProfileNumber(f, 226);
  n.badge = f.u8(209);
  n.voiceKind = d.voiceKind;
  n.restored = d.restored;
  d = n;
}
