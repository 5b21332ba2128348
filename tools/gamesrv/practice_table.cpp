#include "gamesrv/practice_table.h"

#include <algorithm>
#include <cstdlib>

#include "gamesrv/match_frames.h"
#include "gamesrv/robot.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "wire/commands.h"
#include "wire/frame_reader.h"

namespace gamesrv {

namespace {

// Pauses of the table, in ms. The client shows the countdown's three pictures 1.5 s apart.
constexpr int64_t kFirstReadyMs = 1000;
constexpr int64_t kReadyGapMs = 1500;
constexpr int64_t kAfterHandReadyMs = 3000;  // the settlement board shows meanwhile
constexpr int64_t kBeforeCountdownMs = 1000;
constexpr int64_t kCountdownMs = 4500;
// The server's clock runs this much longer than the client's, counted from when the client will
// have shown everything sent before the prompt.
constexpr int64_t kMarginMs = 5000;
constexpr int kExchangeSecs = 18;  // the client's exchange clock

// The longest the client takes, untouched, from handling a hand's end to asking for the next hand.
// Its ready clock starts at the settlement, counts 15 seconds down and readies on the next counted
// second: 16 s. Without props results the settlement comes with the hand end. With them it comes
// after the treasure-box stage: the five-second choice (100 ticks of 50 ms; 3 s when the own seat
// has nothing to open), the picked box's flight to the centre (5 x 37 ms; up to three flights
// then), the count-up (our plug-in: 20 steps of 60 ms) and the flight to the seat: 6.6 s, then a
// pause of 1 s that holds the clock's ticks; or, with a props component that never hands its
// results over, the client's bound of 10 s. The settlement board, the jade and the bonus of the
// reward display come beside the ready clock and do not hold it.
constexpr int64_t kReadyClockMs = (15 + 1) * 1000;
constexpr int64_t kBoxStageMs = 5000 + 5 * 37 + 20 * 60 + 5 * 37 + 1000;  // 7570
constexpr int64_t kPropsHoldMs = 10000;
// The client's clocks count ticks of a 50 ms timer that starts again only after each pass, and the
// offscreen main job saves its pictures between them, so on a busy machine the path runs late.
// Measured untouched in the main job on a loaded 8-core machine, the client asked for the next hand
// 24.5 to 25.8 s after a box hand's end, and 28.7 s after the first one, which saves the box and
// board pictures: up to 2.7 s more than its backlog (2.4 s) and the box stage and ready clock
// above (23.9 s on the tests' virtual clock). The table waits this much longer; a client that
// never answers is readied after it.
constexpr int64_t kReadyMarginMs = 10000;

// Rough time the client spends on a frame, animations included: it takes one frame every two
// 50 ms ticks and waits inside the handlers of the hand start, the deal's turn-over and the
// exchange result.
int64_t ClientCostMs(const Frame& f) {
  switch (f[3]) {
    case CMD_HAND_START: return 100 + 2500;
    case CMD_DEAL: return 100 + 1000;
    case CMD_EXCHANGE_THREE: return 100 + (f[11] == 1 ? 4000 : 0);
    default: return 100;
  }
}

// A typed text of this kind is a plain system line on the client.
constexpr uint16_t kNoticeLine = 2;

// The table settles every seat's missing suit once the exchange is done; the player learns its
// own from this line, since nothing on the table shows it.
std::string MissingSuitLine(int suit) {
  const char* name = suit == kBamboo ? "条" : suit == kCharacters ? "万" : "筒";
  return std::string("定缺：本局您缺") + name + "。" + name + "照常可以打出，但手里还有" + name + "时不能胡牌。";
}

const char* const kRobotAccounts[] = {"robot_a", "robot_b", "robot_c", "robot_d", "robot_e"};
const char* const kRobotNicks[] = {"机器人甲", "机器人乙", "机器人丙", "机器人丁"};
const int kRobotSex[] = {0, 1, 1, 0};
const char* const kRobotFigures[] = {"w3", "m2", "m5", "w7"};
const char* const kRobotLevels[] = {"雀士", "雀友", "雀圣", "雀侠"};

}  // namespace

PracticeTable::PracticeTable(const PracticeOptions& o, Sink send, FrameLog* log)
    : opt_(o), send_(std::move(send)), log_(log), me_((o.watchSeat >= 0 ? o.watchSeat : o.playerSeat) & 3) {
  banker_ = int(HandSeed(opt_.seed, 0) % 4);
  ctx_.viewer = me_;
  ctx_.base = opt_.base;
  if (opt_.holdSeat) token_ = {uint8_t(0x5A), uint8_t(0x10 + opt_.seed % 200)};
}

PracticeTable::~PracticeTable() = default;

void PracticeTable::Note(const std::string& s) {
  if (log_) log_->Note(s);
}

void PracticeTable::After(platform::Timer& t, int64_t ms, std::function<void()> fn) {
  t.OnTimer = [&t, fn] {
    t.SetEnabled(false);
    fn();
  };
  t.SetInterval(int(std::max<int64_t>(ms, 1)));
  t.SetEnabled(true);
}

void PracticeTable::Send(const Frame& in, const TableView& view) {
  int64_t now = platform::MonotonicMs();
  Frame f = in;
  if (opt_.holdSeat) {
    f[frame::kToken] = token_[0];
    f[frame::kToken + 1] = token_[1];
  }
  sent_.push_back({f, view, hand_, now});
  if (log_) log_->Sent(f);
  clientBusyUntil_ = std::max(clientBusyUntil_, now) + ClientCostMs(f);
  sent_.back().delivered = send_(f);
  if (!playerOnly_) SendToWatcher(f);
}

// ---- the spectator of the client's seat ----

// The frames a spectator of the client's seat shares with the client: not the login reply and
// the seat names (its own seating is by profiles), not what asks the player to act or exchange,
// not the reconnect key (the seat-change case of the hand end) or reply, not the props results
// (the player's box stage; a spectator is told the box gold otherwise) and not the player's own
// goods, the answers to its item operations and the prize area.
bool PracticeTable::WatcherSees(const Frame& f) {
  switch (f[3]) {
    case CMD_LOGIN:
    case CMD_SEAT_NAME:
    case CMD_ACTION_PROMPT:
    case CMD_EXCHANGE_THREE:
    case CMD_RECONNECT_REPLY:
    case CMD_PROP_SCORE:
    case CMD_GOODS_LIST:
    case CMD_GOODS_COUNT:
    case CMD_ITEM_OP:
    case CMD_PRIZE_RECORDS:
    case CMD_BROADCAST: return false;
    case CMD_HAND_END: return FrameReader(f).i16be(frame::kValues + 6) != 2;
    default: return true;
  }
}

void PracticeTable::SendToWatcher(const Frame& f) {
  if (watcher_ && WatcherSees(f)) watcher_(f);
}

void PracticeTable::AddWatcher(Sink send) {
  watcher_ = std::move(send);
  const bool inHand = state_ == State::kInHand && model_;
  Note("a spectator watches seat " + std::to_string(me_) +
       (inHand ? " from the middle of hand " + std::to_string(hand_) : ""));
  watcher_(frames::LoginReply(opt_.turnSecs, opt_.timeoutLimit));
  if (inHand) watcher_(frames::BankerDice(model_->Banker(), model_->Dice(), 1, frames::TurnedUpTile(*model_)));
  for (int s = 0; s < 4; ++s) watcher_(frames::Profile(frames::SeatBit(s), players_[size_t(s)], false));
  if (inHand)
    for (const Frame& f : frames::SnapshotFrames(model_->View())) watcher_(f);
}

void PracticeTable::RemoveWatcher() {
  if (watcher_) Note("the spectator left");
  watcher_ = nullptr;
}

void PracticeTable::OnWatcherFrame(const Frame& f) {
  if (f[3] == CMD_KEEP_ALIVE) return;
  if (f[3] == CMD_CHAT) {
    SendAside(f);
    return;
  }
  Note("from the spectator, not handled: " + CommandName(f[3]));
}

// ---- seating and the pauses between hands ----

void PracticeTable::SeatPlayers(const std::string& account) {
  int robot = 0, name = 0;
  for (int s = 0; s < 4; ++s) {
    frames::Player& p = players_[size_t(s)];
    if (s == me_ && !Watching()) {
      p.account = account;
      p.nickname = platform::GbkToUtf8(std::vector<uint8_t>(account.begin(), account.end()));
      p.figure = "m1";
    } else {
      while (account == kRobotAccounts[name]) ++name;
      p.account = kRobotAccounts[name++];
      p.nickname = kRobotNicks[robot];
      p.sex = kRobotSex[robot];
      p.figure = kRobotFigures[robot];
      p.level = kRobotLevels[robot];
      ++robot;
    }
    p.coins = opt_.startCoins;
    p.points = 1000;
    p.playerId = uint32_t(10001 + s);
    ctx_.levels[size_t(s)] = p.level;
  }
}

void PracticeTable::Seat(const std::string& account) {
  SeatPlayers(account);
  TableView none;
  if (Watching()) {
    // A spectator gets no seat names: the four profiles seat the watched table, and the
    // snapshot's frames count on their own.
    Note(account + " watches seat " + std::to_string(me_) + ", seed " + std::to_string(opt_.seed));
    Send(frames::LoginReply(opt_.turnSecs, opt_.timeoutLimit), none);
    if (opt_.joinAtDiscard > 0) {
      JoinRunningHand();
      return;
    }
    for (int s = 0; s < 4; ++s) Send(frames::Profile(frames::SeatBit(s), players_[size_t(s)], false), none);
    state_ = State::kBetweenHands;
    robotsReady_ = 0;
    clientReady_ = true;
    After(stepTimer_, kFirstReadyMs, [this] { RobotReady(); });
    return;
  }
  Note("seating " + account + " at seat " + std::to_string(me_) + ", seed " + std::to_string(opt_.seed));
  Send(frames::LoginReply(opt_.turnSecs, opt_.timeoutLimit), none);
  for (int s = 0; s < 4; ++s) Send(frames::SeatName(s, players_[size_t(s)].account), none);
  for (int s = 0; s < 4; ++s)
    Send(frames::Profile(s == me_ ? 15 : frames::SeatBit(s), players_[size_t(s)], false), none);
  if (opt_.holdSeat) Send(frames::SeatChangeDone(banker_, opt_.reconnectKey), none);
  // A seated client is ready for its first hand; the robots say so one after another.
  state_ = State::kBetweenHands;
  robotsReady_ = 0;
  clientReady_ = true;
  After(stepTimer_, kFirstReadyMs, [this] { RobotReady(); });
}

void PracticeTable::RobotReady() {
  const int robots = Watching() ? 4 : 3;
  if (state_ != State::kBetweenHands || robotsReady_ >= robots) return;
  int n = 0;
  for (int s = 0; s < 4; ++s) {
    if (s == me_ && !Watching()) continue;
    if (n++ == robotsReady_) {
      Send(frames::PlayerReady(s, players_[size_t(s)].account), model_ ? model_->View() : TableView{});
      break;
    }
  }
  if (++robotsReady_ < robots) After(stepTimer_, kReadyGapMs, [this] { RobotReady(); });
  else MaybeCountdown();
}

void PracticeTable::ClientReady() {
  if (state_ != State::kBetweenHands || clientReady_) return;
  clientReady_ = true;
  clientTimer_.SetEnabled(false);
  HandTaken();
  Send(frames::PlayerReady(me_, players_[size_t(me_)].account), model_ ? model_->View() : TableView{});
  MaybeCountdown();
}

void PracticeTable::MaybeCountdown() {
  if (robotsReady_ == (Watching() ? 4 : 3) && clientReady_)
    After(stepTimer_, kBeforeCountdownMs, [this] { StartCountdown(); });
}

void PracticeTable::StartCountdown() {
  if (state_ != State::kBetweenHands) return;
  state_ = State::kCountdown;
  Send(frames::StartCountdown(), model_ ? model_->View() : TableView{});
  After(stepTimer_, kCountdownMs, [this] { StartHand(); });
}

void PracticeTable::StartHand() {
  if (state_ != State::kCountdown) return;
  ++hand_;
  model_ = std::make_unique<TableModel>(HandSeed(opt_.seed, hand_), banker_);
  Note("hand " + std::to_string(hand_) + ": banker seat " + std::to_string(banker_));
  model_->Start();
  state_ = State::kInHand;
  seenDecision_ = 0;
  prompted_ = false;
  discardsSinceRestore_ = 0;  // the step hook counts the discards of this hand
  Pump();
}

void PracticeTable::HandOver() {
  robotTimer_.SetEnabled(false);
  clientTimer_.SetEnabled(false);
  prompted_ = false;
  HandSummary h;
  h.hand = hand_;
  h.banker = model_->Banker();
  h.wins = model_->WinEvents();
  h.kongs = model_->Kongs();
  h.units = model_->Totals();
  const bool propsSent = propsSent_;
  h.boxGold = propsGold_;
  propsSent_ = false;
  propsGold_ = {};
  summaries_.push_back(h);
  // The balances as the client keeps them: the hand's coins first (a loss beyond the coins held
  // leaves none), then the box gold of the props results.
  for (int s = 0; s < 4; ++s) {
    int64_t& coins = players_[size_t(s)].coins;
    coins = std::max<int64_t>(0, coins + h.units[size_t(s)] * opt_.base) + h.boxGold[size_t(s)];
  }
  std::string summary = "hand " + std::to_string(hand_) + " over: " + std::to_string(h.wins) + " wins, " +
                        std::to_string(h.kongs) + " kongs, units " + std::to_string(h.units[0]) + " " +
                        std::to_string(h.units[1]) + " " + std::to_string(h.units[2]) + " " +
                        std::to_string(h.units[3]);
  if (propsSent)
    summary += ", box gold " + std::to_string(h.boxGold[0]) + " " + std::to_string(h.boxGold[1]) + " " +
               std::to_string(h.boxGold[2]) + " " + std::to_string(h.boxGold[3]);
  Note(summary);
  if (propsSent) TellSpectatorBoxGold(h.boxGold);
  if (handOverHook_) handOverHook_(h);
  banker_ = model_->NextBanker();
  const bool done = opt_.hands > 0 && HandsPlayed() >= opt_.hands;
  if (done) {
    state_ = State::kDone;
    Note("all " + std::to_string(opt_.hands) + " hands played");
  } else {
    state_ = State::kBetweenHands;
    robotsReady_ = 0;
    clientReady_ = Watching();
    After(stepTimer_, kAfterHandReadyMs, [this] { RobotReady(); });
  }
  if (Watching()) return;
  handEndOpen_ = true;
  const int64_t settlement = propsSent ? std::max(kBoxStageMs, kPropsHoldMs) : 0;
  const int64_t wait =
      std::max<int64_t>(0, clientBusyUntil_ - platform::MonotonicMs()) + settlement + kReadyClockMs + kReadyMarginMs;
  After(clientTimer_, wait, [this, done] {
    if (done) {
      // No next hand to ask for: an order waits no longer than a ready would have.
      if (handEndOpen_) Note("the client did not take the last hand's end in time");
      HandTaken();
      return;
    }
    Note("timeout: the client did not ask for the next hand; the table readies it");
    ClientReady();
  });
}

void PracticeTable::HandTaken() {
  if (!handEndOpen_) return;
  handEndOpen_ = false;
  if (handTakenHook_) handTakenHook_();
}

void PracticeTable::SendAside(const Frame& f) { Send(f, model_ ? model_->View() : TableView{}); }

void PracticeTable::Stop() {
  stepTimer_.SetEnabled(false);
  robotTimer_.SetEnabled(false);
  clientTimer_.SetEnabled(false);
  if (state_ != State::kDone) state_ = State::kStopped;
}

void PracticeTable::ClientGone() {
  if (absent_ || state_ == State::kDone || state_ == State::kStopped) return;
  absent_ = true;
  pausedTimers_ = {stepTimer_.Enabled(), robotTimer_.Enabled(), clientTimer_.Enabled()};
  stepTimer_.SetEnabled(false);
  robotTimer_.SetEnabled(false);
  clientTimer_.SetEnabled(false);
  Note("the client dropped; the seat is held");
}

bool PracticeTable::Rejoin(const Frame& f) {
  std::string why;
  if (!absent_) why = "no seat is waiting for the client";
  else if (f[frame::kToken] != token_[0] || f[frame::kToken + 1] != token_[1]) why = "wrong token";
  else if (!std::equal(opt_.reconnectKey.begin(), opt_.reconnectKey.end(), f.begin() + 268)) why = "wrong key";
  else if (opt_.refuseReconnect) why = "refused by script";
  const TableView view = model_ ? model_->View() : TableView{};
  if (!why.empty()) {
    Note("reconnect refused: " + why);
    Send(frames::ReconnectReply(false), view);
    return false;
  }
  absent_ = false;
  discardsSinceRestore_ = 0;
  Note("reconnect accepted");
  Send(frames::ReconnectReply(true), view);
  if (state_ == State::kInHand) {
    // The spectator has kept the table all along; the restore is the returning client's alone.
    playerOnly_ = true;
    Send(frames::BankerDice(model_->Banker(), model_->Dice(), 1, frames::TurnedUpTile(*model_)), view);
    for (const Frame& s : frames::SnapshotFrames(view)) Send(s, view);
    playerOnly_ = false;
  }
  // A restore cut short by another drop leaves the table paused.
  if (absent_) return true;
  if (pausedTimers_[0]) stepTimer_.SetEnabled(true);
  if (pausedTimers_[1]) robotTimer_.SetEnabled(true);
  if (state_ == State::kInHand) {
    // What the client was asked before the drop is asked again, under a new turn id: an answer
    // it queued meanwhile arrives with the old one and is refused.
    prompted_ = false;
    clientTimer_.SetEnabled(false);
    Pump();
  } else if (pausedTimers_[2]) {
    clientTimer_.SetEnabled(true);
  }
  return true;
}

// ---- the hand ----

bool PracticeTable::ClientMustAct() const {
  if (Watching()) return false;
  switch (model_->phase()) {
    case TableModel::Phase::kExchange: return !model_->HasExchanged(me_);
    case TableModel::Phase::kTurn: return model_->TurnSeat() == me_;
    case TableModel::Phase::kClaims: return model_->AwaitingClaim(me_);
    default: return false;
  }
}

bool PracticeTable::RobotMustAct() const {
  for (int s = 0; s < 4; ++s) {
    if (s == me_ && !Watching()) continue;
    switch (model_->phase()) {
      case TableModel::Phase::kExchange:
        if (!model_->HasExchanged(s)) return true;
        break;
      case TableModel::Phase::kTurn:
        if (model_->TurnSeat() == s) return true;
        break;
      case TableModel::Phase::kClaims:
        if (model_->AwaitingClaim(s)) return true;
        break;
      default: break;
    }
  }
  return false;
}

void PracticeTable::RelayEvents(std::vector<Event> events) {
  for (const Event& e : events) {
    const bool props =
        e.kind == Event::kHandEnd && !e.quiet && opt_.propsEvery > 0 && (hand_ - 1) % opt_.propsEvery == 0;
    if (props && !opt_.propsAfterHandEnd) SendPropScore(e.view);
    if (e.kind == Event::kDiscard) ++discardsSinceRestore_;
    for (const Frame& f : frames::ForEvent(e, ctx_)) {
      // The three-tile exchange is between the players; a spectator sees none of it.
      if (Watching() && f[3] == CMD_EXCHANGE_THREE) continue;
      Send(f, e.view);
    }
    if (e.kind == Event::kExchangeResult && !Watching()) {
      const int suit = e.view.seats[size_t(me_)].missingSuit;
      Note("the client's missing suit: " + std::string(suit == kBamboo       ? "bamboo"
                                                       : suit == kCharacters ? "characters"
                                                                             : "dots"));
      Send(match::Broadcast(kNoticeLine, MissingSuitLine(suit)), e.view);
    }
    if (props && opt_.propsAfterHandEnd) SendPropScore(e.view);
  }
}

// The props results of the hand: the client's seat and the next seat win gold, the seat across
// gets two items; the amounts change from hand to hand.
void PracticeTable::SendPropScore(const TableView& view) {
  static const char* const kItems[] = {"鲜花", "鸡蛋", "拖鞋", "金砖", "香吻"};
  std::array<int32_t, 4> gold{};
  std::array<std::string, 4> items;
  const int me = opt_.watchSeat >= 0 ? opt_.watchSeat : opt_.playerSeat;
  gold[size_t(me)] = 300 + 137 * (hand_ % 7);
  gold[size_t((me + 1) & 3)] = 50 + 25 * (hand_ % 3);
  items[size_t((me + 2) & 3)] = std::string(kItems[hand_ % 5]) + "|" + kItems[(hand_ + 2) % 5];
  Note("props results of hand " + std::to_string(hand_));
  if (!Watching()) Send(frames::PropScore(gold, items), view);
  propsSent_ = true;
  propsGold_ = gold;
}

// The player's client adds the box gold to the seats' coins through its props component, from
// the props results. A spectator gets no props results: started without a component it would
// settle the hand without the gold, and with one it would count the gold of a box stage that is
// not its own. Once the hand is over the table tells it each seat's gold as a coin change
// instead.
void PracticeTable::TellSpectatorBoxGold(const std::array<int32_t, 4>& gold) {
  if (!Watching() && !watcher_) return;
  for (int s = 0; s < 4; ++s) TellSpectatorCoins(s, gold[size_t(s)]);
  Note("the spectator is told the box gold");
}

// A change of a seat's coins that the spectator's table would not see otherwise: the watched
// seat's as its own (91), another seat's by its account (92). Without a notice: the change is the
// player's, not the spectator's.
void PracticeTable::TellSpectatorCoins(int seat, int64_t delta) {
  if (delta == 0 || (!Watching() && !watcher_)) return;
  const uint64_t amount = uint64_t(std::llabs(delta));
  const Frame f = seat == me_ ? match::CoinChange(delta < 0, amount, "")
                              : match::CoinChangeOther(delta < 0, amount, players_[size_t(seat)].account);
  if (Watching()) Send(f, model_ ? model_->View() : TableView{});
  else watcher_(f);
}

// The balance cannot pay a price above it. The client's shop keeps its last 200 coins back (it
// counts them out of what it offers), but the table asks no reserve of its own: it seats and
// plays a player with any balance, a loss beyond the coins leaving none, so nothing here needs
// the coins a purchase would take. An order the client placed during a hand is paid from the
// balance after that hand, which may no longer cover it.
bool PracticeTable::Pay(int64_t coins, const std::string& notice) {
  if (Watching()) {
    Note("a spectator pays for nothing");
    return false;
  }
  int64_t& balance = players_[size_t(me_)].coins;
  if (coins < 0 || coins > balance) return false;
  balance -= coins;
  Note("the player pays " + std::to_string(coins) + ", leaving " + std::to_string(balance));
  // The notice is the player's; the spectator's table gets the change alone.
  const bool was = playerOnly_;
  playerOnly_ = true;
  Send(match::CoinChange(true, uint64_t(coins), notice), model_ ? model_->View() : TableView{});
  playerOnly_ = was;
  TellSpectatorCoins(me_, -coins);
  return true;
}

// The spectator joins a hand in play: the table plays it on (robots only, nothing sent) until
// the discards asked for are made, then restores it for the spectator and goes on as usual.
void PracticeTable::JoinRunningHand() {
  ++hand_;
  model_ = std::make_unique<TableModel>(HandSeed(opt_.seed, hand_), banker_);
  Note("hand " + std::to_string(hand_) + ": banker seat " + std::to_string(banker_) +
       "; the spectator joins at discard " + std::to_string(opt_.joinAtDiscard));
  model_->Start();
  int discards = 0;
  for (int guard = 0; guard < 10000 && model_->phase() != TableModel::Phase::kEnded; ++guard) {
    for (const Event& e : model_->TakeEvents()) discards += e.kind == Event::kDiscard ? 1 : 0;
    if (discards >= opt_.joinAtDiscard) break;
    for (int s = 0; s < 4; ++s) robot::Act(*model_, s);
  }
  model_->TakeEvents();
  const TableView view = model_->View();
  Send(frames::BankerDice(model_->Banker(), model_->Dice(), 1, frames::TurnedUpTile(*model_)), view);
  for (int s = 0; s < 4; ++s) Send(frames::Profile(frames::SeatBit(s), players_[size_t(s)], false), view);
  for (const Frame& f : frames::SnapshotFrames(view)) Send(f, view);
  state_ = State::kInHand;
  seenDecision_ = 0;
  prompted_ = false;
  Pump();
}

void PracticeTable::Pump() {
  if (state_ != State::kInHand || !model_) return;
  RelayEvents(model_->TakeEvents());
  if (model_->phase() == TableModel::Phase::kEnded) {
    HandOver();
    return;
  }
  if (model_->Decision() != seenDecision_) {
    seenDecision_ = model_->Decision();
    prompted_ = false;
    clientTimer_.SetEnabled(false);
  }
  if (ClientMustAct() && !prompted_) PromptClient();
  if (RobotMustAct() && !robotTimer_.Enabled()) After(robotTimer_, opt_.robotDelayMs, [this] { RobotsAct(); });
  if (stepHook_ && !absent_) stepHook_(discardsSinceRestore_);
}

void PracticeTable::PromptClient() {
  prompted_ = true;
  int secs = kExchangeSecs;
  if (model_->phase() != TableModel::Phase::kExchange) {
    uint8_t mask;
    if (model_->phase() == TableModel::Phase::kTurn) {
      uint8_t ops = model_->TurnOptions(me_);
      mask = ops ? uint8_t(ops | kOpPass) : 0;
    } else {
      mask = uint8_t(model_->ClaimOptions(me_) | kOpPass);
    }
    turnId_ = uint8_t(turnId_ % 255 + 1);
    Send(frames::Prompt(me_, turnId_, mask, opt_.turnSecs), model_->View());
    secs = opt_.turnSecs <= 2 ? 8 : opt_.turnSecs;  // the client's clock turns 0-2 into 8
  }
  int64_t wait = std::max<int64_t>(0, clientBusyUntil_ - platform::MonotonicMs()) + secs * 1000 + kMarginMs;
  After(clientTimer_, wait, [this] { ClientTimeout(); });
}

void PracticeTable::RobotsAct() {
  if (state_ != State::kInHand) return;
  uint64_t decision = model_->Decision();
  for (int s = 0; s < 4; ++s) {
    if (s == me_ && !Watching()) continue;
    if (model_->Decision() != decision || model_->phase() == TableModel::Phase::kEnded) break;
    robot::Act(*model_, s);
  }
  Pump();
}

void PracticeTable::ClientTimeout() {
  if (state_ != State::kInHand) return;
  switch (model_->phase()) {
    case TableModel::Phase::kExchange: {
      auto pick = robot::ChooseExchange(model_->Seat(me_).concealed);
      Note("timeout: the table gives " + TileNames({pick.begin(), pick.end()}) + " for the client");
      model_->Exchange(me_, pick);
      break;
    }
    case TableModel::Phase::kTurn: {
      if (model_->TurnSeat() != me_) break;
      const SeatState& st = model_->Seat(me_);
      Tile t = model_->LegalDiscard(me_, st.drawn ? st.drawn : robot::ChooseDiscard(*model_, me_));
      Note("timeout: the table discards " + TileName(t) + " for the client");
      model_->Discard(me_, t);
      break;
    }
    case TableModel::Phase::kClaims:
      if (!model_->AwaitingClaim(me_)) break;
      Note("timeout: the table passes for the client");
      model_->Claim(me_, kOpPass);
      break;
    default: break;
  }
  Pump();
}

// ---- the client's frames ----

void PracticeTable::OnClientFrame(const Frame& f) {
  if (Watching() && f[3] != CMD_KEEP_ALIVE && f[3] != CMD_CHAT) {
    Note("from the spectator, not handled: " + CommandName(f[3]));
    return;
  }
  switch (f[3]) {
    case CMD_KEEP_ALIVE: return;
    case CMD_CHAT:
      // The sender wrote the whole line; the table shows it to every seat, the sender included.
      Send(f, model_ ? model_->View() : TableView{});
      return;
    case CMD_HAND_END:
      if (f[15] == 1) {
        if (state_ == State::kBetweenHands) {
          ClientReady();
        } else if (state_ == State::kDone) {
          Note("ready: every hand asked for has been played");
          clientTimer_.SetEnabled(false);
          HandTaken();
        } else {
          Note("ready refused: no hand is over");
        }
      } else {
        Note("the client left the table");
        Stop();
      }
      return;
    case CMD_EXCHANGE_THREE: OnExchange(f); return;
    case CMD_DISCARD: OnDiscard(f); return;
    case CMD_CLAIM: OnClaim(f); return;
    case CMD_PROP_USE: Note("props request of the client, value " + std::to_string(f[8] << 8 | f[9])); return;
    default: Note("not handled: " + CommandName(f[3])); return;
  }
}

bool PracticeTable::TurnIdMatches(const Frame& f) {
  if (f[7] == turnId_) return true;
  Note("refused: turn id " + std::to_string(f[7]) + " is not the open prompt's " + std::to_string(turnId_));
  return false;
}

void PracticeTable::OnExchange(const Frame& f) {
  if (state_ != State::kInHand || model_->phase() != TableModel::Phase::kExchange || model_->HasExchanged(me_)) {
    Note("exchange refused: none is open for the client");
    return;
  }
  FrameReader r(f);
  std::array<Tile, 3> tiles{r.u8(16), r.u8(17), r.u8(18)};
  std::string why;
  if (!model_->CanExchange(me_, tiles, &why)) {
    auto pick = robot::ChooseExchange(model_->Seat(me_).concealed);
    Note("exchange of " + TileNames({tiles.begin(), tiles.end()}) + " refused (" + why + "); the table gives " +
         TileNames({pick.begin(), pick.end()}));
    tiles = pick;
  }
  model_->Exchange(me_, tiles);
  Pump();
}

void PracticeTable::OnDiscard(const Frame& f) {
  if (state_ != State::kInHand || model_->phase() != TableModel::Phase::kTurn || model_->TurnSeat() != me_) {
    Note("discard refused: not the client's turn");
    return;
  }
  if (!TurnIdMatches(f)) return;
  FrameReader r(f);
  Tile want = r.u8(15);
  std::string why;
  Tile t = want;
  if (!model_->CanDiscard(me_, want, &why)) {
    t = model_->LegalDiscard(me_, want);
    Note("discard of " + TileName(want) + " replaced by " + TileName(t) + " (" + why + ")");
  }
  model_->Discard(me_, t);
  Pump();
}

void PracticeTable::OnClaim(const Frame& f) {
  if (state_ != State::kInHand) {
    Note("claim refused: no hand is being played");
    return;
  }
  if (!TurnIdMatches(f)) return;
  FrameReader r(f);
  uint8_t op = r.u8(9);
  Tile tile = r.u8(15);
  if (model_->AwaitingClaim(me_)) {
    uint8_t offered = model_->ClaimOptions(me_);
    if (op != kOpPass && (!(offered & op) || (op & (op - 1)))) {
      Note("claim " + std::to_string(op) + " refused: not offered; the client passes");
      op = kOpPass;
    }
    model_->Claim(me_, op);
  } else if (model_->phase() == TableModel::Phase::kTurn && model_->TurnSeat() == me_) {
    bool ok = true;
    if (op == kOpPass) return;  // the client passes before it discards
    if (op == kOpHu) ok = model_->SelfDrawnWin(me_);
    else if (op == kOpConcealedKong || op == kOpAddedKong) ok = model_->Kong(me_, tile);
    else ok = false;
    if (!ok) Note("claim " + std::to_string(op) + " of " + TileName(tile) + " refused on the client's turn");
  } else {
    Note("claim refused: no prompt is open for the client");
    return;
  }
  Pump();
}

}  // namespace gamesrv
