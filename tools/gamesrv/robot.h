// The robot players: pure functions of the table, so a seed plays the same table every time.
// They give away their weakest suit in the exchange, discard the missing suit first and then the
// least useful tile (keeping a waiting hand when one discard makes it), win whenever they can,
// make every kong they are allowed, and claim a peng when the pair stands apart from sequences or
// the peng leaves them waiting.
#pragma once
#include <array>
#include <functional>
#include <vector>

#include "gamesrv/table_model.h"

namespace gamesrv::robot {

std::array<Tile, 3> ChooseExchange(const std::vector<Tile>& hand);
Tile ChooseDiscard(const TableModel& m, int seat);
// On the own turn: kOpHu, kOpConcealedKong or kOpAddedKong (tile in *kongTile), or 0 to discard.
uint8_t ChooseTurn(const TableModel& m, int seat, Tile* kongTile);
// On another seat's discard: one of the offered operations, or kOpPass.
uint8_t ChooseClaim(const TableModel& m, int seat);

// Makes the one move the seat owes now (exchange, turn or claim); false when it owes none.
bool Act(TableModel& m, int seat);
// Plays a started hand to its end with robots in every seat; calls `after` after every move.
void PlayOut(TableModel& m, const std::function<void()>& after = {});

}  // namespace gamesrv::robot
