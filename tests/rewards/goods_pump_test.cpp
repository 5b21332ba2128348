// The picture download pump against a loopback HTTP server, on virtual time.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/globals.h"
#include "goods_fixture.h"
#include "media/gif_bytes.h"
#include "platform/clock.h"
#include "rewards/bag_window.h"
#include "rewards/rewards_services.h"
#include "support/file_traps.h"
#include "support/http_server.h"
#include "support/pump.h"
#include "support/warning_lines.h"

using namespace goodstest;
using giftest::GifBytes;
using platform::vclock::Advance;
using testsupport::HttpServer;
using testsupport::WarningLines;

namespace {

class Pump : public Catalog {
 protected:
  void Start(const std::vector<std::string>& items) {
    Write(Catalogue(server.Url("/goods/"), items));
    ASSERT_TRUE(Load());
    LoadGoodsWindow();
  }
  bool TransferRunning() { return FrmGoods().Inetdownpic.StillExecuting(); }
  // Pump ticks until the pump stops, letting each transfer's answer arrive.
  void RunToEnd(int maxTicks = 400) {
    for (int i = 0; i < maxTicks && FrmGoods().Timer1.Enabled(); ++i) {
      if (TransferRunning()) PumpUntil([&] { return !TransferRunning(); }, 3000);
      Advance(50);
    }
  }
  std::vector<uint8_t> CacheBytes(const std::string& sid) { return ReadBytes(Cached(sid)); }
  bool InCache(const std::string& sid) { return std::filesystem::exists(Cached(sid)); }
  // Files in the cache folder other than the pictures named: scratch files left behind.
  std::vector<std::string> CacheFiles() {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir.path() + "/res"))
      out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }

  HttpServer server;
};

}  // namespace

TEST_F(Pump, FetchesMissingPicturesOneByOneAndNeverACachedOne) {
  const std::vector<uint8_t> smoke = Gif(1033), jade = Gif(1034);
  Cache("cached", Gif(1035));
  server.Serve("/goods/smoke.gif", smoke, 200, "image/gif");
  server.Serve("/goods/jade.gif", jade, 200, "image/gif");
  server.Serve("/goods/cached.gif", Gif(1036), 200, "image/gif");
  Start({Item(1, 3, "香烟", "smoke"), Item(2, 5, "已有", "cached"), Item(3, 7, "玉石", "jade")});
  EXPECT_TRUE(FrmGoods().Timer1.Enabled());
  // One tick starts the first transfer, and nothing more until it has ended.
  Advance(50);
  EXPECT_EQ(g_pic_done_id, -1);
  EXPECT_EQ(g_pic_current.sid, "smoke");
  Advance(200);
  EXPECT_EQ(g_pic_current.sid, "smoke");
  RunToEnd();
  EXPECT_FALSE(FrmGoods().Timer1.Enabled());  // the queue is empty: the pump stops
  EXPECT_EQ(g_pic_queue_num, 0);
  EXPECT_EQ(CacheBytes("smoke"), smoke);
  EXPECT_EQ(CacheBytes("jade"), jade);
  EXPECT_EQ(server.Hits("/goods/cached.gif"), 0);
  EXPECT_EQ(server.Hits("/goods/smoke.gif"), 1);
  EXPECT_TRUE(g_goods[1].loaded);
  EXPECT_TRUE(g_goods[3].loaded);
  EXPECT_EQ(CacheFiles(), (std::vector<std::string>{"cached.gif", "jade.gif", "smoke.gif"}));
}

