// The stake (room maximum, saved stake, normalisation, refresh, submit) and the cigarette shop.
#include <gtest/gtest.h>

#include <limits>

#include "media/ini.h"
#include "prize_fixture.h"
#include "rewards/stake_shop.h"
#include "support/file_traps.h"

using namespace prizetest;

namespace {

class Stake : public Prize {
 protected:
  void Rooms(std::vector<RoomChip> rows) {
    g_room_chips = {RoomChip{}};
    for (auto& r : rows) g_room_chips.push_back(r);
  }
  std::string Typed(const std::string& text) {
    R().Txt_chip.SetText(text);
    return R().Txt_chip.Text();
  }
};

}  // namespace

TEST_F(Stake, RoomMaximumFromTheRoundedRoomKey) {
  const std::vector<RoomChip> table = {{"1", 5}, {"3", 20}, {"other", 10}};
  const struct {
    double room;
    std::vector<RoomChip> rows;
    int32_t max;
  } cases[] = {
      {196608, table, 20},  // key 3
      {7 * 65536, table, 10},
      {0, table, 10},  // key 0: the "other" row reads as 0 and replaces the 99
      {196608, {}, 99},
      {163840, {{"2", 7}, {"3", 8}}, 7},  // 2.5 rounds to 2
      {229376, {{"3", 7}, {"4", 8}}, 8},  // 3.5 rounds to 4 (not the integer quotient 3)
      {180224, {{"3", 7}}, 7},            // 2.75 rounds to 3
      {5 * 65536, {{"1", 5}}, 0},         // no match and no "other" row
      {std::numeric_limits<double>::quiet_NaN(), {{"2", 5}}, 99},
      {1e300, {{"2", 5}}, 99},
      {-65536, {{"2", 5}}, 99},
  };
  for (const auto& c : cases) {
    Rooms(c.rows);
    Detail[0].roomValue = c.room;
    GetRoomChipNum();
    EXPECT_EQ(g_room_chip_max, c.max) << c.room;
  }
}

TEST_F(Stake, SavedStakePerAccount) {
  EXPECT_EQ(GetUserChipSetting(), 1);  // no file
  WriteUserInfo("[user]\r\nnum=2\r\nusername1=a\r\nchip1=5\r\nusername2=b\r\nchip2=0\r\n");
  const struct {
    const char* account;
    int16_t stake;
  } reads[] = {{"a", 5}, {"b", 1}, {"c", 1}};
  for (const auto& r : reads) {
    custom[0].name = r.account;
    EXPECT_EQ(GetUserChipSetting(), r.stake) << r.account;
  }
  custom[0].name = "c";
  EXPECT_EQ(SaveUserChipSetting(7), 0);
  classIniFile ini;
  ini.INIFileName(UserInfoPath());
  EXPECT_EQ(ini.GetIniKey("user", "num"), "3");
  EXPECT_EQ(ini.GetIniKey("user", "username3"), "c");
  EXPECT_EQ(ini.GetIniKey("user", "chip3"), "7");
  custom[0].name = "a";
  EXPECT_EQ(SaveUserChipSetting(9), 9);
  EXPECT_EQ(GetUserChipSetting(), 9);

  // Stored stakes beyond 16 bits, text, an absurd count: held to what can be sent.
  WriteUserInfo("[user]\r\nnum=1e9\r\nusername1=a\r\nchip1=99999\r\nusername2=b\r\nchip2=x7\r\n");
  EXPECT_EQ(GetUserChipSetting(), 32767);
  custom[0].name = "b";
  EXPECT_EQ(GetUserChipSetting(), 1);
  WriteUserInfo("[user]\r\nnum=-3\r\nusername1=b\r\nchip1=4\r\n");
  EXPECT_EQ(GetUserChipSetting(), 1);
}

// A link at userinfo.ini or at the name of an earlier scratch file never takes the stake out of
// the user's folder, and a full disk keeps the file as it was.
TEST_F(Stake, SavingTheStakeNeverWritesThroughALinkNorLeavesAPart) {
  const std::string accounts = "[user]\r\nnum=1\r\nusername1=a\r\nchip1=5\r\n";
  const std::string user = platform::UserDataPath();
  custom[0].name = "a";
  for (const std::string& at : {UserInfoPath(), UserInfoPath() + ".~tmp"}) {
    SCOPED_TRACE(at);
    WriteUserInfo(accounts);
    if (at == UserInfoPath()) std::filesystem::remove(at);
    testsupport::LinkTrap trap(at);
    SaveUserChipSetting(7);
    EXPECT_TRUE(trap.TargetUntouched());
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(UserInfoPath())));
    EXPECT_EQ(GetUserChipSetting(), 7);
    std::filesystem::remove(at);
  }

  WriteUserInfo(accounts);
  const auto names = testsupport::FolderNames(user);
  {
    testsupport::FileSizeLimit full(0);
    SaveUserChipSetting(9);
  }
  EXPECT_EQ(testsupport::FileText(UserInfoPath()), accounts);
  EXPECT_EQ(testsupport::FolderNames(user), names);
}

