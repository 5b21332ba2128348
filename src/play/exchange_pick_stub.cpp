// Stand-in until the three-tile exchange is built: a pick changes nothing.
#include "play/exchange_pick.h"

void PickExchangeTile(int) {}
