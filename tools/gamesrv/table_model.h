// One hand at the practice table, as plain state and rules: the wall, the deal, the three-tile
// exchange, turns, claims and their priority, kongs with their tail draws, wins (a winner stays
// and plays on with its hand fixed), the end of the hand when the wall is empty, and the results.
//
// Every change the table shows is recorded as an Event, with a snapshot of the table taken right
// after it; a server turns events into frames, and a test compares a client with the snapshot of
// the last frame it handled. Seats are indexes 0-3 (seat bit 1 << index); turns go 0, 1, 2, 3.
#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "gamesrv/rules.h"
#include "gamesrv/tiles.h"

namespace gamesrv {

// Claim operation bits, as in the offer mask and the claim frames.
enum : uint8_t {
  kOpPass = 1,
  kOpPeng = 8,
  kOpExposedKong = 16,
  kOpConcealedKong = 32,
  kOpAddedKong = 64,
  kOpHu = 128,
};

// One win of a seat, in the order the seat won: on its own draw (from -1) or on the discard of
// seat `from`; `lies` is false for a discard that completed several hands and lies beside the
// first winner announced.
struct WinRecord {
  Tile tile = 0;
  int from = -1;
  bool lies = true;
  bool operator==(const WinRecord&) const = default;
};

struct SeatState {
  std::vector<Tile> concealed;  // in the order received
  std::vector<Meld> melds;
  std::vector<Tile> discards;  // lying in the discard row (claimed ones are gone)
  // Winning tiles laid out beside the melds. A discard that completes several hands lies beside
  // the first winner only, so a seat may have won more often than it has tiles here.
  std::vector<Tile> wins;
  int winCount = 0;
  int missingSuit = 0;   // suit bit, 0 until the exchange is done
  Tile drawn = 0;        // the tile drawn on this turn, while it is in hand
  int discardCount = 0;  // discards made this hand, claimed ones included
  // The snapshot's counts: the discard row with the tiles won on still in it (only a meld takes a
  // discard out; a table takes a tile won on out of it for the winner's hu row, which the win's
  // record names), and the tiles won by the seat's own draw.
  std::vector<Tile> row;
  std::vector<Tile> selfDrawn;
  std::vector<WinRecord> winLog;  // every win, in order
  bool Won() const { return winCount > 0; }
};

struct SeatView {
  std::vector<Tile> concealed;  // sorted
  std::vector<Meld> melds;
  std::vector<Tile> discards;
  std::vector<Tile> wins;
  int winCount = 0;
  int missingSuit = 0;
  int64_t units = 0;      // running total of the hand
  std::vector<Tile> row;  // as in SeatState
  std::vector<Tile> selfDrawn;
  std::vector<WinRecord> winLog;
};

struct TableView {
  std::array<SeatView, 4> seats;
  int wall = 0;
};

// One seat's line of a result group (a win, or the checks at the end of the hand).
struct SeatScore {
  int units = 0;         // in this group: + received, - paid
  int64_t total = 0;     // the hand so far, this group included
  bool dealtIn = false;  // discarded the winning tile
  bool selfDraw = false;
  int roots = 0;
  uint32_t pattern = 0;  // of the winning hand, 0 for a seat that did not win here
  bool pig = false;      // end checks: holds three suits
  bool ready = true;     // end checks: waits for a win (or has won)
  uint32_t readyPattern = 0;
  int endUnits = 0;  // end checks: + received, - paid
};

struct ResultGroup {
  std::array<SeatScore, 4> seats;
  bool endChecks = false;
};

struct ExchangeLeg {
  std::array<Tile, 3> given{};
  std::array<Tile, 3> received{};
  int to = -1;    // seat the three tiles went to
  int from = -1;  // seat the three received came from
};

struct Event {
  enum Kind {
    kHandStart,       // seat: banker; dice
    kDeal,            // dealt: twelve tiles per seat in dealing order
    kDraw,            // seat draws tile (fromTail: a kong's replacement)
    kExchangeStart,   // die
    kExchangeResult,  // exchange legs of all four seats
    kDiscard,         // seat discards tile
    kClaim,           // seat makes op with tile; winners of a hu
    kResult,          // result group (a win, or the end checks)
    kShowHand,        // seat's concealed tiles laid open (in view)
    kSeatResults,     // the hand's totals (in view and totals)
    kHandEnd,         // quiet: nothing moved, no result group was sent
  };
  Kind kind = kHandStart;
  int seat = -1;
  Tile tile = 0;
  uint8_t op = 0;
  bool fromTail = false;
  std::array<int, 3> winners{-1, -1, -1};
  std::array<int, 2> dice{};
  int die = 0;
  std::array<std::vector<Tile>, 4> dealt;
  std::array<ExchangeLeg, 4> exchange;
  ResultGroup result;
  std::array<int64_t, 4> totals{};
  std::array<bool, 4> capped{};
  bool quiet = false;
  TableView view;
};

class TableModel {
 public:
  enum class Phase { kNotStarted, kExchange, kTurn, kClaims, kEnded };

