// Fuzz target for the goods catalogue: any bytes as iteminfo.xml, read as start-up reads it, then
// every queued picture job taken as the pump takes them.
#include <cstdio>

#include "core/globals.h"
#include "fuzz/goods_fuzz.h"
#include "fuzz/targets.h"
#include "rewards/goods_catalogue.h"

namespace fuzztarget {

int GoodsXml(const uint8_t* data, size_t size) {
  const std::string& base = goodsfuzz::DataFolder();
  const std::string file = base + "/site1/iteminfo.xml";
  if (std::FILE* f = std::fopen(file.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  ResetGlobals();
  g_goods_base = base;
  g_goods_site = 1;
  InitGoodsPicPath();
  const bool ok = GetAllGoods();
  FUZZ_CHECK(ok || (g_goods_num == 0 && g_goods.size() == 1 && g_pic_queue_num == 0),
             "a catalogue that failed leaves nothing behind");
  FUZZ_CHECK(!ok || (g_goods_num >= 0 && size_t(g_goods_num) + 1 == g_goods.size()),
             "a catalogue that read holds what it says");
  for (int guard = 0; GetNextGoodsPic(); ++guard) {
    FUZZ_CHECK(guard <= 40000 && IsSafePictureId(g_pic_current.sid), "picture jobs");
    g_pic_queue[size_t(g_pic_current.index)].done = kTrue;
  }
  return 0;
}

}  // namespace fuzztarget
