/*
 * Chooses every robot move from the table model alone: Act reads the phase and hands off to the
 * exchange, turn or claim choice, and PlayOut runs Act over the four seats until the hand ends.
 * Discards and pengs are judged by trying the hand after the move with the rules' BestWaitUnits,
 * Waits and Usefulness. No state is kept between calls.
 */
#include "gamesrv/robot.h"

#include <algorithm>
#include <cstdlib>

namespace gamesrv::robot {

namespace {

int SuitCount(const Counts& c, int suit) {
  int n = 0;
  for (int r = 0; r < 9; ++r) n += c[size_t(SuitIndex(suit) * 9 + r)];
  return n;
}

// What discarding t leaves: the best units the hand then waits for, and how many kinds it waits on.
struct After {
  int units = 0;
  int waits = 0;
};

After AfterDiscard(const SeatState& st, Tile t) {
  Counts c = CountTiles(st.concealed);
  --c[size_t(KindOf(t))];
  After a;
  a.units = BestWaitUnits(c, st.melds, st.missingSuit);
  // Waits is only counted when the hand waits at all; otherwise waits stays 0.
  if (a.units) a.waits = int(Waits(c, st.melds, st.missingSuit).size());
  return a;
}

// The best discard of a hand, by the order: keeps the hand waiting (higher units, then more
// waits), else the least useful tile.
Tile BestDiscard(const SeatState& st) {
  Counts c = CountTiles(st.concealed);
  Tile best = 0;
  long bestScore = 0;
  int bestEdge = 0;
  for (int k = 0; k < kKinds; ++k) {
    if (!c[size_t(k)]) continue;
    Tile t = TileOfKind(k);
    After a = AfterDiscard(st, t);
    // Usefulness of a held kind is never negative, so any discard that keeps a wait (above 100000)
    // beats every other. Example: 4 units on 2 waits scores 100402 and beats 2 units on 5 waits at
    // 100205.
    long score = a.units ? 100000 + 100L * a.units + a.waits : -Usefulness(c, k);
    int edge = std::abs(k % 9 - 4);
    // best is 0 only before the first held kind. On an equal score the tile farther from the
    // middle rank wins, and with >= a later kind also takes an equal edge.
    if (!best || score > bestScore || (score == bestScore && edge >= bestEdge)) {
      best = t;
      bestScore = score;
      bestEdge = edge;
    }
  }
  return best;
}

}  // namespace

std::array<Tile, 3> ChooseExchange(const std::vector<Tile>& hand) {
  Counts c = CountTiles(hand);
  int suit = 0, fewest = 99;
  // Only a suit with at least three tiles can give three; with strict < the earliest such suit in
  // kSuitBits wins ties.
  for (int s : kSuitBits) {
    int n = SuitCount(c, s);
    if (n >= 3 && n < fewest) {
      suit = s;
      fewest = n;
    }
  }
  std::array<Tile, 3> out{};
  for (auto& t : out) {
    // Each pick lowers its count before the next, so a second copy of the same kind is rated with
    // one copy fewer.
    t = LeastUseful(c, suit);
    --c[size_t(KindOf(t))];
  }
  return out;
}

Tile ChooseDiscard(const TableModel& m, int seat) {
  const SeatState& st = m.Seat(seat);
  // A seat that has won and holds a drawn tile throws that tile back, leaving the rest of its hand
  // as it was.
  if (st.Won() && st.drawn) return st.drawn;
  Counts c = CountTiles(st.concealed);
  // Tiles of the missing suit go before any other, whatever the waits.
  if (st.missingSuit && SuitCount(c, st.missingSuit)) return LeastUseful(c, st.missingSuit);
  return m.LegalDiscard(seat, BestDiscard(st));
}

uint8_t ChooseTurn(const TableModel& m, int seat, Tile* kongTile) {
  uint8_t ops = m.TurnOptions(seat);
  if (ops & kOpHu) return kOpHu;
  std::vector<Tile> kongs = m.KongChoices(seat);
  if (!kongs.empty()) {
    // Only the first offered kong is made; it is an added kong when the seat already has a peng of
    // that tile.
    if (kongTile) *kongTile = kongs.front();
    const SeatState& st = m.Seat(seat);
    bool added = std::any_of(st.melds.begin(), st.melds.end(),
                             [&](const Meld& x) { return x.kind == Meld::kPeng && x.tile == kongs.front(); });
    return added ? kOpAddedKong : kOpConcealedKong;
  }
  return 0;
}

uint8_t ChooseClaim(const TableModel& m, int seat) {
  uint8_t ops = m.ClaimOptions(seat);
  if (ops & kOpHu) return kOpHu;
  if (ops & kOpExposedKong) return kOpExposedKong;
  if (ops & kOpPeng) {
    const SeatState& st = m.Seat(seat);
    Tile t = m.OpenDiscard();
    Counts c = CountTiles(st.concealed);
    int k = KindOf(t), r = k % 9;
    // The rank bounds keep k - 1 and k + 1 inside the same suit.
    bool neighbours = (r > 0 && c[size_t(k - 1)]) || (r < 8 && c[size_t(k + 1)]);
    if (!neighbours) return kOpPeng;
    // With neighbours the pair may be worth more in a sequence: peng only when it leaves the
    // hand waiting.
    SeatState after = st;
    // Two copies go into the new meld, and the hand must still discard: the peng is taken only if
    // its best discard leaves the hand waiting.
    for (int i = 0; i < 2; ++i) after.concealed.erase(std::find(after.concealed.begin(), after.concealed.end(), t));
    after.melds.push_back({Meld::kPeng, t, m.Discarder()});
    if (!after.concealed.empty() && AfterDiscard(after, BestDiscard(after)).units) return kOpPeng;
  }
  return kOpPass;
}

bool Act(TableModel& m, int seat) {
  switch (m.phase()) {
    case TableModel::Phase::kExchange:
      if (m.HasExchanged(seat)) return false;
      return m.Exchange(seat, ChooseExchange(m.Seat(seat).concealed));
    case TableModel::Phase::kTurn: {
      if (m.TurnSeat() != seat) return false;
      Tile kong = 0;
      uint8_t op = ChooseTurn(m, seat, &kong);
      if (op == kOpHu) return m.SelfDrawnWin(seat);
      if (op) return m.Kong(seat, kong);
      return m.Discard(seat, ChooseDiscard(m, seat));
    }
    case TableModel::Phase::kClaims:
      if (!m.AwaitingClaim(seat)) return false;
      return m.Claim(seat, ChooseClaim(m, seat));
    default: return false;
  }
}

void PlayOut(TableModel& m, const std::function<void()>& after) {
  // A hand has at most a few hundred moves; the bound only stops a broken model from spinning.
  for (int guard = 0; guard < 5000 && m.phase() != TableModel::Phase::kEnded; ++guard) {
    // Each round offers every seat one move; a round in which no seat moved stops the loop, since
    // nothing the robots can give is awaited.
    bool moved = false;
    for (int s = 0; s < 4 && m.phase() != TableModel::Phase::kEnded; ++s) {
      if (Act(m, s)) {
        moved = true;
        if (after) after();
      }
    }
    if (!moved) break;
  }
}

}  // namespace gamesrv::robot
