// Fuzz target for the match configuration file: any bytes as the document, through the XML reader
// and both grammars (fee and prizes) of every definition, with a goods catalogue to look names up.
#include <optional>
#include <vector>

#include "core/globals.h"
#include "fuzz/fuzz_app.h"
#include "fuzz/targets.h"
#include "match/match_config.h"
#include "platform/xml.h"

namespace fuzztarget {

int MatchConfig(const uint8_t* data, size_t size) {
  fuzzapp::Ensure();
  ResetGlobals();
  g_goods.assign(3, GoodsItem{});
  g_goods[1].id = 7, g_goods[1].name = "参赛券", g_goods[1].unit = "张";
  g_goods[2].id = 3, g_goods[2].name = "香烟", g_goods[2].unit = "包";
  g_goods_num = 2;
  platform::XmlDocument doc;
  if (!doc.Load(std::vector<uint8_t>(data, data + size))) return 0;
  std::vector<MatchInfo> defs;
  std::optional<RoomChipList> chips;
  if (ReadMatchConfig(doc, defs, chips)) {
    // What the parse promises: at least one definition, every one with its prize rows.
    FUZZ_CHECK(!defs.empty() && defs.size() <= 1000, "definitions read");
    for (const MatchInfo& d : defs) FUZZ_CHECK(!d.prizeTable.empty(), "a definition without prizes");
    FUZZ_CHECK(!chips || !chips->empty(), "an empty chip list read");
  } else {
    FUZZ_CHECK(defs.empty() && !chips, "a failed parse keeps nothing");
  }
  return 0;
}

}  // namespace fuzztarget
