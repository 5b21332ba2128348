// Fuzz target for a downloaded item picture: any bytes as an HTTP answer's body, judged as the
// pump judges it before storing, then loaded from the cache as start-up loads it.
#include <cstdio>
#include <vector>

#include "core/globals.h"
#include "fuzz/goods_fuzz.h"
#include "fuzz/targets.h"
#include "rewards/goods_catalogue.h"

namespace fuzztarget {

int GoodsPic(const uint8_t* data, size_t size) {
  const std::string path = goodsfuzz::DataFolder() + "/p.gif";
  const std::vector<uint8_t> body(data, data + size);
  const bool whole = IsWholeGif(body);
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  GoodsItem row;
  const bool loaded = LoadCachedGoodsPic(path, row);
  FUZZ_CHECK(loaded == whole, "a picture the pump stores must load, and only such a picture");
  FUZZ_CHECK(!loaded || (!row.picture.IsNull() && row.loaded), "a loaded picture is kept");
  return 0;
}

}  // namespace fuzztarget
