/*
 * Tests XmlDocument.Load on raw bytes. Elements are found by the first child of a name, and
 * attributes come back as optionals so that a missing attribute differs from an empty one. The
 * encoding is taken from a UTF-8 mark or from the declaration, and GBK text is returned as UTF-8.
 * A failed load leaves a null document element and a non-empty Error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text.h"
#include "platform/xml.h"

using platform::XmlDocument;

namespace {
std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }
}  // namespace

TEST(Xml, ChildrenByNameAndAttributesMissingToldFromEmpty) {
  XmlDocument doc;
  ASSERT_TRUE(doc.Load(Bytes(R"(<?xml version="1.0"?>
<goods><item n="2"><i1 id="3" na=""/><i1 id="4"/><i2 id=" 7 "/></item><item n="9"/></goods>)")));
  auto root = doc.DocumentElement();
  EXPECT_EQ(root.Name(), "goods");
  auto item = root.FirstChild("item");
  EXPECT_EQ(item.Attribute("n"), "2");  // the first child of that name counts
  auto i1 = item.FirstChild("i1");
  EXPECT_EQ(i1.Attribute("id"), "3");
  // na="" yields an empty string, while the absent des yields no value.
  EXPECT_EQ(i1.Attribute("na"), std::optional<std::string>(""));
  EXPECT_FALSE(i1.Attribute("des").has_value());
  // Attribute values keep their surrounding spaces.
  EXPECT_EQ(item.FirstChild("i2").Attribute("id"), " 7 ");
  EXPECT_TRUE(item.FirstChild("i3").IsNull());
  EXPECT_FALSE(item.FirstChild("i3").Attribute("id").has_value());
  // FirstChild on a null element gives another null element, so lookups can be chained without
  // checks.
  EXPECT_TRUE(root.FirstChild("missing").FirstChild("x").IsNull());
  // The children are counted whatever their names: two i1 and one i2.
  EXPECT_EQ(item.Children().size(), 3u);
}

TEST(Xml, EncodingComesFromTheMarkOrTheDeclaration) {
  const std::string name = "香烟";
  // The same name is built in GBK, so every case below must read back the identical UTF-8 string.
  const std::vector<uint8_t> gbkName = platform::Utf8ToGbk(name);
  auto withName = [](const std::string& head, const std::vector<uint8_t>& nameBytes) {
    std::vector<uint8_t> b = Bytes(head + "<r><i na=\"");
    b.insert(b.end(), nameBytes.begin(), nameBytes.end());
    const std::string tail = "\"/></r>";
    b.insert(b.end(), tail.begin(), tail.end());
    return b;
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<uint8_t> bom = {0xEF, 0xBB, 0xBF};
  std::vector<uint8_t> withBom = withName("", Bytes(name));
  // The mark goes before a document with no declaration, so the mark alone sets UTF-8.
  withBom.insert(withBom.begin(), bom.begin(), bom.end());
  const Case cases[] = {
      {"UTF-8 declared", withName(R"(<?xml version="1.0" encoding="UTF-8"?>)", Bytes(name))},
      {"no declaration", withName("", Bytes(name))},
      {"UTF-8 mark", withBom},
      {"GBK declared", withName(R"(<?xml version="1.0" encoding="GBK"?>)", gbkName)},
      {"gb2312 declared, single quotes", withName("<?xml version='1.0' encoding='gb2312'?>", gbkName)},
  };
  for (const Case& c : cases) {
    XmlDocument doc;
    ASSERT_TRUE(doc.Load(c.bytes)) << c.what << ": " << doc.Error();
    EXPECT_EQ(doc.DocumentElement().FirstChild("i").Attribute("na"), name) << c.what;
  }
}

TEST(Xml, WhatCannotBeReadLoadsAsNothing) {
  const std::vector<uint8_t> gbkInUtf8 = [] {
    std::vector<uint8_t> b = Bytes(R"(<?xml version="1.0" encoding="UTF-8"?><r na=")");
    // GBK bytes are not valid UTF-8, so this document must fail to load rather than load with
    // replaced characters.
    for (uint8_t c : platform::Utf8ToGbk("香烟")) b.push_back(c);
    for (char c : std::string("\"/>")) b.push_back(uint8_t(c));
    return b;
  }();
  const std::pair<const char*, std::vector<uint8_t>> cases[] = {
      {"empty", {}},
      {"not XML", Bytes("just text")},
      {"unclosed", Bytes("<r><i></r>")},
      {"two roots", Bytes("<r/><s/>")},
      {"unknown encoding", Bytes(R"(<?xml version="1.0" encoding="x-none-such"?><r/>)")},
      {"GBK bytes declared UTF-8", gbkInUtf8},
  };
  for (const auto& [what, bytes] : cases) {
    XmlDocument doc;
    EXPECT_FALSE(doc.Load(bytes)) << what;
    // Every failed Load leaves DocumentElement null and Error filled.
    EXPECT_TRUE(doc.DocumentElement().IsNull()) << what;
    EXPECT_FALSE(doc.Error().empty()) << what;
  }
  XmlDocument doc;
  // A file that cannot be opened also loads as nothing.
  EXPECT_FALSE(doc.LoadFile("/nonexistent/iteminfo.xml"));
}
