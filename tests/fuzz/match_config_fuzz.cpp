// Fuzz target for the match configuration file: any bytes as the document, through the XML reader
// and both grammars (fee and prizes) of every definition, with a goods catalogue to look names up.
#include <cstdlib>
#include <optional>
#include <vector>

#include "core/globals.h"
#include "match/match_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool catalogue = [] {
    g_goods = {GoodsItem{}, GoodsItem{7, "参赛券", "张"}, GoodsItem{3, "香烟", "包"}};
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