// Every answer that is not a whole 200 GIF drops its job, leaves the cache as it was, and the
// next job runs; a 404 is the plain "no such picture".
TEST_F(Pump, BadAnswersLeaveTheCacheAsItWas) {
  const std::vector<uint8_t> gif = Gif(1037);
  const std::vector<uint8_t> old = {'G', 'I', 'F', '8', '9', 'a', 0, 0};  // a broken cached copy
  Cache("html", old);
  server.Serve("/goods/html.gif", "<html><body>Internal Server Error</body></html>", 500);
  server.Serve("/goods/page.gif", "<html><body>hello</body></html>", 200);
  server.Serve("/goods/cut.gif", gif);
  server.Misbehave("/goods/cut.gif", HttpServer::Fault::CutBody);
  server.Serve("/goods/short.gif", gif);
  server.Misbehave("/goods/short.gif", HttpServer::Fault::ShortLength);
  server.Serve("/goods/closed.gif", gif);
  server.Misbehave("/goods/closed.gif", HttpServer::Fault::Close);
  server.Serve("/goods/huge.gif", std::vector<uint8_t>(3 << 20, 'G'));
  server.Serve("/goods/chunked.gif", gif);
  server.Misbehave("/goods/chunked.gif", HttpServer::Fault::Chunked);
  server.Serve("/goods/last.gif", gif, 200, "image/gif");
  Start({Item(1, 1, "a", "missing"), Item(2, 2, "b", "html"), Item(3, 3, "c", "page"), Item(4, 4, "d", "cut"),
         Item(5, 5, "e", "short"), Item(6, 6, "f", "closed"), Item(7, 8, "g", "huge"), Item(8, 9, "h", "chunked"),
         Item(9, 10, "i", "last")});
  RunToEnd();
  for (const char* sid : {"missing", "page", "cut", "short", "closed", "huge"}) EXPECT_FALSE(InCache(sid)) << sid;
  EXPECT_EQ(CacheBytes("html"), old);
  EXPECT_EQ(CacheBytes("chunked"), gif);  // a chunked answer is a whole answer
  EXPECT_EQ(CacheBytes("last"), gif);
  for (int k = 1; k <= 7; ++k) EXPECT_FALSE(g_goods[size_t(k)].loaded) << k;
  EXPECT_TRUE(g_goods[9].loaded);
  for (size_t i = 1; i < g_pic_queue.size(); ++i) EXPECT_TRUE(g_pic_queue[i].done) << i;
  EXPECT_EQ(CacheFiles(), (std::vector<std::string>{"chunked.gif", "html.gif", "last.gif"}));

  // The next start takes the pictures that arrived and asks again for the others.
  ASSERT_TRUE(Load());
  EXPECT_EQ(QueuedSids(), (std::vector<std::string>{"missing", "html", "page", "cut", "short", "closed", "huge"}));
}

TEST_F(Pump, AServerThatNeverAnswersMeetsTheLimitAndTheNextJobRuns) {
  server.Serve("/goods/stall.gif", Gif(1038));
  server.Misbehave("/goods/stall.gif", HttpServer::Fault::Stall);
  server.Serve("/goods/next.gif", Gif(1039), 200, "image/gif");
  Start({Item(1, 1, "a", "stall"), Item(2, 2, "b", "next")});
  Advance(50);
  ASSERT_TRUE(PumpUntil([&] { return server.Hits("/goods/stall.gif") == 1; }));
  Advance(29000);
  EXPECT_EQ(g_pic_done_id, -1);
  EXPECT_EQ(server.Hits("/goods/next.gif"), 0);
  Advance(1000);
  RunToEnd();
  EXPECT_TRUE(InCache("next"));
  EXPECT_FALSE(InCache("stall"));
}

TEST_F(Pump, QuittingTheTableDropsTheTransferAndTheQueue) {
  server.Serve("/goods/a.gif", Gif(1040), 200, "image/gif");
  server.Misbehave("/goods/a.gif", HttpServer::Fault::Slow);  // still on its way after a tick
  server.Serve("/goods/b.gif", Gif(1041), 200, "image/gif");
  Start({Item(1, 1, "a", "a"), Item(2, 2, "b", "b")});
  Advance(50);
  ASSERT_TRUE(TransferRunning());
  g_quit_flg = kTrue;  // confirmed while the picture is on its way
  PumpUntil([&] { return !TransferRunning(); });
  Advance(50);
  EXPECT_FALSE(FrmGoods().Timer1.Enabled());
  EXPECT_FALSE(InCache("a"));
  EXPECT_EQ(g_pic_queue_num, 0);
  EXPECT_EQ(server.Hits("/goods/b.gif"), 0);
  EXPECT_FALSE(g_goods[1].loaded);
}

TEST_F(Pump, TwoRowsOfOneIdOrOnePictureAndAddressesNotFetched) {
  server.Serve("/goods/same.gif", Gif(1042), 200, "image/gif");
  server.Serve("/goods/other.gif", Gif(1043), 200, "image/gif");
  // Two rows of one picture are both fetched; two rows of one goods id load into the first.
  Start({Item(1, 3, "a", "same"), Item(2, 4, "b", "same"), Item(3, 4, "c", "other")});
  RunToEnd();
  EXPECT_EQ(server.Hits("/goods/same.gif"), 2);
  EXPECT_TRUE(g_goods[1].loaded);
  EXPECT_TRUE(g_goods[2].loaded);
  EXPECT_FALSE(g_goods[3].loaded);

  // A picture address that is not http or https fetches nothing, and the pump ends.
  UnloadFrmGoods();
  Write(Catalogue("file:///etc/", {Item(1, 3, "a", "passwd")}));
  ASSERT_TRUE(Load());
  LoadGoodsWindow();
  RunToEnd();
  EXPECT_FALSE(FrmGoods().Timer1.Enabled());
  EXPECT_FALSE(InCache("passwd"));
}

