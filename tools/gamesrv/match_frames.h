// The frames of the match channel (commands 72-99) as the server sends them, written field by
// field from the frame layouts with the wire's frame writer; the client reads them with its own
// decoders, so a wrong offset on either side shows. Texts are written as GBK.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/frame_writer.h"

namespace gamesrv::match {

constexpr uint32_t kNone = 0xFFFFFFFFu;  // a start time with its top bit set: no start

// 80: the configuration file's MD5 and address; roombase 0 stands for 200.
Frame Config(const std::string& md5, const std::string& url, uint32_t roomBase = 0);
struct Listed {
  int32_t id;
  uint32_t start;  // Unix seconds, or kNone
  int32_t duration;
  uint16_t multiple;
};
// 82: every scheduled match.
Frame Schedule(const std::vector<Listed>& matches);
struct SignedUp {
  int32_t id;
  uint32_t start;
  uint8_t state;  // 2 running
};
// 74: the starts the player is signed up for.
Frame SignedList(const std::vector<SignedUp>& starts);
// 81: the server's clock.
Frame ServerTime(uint32_t now);
// 83: the next start of a scheduled match.
Frame NextStart(int32_t id, uint32_t next, int32_t duration);
// 72: the answer to a sign-up (result 1 accepted).
Frame SignUpAnswer(int32_t id, uint32_t start, uint8_t result, uint16_t count, int32_t multiple,
                   const std::string& text);
// 73: a sign-up withdrawn.
Frame Withdrawn(int32_t id, uint32_t start, uint8_t result, const std::string& text);
// 75: a start begins (1) or ends (2 results kept, 3 dropped).
Frame State(int32_t id, uint32_t start, uint8_t state, const std::string& text);
// 77 live place and score; 78 the final ones.
Frame Score(int32_t id, uint32_t start, int32_t place, int32_t score);
Frame Result(int32_t id, uint32_t start, int32_t place, int32_t score);
struct Ranked {
  std::string nick;
  int32_t score;
};
// 79: a slice of the ranking from place `first`.
Frame Ranking(int32_t id, uint32_t start, uint16_t first, const std::vector<Ranked>& entries);
// 87 sign-up count and multiplier, 88 multiplier, 89 the champion, 90 the automatic window.
Frame Count(int32_t id, uint32_t start, uint16_t count, int32_t multiple);
Frame Multiple(int32_t id, uint32_t start, int32_t multiple);
Frame Champion(int32_t id, uint32_t start, const std::string& nick, const std::string& prize);
Frame AutoSign(int32_t seconds);
// 47: the players of a match table (at most four), before its seats are named again.
struct TablePlayer {
  std::string account;
  int32_t score;
  int32_t place;
};
Frame MatchTable(int32_t tableId, const std::vector<TablePlayer>& players);
// 85 the owned goods, 86 one count.
struct Owned {
  uint16_t id;
  int32_t count;
};
Frame GoodsList(const std::vector<Owned>& goods);
Frame GoodsCount(uint16_t id, int32_t count);
// 91 the player's own coins, 92 another player's (loss when `loss`).
Frame CoinChange(bool loss, uint64_t amount, const std::string& notice);
Frame CoinChangeOther(bool loss, uint64_t amount, const std::string& userId);
// 94 prize records, as many as fit from the first (the count written goes to `taken`); `changed`
// flags a list that changed since the client asked.
struct PrizeRecord {
  int32_t id = 0;
  std::string name;  // at most 16 bytes of GBK
  uint32_t time = 0;
  std::string text;  // at most 24 bytes of GBK
  uint16_t shortValue = 0;
  int32_t longValue = 0;
  std::vector<Owned> items;
  uint8_t level = 255;  // 255 no big prize
};
Frame PrizeRecords(bool changed, const std::vector<PrizeRecord>& records, size_t* taken = nullptr);
// 93 a strip text; 95 a typed text (rgb: the strip colour of type 6, header bytes 9-11).
Frame StripText(const std::string& text);
Frame Broadcast(uint16_t type, const std::string& text, uint8_t r = 0, uint8_t g = 0, uint8_t b = 0);

}  // namespace gamesrv::match
