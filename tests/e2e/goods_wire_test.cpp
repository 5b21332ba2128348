// The owned goods and the bag fed by the goods messages of the match channel from the test game
// server, over a real loopback socket.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/globals.h"
#include "e2e/server_fixture.h"
#include "gamesrv/game_server.h"
#include "gamesrv/match_frames.h"
#include "media/res_pic.h"
#include "media/temp_dir.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "rewards/bag_window.h"
#include "rewards/goods_catalogue.h"
#include "rewards/prize_panel.h"
#include "rewards/rewards_services.h"
#include "support/frame_drops.h"
#include "table/main_form.h"
#include "table/table_services.h"
#include "wire/commands.h"

using platform::vclock::Advance;

namespace {

class GoodsWire : public ServerTest {
 protected:
  void SetUp() override {
    ServerTest::SetUp();
    std::filesystem::create_directories(data.path() + "/site1");
    std::string xml = "<goods><download res=\"http://127.0.0.1:9/\"/><item n=\"14\">";
    for (int k = 1; k <= 14; ++k)
      xml += "<i" + std::to_string(k) + " id=\"" + std::to_string(k) + "\" na=\"物品" + std::to_string(k) +
             "\" des=\"\" un=\"个\" sid1=\"p" + std::to_string(k) + "\" qlt=\"1\" exchange=\"0\" price1=\"200\"/>";
    xml += "</item></goods>";
    WriteBytes(data.File("site1/iteminfo.xml"), std::vector<uint8_t>(xml.begin(), xml.end()));
    g_goods_base = data.path();
    g_goods_site = 1;
    InitGoodsPicPath();
    ASSERT_TRUE(GetAllGoods());
    media::InitResIds();
    InitTableLayout();
    LoadGoodsWindow();
    LogIn();
  }
  // Command 85 with the rows {goods id, count}.
  static Frame GoodsList(const std::vector<std::pair<int, uint32_t>>& rows, int n = -1) {
    Frame f{};
    f[3] = CMD_GOODS_LIST;
    f[16] = uint8_t(n < 0 ? rows.size() : size_t(n));
    for (size_t i = 0; i < rows.size(); ++i) {
      const size_t at = 17 + 6 * i;
      f[at] = uint8_t(rows[i].first);
      f[at + 1] = uint8_t(rows[i].first >> 8);
      for (int b = 0; b < 4; ++b) f[at + 2 + size_t(b)] = uint8_t(rows[i].second >> (8 * b));
    }
    return f;
  }
  static Frame GoodsCount(int id, uint32_t count) {
    Frame f{};
    f[3] = CMD_GOODS_COUNT;
    f[16] = uint8_t(id);
    f[17] = uint8_t(id >> 8);
    for (int b = 0; b < 4; ++b) f[18 + size_t(b)] = uint8_t(count >> (8 * b));
    return f;
  }
  void SendAndRun(const Frame& f) {
    srv.Send(f);
    Advance(300);
  }
  std::vector<int32_t> Ids() const {
    std::vector<int32_t> out;
    for (size_t i = 1; i < g_my_goods.size(); ++i) out.push_back(g_my_goods[i].id);
    return out;
  }

  TempDir data;
};

}  // namespace

TEST_F(GoodsWire, TheBagFollowsTheGoodsListAndCounts) {
  GoodsWindow& w = FrmGoods();
  MainForm().Bank.SetVisible(false);
  // Thirteen catalogue goods and one the catalogue does not hold.
  std::vector<std::pair<int, uint32_t>> rows;
  for (int id = 1; id <= 13; ++id) rows.push_back({id, uint32_t(id)});
  rows.push_back({500, 9});
  SendAndRun(GoodsList(rows));
  ASSERT_EQ(g_my_goods.size(), 15u);
  EXPECT_EQ(g_my_goods[14].index, 0);
  EXPECT_EQ(g_my_goods[13].index, 13);
  EXPECT_TRUE(MainForm().Bank.Visible());  // the list shows the bag button
  EXPECT_EQ(w.LblshowPage.Caption(), "1/2");
  EXPECT_EQ(MainForm().rewards.Lb_mysmoke.Caption(), "3");
  FrmGoods_ImgPage_Click(1);
  EXPECT_EQ(w.LblshowPage.Caption(), "2/2");

  // The count of the only goods on page 2 drops to 0: its row goes, and page 2 with it.
  SendAndRun(GoodsCount(13, 0));
  EXPECT_EQ(Ids(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 500}));
  EXPECT_EQ(w.LblshowPage.Caption(), "1/1");
  EXPECT_EQ(w.form.Tag, "1");
  // A count for goods not yet owned appends a row; 0 for goods not owned changes nothing.
  SendAndRun(GoodsCount(14, 2 * 9999999 + 1));
  SendAndRun(GoodsCount(11, 7));
  SendAndRun(GoodsCount(300, 0));
  EXPECT_EQ(Ids(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 500, 14}));
  EXPECT_EQ(g_my_goods[11].count, 7);
  EXPECT_EQ(g_bag.size(), 1u + 12 + 3);
  EXPECT_EQ(w.LblshowPage.Caption(), "1/2");
  // The cigarette count falling marks the next continue to keep its stake.
  SendAndRun(GoodsCount(3, 1));
  EXPECT_EQ(g_skip_prize_once, kTrue);
  EXPECT_EQ(MainForm().rewards.Lb_mysmoke.Caption(), "1");

  // An empty list: an empty bag, the button still shown.
  SendAndRun(GoodsList({}));
  EXPECT_EQ(g_my_goods.size(), 1u);
  EXPECT_EQ(w.LblshowPage.Caption(), "");
  EXPECT_TRUE(MainForm().Bank.Visible());
}

