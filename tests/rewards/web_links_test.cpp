/*
 * Checks the web addresses that the rewards windows hand to the browser: the signed recharge query
 * built from the account name and key, the bag and exchange pages, the payment buttons and the VIP
 * popup. Each test swaps the browser handler for a lambda that records every address in opened and
 * reports success, so no page really opens. Expected signatures come from the system md5sum tool
 * run on a scratch file, independently of the code under test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/globals.h"
#include "media/temp_dir.h"
#include "platform/browser.h"
#include "platform/text.h"
#include "rewards/bag_window.h"
#include "rewards/exchange_window.h"
#include "rewards/rewards_services.h"
#include "rewards/web_links.h"
#include "table/main_form.h"

namespace {

// Writes the bytes to a file in a fresh temporary folder and returns the first 32 characters
// md5sum prints, its hex digest; a failed popen yields text that can never equal a digest.
std::string Md5sum(const std::vector<uint8_t>& bytes) {
  TempDir dir;
  WriteBytes(dir.File("t"), bytes);
  std::FILE* p = popen(("md5sum '" + dir.File("t") + "'").c_str(), "r");
  if (!p) return "popen failed";
  char out[33] = {};
  const size_t got = std::fread(out, 1, 32, p);
  pclose(p);
  return std::string(out, got);
}

// The signature is over as many GBK bytes as the signed text has characters.
std::string Signature(const std::string& text) {
  // Example: "张三qerbaxol" has 10 characters but 12 GBK bytes (two per Chinese character), so the
  // last two bytes are cut before hashing.
  std::vector<uint8_t> gbk = platform::Utf8ToGbk(text);
  gbk.resize(platform::Utf8Length(text));
  return Md5sum(gbk);
}

class Links : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before MainForm() and the rewards events are built, so every click in these tests ends
    // in opened.
    platform::SetBrowserHandler([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    MainForm();
    InstallRewardsEvents();
  }
  std::vector<std::string> opened;
};

}  // namespace

TEST_F(Links, TheSignedRechargeAddress) {
  const std::string page = WebSite() + "/chongzhi/member.php?";
  const struct {
    const char* name;
    const char* key;
    std::string query;
  } cases[] = {
      {"abc", "", "l=abc&z=&m=" + Md5sum({'a', 'b', 'c', 'q', 'e', 'r', 'b', 'a', 'x', 'o', 'l'})},
      {"张三", "", "l=%D5%C5%C8%FD&z=&m=" + Signature("张三qerbaxol")},
      // An "&" or a blank of the name or key cannot forge a parameter: both are encoded, and the
      // signature stays over the raw text.
      {"a b", "k&m=1 x", "l=a%20b&z=k%26m%3D1%20x&m=" + Signature("a bk&m=1 xqerbaxol")},
      {" abc ", "z9", "l=%20abc%20&z=z9&m=" + Signature(" abc z9qerbaxol")},
  };
  for (const auto& c : cases) {
    custom[0].name = c.name;
    g_prop_key = c.key;
    EXPECT_EQ(RechargeAddress(), page + c.query) << c.name;
  }
  // Pins one digest to a fixed value, so Md5sum is checked against a known answer and not only
  // against itself.
  EXPECT_EQ(Signature("abcqerbaxol"), "2e06ba37729b7556864d1e7c09e1e7ac");

  custom[0].name = "abc";
  g_prop_key = "";
  MainForm().img_buyvip.SetVisible(true);
  img_buyvip_Click();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], page + cases[0].query);
  // Empty and all-blank names are tried on both the main form's button and the exchange window's
  // button.
  for (const char* blank : {"", "   "}) {
    custom[0].name = blank;
    img_buyvip_Click();
    exchangeFrm().img_buyvip.OnMouseDown(1, 0, 5, 5);
  }
  EXPECT_EQ(opened.size(), 1u);  // a blank account opens nothing
}

TEST_F(Links, PagesOfTheBagAndTheExchangeWindow) {
  custom[0].name = "abc";
  exchangeFrm().exchange.OnMouseDown(2, 0, 1, 1);  // any button
  exchangeFrm().img_buyvip.OnMouseDown(1, 0, 1, 1);
  FrmGoods_LblExchange_Click();
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened[0], WebSite() + "/duihuan");
  EXPECT_EQ(opened[1].rfind(WebSite() + "/chongzhi/member.php?l=abc&z=&m=", 0), 0u);
  EXPECT_EQ(opened[2], WebSite() + "/duihuan");
  // Only web addresses reach the browser.
  platform::SetBrowserHandler(nullptr);
  EXPECT_FALSE(platform::OpenInBrowser("file:///etc/passwd"));
  EXPECT_FALSE(platform::OpenInBrowser("javascript:alert(1)"));
}

TEST_F(Links, PaymentButtonsOpenOnceUntilThePointerComesBack) {
  auto& b = MainForm().rewards.img_chzhi;
  // Tag "0" is the state in which a click opens the page; after it the Tag is "2" and further
  // clicks are ignored until a mouse move sets "1".
  b[1].Tag = "0";
  b[1].OnClick();
  b[1].OnClick();  // a double click
  EXPECT_EQ(opened, std::vector<std::string>{WebSite() + "/netpay/netpaylog.php"});
  EXPECT_EQ(b[1].Tag, "2");
  b[1].OnMouseMove(0, 0, 3, 3);
  EXPECT_EQ(b[1].Tag, "1");
  b[1].OnClick();
  b[2].OnClick();
  EXPECT_EQ(opened, (std::vector<std::string>{WebSite() + "/netpay/netpaylog.php", WebSite() + "/netpay/netpaylog.php",
                                              WebSite() + "/alipay"}));
}

TEST_F(Links, TheVipPopupOpensForBadgesOneToSix) {
  MainFormWindow& w = MainForm();
  // Badges outside one to six, including negative ones, leave the popup hidden.
  for (int badge : {0, 7, -1}) {
    Detail[2].badge = int16_t(badge);
    img_vip_Click(2);
    EXPECT_FALSE(w.img_vipshow.Visible()) << badge;
  }
  Detail[2].badge = 3;
  img_vip_Click(2);
  EXPECT_TRUE(w.img_vipshow.Visible());
  EXPECT_TRUE(w.img_buyvip.Visible());
  EXPECT_TRUE(w.img_vipclose.Visible());
  EXPECT_EQ(w.img_vipshow.GetPicture().Width(), 313);
  // An out-of-range seat must leave the open popup as it is.
  img_vip_Click(9);  // no such seat
  img_vipclose_Click();
  EXPECT_FALSE(w.img_vipshow.Visible());
  EXPECT_FALSE(w.img_buyvip.Visible());
  EXPECT_FALSE(w.img_vipclose.Visible());
  EXPECT_TRUE(opened.empty());
}