  TableModel(uint64_t seed, int banker);

  // Shuffles, rolls, deals and opens the exchange.
  void Start();

  // Starts from a set position instead: the seats' hands and missing suits, the wall (head
  // first), and `turn` on turn with the last tile of its hand as the tile it drew.
  struct Position {
    std::array<std::vector<Tile>, 4> hands;
    std::array<int, 4> missing{};
    std::vector<Tile> wall;
    int turn = 0;
  };
  void StartFrom(const Position& p);

  Phase phase() const { return phase_; }
  int Banker() const { return banker_; }
  int ExchangeDie() const { return die_; }

  // The exchange: three tiles of one suit from the own hand.
  bool CanExchange(int seat, const std::array<Tile, 3>& tiles, std::string* why = nullptr) const;
  bool Exchange(int seat, const std::array<Tile, 3>& tiles);
  bool HasExchanged(int seat) const { return exchanged_[size_t(seat)]; }

  // The turn: the seat on turn holds 3k + 2 tiles and discards, or wins, or makes a kong.
  int TurnSeat() const { return turn_; }
  uint8_t TurnOptions(int seat) const;  // kOpHu, kOpConcealedKong, kOpAddedKong
  std::vector<Tile> KongChoices(int seat) const;
  bool CanDiscard(int seat, Tile t, std::string* why = nullptr) const;
  // The tile the seat may discard in place of `wanted` (itself when legal): a winner gives up the
  // tile it drew; for a tile not in hand, one of the missing suit while the hand holds one.
  Tile LegalDiscard(int seat, Tile wanted) const;
  bool Discard(int seat, Tile t);
  bool SelfDrawnWin(int seat);
  bool Kong(int seat, Tile t);

  // Claims on the open discard. Every seat with an option decides (pass included); the claims
  // are then settled together: every hu wins, else a kong, else a peng.
  Tile OpenDiscard() const { return open_; }
  int Discarder() const { return discarder_; }
  uint8_t ClaimOptions(int seat) const;  // without the pass bit
  bool AwaitingClaim(int seat) const { return phase_ == Phase::kClaims && awaiting_[size_t(seat)]; }
  bool Claim(int seat, uint8_t op);

  // A number that rises whenever seats are newly asked to act (a new turn, new claims, the
  // exchange): a server prompts again when it changes.
  uint64_t Decision() const { return decision_; }

  const SeatState& Seat(int seat) const { return seats_[size_t(seat)]; }
  int WallCount() const { return int(wall_.size()); }
  // The tile at the wall's tail end (the next kong replacement); 0 when the wall is empty.
  Tile WallTail() const { return wall_.empty() ? Tile(0) : wall_.back(); }
  const std::array<int, 2>& Dice() const { return dice_; }
  TableView View() const;
  // Every tile in wall, hands, melds, discards and wins: 108 at every step.
  int TilesAccounted() const;
  const std::array<int64_t, 4>& Totals() const { return totals_; }
  int WinEvents() const { return winEvents_; }
  int Kongs() const { return kongs_; }
  int NextBanker() const;

  // Events since the last call, in order.
  std::vector<Event> TakeEvents();

 private:
  struct Payment {
    int from, to, units;
    bool kong;
  };

  SeatState& S(int seat) { return seats_[size_t(seat)]; }
  void Emit(Event e);
  void BeginTurn(int seat, bool fromTail);
  void NextTurn(int seat) { BeginTurn(seat, false); }
  void FinishExchange();
  void Resolve();
  void Pay(int from, int to, int units, bool kong);
  void ScoreWin(const std::vector<int>& winners, int discarder, Tile tile, WinFlags flags);
  bool KongKeepsWaits(int seat, Tile t, int taken, Meld::Kind kind) const;
  void EndHand();
  static void Remove(std::vector<Tile>& v, Tile t, int n = 1);

  Rng rng_;
  int banker_;
  Phase phase_ = Phase::kNotStarted;
  std::deque<Tile> wall_;  // front: the head; back: the tail (kong replacements)
  std::array<SeatState, 4> seats_;
  std::array<int, 2> dice_{};
  int die_ = 0;
  std::array<bool, 4> exchanged_{};
  std::array<std::array<Tile, 3>, 4> chosen_{};
  Tile bankerLast_ = 0;  // the banker's fourteenth tile

  int turn_ = -1;
  bool kongDraw_ = false;  // the turn began with a replacement draw
  Tile open_ = 0;
  int discarder_ = -1;
  bool kongDiscard_ = false;  // the open discard came right after a kong
  std::array<uint8_t, 4> options_{};
  std::array<bool, 4> awaiting_{};
  std::array<uint8_t, 4> decided_{};
  int discardsTotal_ = 0;
  bool anyClaim_ = false;
  uint64_t decision_ = 0;

  std::vector<Payment> ledger_;
  std::array<int64_t, 4> totals_{};
  std::array<bool, 4> capped_{};
  int winEvents_ = 0;
  int kongs_ = 0;
  int firstWinner_ = -1;  // next banker

  std::vector<Event> events_;
};

}  // namespace gamesrv
