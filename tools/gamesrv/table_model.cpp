/*
 * Runs one hand for four seats: shuffle and deal, the three-tile exchange, turns, claims on an
 * open discard, kongs, wins and the checks at the end. Every state change is queued through Emit
 * with a snapshot of the table, and TakeEvents hands the queue out. phase_, turn_ and the per-seat
 * claim arrays decide which calls are accepted: Start or StartFrom once, Exchange from each seat,
 * then Discard, Kong or SelfDrawnWin from the seat on turn and Claim from each seat offered a
 * claim. A seat that has won keeps playing with a fixed hand. All money moves through Pay into
 * ledger_ and totals_, which ScoreWin and EndHand report.
 */
#include "gamesrv/table_model.h"

#include <algorithm>

namespace gamesrv {

namespace {

// In EndHand a flower pig pays this once to each other seat in the checks that is not a pig
// itself.
constexpr int kPigUnits = 16;  // a flower pig pays every other player the most a hand can win

// True when v holds at least n copies of t; with the default n it is a plain membership test.
bool Holds(const std::vector<Tile>& v, Tile t, int n = 1) { return std::count(v.begin(), v.end(), t) >= n; }

// A suit of 0 yields false without scanning.
bool HoldsSuit(const std::vector<Tile>& v, int suit) {
  return suit && std::any_of(v.begin(), v.end(), [suit](Tile t) { return SuitOf(t) == suit; });
}

}  // namespace

// The banker is masked to a seat index, so 5 becomes seat 1.
TableModel::TableModel(uint64_t seed, int banker) : rng_(seed), banker_(banker & 3) {}

// Takes out up to n copies, the first match each time; absent copies are skipped silently, so
// callers check the counts first.
void TableModel::Remove(std::vector<Tile>& v, Tile t, int n) {
  for (int i = 0; i < n; ++i) {
    auto it = std::find(v.begin(), v.end(), t);
    if (it != v.end()) v.erase(it);
  }
}

// Each event carries the table as it stood when the event was queued, so a later event shows later
// state.
void TableModel::Emit(Event e) {
  e.view = View();
  events_.push_back(std::move(e));
}

// The swap leaves events_ empty, so each event is handed out once.
std::vector<Event> TableModel::TakeEvents() {
  std::vector<Event> out;
  out.swap(events_);
  return out;
}

// Concealed tiles are sorted only in the view; seats_ keep arrival order. The wall is reported as
// a count only.
TableView TableModel::View() const {
  TableView v;
  for (size_t s = 0; s < 4; ++s) {
    const SeatState& st = seats_[s];
    SeatView& sv = v.seats[s];
    sv.concealed = st.concealed;
    std::sort(sv.concealed.begin(), sv.concealed.end());
    sv.melds = st.melds;
    sv.discards = st.discards;
    sv.wins = st.wins;
    sv.winCount = st.winCount;
    sv.missingSuit = st.missingSuit;
    sv.units = totals_[s];
    sv.row = st.row;
    sv.selfDrawn = st.selfDrawn;
    sv.winLog = st.winLog;
  }
  v.wall = int(wall_.size());
  return v;
}

// Counts each tile once: row and winLog repeat tiles already held in discards and wins, so they
// are left out, and a kong counts by its meld size.
int TableModel::TilesAccounted() const {
  int n = int(wall_.size());
  for (const auto& s : seats_) {
    n += int(s.concealed.size() + s.discards.size() + s.wins.size());
    for (const auto& m : s.melds) n += m.Size();
  }
  return n;
}

// ---- the deal and the exchange ----

void TableModel::Start() {
  // A second call, or a call after StartFrom, does nothing.
  if (phase_ != Phase::kNotStarted) return;
  std::vector<Tile> tiles = FullSet();
  rng_.Shuffle(tiles);
  wall_.assign(tiles.begin(), tiles.end());
  dice_ = {1 + rng_.Below(6), 1 + rng_.Below(6)};

  Event start;
  start.kind = Event::kHandStart;
  start.seat = banker_;
  start.dice = dice_;
  Emit(start);

  // Three passes of four tiles from the banker round the table, then one tile each and the
  // banker's fourteenth as single draws.
  Event deal;
  deal.kind = Event::kDeal;
  // Three passes of four tiles to each of four seats take 48 tiles, 12 a seat; one deal event
  // carries all four hands, and ForEvent picks the viewer's.
  for (int pass = 0; pass < 3; ++pass)
    for (int k = 0; k < 4; ++k) {
      int s = (banker_ + k) % 4;
      for (int i = 0; i < 4; ++i) {
        Tile t = wall_.front();
        wall_.pop_front();
        S(s).concealed.push_back(t);
        deal.dealt[size_t(s)].push_back(t);
      }
    }
  Emit(deal);
  // k runs over banker, the next three seats, then the banker again, so the banker ends with 14
  // tiles and the others with 13; bankerLast_ is the banker's second single draw.
  for (int k = 0; k < 5; ++k) {
    int s = (banker_ + k) % 4;
    Tile t = wall_.front();
    wall_.pop_front();
    S(s).concealed.push_back(t);
    if (k == 4) bankerLast_ = t;
    Event d;
    d.kind = Event::kDraw;
    d.seat = s;
    d.tile = t;
    Emit(d);
  }

  // The exchange die picks the passing direction in FinishExchange.
  die_ = 1 + rng_.Below(6);
  phase_ = Phase::kExchange;
  ++decision_;
  Event ex;
  ex.kind = Event::kExchangeStart;
  ex.die = die_;
  Emit(ex);
}

// Puts a given position on the table with no events: every seat counts as exchanged, and the last
// tile of the seat on turn is taken as its drawn tile (0 for an empty hand).
void TableModel::StartFrom(const Position& p) {
  if (phase_ != Phase::kNotStarted) return;
  wall_.assign(p.wall.begin(), p.wall.end());
  for (size_t s = 0; s < 4; ++s) {
    seats_[s].concealed = p.hands[s];
    seats_[s].missingSuit = p.missing[s];
    exchanged_[s] = true;
  }
  phase_ = Phase::kTurn;
  turn_ = p.turn & 3;
  S(turn_).drawn = p.hands[size_t(turn_)].empty() ? Tile(0) : p.hands[size_t(turn_)].back();
  ++decision_;
}

// Checks the three tiles against a copy of the hand, erasing each match, so naming one tile three
// times needs three copies in hand.
bool TableModel::CanExchange(int seat, const std::array<Tile, 3>& tiles, std::string* why) const {
  auto fail = [why](const char* w) {
    if (why) *why = w;
    return false;
  };
  if (phase_ != Phase::kExchange) return fail("no exchange is open");
  if (exchanged_[size_t(seat)]) return fail("already exchanged");
  for (Tile t : tiles)
    if (!IsTile(t)) return fail("not a tile");
  if (SuitOf(tiles[0]) != SuitOf(tiles[1]) || SuitOf(tiles[0]) != SuitOf(tiles[2])) return fail("not one suit");
  std::vector<Tile> hand = seats_[size_t(seat)].concealed;
  for (Tile t : tiles) {
    auto it = std::find(hand.begin(), hand.end(), t);
    if (it == hand.end()) return fail("not in hand");
    hand.erase(it);
  }
  return true;
}

// The tiles stay in hand until all four seats have chosen; FinishExchange then moves every seat's
// tiles at once.
bool TableModel::Exchange(int seat, const std::array<Tile, 3>& tiles) {
  if (!CanExchange(seat, tiles)) return false;
  exchanged_[size_t(seat)] = true;
  chosen_[size_t(seat)] = tiles;
  if (std::all_of(exchanged_.begin(), exchanged_.end(), [](bool b) { return b; })) FinishExchange();
  return true;
}

void TableModel::FinishExchange() {
  // The die passes the tiles: an odd die across the table, 2 and 6 to the seat before (so each
  // receives from the seat after), 4 to the seat after.
  Event e;
  e.kind = Event::kExchangeResult;
  e.die = die_;
  for (int s = 0; s < 4; ++s) {
    // Die 1, 3 or 5 passes across (s + 2), 4 to s + 1, 2 or 6 to s + 3; with die 4 seat 0 gives to
    // seat 1, and seat 1's leg records from = 0.
    int to = die_ % 2 ? (s + 2) % 4 : die_ == 4 ? (s + 1) % 4 : (s + 3) % 4;
    ExchangeLeg& leg = e.exchange[size_t(s)];
    leg.given = chosen_[size_t(s)];
    leg.to = to;
    e.exchange[size_t(to)].received = leg.given;
    e.exchange[size_t(to)].from = s;
  }
  // All given tiles leave before any received tiles arrive, so tiles a seat receives are never
  // taken as ones it gave.
  for (int s = 0; s < 4; ++s)
    for (Tile t : chosen_[size_t(s)]) Remove(S(s).concealed, t);
  for (int s = 0; s < 4; ++s)
    for (Tile t : e.exchange[size_t(s)].received) S(s).concealed.push_back(t);

  // The missing suit is the one the hand holds least of once the exchange is done; on a tie the
  // suit given away, then the lower suit bit.
  for (int s = 0; s < 4; ++s) {
    Counts c = CountTiles(S(s).concealed);
    int given = SuitOf(chosen_[size_t(s)][0]);
    // bestN starts above any count, so the first suit is taken; a later suit replaces it when
    // strictly rarer, or when equally rare and it is the suit given away. With counts 3, 3, 5 and
    // the second suit given, the second suit is chosen.
    int best = 0, bestN = 99;
    for (int suit : kSuitBits) {
      int n = 0;
      for (int r = 0; r < 9; ++r) n += c[size_t(SuitIndex(suit) * 9 + r)];
      if (n < bestN || (n == bestN && suit == given)) {
        best = suit;
        bestN = n;
      }
    }
    S(s).missingSuit = best;
  }
  Emit(e);

  // The banker's first turn has no draw, so its drawn tile is its last single draw if the exchange
  // left it in hand, else its highest tile.
  SeatState& b = S(banker_);
  if (Holds(b.concealed, bankerLast_)) b.drawn = bankerLast_;
  else b.drawn = *std::max_element(b.concealed.begin(), b.concealed.end());
  phase_ = Phase::kTurn;
  turn_ = banker_;
  kongDraw_ = false;
  ++decision_;
}

// ---- turns ----

void TableModel::BeginTurn(int seat, bool fromTail) {
  // An empty wall ends the hand instead of drawing.
  if (wall_.empty()) {
    EndHand();
    return;
  }
  Tile t;
  // Tail draws are kong replacements; kongDraw_ keeps this for a win on the draw and, through
  // Discard, for a win on the next discard.
  if (fromTail) {
    t = wall_.back();
    wall_.pop_back();
  } else {
    t = wall_.front();
    wall_.pop_front();
  }
  SeatState& st = S(seat);
  st.concealed.push_back(t);
  st.drawn = t;
  phase_ = Phase::kTurn;
  turn_ = seat;
  kongDraw_ = fromTail;
  ++decision_;
  Event d;
  d.kind = Event::kDraw;
  d.seat = seat;
  d.tile = t;
  d.fromTail = fromTail;
  Emit(d);
}

// In the turn phase the drawn tile is removed from the before hand, so both sides are compared in
// waiting form; the after hand loses the kong tiles and gains the new meld.
bool TableModel::KongKeepsWaits(int seat, Tile t, int taken, Meld::Kind kind) const {
  // A winner's hand is fixed: a kong may not change what it waits for.
  const SeatState& st = seats_[size_t(seat)];
  std::vector<Tile> before = st.concealed;
  if (phase_ == Phase::kTurn && st.drawn) Remove(before, st.drawn);
  std::vector<Tile> after = st.concealed;
  Remove(after, t, taken);
  std::vector<Meld> melds = st.melds;
  melds.push_back({kind, t, -1});
  return Waits(CountTiles(before), st.melds, st.missingSuit) == Waits(CountTiles(after), melds, st.missingSuit);
}

// Hu is offered only with a drawn tile, so a seat on turn after a peng gets none; any number of
// kongs sets the same bits once each.
uint8_t TableModel::TurnOptions(int seat) const {
  if (phase_ != Phase::kTurn || turn_ != seat) return 0;
  const SeatState& st = seats_[size_t(seat)];
  uint8_t ops = 0;
  if (st.drawn && AnalyseWin(CountTiles(st.concealed), st.melds, st.missingSuit).win) ops |= kOpHu;
  for (Tile t : KongChoices(seat)) {
    bool added = std::any_of(st.melds.begin(), st.melds.end(),
                             [t](const Meld& m) { return m.kind == Meld::kPeng && m.tile == t; });
    ops |= added ? kOpAddedKong : kOpConcealedKong;
  }
  return ops;
}

// No kong is offered once the wall is empty, since a kong needs a replacement draw from the tail.
std::vector<Tile> TableModel::KongChoices(int seat) const {
  std::vector<Tile> out;
  if (phase_ != Phase::kTurn || turn_ != seat || wall_.empty()) return out;
  const SeatState& st = seats_[size_t(seat)];
  Counts c = CountTiles(st.concealed);
  for (int k = 0; k < kKinds; ++k) {
    Tile t = TileOfKind(k);
    // Four of a kind outside the missing suit; a seat that has won may kong only its drawn tile,
    // and only if its waits stay the same.
    if (c[size_t(k)] == 4 && SuitOf(t) != st.missingSuit &&
        (!st.Won() || (t == st.drawn && KongKeepsWaits(seat, t, 4, Meld::kConcealedKong))))
      out.push_back(t);
  }
  // An added kong needs a held copy of a peng's tile; a seat that has won may add only its drawn
  // tile.
  for (const auto& m : st.melds)
    if (m.kind == Meld::kPeng && c[size_t(KindOf(m.tile))] > 0 && (!st.Won() || m.tile == st.drawn))
      out.push_back(m.tile);
  return out;
}

bool TableModel::CanDiscard(int seat, Tile t, std::string* why) const {
  auto fail = [why](const char* w) {
    if (why) *why = w;
    return false;
  };
  if (phase_ != Phase::kTurn || turn_ != seat) return fail("not on turn");
  const SeatState& st = seats_[size_t(seat)];
  if (!Holds(st.concealed, t)) return fail("not in hand");
  if (st.Won() && st.drawn && t != st.drawn) return fail("a winner discards the tile it drew");
  // The missing suit bars only a win: a player who keeps some of it may discard any tile, so the
  // tile a player picks is always the tile that leaves.
  return true;
}

// Falls back in order: the wanted tile if legal, 0 for an empty hand, a winner's drawn tile, then
// for a hand still holding its missing suit the drawn tile if it is of that suit or else the least
// useful tile of that suit, then the drawn tile, then the least useful tile overall.
Tile TableModel::LegalDiscard(int seat, Tile wanted) const {
  if (CanDiscard(seat, wanted)) return wanted;
  const SeatState& st = seats_[size_t(seat)];
  if (st.concealed.empty()) return 0;
  if (st.Won() && st.drawn) return st.drawn;
  if (HoldsSuit(st.concealed, st.missingSuit)) {
    if (st.drawn && SuitOf(st.drawn) == st.missingSuit) return st.drawn;
    return LeastUseful(CountTiles(st.concealed), st.missingSuit);
  }
  if (st.drawn) return st.drawn;
  return LeastUseful(CountTiles(st.concealed), kBamboo | kCharacters | kDots);
}

bool TableModel::Discard(int seat, Tile t) {
  if (!CanDiscard(seat, t)) return false;
  SeatState& st = S(seat);
  Remove(st.concealed, t);
  st.drawn = 0;
  st.discards.push_back(t);
  // discards and row both take the tile; Resolve takes it out of discards on any claim but out of
  // row only on a kong or peng, so a tile won on stays in the row.
  st.row.push_back(t);
  ++st.discardCount;
  ++discardsTotal_;
  open_ = t;
  discarder_ = seat;
  // A hu on this discard is then scored as one on a discard after a kong.
  kongDiscard_ = kongDraw_;
  Event e;
  e.kind = Event::kDiscard;
  e.seat = seat;
  e.tile = t;
  Emit(e);

  bool any = false;
  for (int s = 0; s < 4; ++s) {
    options_[size_t(s)] = 0;
    decided_[size_t(s)] = 0;
    awaiting_[size_t(s)] = false;
  }
  phase_ = Phase::kClaims;  // so that ClaimOptions sees the open discard
  for (int s = 0; s < 4; ++s) {
    if (s == seat) continue;
    options_[size_t(s)] = ClaimOptions(s);
    awaiting_[size_t(s)] = options_[size_t(s)] != 0;
    any = any || awaiting_[size_t(s)];
  }
  // With no seat able to claim, play moves on at once; otherwise each awaiting seat must answer
  // through Claim.
  if (any) ++decision_;
  else NextTurn((seat + 1) % 4);
  return true;
}

// A seat that has already answered gets no options. Hu is tested with the discard added to the
// hand; kong and peng are refused when the wall is empty or the tile is of the missing suit, and a
// seat that has won may only kong, and only without changing its waits.
uint8_t TableModel::ClaimOptions(int seat) const {
  if (phase_ != Phase::kClaims || seat == discarder_) return 0;
  if (decided_[size_t(seat)]) return 0;
  const SeatState& st = seats_[size_t(seat)];
  Tile t = open_;
  uint8_t ops = 0;
  Counts c = CountTiles(st.concealed);
  ++c[size_t(KindOf(t))];
  if (AnalyseWin(c, st.melds, st.missingSuit).win) ops |= kOpHu;
  if (wall_.empty() || SuitOf(t) == st.missingSuit) return ops;
  int held = int(std::count(st.concealed.begin(), st.concealed.end(), t));
  if (held == 3 && (!st.Won() || KongKeepsWaits(seat, t, 3, Meld::kExposedKong))) ops |= kOpExposedKong;
  if (held >= 2 && !st.Won()) ops |= kOpPeng;
  return ops;
}

bool TableModel::Claim(int seat, uint8_t op) {
  if (!AwaitingClaim(seat)) return false;
  // op & (op - 1) is nonzero when more than one bit is set, so kOpPeng | kOpHu is refused; a pass
  // needs no offered option.
  if (op != kOpPass && (op & (op - 1))) return false;  // one operation at a time
  if (op != kOpPass && !(options_[size_t(seat)] & op)) return false;
  decided_[size_t(seat)] = op;
  awaiting_[size_t(seat)] = false;
  // Resolve runs only once the last awaiting seat has answered.
  if (std::none_of(awaiting_.begin(), awaiting_.end(), [](bool b) { return b; })) Resolve();
  return true;
}

void TableModel::Resolve() {
  std::vector<int> winners;
  int kong = -1, peng = -1;
  // Seats are scanned in turn order from the discarder; every seat that chose hu wins, and a hu
  // anywhere beats a kong, which beats a peng.
  for (int k = 1; k < 4; ++k) {
    int s = (discarder_ + k) % 4;
    uint8_t d = decided_[size_t(s)];
    if (d == kOpHu) winners.push_back(s);
    else if (d == kOpExposedKong) kong = s;
    else if (d == kOpPeng) peng = s;
  }
  Tile t = open_;
  SeatState& from = S(discarder_);
  if (!winners.empty() || kong >= 0 || peng >= 0) {
    from.discards.pop_back();  // the open discard is the discarder's last
    if (winners.empty()) from.row.pop_back();
    anyClaim_ = true;
  }

  if (!winners.empty()) {
    Event claim;
    claim.kind = Event::kClaim;
    claim.op = kOpHu;
    claim.tile = t;
    for (size_t i = 0; i < winners.size() && i < 3; ++i) claim.winners[i] = winners[i];
    for (int w : winners) {
      // Only the first winner in turn order takes the tile into wins, so TilesAccounted counts it
      // once; each winner logs it, marked as lying in its row only for the first.
      if (w == winners.front()) S(w).wins.push_back(t);
      S(w).winLog.push_back({t, discarder_, w == winners.front()});
      ++S(w).winCount;
      claim.seat = w;
      Emit(claim);
    }
    WinFlags f;
    f.afterKongDiscard = kongDiscard_;
    ScoreWin(winners, discarder_, t, f);
    // With several winners on one discard the discarder becomes the next banker.
    if (firstWinner_ < 0) firstWinner_ = winners.size() > 1 ? discarder_ : winners[0];
    // Play resumes after the last winner: discarder 0 with winners 1 and 3 gives seat (3 + 1) % 4
    // = 0.
    NextTurn((winners.back() + 1) % 4);
    return;
  }

  Event claim;
  claim.kind = Event::kClaim;
  claim.tile = t;
  if (kong >= 0) {
    SeatState& k = S(kong);
    Remove(k.concealed, t, 3);
    k.melds.push_back({Meld::kExposedKong, t, discarder_});
    ++kongs_;
    // The discarder pays 2 units for an exposed kong, recorded as kong income.
    Pay(discarder_, kong, 2, true);
    claim.seat = kong;
    claim.op = kOpExposedKong;
    Emit(claim);
    BeginTurn(kong, true);
    return;
  }
  if (peng >= 0) {
    SeatState& p = S(peng);
    Remove(p.concealed, t, 2);
    p.melds.push_back({Meld::kPeng, t, discarder_});
    // A peng draws nothing: the seat goes straight to discarding, and with drawn cleared it is
    // offered no hu.
    p.drawn = 0;
    claim.seat = peng;
    claim.op = kOpPeng;
    Emit(claim);
    phase_ = Phase::kTurn;
    turn_ = peng;
    kongDraw_ = false;
    ++decision_;
    return;
  }
  NextTurn((discarder_ + 1) % 4);
}

bool TableModel::SelfDrawnWin(int seat) {
  if (!(TurnOptions(seat) & kOpHu)) return false;
  SeatState& st = S(seat);
  Tile t = st.drawn;
  Remove(st.concealed, t);
  st.wins.push_back(t);
  st.selfDrawn.push_back(t);
  st.winLog.push_back({t, -1, true});
  ++st.winCount;
  st.drawn = 0;
  Event claim;
  claim.kind = Event::kClaim;
  claim.seat = seat;
  claim.op = kOpHu;
  claim.tile = t;
  claim.winners[0] = seat;
  Emit(claim);
  WinFlags f;
  f.selfDraw = true;
  f.kongDraw = kongDraw_;
  // Heavenly needs the banker, no discard by anyone and no claim or kong yet; earthly needs a
  // non-banker that has not discarded, also with no claim or kong.
  f.heavenly = seat == banker_ && discardsTotal_ == 0 && !anyClaim_;
  f.earthly = seat != banker_ && st.discardCount == 0 && !anyClaim_;
  // With no discarder every other seat pays the winner.
  ScoreWin({seat}, -1, t, f);
  if (firstWinner_ < 0) firstWinner_ = seat;
  NextTurn((seat + 1) % 4);
  return true;
}

// An added kong turns the peng in place and each other seat pays 1 unit; a concealed kong makes a
// new meld and each pays 2. anyClaim_ then rules out heavenly and earthly wins.
bool TableModel::Kong(int seat, Tile t) {
  std::vector<Tile> choices = KongChoices(seat);
  if (std::find(choices.begin(), choices.end(), t) == choices.end()) return false;
  SeatState& st = S(seat);
  Event claim;
  claim.kind = Event::kClaim;
  claim.seat = seat;
  claim.tile = t;
  auto peng = std::find_if(st.melds.begin(), st.melds.end(),
                           [t](const Meld& m) { return m.kind == Meld::kPeng && m.tile == t; });
  if (peng != st.melds.end()) {
    Remove(st.concealed, t);
    peng->kind = Meld::kAddedKong;
    for (int s = 0; s < 4; ++s)
      if (s != seat) Pay(s, seat, 1, true);
    claim.op = kOpAddedKong;
  } else {
    Remove(st.concealed, t, 4);
    st.melds.push_back({Meld::kConcealedKong, t, -1});
    for (int s = 0; s < 4; ++s)
      if (s != seat) Pay(s, seat, 2, true);
    claim.op = kOpConcealedKong;
  }
  st.drawn = 0;
  ++kongs_;
  anyClaim_ = true;
  Emit(claim);
  BeginTurn(seat, true);
  return true;
}

// ---- results ----

void TableModel::Pay(int from, int to, int units, bool kong) {
  // Nonpositive amounts and payments to oneself are dropped; every other payment is kept in
  // ledger_ for the kong refunds in EndHand.
  if (units <= 0 || from == to) return;
  ledger_.push_back({from, to, units, kong});
  totals_[size_t(from)] -= units;
  totals_[size_t(to)] += units;
}

// On a discard only the discarder pays each winner; on a self-draw every other seat pays. Two
// winners on one discard worth 4 and 8 units put the discarder's delta at -12.
void TableModel::ScoreWin(const std::vector<int>& winners, int discarder, Tile tile, WinFlags flags) {
  Event e;
  e.kind = Event::kResult;
  std::array<int, 4> delta{};
  for (int w : winners) {
    SeatState& st = S(w);
    Counts c = CountTiles(st.concealed);
    ++c[size_t(KindOf(tile))];
    WinInfo info = AnalyseWin(c, st.melds, st.missingSuit);
    int units = UnitsOfFan(Fan(info, flags));
    if (RawFan(info, flags) > kMaxFan) capped_[size_t(w)] = true;
    SeatScore& sc = e.result.seats[size_t(w)];
    sc.roots = info.roots;
    sc.pattern = PatternWord(info, flags);
    sc.selfDraw = flags.selfDraw;
    for (int s = 0; s < 4; ++s) {
      if (s == w || (discarder >= 0 && s != discarder)) continue;
      Pay(s, w, units, false);
      delta[size_t(s)] -= units;
      delta[size_t(w)] += units;
    }
  }
  if (discarder >= 0) e.result.seats[size_t(discarder)].dealtIn = true;
  for (size_t s = 0; s < 4; ++s) {
    e.result.seats[s].units = delta[s];
    // total is the running balance for the hand, not this win alone.
    e.result.seats[s].total = totals_[s];
  }
  // Lets EndHand tell whether anything was won.
  ++winEvents_;
  Emit(e);
}

void TableModel::EndHand() {
  phase_ = Phase::kEnded;
  turn_ = -1;
  for (int s = 0; s < 4; ++s) {
    Event show;
    show.kind = Event::kShowHand;
    show.seat = s;
    Emit(show);
  }

  // The checks at the end: a player holding three suits (a flower pig) pays every other player
  // still without a win the most a hand can win; a player who does not wait for a win pays each
  // waiting one the best that one waits for; both give back what their kongs earned.
  ResultGroup g;
  g.endChecks = true;
  std::array<int, 4> waitUnits{};
  std::array<bool, 4> inChecks{};
  for (int s = 0; s < 4; ++s) {
    SeatState& st = S(s);
    SeatScore& sc = g.seats[size_t(s)];
    Counts c = CountTiles(st.concealed);
    // Wait values are worked out for every seat, winners included, but only seats without a win
    // enter the checks.
    waitUnits[size_t(s)] = BestWaitUnits(c, st.melds, st.missingSuit, &sc.readyPattern);
    if (st.Won()) continue;
    inChecks[size_t(s)] = true;
    // A pig holds tiles of all three suits across its concealed tiles and melds.
    sc.pig = __builtin_popcount(unsigned(SuitsHeld(c, st.melds))) == 3;
    sc.ready = !sc.pig && waitUnits[size_t(s)] > 0;
  }
  auto pay = [&](int from, int to, int units) {
    Pay(from, to, units, false);
    g.seats[size_t(from)].endUnits -= units;
    g.seats[size_t(to)].endUnits += units;
  };
  // Every ordered pair in the checks is tried: seat 1 a pig, seat 2 not ready and seat 3 ready for
  // 4 units means seat 1 pays 16 to each of 2 and 3, and seat 2 pays 4 to seat 3.
  for (int p = 0; p < 4; ++p) {
    if (!inChecks[size_t(p)]) continue;
    for (int q = 0; q < 4; ++q) {
      if (q == p || !inChecks[size_t(q)]) continue;
      const SeatScore& P = g.seats[size_t(p)];
      const SeatScore& Q = g.seats[size_t(q)];
      if (P.pig && !Q.pig) pay(p, q, kPigUnits);
      else if (!P.pig && !P.ready && Q.ready) pay(p, q, waitUnits[size_t(q)]);
    }
  }
  // Refunds are collected first because Pay appends to ledger_, which would disturb the loop over
  // it; seats in the checks that are not ready, pigs included, hand back their kong income.
  std::vector<Payment> kongIncome;
  for (const auto& pm : ledger_)
    if (pm.kong && inChecks[size_t(pm.to)] && !g.seats[size_t(pm.to)].ready) kongIncome.push_back(pm);
  for (const auto& pm : kongIncome) Pay(pm.to, pm.from, pm.units, false);

  // ledger_ holds end-check payments too, so any payment at all counts; with none there is no
  // result group and the hand end is marked quiet.
  bool moved = winEvents_ > 0 || !ledger_.empty();
  if (moved) {
    for (size_t s = 0; s < 4; ++s) g.seats[s].total = totals_[s];
    Event r;
    r.kind = Event::kResult;
    r.result = g;
    Emit(r);
  }
  Event seatsEv;
  seatsEv.kind = Event::kSeatResults;
  seatsEv.totals = totals_;
  seatsEv.capped = capped_;
  Emit(seatsEv);
  Event end;
  end.kind = Event::kHandEnd;
  end.quiet = !moved;
  Emit(end);
}

// The first winner of the hand becomes the next banker; without a win the banker stays.
int TableModel::NextBanker() const { return firstWinner_ >= 0 ? firstWinner_ : banker_; }

}  // namespace gamesrv
