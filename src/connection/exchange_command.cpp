// The three-tile exchange command (8), in two forms told apart by Value(1). What it shows is hand
// play's (play/exchange_pick.h). Both forms concern the local player; the sender seat is unused.
#include <array>

#include "connection/command_handlers.h"
#include "core/globals.h"
#include "core/seat_bits.h"
#include "play/exchange_pick.h"
#include "wire/frame_reader.h"

// CMD_EXCHANGE_THREE (8).
// 10-11 Value(1) the form: 0 the pick opens, 1 the result, anything else nothing;
// 14-15 Value(3) form 0: the exchange die (1-6); form 1: the partner's seat bit (low byte);
// form 1 only: 16-18 the codes received, 19-21 the codes given (the server's echo of the pick).
void MsgDecode_ExchangeThree(MsgInfo& info) {
  FrameReader f(msg);
  const int16_t form = info.Value[1];
  if (form == 0) {
    ExchangeStart(info.Value[3]);
    return;
  }
  if (form != 1) return;
  const uint8_t partner = IndexToBit(uint8_t(FrameReader::SeatIndexOf(info.Value[3] & 0xFF, 15)));
  ExchangeCodes received{}, given{};
  for (size_t i = 0; i < 3; ++i) {
    received[i] = FrameReader::Tile(f.u8(16 + i), 16 + i);
    given[i] = FrameReader::Tile(f.u8(19 + i), 19 + i);
  }
  ExchangeResult(partner, received, given);
}
