#include "match/goods_messages.h"

#include <vector>

#include "core/globals.h"
#include "match/match_channel.h"
#include "media/numbers.h"
#include "rewards/bag_window.h"
#include "rewards/goods_catalogue.h"
#include "rewards/prize_pool.h"
#include "rewards/reward_display.h"
#include "rewards/stake_shop.h"
#include "table/main_form.h"
#include "wire/frame_reader.h"

namespace {

// A goods count is sent with its top bit clear; one that is not cannot be owned.
int32_t GoodsCount(const FrameReader& f, size_t off) {
  const uint32_t v = f.u32le(off);
  if (v > 0x7FFFFFFFu) throw FrameError("goods count " + std::to_string(v) + " at " + std::to_string(off));
  return int32_t(v);
}

void ShowBagButton() {
  platform::Image& bank = MainForm().Bank;
  if (bank.Visible() && bank.Enabled()) return;
  bank.SetEnabled(true);
  bank.SetVisible(true);
  bank.ZOrder(0);
}

void ShowOwnedCigarettes(int32_t n) { MainForm().rewards.Lb_mysmoke.SetCaption(std::to_string(n)); }

// The server writes the game's name as a placeholder; the client puts its own in.
std::string WithGameName(std::string text) {
  const std::string placeholder = "XX游戏XX", name = "Mirvo";
  for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + name.size()))
    text.replace(at, placeholder.size(), name);
  return text;
}

// A strip notice may start with a number between two "XX" markers, which is not for the player:
// with two markers that do not overlap only what follows the second is shown.
std::string AfterNumberMarkers(const std::string& text) {
  const size_t first = text.find("XX");
  if (first == std::string::npos) return text;
  const size_t second = text.find("XX", first + 2);
  return second == std::string::npos ? text : text.substr(second + 2);
}

// On the message strip in the server's colour (none given: the strip's own), and in the chat.
void StripNotice(const std::string& text, platform::Color colour) {
  auto& strip = MainForm().moveWord1;
  if (colour >= 1) strip.Add(text, colour);
  else strip.Add(text);
  SysLine(text);
}

void WealthTextArrived(const std::string& text) {
  MainForm().lbwealth.SetCaption(text);
  g_wealth_text = text;
}

}  // namespace

// 16 n, the number of records (the payload holds at most 40); 17 + 6(i-1) record i: goods id
// 16-bit little-endian, then its count 32-bit little-endian.
void MsgDecode_GoodsList(const FrameReader& f) {
  const int n = f.count(16, 40);
  std::vector<OwnedGoods> rows(size_t(n) + 1);
  for (int i = 1; i <= n; ++i) {
    const size_t at = 17 + 6 * size_t(i - 1);
    rows[size_t(i)].id = f.u16le(at);
    rows[size_t(i)].count = GoodsCount(f, at + 2);
  }
  for (size_t i = 1; i < rows.size(); ++i) rows[i].index = GoodsIndexOf(rows[i].id);
  g_my_goods = rows;
  ShowBagButton();
  splitGoodsInfo();
  RepaintGoodsPage();
  ShowOwnedCigarettes(GetUserItemNum(3));
  RefreshChipInput(false);
  SendCmd95();
}

// 16-17 goods id, 16-bit little-endian; 18-21 its new count, 32-bit little-endian.
void MsgDecode_GoodsCount(const FrameReader& f) {
  const int32_t id = f.u16le(16);
  const int32_t count = GoodsCount(f, 18);

  const int32_t old = GetUserItemNum(3);
  size_t k = 0;
  for (size_t i = 1; i < g_my_goods.size() && k == 0; ++i)
    if (g_my_goods[i].id == id) k = i;
  if (k != 0) {
    g_my_goods[k].count = count;
    if (count == 0) g_my_goods.erase(g_my_goods.begin() + std::ptrdiff_t(k));
  } else if (count > 0) {
    g_my_goods.push_back(OwnedGoods{id, count, GoodsIndexOf(id)});
  }
  splitGoodsInfo();
  RepaintGoodsPage();
  if (id != 3) return;
  const int16_t saved = GetUserChipSetting();
  const int32_t owned = GetUserItemNum(3);
  const double typed = StakeInputValue();
  const bool changedFromSaved = typed != saved;
  const bool aboveOwned = typed > owned;
  if ((old > owned && aboveOwned) || (old < owned && changedFromSaved)) RefreshChipInput(false);
  if (old > owned) g_skip_prize_once = kTrue;
  ShowOwnedCigarettes(owned);
}

// The whole frame: the prize records (see DecodePrizeRecords for the layout).
void MsgDecode_PrizeRecords(const FrameReader& f) { DecodePrizeRecords(f); }

// 9, 10, 11 (header) red, green and blue of a strip notice (type 6); 16-17 type, 16-bit
// little-endian, below 32768; from 18 (from 19 for types 7 and 8) a GBK text to its first 0
// byte, at most through byte 255. Type 1 is the prize pool, 5 a notice naming the game, 6 a
// notice for the message strip, 7 the reward amounts "x;bonus;y;jade", 8 the wealth multiplier;
// any other type is a plain notice.
void MsgDecode_Broadcast(const FrameReader& f) {
  const uint16_t type = f.u16le(16);
  if (type >= 0x8000) throw FrameError("broadcast type " + std::to_string(type));
  const platform::Color colour = platform::RGB(f.u8(9), f.u8(10), f.u8(11));
  const std::string text = ChannelText(f, type == 7 || type == 8 ? 19 : 18, 255);
  switch (type) {
    case 1: PrizePoolArrived(media::Val(text)); break;
    case 5: SysLine(WithGameName(text)); break;
    case 6: StripNotice(AfterNumberMarkers(text), colour); break;
    case 7: RewardAmountsArrived(text); break;
    case 8: WealthTextArrived(text); break;
    default: SysLine(text); break;
  }
}
