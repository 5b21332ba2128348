// The practice table: one client seated with three robot players, playing hand after hand on the
// program's clock (virtual in tests). It turns the model's events into frames for the client,
// prompts the client when it is to act, takes its answers, and plays for it when the client's
// clock has run out and no answer came (the server's clock runs a few seconds longer than the
// client's, so the client's own timeout move normally arrives first).
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gamesrv/frame_log.h"
#include "gamesrv/match_channel.h"
#include "gamesrv/table_frames.h"
#include "gamesrv/table_model.h"
#include "platform/timer.h"

namespace gamesrv {

struct PracticeOptions {
  uint64_t seed = 1;
  int hands = 1;           // hands to play; 0 plays on without end
  int playerSeat = 0;      // the client's seat index (0-3)
  int turnSecs = 10;       // the client's clock for a turn or a claim (prompt byte 100)
  int timeoutLimit = 0;    // timeouts after which the client plays by itself; 0 never
  int robotDelayMs = 700;  // a robot's time to think
  int32_t base = 100;      // coins per unit
  int64_t startCoins = 10000;
  MatchOptions match;  // the match channel beside the table (off without an address)
  // A spectator table: the client that logs in watches the robot at this seat (0-3) of a table
  // of four robots; -1 seats the client as a player.
  int watchSeat = -1;
  // The spectator joins the first hand once this many discards have been made (the table
  // restores the hand for it: banker and dice, profiles and four snapshot frames); 0 joins before
  // the first hand starts.
  int joinAtDiscard = 0;
  // Every Nth hand (the first, then N + 1, ...) ends with the props results of the hand
  // (CMD_PROP_SCORE) before the hand end; 0 never. Their box gold counts in the seats' coins. A
  // spectator gets no props results: it is told the box gold as coin changes after the hand end.
  int propsEvery = 0;
  // The seat is held through a dropped connection: the table waits for the client to come back
  // with the reconnect frame. The key goes to the client in the hand end's seat-change case
  // right after it is seated, and every frame carries the table's token; the reconnect frame must
  // bring both back.
  bool holdSeat = false;
  std::array<uint8_t, 4> reconnectKey{0xC8, 0x80, 0x01, 0x93};
  bool refuseReconnect = false;  // answer every reconnect with a refusal
  // Those props results come right after the hand end instead of before it.
  bool propsAfterHandEnd = false;
  // The prize area's channel beside the table (goods, prize pool and records; see PrizeChannel).
  bool prizes = false;
  // A second login while the client is seated watches the client's seat (see
  // PracticeTable::AddWatcher); without it a second login starts the table over.
  bool allowWatcher = false;
};

// A frame the table sent, with the table as it stood once the change the frame shows was made
// (the client's view after handling the frame should match it).
struct SentFrame {
  Frame bytes;
  TableView view;
  int hand = 0;  // 1 for the first hand; 0 before it
  int64_t atMs = 0;
  bool delivered = true;  // written whole to a connected client (not while it was away)
};

struct HandSummary {
  int hand = 0;
  int banker = 0;
  int wins = 0;
  int kongs = 0;
  std::array<int64_t, 4> units{};
  std::array<int32_t, 4> boxGold{};  // the gold of the hand's props results (none without them)
};

class PracticeTable {
 public:
  // Writes a frame to the client; false when it could not (no client connected).
  using Sink = std::function<bool(const Frame&)>;
  // The sink writes a frame to the client; the log (optional) gets sent frames and notes.
  PracticeTable(const PracticeOptions& o, Sink send, FrameLog* log);
  ~PracticeTable();
  PracticeTable(const PracticeTable&) = delete;
  PracticeTable& operator=(const PracticeTable&) = delete;

  // Seats the client that logged in with this account (the login frame's bytes) and starts the
  // first hand.
  void Seat(const std::string& account);
  bool Watching() const { return opt_.watchSeat >= 0; }
  // A frame from the client (the login excepted).
  void OnClientFrame(const Frame& f);
  // The client has gone: the table stops where it is.
  void Stop();
  // With the seat held: the client's connection dropped. The table pauses where it is (robots
  // and clocks wait) until the client comes back.
  void ClientGone();
  // A reconnect frame of the client whose seat is held. Checks token and key and answers; when
  // accepted, restores the hand in play (banker and dice, four snapshots), prompts again what
  // the client has to answer, and plays on. False when refused.
  bool Rejoin(const Frame& f);
  bool Absent() const { return absent_; }
  // Called at the end of every step of a hand while the client is there, with the discards made
  // since the hand started or the client came back: a point at which a drop may be staged.
  void SetStepHook(std::function<void(int discards)> hook) { stepHook_ = std::move(hook); }
  // Sends a frame outside the table's own flow (a player's leave, say), recorded like the others.
  void SendAside(const Frame& f);
  // Called at every hand's end with the hand's summary, after the players' coins were settled.
  void SetHandOverHook(std::function<void(const HandSummary&)> hook) { handOverHook_ = std::move(hook); }
  // Takes coins from the seated player's balance for a purchase: the client is told by a coin
  // change with this notice ("%d" the amount), a spectator by a coin change of the watched seat,
  // and every balance the table sends later counts it. False, with nothing taken or sent, when
  // the balance cannot pay, and at a table the client only watches.
  bool Pay(int64_t coins, const std::string& notice);
  // A purchase now would be an order of a hand that is not over on the player's table: a hand is
  // in play, or the client has not yet taken the last hand's end (see SetHandTakenHook).
  bool OrdersWait() const { return !Watching() && (state_ == State::kInHand || handEndOpen_); }
  // Called once the client has taken a hand's end: it asks for the next hand (or the table
  // readies it after its wait), or, once every hand is played, it asks all the same or the wait
  // runs out. The client settles a hand only after the box stage of its props results, and asks
  // for the next hand only after it settled, so the balance a purchase is paid from then is the
  // one the player's table shows.
  void SetHandTakenHook(std::function<void()> hook) { handTakenHook_ = std::move(hook); }

