#include "gamesrv/prize_channel.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "gamesrv/practice_table.h"
#include "platform/clock.h"
#include "wire/frame_reader.h"

namespace gamesrv {

namespace {

constexpr int kBigPrizeEvery = 3;  // every third hand's record is a big prize

const char* const kPrizeNames[] = {"自摸奖", "清一色奖", "杠上开花奖", "幸运奖", "海底捞月奖"};

// Earlier prizes, so that the list is not empty before the first hand is over.
struct Earlier {
  const char* name;
  const char* text;
  int32_t coins;
  uint16_t multiple;
  uint8_t level;
  int64_t ago;  // seconds
};
const Earlier kEarlier[] = {
    {"东风不败", "清一色奖", 12000, 24, 1, 86400}, {"小竹子", "自摸奖", 800, 4, 255, 7200},
    {"九筒王", "幸运奖", 1500, 6, 255, 5400},      {"杠上花", "杠上开花奖", 3200, 8, 2, 3600},
    {"碰碰胡", "自摸奖", 600, 3, 255, 1800},
};

}  // namespace

PrizeChannel::PrizeChannel(Sink send, FrameLog* log, int32_t base, Pay pay, OrdersWait wait)
    : send_(std::move(send)), log_(log), base_(base), pay_(std::move(pay)), wait_(std::move(wait)) {}

void PrizeChannel::Send(const Frame& f) { send_(f); }

void PrizeChannel::Note(const std::string& s) {
  if (log_) log_->Note(s);
}

void PrizeChannel::Start() {
  const int64_t now = platform::UnixTime();
  records_.clear();
  int32_t id = 0;
  for (const Earlier& e : kEarlier) {
    match::PrizeRecord r;
    r.id = ++id;
    r.name = e.name;
    r.time = uint32_t(now - e.ago);
    r.text = e.text;
    r.shortValue = e.multiple;
    r.longValue = e.coins;
    if (e.level != 255) r.items = {{kJade, 1}};
    r.level = e.level;
    records_.push_back(r);
  }
  goods_ = {{kCigarettes, 20}, {kJade, 2}};
  Send(match::GoodsList(goods_));
}

void PrizeChannel::SendPool() { Send(match::Broadcast(1, std::to_string(pool_))); }

void PrizeChannel::SendRecords(int32_t after, bool changed) {
  std::vector<match::PrizeRecord> newer;
  for (auto it = records_.rbegin(); it != records_.rend(); ++it)
    if (it->id > after) newer.push_back(*it);
  // An empty answer still goes out: it is the reply the client waits for.
  do {
    size_t taken = 0;
    Send(match::PrizeRecords(changed, newer, &taken));
    newer.erase(newer.begin(), newer.begin() + long(taken));
    if (taken == 0) break;
  } while (!newer.empty());
}

// The client sends a hand's order with the hand's seat results, but settles a hand with props
// results only after their box stage: a price paid at once would come off the balance before the
// hand's coins and gold reach it, so the board's starting coins and, when the hand takes the
// balance to 0, the balance itself would differ from the table's. Such an order waits until the
// hand is over on the player's table. A purchase with no hand in play, once the player's table
// has the last hand over, is paid at once.
void PrizeChannel::Buy(int32_t goodsId, int32_t count) {
  const std::string what = std::to_string(count) + " of goods " + std::to_string(goodsId);
  if (goodsId != kCigarettes) {
    Note("purchase of " + what + " refused: not for sale");
    return;
  }
  if (count < 1) {
    Note("purchase of " + what + " refused: nothing to buy");
    return;
  }
  if (wait_ && wait_()) {
    Note("purchase of " + what + " waits for the hand's end");
    orders_.push_back(count);
    return;
  }
  Settle(count);
}

void PrizeChannel::PayOrders() {
  std::vector<int32_t> orders;
  orders.swap(orders_);
  for (int32_t count : orders) Settle(count);
}

// A purchase is paid before the goods change: the coins (command 91) reach the client ahead of
// the new count (86). One the balance cannot pay is refused with a line on the message strip,
// the server's side of the item operation's own command (93), and nothing changes.
void PrizeChannel::Settle(int32_t count) {
  const std::string what = std::to_string(count) + " of goods " + std::to_string(kCigarettes);
  auto row = std::find_if(goods_.begin(), goods_.end(), [](const match::Owned& g) { return g.id == kCigarettes; });
  const int64_t owned = row == goods_.end() ? 0 : row->count;
  // A count goes to the client with its top bit clear.
  if (owned + count > std::numeric_limits<int32_t>::max()) {
    Note("purchase of " + what + " refused: more than can be owned");
    return;
  }
  const int64_t price = int64_t(count) * kCigarettePrice;
  const std::string n = std::to_string(count);
  if (!pay_ || !pay_(price, "您成功购买" + n + "根香烟，花费%d金币！")) {
    Note("purchase of " + what + " refused: the balance cannot pay " + std::to_string(price));
    Send(match::StripText("您的金币不足，购买" + n + "根香烟未能成交！"));
    return;
  }
  if (row == goods_.end()) row = goods_.insert(goods_.end(), {kCigarettes, 0});
  row->count += count;
  Note("purchase of " + what + " for " + std::to_string(price) + " coins: " + std::to_string(row->count) + " owned");
  Send(match::GoodsCount(kCigarettes, row->count));
}

// 93 (16 operation: 2 buy, 3 stake; 17-20 goods id; 21-24 count); 94 (16-19 the newest record id
// the client holds, 0 for all); 95 (no payload).
bool PrizeChannel::OnClientFrame(const Frame& f) {
  const FrameReader r(f);
  switch (f[3]) {
    case 93:
      Note("goods: operation " + std::to_string(r.u8(16)) + " of " + std::to_string(r.i32le(21)) + " of goods " +
           std::to_string(r.i32le(17)));
      // The stake is noted only: the practice table puts no cigarettes into play, so a stake
      // changes no count and has no answer.
      if (r.u8(16) == 2) Buy(r.i32le(17), r.i32le(21));
      return true;
    case 94: SendRecords(r.i32le(16), false); return true;
    case 95: SendPool(); return true;
    default: return false;
  }
}

void PrizeChannel::HandOver(const HandSummary& h, const std::array<frames::Player, 4>& players) {
  size_t best = 0;
  int64_t turnover = 0;
  for (size_t s = 0; s < 4; ++s) {
    if (h.units[s] > h.units[best]) best = s;
    turnover += std::llabs(h.units[s]);
  }
  const bool big = h.hand % kBigPrizeEvery == 0;
  match::PrizeRecord r;
  r.id = records_.empty() ? 1 : records_.back().id + 1;
  r.name = players[best].nickname;
  r.time = uint32_t(platform::UnixTime());
  r.text = kPrizeNames[size_t(h.hand) % std::size(kPrizeNames)];
  r.shortValue = uint16_t(std::clamp<int64_t>(h.units[best], 1, 32767));
  r.longValue = int32_t(std::clamp<int64_t>(std::max<int64_t>(h.units[best], 1) * base_ * (big ? 20 : 2), 0, 1 << 30));
  r.items = {{kCigarettes, 2 + h.hand % 5}};
  if (big) r.items.push_back({kJade, 1});
  r.level = big ? uint8_t(1 + (h.hand / kBigPrizeEvery) % 3) : 255;
  // The hand's stakes go into the pool; a big prize is paid out of it.
  pool_ += 3000 + turnover * base_ * 5;
  if (big) pool_ = std::max<int64_t>(pool_ - r.longValue, 100000);
  records_.push_back(r);
  Note("prize: hand " + std::to_string(h.hand) + " record " + std::to_string(r.id) + ", pool " + std::to_string(pool_));
  SendPool();
  Send(match::PrizeRecords(false, {r}));
}

}  // namespace gamesrv
