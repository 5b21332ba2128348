// The pages of the platform's web site that the client opens in the default browser, the signed
// recharge address, and the table window's VIP popup with its recharge and payment buttons.
#pragma once
#include <string>

enum class WebPage { kRecharge, kPayLog, kPayment, kExchange };

// The web site (scheme and host) every page address starts with: one setting of the build.
std::string WebSite();
// The signed member recharge address; "" when the account name is blank. The query carries the
// name and the props key percent-encoded (their GBK bytes), the signature is over the raw text.
std::string RechargeAddress();
// The page's address; "" when there is none (the recharge page of a blank name).
std::string WebPageAddress(WebPage page);
// Opens the page in the default browser; nothing when it has no address.
void OpenWebPage(WebPage page);
// Every byte outside the unreserved set (letters, digits, "-", ".", "_", "~") as %XX.
std::string PercentEncode(const std::string& bytes);

// The VIP popup and the badges, and the payment buttons of the shop panel.
void img_vip_Click(int index);
void img_vipclose_Click();
void img_buyvip_Click();
void img_buyvip_MouseMove();
void img_vipclose_MouseMove();
void img_vipshow_MouseMove();
void img_chzhi_Click(int index);
void img_chzhi_MouseMove(int index);