  // A spectator of the client's seat, on a connection of its own: it gets the login reply, the
  // four profiles by seat bit and, in a hand, banker and dice and the four snapshots, then every
  // frame the client gets except those meant for the player alone (seat names, prompts, the
  // exchange, the reconnect key and reply, a restore after the client's return, the props
  // results, the player's goods and prize area and what a purchase tells the player; it is told
  // the coins a purchase takes as a coin change of its own). One at a time; a new one replaces
  // the old.
  void AddWatcher(Sink send);
  void RemoveWatcher();
  bool HasWatcher() const { return bool(watcher_); }
  // A frame from the spectator: chat goes to the table, anything else is noted and left.
  void OnWatcherFrame(const Frame& f);

  bool Finished() const { return state_ == State::kDone; }
  bool Stopped() const { return state_ == State::kStopped; }
  int HandsPlayed() const { return int(summaries_.size()); }
  int PlayerSeat() const { return me_; }
  // The hand in play, or the last one; null before the first.
  const TableModel* Hand() const { return model_.get(); }
  const std::vector<SentFrame>& Sent() const { return sent_; }
  const std::vector<HandSummary>& Summaries() const { return summaries_; }
  const std::array<frames::Player, 4>& Players() const { return players_; }

 private:
  enum class State { kIdle, kBetweenHands, kCountdown, kInHand, kDone, kStopped };

  void Send(const Frame& f, const TableView& view);
  void SendToWatcher(const Frame& f);
  static bool WatcherSees(const Frame& f);
  void Note(const std::string& s);
  void After(platform::Timer& t, int64_t ms, std::function<void()> fn);
  void StartCountdown();
  void StartHand();
  void SeatPlayers(const std::string& account);
  void JoinRunningHand();
  void RelayEvents(std::vector<Event> events);
  void SendPropScore(const TableView& view);
  void TellSpectatorBoxGold(const std::array<int32_t, 4>& gold);
  void TellSpectatorCoins(int seat, int64_t delta);
  void Pump();
  void PromptClient();
  void RobotsAct();
  void ClientTimeout();
  void HandOver();
  void HandTaken();
  void RobotReady();
  void ClientReady();
  void MaybeCountdown();
  bool ClientMustAct() const;
  bool RobotMustAct() const;
  void OnDiscard(const Frame& f);
  void OnClaim(const Frame& f);
  void OnExchange(const Frame& f);
  bool TurnIdMatches(const Frame& f);

  PracticeOptions opt_;
  Sink send_;
  FrameLog* log_;
  int me_;
  std::array<frames::Player, 4> players_;
  frames::Context ctx_;

  State state_ = State::kIdle;
  int hand_ = 0;
  int banker_ = 0;
  std::unique_ptr<TableModel> model_;
  uint64_t seenDecision_ = 0;
  bool prompted_ = false;
  uint8_t turnId_ = 0;
  int robotsReady_ = 0;
  bool clientReady_ = false;
  int64_t clientBusyUntil_ = 0;  // when the client will have shown what was sent (estimate)
  bool propsSent_ = false;       // the hand in play has had its props results
  std::array<int32_t, 4> propsGold_{};

  platform::Timer stepTimer_, robotTimer_, clientTimer_;
  bool absent_ = false;
  std::array<bool, 3> pausedTimers_{};  // step, robot and client timer running at the drop
  int discardsSinceRestore_ = 0;
  std::array<uint8_t, 2> token_{};
  std::function<void(int)> stepHook_;
  std::function<void(const HandSummary&)> handOverHook_;
  std::function<void()> handTakenHook_;
  bool handEndOpen_ = false;  // a hand is over that the client has not taken yet
  Sink watcher_;
  bool playerOnly_ = false;  // frames sent meanwhile are the client's alone (a restore)
  std::vector<SentFrame> sent_;
  std::vector<HandSummary> summaries_;
};

}  // namespace gamesrv