// An older install kept the stakes in the program folder: while the user's folder has none, they
// are read from there (the program folder is never written) and taken into the user's folder,
// which is the one read and written from then on.
TEST_F(Stake, AnOlderInstallsStakesAreReadFromTheProgramFolderOnce) {
  const std::string older = dir.File("userinfo.ini");
  std::ofstream(older, std::ios::binary) << "[user]\r\nnum=2\r\nusername1=a\r\nchip1=5\r\nusername2=b\r\nchip2=6\r\n";
  const auto program = testsupport::FolderListing(dir.path());
  {
    const testsupport::ReadOnlyFolder readOnly(dir.path());
    custom[0].name = "a";
    EXPECT_EQ(GetUserChipSetting(), 5);
    EXPECT_EQ(SaveUserChipSetting(8), 8);
    EXPECT_EQ(GetUserChipSetting(), 8);
    custom[0].name = "b";
    EXPECT_EQ(GetUserChipSetting(), 6);  // the other accounts came along
    EXPECT_EQ(testsupport::FolderListing(dir.path()), program);
  }
  std::ofstream(older, std::ios::binary) << "[user]\r\nnum=1\r\nusername1=b\r\nchip1=30\r\n";
  EXPECT_EQ(GetUserChipSetting(), 6);
  std::filesystem::remove(older);
  custom[0].name = "a";
  EXPECT_EQ(GetUserChipSetting(), 8);
}

TEST_F(Stake, TypedStakesNormalise) {
  Rooms({{"other", 50}});
  const struct {
    int32_t owned;
    const char* typed;
    const char* shown;
  } cases[] = {
      {30, "12abc", "12"}, {30, "-3", "1"},     {30, "7.9", "7"}, {5, "9", "5"},    {0, "", "0"},      {30, "99", "30"},
      {100, "99", "50"},   {30, "1e400", "30"}, {30, "abc", "0"}, {30, "  4", "4"}, {30, "-0.5", "0"},
  };
  for (const auto& c : cases) {
    Own(c.owned);
    R().Txt_chip.SetText("x");
    EXPECT_EQ(Typed(c.typed), c.shown) << c.typed << " with " << c.owned;
  }
}

// A negative room maximum or owned count once made the stake box rewrite itself for ever.
TEST_F(Stake, NegativeMaximumOrCountEndsAtZero) {
  Rooms({{"other", -4}});
  Detail[0].roomValue = 0;
  Own(10);
  EXPECT_EQ(Typed("3"), "0");
  Rooms({{"other", 20}});
  g_room_chip_max = 0;
  Own(-7);
  EXPECT_EQ(Typed("3"), "0");
}

