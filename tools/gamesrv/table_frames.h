// The frames the practice table sends, written field by field from the frame layouts with the
// wire's frame writer. The client reads them with its own decoders, so a wrong offset on either
// side shows. Seats are indexes 0-3 here; frames carry seat bits.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gamesrv/table_model.h"
#include "wire/frame_writer.h"

namespace gamesrv::frames {

constexpr uint8_t SeatBit(int seat) { return uint8_t(1u << (seat & 3)); }

struct Player {
  std::string account;   // single-byte text, at most 16 bytes
  std::string nickname;  // GBK on the wire
  int sex = 1;           // 1 man, 0 woman
  std::string figure = "m1";
  std::string title = "四川";  // shown as the player's location
  std::string tag = "川";      // shown in brackets before the nickname
  std::string level = "雀友";
  int64_t coins = 0;
  int64_t points = 0;
  int32_t won = 0, lost = 0;
  uint32_t playerId = 0;
};

Frame LoginReply(int turnSecs, int timeoutLimit);
Frame SeatName(int seat, const std::string& account);
// seatByte: 15 for the client's own profile, else the seat bit of the player.
Frame Profile(uint8_t seatByte, const Player& p, bool ready);
Frame PlayerReady(int seat, const std::string& account);
Frame StartCountdown();
Frame HandStart(int banker, std::array<int, 2> dice, int32_t roomBase);
// Banker and dice of a hand already running (ahead of a table snapshot); not sent in live play.
Frame BankerDice(int banker, std::array<int, 2> dice, int dealStage, Tile raised);
// The client's twelve dealt tiles, in dealing order.
Frame Deal(int viewer, const std::vector<Tile>& twelve);
// tile 0 for a seat that is not the client's.
Frame Draw(int seat, Tile tile);
Frame Discard(int seat, Tile tile);
Frame Prompt(int seat, uint8_t turnId, uint8_t mask, int secs);
Frame Claim(int seat, uint8_t op, Tile tile, const std::array<int, 3>& winners);
Frame ExchangeStart(int viewer, int die);
Frame ExchangeResult(int viewer, const ExchangeLeg& leg);
// Four codes a frame, as many frames as the hand needs.
std::vector<Frame> ShowHand(int seat, const std::vector<Tile>& concealed);
Frame HuResult(int seat, const SeatScore& s, int32_t base);
Frame SeatResult(int seat, int64_t coins, bool capped, const std::string& level);
Frame HandEnd();
// The hand end's seat-change case, which hands the client the key it reconnects with.
Frame SeatChangeDone(int banker, const std::array<uint8_t, 4>& key);
Frame ReconnectReply(bool accepted);
// cmd 40, one seat of a running hand: its face-up tiles, concealed tiles, its wins in order
// (on its own draw, or on a discard) and its discards; 24 pairs at most, in that order.
Frame Snapshot(int seat, int discards, int wallHi, int wallLo, const std::vector<Tile>& faceUp,
               const std::vector<Tile>& concealed, const std::vector<WinRecord>& wins = {});
// The four snapshot frames of a running hand, seats 0 to 3, and the tile turned up over the
// wall's tail (its last tile, the next kong replacement). See table_frames.cpp for the bounds.
std::vector<Frame> SnapshotFrames(const TableView& v);
Tile TurnedUpTile(const TableModel& m);

// The frames that show one model event to the client in seat `viewer`.
// cmd 46 props results of the hand, by seat index: 16-31 gold of seats 0-3, 32-bit little-endian
// two's complement; 32-255 box items of seats 0-3, 56 bytes each, GBK, "|"-separated.
Frame PropScore(const std::array<int32_t, 4>& gold, const std::array<std::string, 4>& items);

struct Context {
  int viewer = 0;
  int32_t base = 100;  // coins per unit
  std::array<std::string, 4> levels;
};
std::vector<Frame> ForEvent(const Event& e, const Context& ctx);

}  // namespace gamesrv::frames