TEST_F(Pump, AnArrivingPictureRepaintsTheBagPage) {
  server.Serve("/goods/jade.gif", Gif(1044), 200, "image/gif");
  Start({Item(1, 7, "玉石", "jade")});
  g_my_goods = {OwnedGoods{}, OwnedGoods{7, 2, 1}};
  splitGoodsInfo();
  RepaintGoodsPage();
  GoodsWindow& w = FrmGoods();
  ASSERT_TRUE(w.iPic1[1].Visible());
  EXPECT_EQ(w.iPic1[1].GetPicture().Width(), 47);  // the placeholder
  EXPECT_TRUE(w.iPic1[0].GetPicture().IsNull());
  RunToEnd();
  EXPECT_EQ(w.iPic1[1].GetPicture().Width(), 100);
  EXPECT_EQ(w.iPic1[0].GetPicture().Width(), 100);  // the page was painted again, cell 1 selected
  EXPECT_FALSE(w.form.Visible());                   // also while the bag is hidden
}

// A link planted at a picture's name in the cache, pointing out of it, is replaced by the picture
// and its target never written; a full disk leaves no picture, empty or cut, and the next start
// asks for it again.
TEST_F(Pump, APictureNeverGoesThroughALinkNorLeavesAPartOnAFullDisk) {
  const std::vector<uint8_t> jade = Gif(1034);
  server.Serve("/goods/jade.gif", jade, 200, "image/gif");
  server.Serve("/goods/smoke.gif", Gif(1033), 200, "image/gif");
  Cache("old", Gif(1035));
  testsupport::LinkTrap trap(Cached("jade"));
  Start({Item(1, 7, "玉石", "jade")});
  RunToEnd();
  EXPECT_TRUE(trap.TargetUntouched());
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(Cached("jade"))));
  EXPECT_EQ(CacheBytes("jade"), jade);
  EXPECT_TRUE(g_goods[1].loaded);

  for (const rlim_t room : {rlim_t(0), rlim_t(100)}) {
    SCOPED_TRACE(room);
    UnloadFrmGoods();
    Start({Item(1, 3, "香烟", "smoke"), Item(2, 5, "旧图", "old")});
    {
      testsupport::FileSizeLimit full(room);
      RunToEnd();
    }
    EXPECT_EQ(CacheFiles(), (std::vector<std::string>{"jade.gif", "old.gif"}));
    EXPECT_EQ(CacheBytes("old"), Gif(1035));
    EXPECT_FALSE(g_goods[1].loaded);
    EXPECT_TRUE(g_goods[2].loaded);
    ASSERT_TRUE(Load());
    EXPECT_EQ(QueuedSids(), std::vector<std::string>{"smoke"});
  }
}

