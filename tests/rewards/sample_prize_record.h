// A prize record as the server's reply files it: goods 3 won, the amounts derived from the id so
// that rows differ and sort by it.
#pragma once
#include <cstdint>
#include <string>

#include "core/state_rewards.h"

inline PrizeRecord SamplePrizeRecord(uint32_t id, const std::string& name, const std::string& text, uint8_t level) {
  PrizeRecord r;
  r.ID = id;
  r.name = name;
  r.text = text;
  r.time = 1780315200 - 600 * id;
  r.shortValue = uint16_t(id % 7 + 1);
  r.longValue = 1000 * id;
  r.itemCount = 1;
  r.itemIds = {0, 3};
  r.itemCounts = {0, id * 10};
  r.level = level;
  return r;
}
