/*
 * Builds the site addresses the client opens and drives the table's VIP popup and payment buttons.
 * WebPageAddress maps a WebPage to an address under WebSite(). The recharge address carries the
 * GBK name and props key, percent-encoded, plus an MD5 signature; it is empty for a blank name,
 * and OpenWebPage then skips it. The handlers swap GIF resources on MainForm controls, and the
 * payment buttons keep their state in Tag.
 */
#include "rewards/web_links.h"

#include <cstdio>

#include "core/globals.h"
#include "media/md5.h"
#include "media/res_pic.h"
#include "platform/browser.h"
#include "platform/log.h"
#include "platform/text.h"
#include "table/main_form.h"

#ifndef MJ_WEB_SITE
// A build that defines MJ_WEB_SITE replaces this local address.
#define MJ_WEB_SITE "http://127.0.0.1:8080"
#endif

namespace {
constexpr const char* kSignKey = "qerbaxol";

// Strips spaces only, not tabs, and an all-space or empty text gives "". For example, "  ab "
// finds 2 and 3, so substr(2, 2) gives "ab".
std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, s.find_last_not_of(' ') - a + 1);
}
}  // namespace

std::string WebSite() { return MJ_WEB_SITE; }

std::string PercentEncode(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += char(c);
    } else {
      // Room for '%', two hex digits and the terminator, so byte 0xE4 becomes "%E4".
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

std::string RechargeAddress() {
  const std::string& name = custom[0].name;
  // A blank name gives no address, so OpenWebPage opens nothing.
  if (Trim(name).empty()) return "";
  // The web site checks the signature over as many GBK bytes as the text has characters (all of
  // them for a text of single-byte characters), so the digest is taken over exactly those.
  const std::string text = name + g_prop_key + kSignKey;
  const std::string m = Md5Bytes(int64_t(platform::Utf8Length(text)), platform::Utf8ToGbk(text));
  // Both query values are converted to GBK before encoding, the same byte form the digest was
  // taken over.
  auto enc = [](const std::string& raw) {
    const std::vector<uint8_t> gbk = platform::Utf8ToGbk(raw);
    return PercentEncode(std::string(gbk.begin(), gbk.end()));
  };
  return WebSite() + "/chongzhi/member.php?" + "l=" + enc(name) + "&" + "z=" + enc(g_prop_key) + "&" + "m=" + m;
}

std::string WebPageAddress(WebPage page) {
  switch (page) {
    case WebPage::kRecharge: return RechargeAddress();
    case WebPage::kPayLog: return WebSite() + "/netpay/netpaylog.php";
    case WebPage::kPayment: return WebSite() + "/alipay";
    case WebPage::kExchange: return WebSite() + "/duihuan";
  }
  // Reached only by a value outside the four enumerators.
  return "";
}

void OpenWebPage(WebPage page) {
  const std::string address = WebPageAddress(page);
  if (address.empty()) return;
  if (!platform::OpenInBrowser(address)) platform::LogWarning("mj.rewards", "the browser did not open " + address);
}

void img_vip_Click(int index) {
  if (index < 0 || index > 3) return;
  const int16_t badge = Detail[size_t(index)].badge;
  if (badge < 1 || badge > 6) return;
  MainFormWindow& w = MainForm();
  // Badges 1-6 pick pictures 591-596, so badge 3 loads 593. ZOrder(0) after each show lifts the
  // popup above the table's other controls.
  media::LoadResPic(590 + badge, "GIF", w.img_vipshow);
  w.img_vipshow.SetVisible(true);
  w.img_vipshow.ZOrder(0);
  media::LoadResPic(423, "GIF", w.img_buyvip);
  w.img_buyvip.SetVisible(true);
  w.img_buyvip.ZOrder(0);
  media::LoadResPic(514, "GIF", w.img_vipclose);
  w.img_vipclose.SetVisible(true);
  w.img_vipclose.ZOrder(0);
}

void img_vipclose_Click() {
  MainFormWindow& w = MainForm();
  w.img_vipshow.SetVisible(false);
  w.img_buyvip.SetVisible(false);
  w.img_vipclose.SetVisible(false);
}

void img_buyvip_Click() {
  media::LoadResPic(424, "GIF", MainForm().img_buyvip);
  OpenWebPage(WebPage::kRecharge);
}

void img_buyvip_MouseMove() {
  MainFormWindow& w = MainForm();
  // Only a shown button takes this look, so moving over the hidden spot changes nothing.
  if (w.img_buyvip.Visible()) media::LoadResPic(424, "GIF", w.img_buyvip);
}

void img_vipclose_MouseMove() {
  MainFormWindow& w = MainForm();
  if (w.img_vipclose.Visible()) media::LoadResPic(515, "GIF", w.img_vipclose);
}

void img_vipshow_MouseMove() {
  MainFormWindow& w = MainForm();
  // Puts back the looks img_vip_Click gave the two buttons.
  media::LoadResPic(423, "GIF", w.img_buyvip);
  media::LoadResPic(514, "GIF", w.img_vipclose);
  w.img_buyvip.SetVisible(true);
  w.img_vipclose.SetVisible(true);
}

// A click opens the page once: a second one counts only after the pointer has moved over the
// button again (the state goes from "2" back to "1").
void img_chzhi_Click(int index) {
  if (index < 1 || index > 2) return;
  platform::Image& b = MainForm().rewards.img_chzhi[index];
  if (b.Tag == "2") return;
  b.Tag = "2";
  // Index 1 loads 782 and opens the pay log; index 2 loads 785 and opens the payment page.
  media::LoadResPic(779 + 3 * index, "GIF", b);
  OpenWebPage(index == 1 ? WebPage::kPayLog : WebPage::kPayment);
}

void img_chzhi_MouseMove(int index) {
  if (index < 1 || index > 2) return;
  platform::Image& b = MainForm().rewards.img_chzhi[index];
  // Tag "1" skips the reload on every further move and lets the next click count again.
  if (b.Tag == "1") return;
  b.Tag = "1";
  media::LoadResPic(779 + 3 * index, "GIF", b);
}
