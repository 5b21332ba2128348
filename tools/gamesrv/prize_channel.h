// The prize area's channel of the practice table: after the login it sends the player's goods
// (the client asks for the broadcast values in return and gets the prize pool), answers the
// client's requests for the pool and the prize records, and at every hand's end moves the pool
// and files a new record, sending both at once so that the area changes from hand to hand. It
// keeps the player's goods: a purchase of cigarettes is paid from the balance the table keeps
// and the new count goes back to the client. An order of a hand that is not over on the player's
// table yet waits until it is. Like the match channel it sends only frames of its own; the hands
// go on as without it.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gamesrv/frame_log.h"
#include "gamesrv/match_frames.h"
#include "gamesrv/table_frames.h"

namespace gamesrv {

struct HandSummary;

// The sample catalogue's goods: the cigarettes, which the shop sells, at the catalogue's price in
// coins (lobbydata/site1/iteminfo.xml, whose price the client shows), and the jade.
constexpr uint16_t kCigarettes = 3, kJade = 7;
constexpr int64_t kCigarettePrice = 100;

class PrizeChannel {
 public:
  // The sink sends and logs a frame; the log (optional) gets the channel's notes.
  using Sink = std::function<void(const Frame&)>;
  // Takes coins from the player's balance for a purchase and tells the client of it with this
  // notice ("%d" the amount); false, with nothing taken or sent, when the balance cannot pay.
  using Pay = std::function<bool(int64_t coins, const std::string& notice)>;
  // True while a purchase would be an order of a hand that is not over on the player's table.
  using OrdersWait = std::function<bool()>;
  PrizeChannel(Sink send, FrameLog* log, int32_t base, Pay pay, OrdersWait wait = nullptr);

  // The client logged in: its goods, and the records of earlier prizes (not sent until asked).
  void Start();
  // A frame of the channel from the client (93 a purchase or the stake, 94 the records, 95 the
  // broadcast values); false for any other.
  bool OnClientFrame(const Frame& f);
  // A hand is over: the pool takes the hand's stakes, or pays a big prize out of it; the hand's
  // best winner gets a record.
  void HandOver(const HandSummary& h, const std::array<frames::Player, 4>& players);
  // The hand is over on the player's table: the orders that waited for it are paid, in the order
  // they came, from the balance as it stands now.
  void PayOrders();

  int64_t Pool() const { return pool_; }
  const std::vector<match::PrizeRecord>& Records() const { return records_; }
  // The player's goods as the client last had them: the list, then every count sent.
  const std::vector<match::Owned>& Goods() const { return goods_; }

 private:
  void Send(const Frame& f);
  void Note(const std::string& s);
  void Buy(int32_t goodsId, int32_t count);
  void Settle(int32_t count);
  void SendPool();
  // The records newer than `after`, newest first, in as many frames as they need.
  void SendRecords(int32_t after, bool changed);

  Sink send_;
  FrameLog* log_;
  int32_t base_;
  Pay pay_;
  OrdersWait wait_;
  std::vector<int32_t> orders_;  // cigarettes of the orders waiting, oldest first
  std::vector<match::Owned> goods_;
  int64_t pool_ = 1283650;
  std::vector<match::PrizeRecord> records_;  // newest last
};

}  // namespace gamesrv
