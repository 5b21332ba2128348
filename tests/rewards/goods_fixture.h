// A lobby data folder in a temp folder with a goods catalogue written by the test, the picture
// cache beside it, and real GIF pictures to serve or to cache.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/globals.h"
#include "media/temp_dir.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "rewards/goods_catalogue.h"

namespace goodstest {

// A real GIF of the program's pictures (100 x 100 for the prize pictures 1033-1052).
inline std::vector<uint8_t> Gif(int number = 1033) {
  std::vector<uint8_t> b;
  platform::ReadResource(":/gif/" + std::to_string(number), b);
  return b;
}

// One item element: i<k> with the usual attributes; extra attributes are appended as given.
inline std::string Item(int k, int id, const std::string& name, const std::string& sid, const std::string& extra = "",
                        int site = 1) {
  return "<i" + std::to_string(k) + " id=\"" + std::to_string(id) + "\" na=\"" + name + "\" des=\"" + name +
         "的说明\" un=\"个\" sid1=\"" + sid + "\" qlt=\"1\" exchange=\"0\" price" + std::to_string(site) + "=\"" +
         std::to_string(100 * id) + "\"" + extra + "/>";
}

inline std::string Catalogue(const std::string& res, const std::vector<std::string>& items) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<goods><download res=\"" + res + "\"/><item n=\"" +
                    std::to_string(items.size()) + "\">";
  for (const auto& i : items) xml += i;
  return xml + "</item></goods>";
}

class Catalog : public ::testing::Test {
 protected:
  void SetUp() override {
    g_goods_base = dir.path();
    g_goods_site = 1;
    std::filesystem::create_directories(dir.path() + "/site1");
  }
  void Write(const std::string& xml, int site = 1) {
    std::filesystem::create_directories(dir.path() + "/site" + std::to_string(site));
    WriteBytes(dir.File("site" + std::to_string(site) + "/iteminfo.xml"), std::vector<uint8_t>(xml.begin(), xml.end()));
  }
  void WriteGbk(const std::string& xmlUtf8) {
    const std::vector<uint8_t> gbk = platform::Utf8ToGbk(xmlUtf8);
    WriteBytes(dir.File("site1/iteminfo.xml"), gbk);
  }
  bool Load() {
    InitGoodsPicPath();
    return GetAllGoods();
  }
  std::string Cached(const std::string& sid) const { return dir.path() + "/res/" + sid + ".gif"; }
  void Cache(const std::string& sid, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(dir.path() + "/res");
    WriteBytes(Cached(sid), bytes);
  }
  // Queue rows as "sid" texts, in order.
  std::vector<std::string> QueuedSids() const {
    std::vector<std::string> out;
    for (size_t i = 1; i < g_pic_queue.size(); ++i) out.push_back(g_pic_queue[i].sid);
    return out;
  }

  TempDir dir;
};

}  // namespace goodstest
