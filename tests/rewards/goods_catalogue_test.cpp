#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "goods_fixture.h"

using namespace goodstest;

namespace {
const std::string kRes = "http://127.0.0.1:9/goods/";
}

namespace {
std::vector<uint8_t> Fixture(const std::string& name) { return ReadBytes(std::string(MJ_CATALOGUES) + "/" + name); }
}  // namespace

TEST_F(Catalog, ReadsEveryFieldInUtf8AndGbk) {
  for (const char* file : {"good_utf8.xml", "good_gbk.xml"}) {
    SCOPED_TRACE(file);
    WriteBytes(dir.File("site1/iteminfo.xml"), Fixture(file));
    ASSERT_TRUE(Load());
    EXPECT_EQ(g_goods_res_url, kRes);
    ASSERT_EQ(g_goods_num, 2);
    EXPECT_EQ(g_goods[1].id, 3);
    EXPECT_EQ(g_goods[1].name, "香烟");
    EXPECT_EQ(g_goods[1].des, "一包香烟");
    EXPECT_EQ(g_goods[1].unit, "包");
    EXPECT_EQ(g_goods[1].sid, "smoke");
    EXPECT_EQ(g_goods[1].ext, ".gif");
    EXPECT_EQ(g_goods[1].price, 100);
    EXPECT_EQ(g_goods[2].name, "");  // an empty attribute is a value
    EXPECT_EQ(g_goods[2].quality, 2);
    EXPECT_EQ(g_goods[2].exchange, 1);
    EXPECT_EQ(g_goods[2].price, 500);  // 499.5 rounds to the even 500
    ASSERT_EQ(g_goods_quality.size(), 3u);
    EXPECT_EQ(g_goods_quality[2].color, 65280);
    EXPECT_EQ(g_goods_quality[2].des, "稀有");
    // Neither picture is cached: both are queued, in catalogue order.
    EXPECT_EQ(QueuedSids(), (std::vector<std::string>{"smoke", "jade"}));
    EXPECT_EQ(g_pic_queue[2].url, kRes + "jade.gif");
    EXPECT_EQ(g_pic_queue[2].goodsId, 7);
    EXPECT_EQ(g_pic_queue[2].index, 2);
  }
}

TEST_F(Catalog, OptionalPartsAndThePriceOfTheSite) {
  WriteBytes(dir.File("site1/iteminfo.xml"), Fixture("no_items.xml"));
  ASSERT_TRUE(Load());  // no item element: no goods, and start-up goes on
  EXPECT_EQ(g_goods_num, 0);

  g_goods_site = 12;
  std::filesystem::create_directories(dir.path() + "/site12");
  WriteBytes(dir.File("site12/iteminfo.xml"), Fixture("site12.xml"));
  ASSERT_TRUE(Load());
  EXPECT_EQ(g_goods[1].price, 300);
  EXPECT_EQ(g_goods[1].id, 3);        // the number an attribute starts with counts
  EXPECT_EQ(g_goods[1].exchange, 0);  // an empty number is 0
}

// Every catalogue that cannot be used gives False and leaves no goods and no queue behind.
TEST_F(Catalog, WhatCannotBeUsedReadsAsNoCatalogue) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(MJ_CATALOGUES)) {
    const std::string name = e.path().filename().string();
    if (name.rfind("bad_", 0) != 0) continue;
    SCOPED_TRACE(name);
    ++n;
    WriteBytes(dir.File("site1/iteminfo.xml"), Fixture(name));
    EXPECT_FALSE(Load());
    EXPECT_EQ(g_goods_num, 0);
    EXPECT_EQ(g_goods.size(), 1u);
    EXPECT_EQ(g_pic_queue_num, 0);
  }
  EXPECT_GE(n, 16);
  std::filesystem::remove(dir.File("site1/iteminfo.xml"));
  EXPECT_FALSE(Load());
}

TEST_F(Catalog, NoCacheFolderReadsAsNoCatalogue) {
  Write(Catalogue(kRes, {Item(1, 3, "香烟", "smoke")}));
  WriteBytes(dir.File("res"), {1, 2, 3});  // a file where the cache folder should be
  EXPECT_FALSE(Load());
}

TEST_F(Catalog, CachedPicturesAreTakenAndTheRestQueued) {
  Cache("smoke", Gif(1033));
  Cache("broken", {'G', 'I', 'F', '8', '9', 'a', 1, 0});  // left by a bad answer of an older client
  Cache("page", std::vector<uint8_t>{'<', 'h', 't', 'm', 'l', '>'});
  Write(Catalogue(kRes, {Item(1, 3, "香烟", "smoke"), Item(2, 4, "坏图", "broken"), Item(3, 5, "网页", "page"),
                         Item(4, 6, "缺图", "absent"), Item(5, 8, "无图", ""), Item(6, 9, "越界", "../../etc/x"),
                         Item(7, 10, "斜杠", "a/b"), Item(8, 11, "地址", "x?y=1")}));
  ASSERT_TRUE(Load());
  EXPECT_TRUE(g_goods[1].loaded);
  EXPECT_EQ(g_goods[1].picture.Width(), 100);
  for (int k = 2; k <= 8; ++k) EXPECT_FALSE(g_goods[size_t(k)].loaded) << k;
  // Pictures that do not load are fetched again; an empty id is queued but never runs; an id
  // that is no safe file name is neither stored nor fetched.
  EXPECT_EQ(QueuedSids(), (std::vector<std::string>{"broken", "page", "absent", ""}));
  ASSERT_TRUE(GetNextGoodsPic());
  EXPECT_EQ(g_pic_current.sid, "broken");
  EXPECT_EQ(g_pic_current.index, 1);
}

TEST(GoodsIds, OnlyPlainFileNamesAreSafe) {
  for (const char* sid : {"smoke", "item_12", "a-b.c", "A9", "v1.2"}) EXPECT_TRUE(IsSafePictureId(sid)) << sid;
  for (const char* sid : {"", "..", "a..b", "../x", "a/b", "a\\b", "c:x", "a b", "x?y", "x#y", "香烟", "%2e"})
    EXPECT_FALSE(IsSafePictureId(sid)) << sid;
}
