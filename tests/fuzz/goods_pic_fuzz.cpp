// Fuzz target for a downloaded item picture: any bytes as an HTTP answer's body, judged and
// decoded as the pump does before storing, then loaded from the cache as start-up loads it. A
// picture past the item bound is a finding at once, not a slow run.
#include <cstdio>
#include <string>
#include <vector>

#include "core/globals.h"
#include "fuzz/goods_fuzz.h"
#include "fuzz/targets.h"
#include "rewards/goods_catalogue.h"

namespace fuzztarget {

int GoodsPic(const uint8_t* data, size_t size) {
  const std::string path = goodsfuzz::DataFolder() + "/p.gif";
  const std::vector<uint8_t> body(data, data + size);
  std::string why;
  const platform::Picture arrived = GoodsPicFromBytes(body, why);
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  const platform::Picture cached = ReadCachedGoodsPic(path);
  FUZZ_CHECK(arrived.IsNull() == cached.IsNull(), "a picture the pump stores must load, and only such a picture");
  FUZZ_CHECK(arrived.IsNull() != why.empty(), "a refused picture says why, and only a refused one");
  for (const platform::Picture& p : {arrived, cached})
    FUZZ_CHECK(p.Width() <= kGoodsPicMaxSide && p.Height() <= kGoodsPicMaxSide, "an item picture past the bound");
  GoodsItem row;
  FUZZ_CHECK(cached.IsNull() || (TakeGoodsPic(row, cached, 0) && row.loaded), "a loaded picture is kept");
  return 0;
}

}  // namespace fuzztarget
