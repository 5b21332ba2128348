// Fuzz target for a downloaded item picture: any bytes as an HTTP answer's body, judged as the
// pump judges it before storing, then loaded from the cache as start-up loads it.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/globals.h"
#include "fuzz/goods_fuzz.h"
#include "rewards/goods_catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = goodsfuzz::DataFolder() + "/p.gif";
  const std::vector<uint8_t> body(data, data + size);
  const bool whole = IsWholeGif(body);
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  GoodsItem row;
  const bool loaded = LoadCachedGoodsPic(path, row);
  if (loaded != whole || (loaded && (row.picture.IsNull() || !row.loaded))) abort();
  return 0;
}