TEST_F(Stake, ButtonsAndSubmit) {
  Rooms({{"other", 30}});
  Own(25);
  Typed("20");
  Img_add_bt_Click();
  EXPECT_EQ(R().Txt_chip.Text(), "21");
  Img_add_bt_Click();  // at 21: nothing
  EXPECT_EQ(R().Txt_chip.Text(), "21");
  Img_reduce_bt_Click();
  EXPECT_EQ(R().Txt_chip.Text(), "20");
  Typed("1");
  Img_reduce_bt_Click();
  EXPECT_EQ(R().Txt_chip.Text(), "1");

  Typed("4");
  Img_chip_bt_Click();
  ASSERT_EQ(Sent().size(), 1u);
  const Frame f = Sent()[0];
  EXPECT_EQ(Cmd(f), 93);
  EXPECT_EQ(f[16], 3);
  EXPECT_EQ(Le32(f, 17), 3u);
  EXPECT_EQ(Le32(f, 21), 4u);
  EXPECT_FALSE(R().Img_chip_bt.Enabled());
  EXPECT_EQ(R().Img_chip_bt.Tag, "2");
  EXPECT_EQ(GetUserChipSetting(), 4);
  // Hovering the submitted button keeps its picture; the results restore it.
  R().Img_chip_bt.OnMouseMove(0, 0, 1, 1);
  EXPECT_EQ(R().Img_chip_bt.Tag, "2");
  RestoreChipButton();
  EXPECT_TRUE(R().Img_chip_bt.Enabled());
  EXPECT_EQ(R().Img_chip_bt.Tag, "0");

  Typed("0");
  Img_chip_bt_Click();  // a stake of 0 is never sent
  EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(Stake, RefreshSendsOnlyAChangedOrForcedStake) {
  Rooms({{"other", 30}});
  WriteUserInfo("[user]\r\nnum=1\r\nusername1=abc\r\nchip1=10\r\n");
  Own(4);
  RefreshChipInput(false);
  EXPECT_EQ(R().Txt_chip.Text(), "1");  // saved 10 with 4 owned shows 1, not 4
  ASSERT_EQ(Sent().size(), 1u);
  RefreshChipInput(false);
  EXPECT_EQ(Sent().size(), 1u);
  RefreshChipInput(true);
  ASSERT_EQ(Sent().size(), 2u);
  EXPECT_EQ(Le32(Sent()[1], 21), 1u);
  WriteUserInfo("[user]\r\nnum=1\r\nusername1=abc\r\nchip1=3\r\n");
  RefreshChipInput(false);
  EXPECT_EQ(R().Txt_chip.Text(), "3");
  EXPECT_EQ(Sent().size(), 3u);
  Own(0);
  RefreshChipInput(true);
  EXPECT_EQ(R().Txt_chip.Text(), "0");
  EXPECT_EQ(Sent().size(), 3u);
}

TEST_F(Stake, ShopQuantityButtonsAndTyping) {
  Detail[0].ucoin = 100000;
  Img_buy_bt_Click();
  ASSERT_TRUE(R().Pic_buy.Visible());
  EXPECT_EQ(R().Txt_buy_num.Text(), "1");
  EXPECT_EQ(R().Lb_buy_all.Caption(), "合计：200");
  EXPECT_EQ(R().Lb_buy_my.Caption(), "可用金额：99800金");
  const struct {
    const char* from;
    void (*press)();
    const char* to;
  } steps[] = {
      {"1", Img_buy_add_bt_Click, "100"},     {"150", Img_buy_add_bt_Click, "200"},
      {"150", Img_buy_reduce_bt_Click, "50"}, {"99", Img_buy_reduce_bt_Click, "99"},
      {"100", Img_buy_reduce_bt_Click, "1"},
  };
  for (const auto& s : steps) {
    R().Txt_buy_num.SetText(s.from);
    s.press();
    EXPECT_EQ(R().Txt_buy_num.Text(), s.to) << s.from;
  }
  R().Txt_buy_num.SetText("5000");
  EXPECT_EQ(R().Txt_buy_num.Text(), "499");  // (100000 - 200) / 200 rounded
  R().Txt_buy_num.SetText("-4");
  EXPECT_EQ(R().Txt_buy_num.Text(), "1");
  int key = 'a';
  Txt_buy_num_KeyPress(key);
  EXPECT_EQ(key, 0);
  key = '7';
  Txt_buy_num_KeyPress(key);
  EXPECT_EQ(key, '7');
  Img_buy_bt_Click();
  EXPECT_FALSE(R().Pic_buy.Visible());
  g_goods[1].price = 0;  // no cigarettes on sale: the button does nothing
  Img_buy_bt_Click();
  EXPECT_FALSE(R().Pic_buy.Visible());
}

TEST_F(Stake, BuyingBetweenHandsAndOrdersDuringOne) {
  const struct {
    double coins;
    const char* typed;
    uint32_t bought;
  } buys[] = {{700, "5", 2}, {900, "5", 4}, {700, "1", 1}};
  for (const auto& b : buys) {
    Detail[0].ucoin = b.coins;
    R().Txt_buy_num.SetText(b.typed);
    const size_t before = Sent().size();
    Img_buy_buy_bt_Click();
    ASSERT_EQ(Sent().size(), before + 1) << b.coins;
    EXPECT_EQ(Sent().back()[16], 2);
    EXPECT_EQ(Le32(Sent().back(), 21), b.bought) << b.coins;
  }
  Detail[0].ucoin = 300;
  Img_buy_buy_bt_Click();
  EXPECT_EQ(lines.back(), "您的可用金额不足！");

  // In a hand two buys of 3 become one order of 6.
  const size_t before = Sent().size();
  Detail[0].ucoin = 100000;
  g_start_buy_flg = kTrue;
  R().Txt_buy_num.SetText("3");
  Img_buy_buy_bt_Click();
  R().Txt_buy_num.SetText("3");
  Img_buy_buy_bt_Click();
  EXPECT_EQ(Sent().size(), before);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "您提交购买3根香烟的订单，游戏结束时交易生效！");
  EXPECT_EQ(lines.back(), "您提交购买6根香烟的订单，游戏结束时交易生效！");
  EXPECT_EQ(g_buy_smoke_num, 6);
  EXPECT_TRUE(g_can_buy_flg);
}

namespace {

// The shop keeps the place the layout gives it, scaled with the table on the small layout: when
// it opens, and when a stake up to the cigarettes owned prepares it.
class ShopPlace : public Stake, public ::testing::WithParamInterface<double> {
 protected:
  void SetUp() override {
    g_scale_x = g_scale_y = GetParam();
    Stake::SetUp();
  }
};

TEST_P(ShopPlace, TheShopOpensAtItsScaledPlace) {
  const double s = GetParam();
  auto& shop = R().Pic_buy;
  auto expectPlace = [&](const char* when) {
    EXPECT_DOUBLE_EQ(shop.Left(), 360 * s) << when;
    EXPECT_DOUBLE_EQ(shop.Top(), 300 * s) << when;
  };
  expectPlace("laid out");
  Detail[0].ucoin = 100000;
  Img_buy_bt_Click();
  ASSERT_TRUE(shop.Visible());
  expectPlace("opened");
  Img_buy_bt_Click();
  ASSERT_FALSE(shop.Visible());
  Own(0);
  Typed("5");
  expectPlace("prepared by the stake");
  Img_buy_bt_Click();
  expectPlace("opened again");
}

INSTANTIATE_TEST_SUITE_P(BothScales, ShopPlace, ::testing::Values(1.0, 0.78125),
                         [](const auto& p) { return p.param < 1 ? "Small" : "Full"; });

}  // namespace
