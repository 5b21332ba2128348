// The reading of a configuration document: the two small grammars (fee and prizes) and the
// document's definitions and room rows, with nothing of it kept until all of it is read.
#include "match/match_config.h"

#include <cstdlib>

#include "core/globals.h"
#include "match/match_text.h"
#include "platform/log.h"

namespace {

constexpr const char* kLog = "mj.match";
// A file of more definitions or room rows than this is not a configuration file.
constexpr int kMaxRows = 1000;

// The first catalogue row with the goods id that the text names.
const GoodsItem* GoodsOf(const std::string& key) {
  const double id = LeadingNumber(key);
  for (int i = 1; i <= g_goods_num && i < int(g_goods.size()); ++i)
    if (g_goods[size_t(i)].id == id) return &g_goods[size_t(i)];
  return nullptr;
}

void Append(std::string& cell, const std::string& part) {
  if (!cell.empty()) cell += "+";
  cell += part;
}

// A whole number written as the whole text (the match type must be one).
std::optional<int16_t> WholeNumber(const std::string& text) {
  const std::string t = Trim(text);
  if (t.empty()) return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  if (*end != '\0') return std::nullopt;
  const auto r = RoundEven32(v);
  if (!r || *r < -32768 || *r > 32767) return std::nullopt;
  return int16_t(*r);
}

// A count attribute: its numeric value rounded; nothing outside 0..kMaxRows.
std::optional<int> CountOf(const platform::XmlElement& e) {
  const auto n = e.Attribute("n");
  if (!n) return std::nullopt;
  const auto r = RoundEven32(LeadingNumber(*n));
  if (!r || *r < 0 || *r > kMaxRows) return std::nullopt;
  return *r;
}

// One definition from its `m` element; nothing when an attribute is missing or unreadable.
std::optional<MatchInfo> DefinitionFrom(const platform::XmlElement& m) {
  static const char* const kNames[] = {"id", "na", "rm", "mtype", "ex", "ut", "utl", "des", "rl", "pz"};
  std::string a[10];
  for (int i = 0; i < 10; ++i) {
    const auto v = m.Attribute(kNames[i]);
    if (!v) return std::nullopt;
    a[i] = *v;
  }
  MatchInfo d;
  const auto id = RoundEven32(LeadingNumber(a[0]));
  const auto mtype = WholeNumber(a[3]);
  const auto ut = RoundEven32(LeadingNumber(a[5])), utl = RoundEven32(LeadingNumber(a[6]));
  if (!id || !mtype || !ut || !utl || Trim(a[9]).empty()) return std::nullopt;
  d.MId = *id;
  d.MName = a[1];
  d.rm = a[2];
  d.mtype = *mtype;
  d.ex = a[4];
  d.feeText = FeeTextOf(d.ex);
  d.ut = *ut;
  d.utl = *utl;
  d.des = a[7];
  d.rl = a[8];
  d.pz = a[9];
  d.prizeTable = PrizeTableOf(d.pz);
  return d;
}

// The definitions and room rows of a configuration file into AllMatch and the room-chip table.
}  // namespace

std::string FeeTextOf(const std::string& ex) {
  std::string fee;
  for (const std::string& raw : Split(ex, ';')) {
    const std::string part = Trim(raw);
    if (part.empty()) break;
    const auto kv = Split(part, ':');
    if (kv.size() != 2) break;
    if (kv[0] == "g") {
      Append(fee, kv[1] + "金币");
    } else if (const GoodsItem* g = GoodsOf(kv[0])) {
      Append(fee, kv[1] + g->name);
    }
  }
  return fee;
}

PrizeTable PrizeTableOf(const std::string& pz) {
  const std::vector<std::string> rows = Split(pz, '|');
  PrizeTable table(rows.size());
  for (size_t r = 0; r < rows.size(); ++r) {
    const std::string row = Trim(rows[r]);
    if (row.empty()) break;
    const auto fields = Split(row, ';');
    if (fields.size() < 2 || fields[0].empty()) break;
    table[r].place = "第" + fields[0] + "名";
    if (fields[1].empty()) break;
    for (size_t f = 1; f < fields.size(); ++f) {
      const auto kv = Split(fields[f], ':');
      if (kv.size() != 2) break;  // the rest of this row is not read
      const std::string &k = kv[0], &v = kv[1];
      if (LeadingNumber(v) <= 0) continue;
      if (k == "g") {
        Append(table[r].reward, v + "金币");
      } else if (LeadingNumber(k) != 1) {
        if (const GoodsItem* g = GoodsOf(k)) Append(table[r].reward, v + g->unit + g->name);
      } else {
        Append(table[r].reward, "翡翠奖励×" + v);
        table[r].jade = v;
      }
    }
  }
  return table;
}

namespace {
bool ReadDocument(const platform::XmlDocument& doc, std::vector<MatchInfo>& defs, std::optional<RoomChipList>& chips) {
  const platform::XmlElement root = doc.DocumentElement();
  if (root.IsNull()) return false;
  if (const auto rc = root.FirstChild("room_chip"); !rc.IsNull()) {
    const auto n = CountOf(rc);
    if (!n) return false;
    chips = RoomChipList(size_t(*n) + 1);
    for (int i = 1; i <= *n; ++i) {
      const auto e = rc.FirstChild("roomchipnum" + std::to_string(i));
      if (e.IsNull()) continue;
      (*chips)[size_t(i)].key = e.Attribute("id").value_or("");
      (*chips)[size_t(i)].num = RoundEven32(LeadingNumber(e.Attribute("num").value_or(""))).value_or(0);
    }
  }
  const auto info = root.FirstChild("matchinfo");
  if (info.IsNull()) return false;
  const auto n = CountOf(info);
  if (!n || *n == 0) return false;
  for (int i = 1; i <= *n; ++i) {
    const auto m = info.FirstChild("m" + std::to_string(i));
    std::optional<MatchInfo> d;
    if (!m.IsNull()) d = DefinitionFrom(m);
    if (!d) {
      platform::LogWarning(kLog, "configuration file: definition m" + std::to_string(i) + " missing or unreadable");
      return false;
    }
    defs.push_back(std::move(*d));
  }
  return true;
}
}  // namespace

bool ReadMatchConfig(const platform::XmlDocument& doc, std::vector<MatchInfo>& defs,
                     std::optional<RoomChipList>& chips) {
  defs.clear();
  chips.reset();
  if (ReadDocument(doc, defs, chips)) return true;
  defs.clear();
  chips.reset();
  return false;
}