TEST_F(GoodsWire, ListsThatTheFrameCannotHoldAreDropped) {
  SendAndRun(GoodsList({{1, 5}}));
  ExpectFrameDrops drops;
  SendAndRun(GoodsList({{2, 5}}, 41));        // 41 records do not fit in the payload
  SendAndRun(GoodsList({{2, 0x80000000u}}));  // a count with its top bit set
  SendAndRun(GoodsCount(2, 0xFFFFFFFFu));
  EXPECT_EQ(drops.Count(), 3);
  EXPECT_EQ(Ids(), std::vector<int32_t>{1});
  EXPECT_EQ(g_my_goods[1].count, 5);
}

// The goods list makes the stake refresh send the stake and then ask for the broadcast values;
// the server's pool and prize records arrive over the match channel and are shown.
TEST_F(GoodsWire, GoodsListSendsTheStakeAndThePoolAndRecordsArrive) {
  const std::string app = platform::AppPath();
  platform::SetAppPath(data.path());
  G_MatchType = 1;
  initPrizeChipUI();
  SendAndRun(GoodsList({{3, 5}}));
  std::vector<Frame> out;
  for (const auto& r : srv.Received())
    if (r.bytes[3] == 93 || r.bytes[3] == 95) out.push_back(r.bytes);
  ASSERT_EQ(out.size(), 2u);
  Frame stake{};
  stake[3] = 93;
  stake[16] = 3, stake[17] = 3, stake[21] = 1;  // set the stake: goods 3, count 1
  // The frame's length mark and the server's token come from the send path.
  for (size_t i : {size_t(0), size_t(1), size_t(260), size_t(261)}) stake[i] = out[0][i];
  EXPECT_EQ(out[0], stake);
  EXPECT_EQ(out[1][3], 95);
  EXPECT_EQ(MainForm().rewards.Txt_chip.Text(), "1");
  // The same list again changes no stake: nothing more is sent for it.
  SendAndRun(GoodsList({{3, 5}}));
  int stakes = 0;
  for (const auto& r : srv.Received()) stakes += r.bytes[3] == 93;
  EXPECT_EQ(stakes, 1);

  Frame pool{};
  pool[3] = CMD_BROADCAST;
  pool[16] = 1;
  const std::string v = "12345";
  std::copy(v.begin(), v.end(), pool.begin() + 18);
  SendAndRun(pool);
  EXPECT_EQ(MainForm().rewards.Lb_prize[7].Caption(), "1");
  EXPECT_EQ(MainForm().rewards.Lb_prize[11].Caption(), "5");

  Frame records{};
  records[3] = CMD_PRIZE_RECORDS;
  records[16] = 4, records[18] = 1;
  records[19] = 42;
  records[19 + 55] = 255;
  SendAndRun(records);
  EXPECT_EQ(prizesorts[1].ID, 42u);
  platform::SetAppPath(app);
}

// A prize pool that reaches a table whose prize panel is not laid out (no digit labels): the pool
// is kept, nothing is shown, and the frames after it are handled as before.
TEST_F(GoodsWire, APoolBeforeThePrizePanelIsLaidOutLeavesTheStreamGoingOn) {
  ASSERT_FALSE(MainForm().rewards.Lb_prize.Exists(1));
  SendAndRun(gamesrv::match::Broadcast(1, "12345"));
  EXPECT_EQ(g_prize_pool, 12345);
  SendAndRun(GoodsList({{3, 5}}));
  EXPECT_EQ(Ids(), std::vector<int32_t>{3});
  EXPECT_EQ(ended, 0);
}
