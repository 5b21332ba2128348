// Fuzz target for the match configuration file: any bytes as the document, through the XML reader
// and both grammars (fee and prizes) of every definition, with a goods catalogue to look names up.
#include <cstdlib>
#include <optional>
#include <vector>

#include "core/globals.h"
#include "match/match_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool catalogue = [] {
    g_goods.assign(3, GoodsItem{});
    g_goods[1].id = 7, g_goods[1].name = "参赛券", g_goods[1].unit = "张";
    g_goods[2].id = 3, g_goods[2].name = "香烟", g_goods[2].unit = "包";
    g_goods_num = 2;
    return true;
  }();
  (void)catalogue;
  platform::XmlDocument doc;
  if (!doc.Load(std::vector<uint8_t>(data, data + size))) return 0;
  std::vector<MatchInfo> defs;
  std::optional<RoomChipList> chips;
  if (ReadMatchConfig(doc, defs, chips)) {
    // What the parse promises: at least one definition, every one with its prize rows.
    if (defs.empty() || defs.size() > 1000) abort();
    for (const MatchInfo& d : defs)
      if (d.prizeTable.empty()) abort();
    if (chips && chips->empty()) abort();
  } else if (!defs.empty() || chips) {
    abort();  // a failed parse keeps nothing
  }
  return 0;
}
