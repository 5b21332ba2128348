// The shared record types of the client.
#pragma once
#include <array>
#include <cstdint>
#include <string>

// Booleans kept in 16-bit integers use True = -1.
constexpr int16_t kTrue = -1;
constexpr int16_t kFalse = 0;

constexpr int kFrameSize = 272;

// One tile place of a seat's hand. state: 0 empty, 1 concealed, 2 chi, 3 peng, 4 exposed kong,
// 5 concealed kong, 6 added kong. image: index into the tile-picture pool, -1 for none.
struct HandSlot {
  int16_t state = 0;
  int16_t code = 0;
  int16_t hidden = 0;  // one of the three tiles given away in the exchange
  int16_t image = -1;
  int16_t mark = 0;  // a tile received in the exchange
  bool operator==(const HandSlot&) const = default;
};

// A seat of the table by relative position (0 the local or watched player at the bottom).
// Exposed melds come first, then concealedCount concealed tiles from firstConcealed.
struct TableSeat {
  std::string name;      // account name
  double handCoins = 0;  // the seat's coin change in the current hand
  uint8_t seat = 0;      // seat bit 1/2/4/8; 0 while the table is not seated
  int16_t banker = 0;
  int16_t discardX = 0, discardY = 0;        // next discard place
  int16_t discardRowX = 0, discardRowY = 0;  // start of the current discard row
  int16_t handX = 0, handY = 0;              // hand and meld row origin
  std::array<HandSlot, 18> tiles{};
  int16_t meldCursor = 0;
  int16_t firstConcealed = 0;
  int16_t concealedCount = 0;
  int16_t chiScratch = 0;
  int16_t snapCountA = 0;
  int16_t snapCountB = 0;
  bool operator==(const TableSeat&) const = default;
};

// A player's profile, as the profile command delivers it.
struct PlayerDetail {
  std::string username;  // nickname
  std::string figure;    // figure code: "w" woman or another letter, then one or two digits
  uint8_t sex = 0;       // 1 man, 0 woman
  std::string title;     // the player's location, shown in the information popup
  double points = 0;
  double vipLevel = 0;  // member level 0-6
  double ucoin = 0;     // gold coins
  double profNum1 = 0;
  std::string profText1;  // level text of the seat panel
  double profNum2 = 0;
  double profNum3 = 0;
  double roomValue = 0;
  int32_t stat1 = 0, stat2 = 0, stat3 = 0, stat4 = 0;  // logins, disconnections, wins, losses
  std::string uid;                                     // account name
  std::string profText2;                               // tag text before the nickname
  std::string voiceSet;
  std::string voiceCode;
  uint8_t voiceKind = 0;
  int16_t restored = 0;
  double playerId = 0;
  int16_t badge = 0;  // member badge 0-6
  bool operator==(const PlayerDetail&) const = default;
};

// A seat of the settlement board: the nickname and the portrait number, as text.
struct BoardSeat {
  std::string name;
  std::string picIndex;
  bool operator==(const BoardSeat&) const = default;
};

// The header of a frame: what the dispatcher's handlers receive and what senders fill.
struct MsgInfo {
  int16_t cmd = 0;
  uint8_t spare = 0;
  uint8_t seat = 0;  // seat bit
  uint8_t turn = 0;  // turn id
  std::array<int16_t, 4> Value{};
  bool operator==(const MsgInfo&) const = default;
};