// Item pictures whose GIF asks for more than an item picture can show: a host's answer is not
// stored, a cached file is not loaded (and is asked for again), each with a log line; the
// pictures within the bound are shown.
TEST_F(Pump, PicturesPastTheItemBoundAreRefusedFetchedOrCached) {
  struct Pic {
    const char* sid;
    std::vector<uint8_t> bytes;
    int width;  // as shown in its bag cell; 0: refused
  };
  const std::vector<Pic> pics = {
      // 26 bytes that a GIF reader makes a 4136 x 7684 picture of: the logical screen's width
      // and a 6 x 4 frame placed 7680 rows down.
      {"canvas", ReadBytes(MJ_SOURCE_DIR "/tests/fuzz/corpus/goods_pic/goods-pic-canvas-3d97b603"), 0},
      {"plain", GifBytes(48, 48).Image(0, 0, 48, 48, 5).End().bytes(), 48},
      {"tall", GifBytes(4136, 0, 0).NoPixels(20, 7680, 6, 4).End().bytes(), 0},  // the same, with colours
      {"wide", GifBytes(300, 48).Image(0, 0, 48, 48, 3).End().bytes(), 0},       // the logical screen alone
      {"animated",
       GifBytes(48, 48).Control(1, 10).Image(0, 0, 48, 48, 2).Control(1, 10).Image(8, 8, 32, 32, 9).End().bytes(), 48},
      {"far", GifBytes(48, 48).Image(0, 0, 48, 48, 3).Image(250, 0, 7, 1, 4).End().bytes(), 0},  // a later frame
      {"bound", GifBytes(256, 256).Image(0, 0, 256, 256, 7).End().bytes(), 256},
  };
  std::vector<std::string> items;
  g_my_goods.assign(1, OwnedGoods{});
  for (size_t i = 0; i < pics.size(); ++i) {
    const int k = int(i) + 1;
    items.push_back(Item(k, 10 + k, pics[i].sid, pics[i].sid));
    server.Serve(std::string("/goods/") + pics[i].sid + ".gif", pics[i].bytes, 200, "image/gif");
    g_my_goods.push_back(OwnedGoods{10 + k, 1, int16_t(k)});
  }
  auto shownInTheBag = [&](const char* how) {
    SCOPED_TRACE(how);
    splitGoodsInfo();
    RepaintGoodsPage();
    for (size_t i = 0; i < pics.size(); ++i) {
      const platform::Picture& cell = FrmGoods().iPic1[int(i) + 1].GetPicture();
      EXPECT_EQ(g_goods[i + 1].loaded, pics[i].width ? kTrue : kFalse) << pics[i].sid;
      EXPECT_EQ(cell.Width(), pics[i].width ? pics[i].width : 47) << pics[i].sid;  // 47: the placeholder
    }
  };

  {
    WarningLines log("mj.rewards");
    Start(items);
    RunToEnd();
    for (const Pic& p : pics) {
      EXPECT_EQ(InCache(p.sid), p.width != 0) << p.sid;
      EXPECT_EQ(log.Count({std::string("/") + p.sid + ".gif", "no item picture"}), p.width ? 0 : 1) << p.sid;
    }
    EXPECT_EQ(log.Count({"/tall.gif", "4136 x 7684"}), 1);
    shownInTheBag("fetched");
  }

  UnloadFrmGoods();
  for (const Pic& p : pics) Cache(p.sid, p.bytes);
  WarningLines log("mj.rewards");
  Start(items);
  for (const Pic& p : pics)
    EXPECT_EQ(log.Count({"cached picture", std::string("\\") + p.sid + ".gif", "does not load"}), p.width ? 0 : 1)
        << p.sid;
  EXPECT_EQ(log.Count({"\\wide.gif", "300 x 48, larger than the 256 x 256 of an item picture"}), 1);
  EXPECT_EQ(QueuedSids(), (std::vector<std::string>{"canvas", "tall", "wide", "far"}));
  shownInTheBag("cached");
}

// The catalogue's decoded pictures together stay within their total: a cached picture past it
// stays in the cache unloaded and is not fetched again; one that arrives is stored, not loaded.
TEST_F(Pump, TheCataloguesPicturesTogetherStayWithinTheirTotal) {
  const std::vector<uint8_t> large = GifBytes(256, 256).NoPixels(0, 0, 256, 256).End().bytes();
  const int fit = int(kGoodsPicsMaxBytes / (256 * 256 * 4));
  std::vector<std::string> items;
  for (int k = 1; k <= fit + 1; ++k) {
    Cache("c" + std::to_string(k), large);
    items.push_back(Item(k, k, "n", "c" + std::to_string(k)));
  }
  items.push_back(Item(fit + 2, fit + 2, "new", "fresh"));
  server.Serve("/goods/fresh.gif", Gif(1033), 200, "image/gif");
  WarningLines log("mj.rewards");
  Start(items);
  for (int k = 1; k <= fit; ++k) ASSERT_TRUE(g_goods[size_t(k)].loaded) << k;
  EXPECT_EQ(GoodsPicsHeld(), kGoodsPicsMaxBytes);
  EXPECT_FALSE(g_goods[size_t(fit + 1)].loaded);
  EXPECT_EQ(QueuedSids(), std::vector<std::string>{"fresh"});
  RunToEnd();
  EXPECT_TRUE(InCache("fresh"));
  EXPECT_FALSE(g_goods[size_t(fit + 2)].loaded);
  EXPECT_EQ(log.Count({"not loaded: the catalogue's pictures hold"}), 2);
}
