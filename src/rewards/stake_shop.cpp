#include "rewards/stake_shop.h"

#include <algorithm>
#include <cmath>

#include "core/globals.h"
#include "media/ini.h"
#include "media/numbers.h"
#include "media/res_pic.h"
#include "platform/services.h"
#include "rewards/goods_catalogue.h"
#include "rewards/reward_lines.h"
#include "table/main_form.h"
#include "wire/frame_writer.h"
#include "wire/send_queue.h"

using media::Fix;
using media::NumText;
using media::Val;

namespace {

// The shop never counts the last 200 coins as available.
constexpr double kCoinReserve = 200;
constexpr int32_t kMaxPurchase = 1000;
// userinfo.ini holds a handful of accounts; a count beyond this is not believed.
constexpr int kMaxAccounts = 1000;
// The INI reader takes no larger file.
constexpr size_t kMaxUserInfoBytes = 1 << 20;

RewardControls& R() { return MainForm().rewards; }

// userinfo.ini is the user's own. An older install kept it in the program folder: while the
// user's folder has none, that file is copied into it (read once there, never written), so that
// its stakes carry over and every later read and write meets the user's copy. The path to read:
// the user's file, or the older one when the copy could not be made; "" when there is neither.
std::string UserInfoToRead() {
  const std::string mine = platform::UserDataFile("userinfo.ini");
  if (platform::FileExists(mine)) return mine;
  const std::string older = platform::AppPath() + "\\userinfo.ini";
  if (!platform::FileExists(older)) return "";
  const auto bytes = platform::ReadFileBytes(older, kMaxUserInfoBytes);
  if (bytes && platform::WriteFileReplacing(mine, *bytes)) return mine;
  return older;
}

// The file to keep the stake in: always the user's (the older one is taken in first).
classIniFile UserInfo() {
  (void)UserInfoToRead();
  classIniFile ini;
  ini.INIFileName(platform::UserDataFile("userinfo.ini"));
  return ini;
}

// The number of accounts the file claims, held to what can be meant.
int AccountCount(const classIniFile& ini) {
  const double n = media::RoundEven(Val(ini.GetIniKey("user", "num")));
  return int(std::clamp(n, 0.0, double(kMaxAccounts)));
}

int AccountRow(const classIniFile& ini, int num) {
  for (int i = 1; i <= num; ++i)
    if (ini.GetIniKey("user", "username" + std::to_string(i)) == custom[0].name) return i;
  return 0;
}

// Owned counts and room maxima below 0 count as 0: a stake is never negative.
double OwnedCigarettes() { return std::max(0, GetUserItemNum(kCigaretteId)); }
double RoomMax() { return std::max(0, g_room_chip_max); }

double Coins() { return Detail[0].ucoin; }
double Price() { return GetGoodsPrice(kCigaretteId); }

void ShowTotals() {
  RewardControls& r = R();
  r.Lb_buy_all.SetCaption("合计：" + NumText(Val(r.Txt_buy_num.Text()) * Price()));
  const double c = Coins();
  r.Lb_buy_my.SetCaption("可用金额：" + NumText(c >= kCoinReserve ? c - kCoinReserve : c) + "金");
}

// The stake's shop refresh counts the room base as the reserve.
void PrepareShopQuietly() {
  RewardControls& r = R();
  const double price = Price();
  if (price > 0) PlaceShopPanel();
  r.Lb_buy_all.SetCaption("");
  r.Txt_buy_num.SetText("1");
  r.Lb_buy_all.SetCaption("合计：" + NumText(Val(r.Txt_buy_num.Text()) * price));
  const double c = Coins();
  r.Lb_buy_my.SetCaption("可用金额：" + NumText(c >= roombase ? c - roombase : c) + "金");
}

double Clamp(double v, double lo, double hi) { return std::min(std::max(v, lo), hi); }

// The three largest quantities: by the step buttons (rounded down), by typing (rounded), by the
// buy button (rounded, by the price); each held to 1..1000.
double StepMax() {
  const double spare = Coins() - kCoinReserve;
  return Clamp(spare > 200 ? media::Int(spare / 200) : 1, 1, kMaxPurchase);
}
double TypingMax() {
  const double spare = Coins() - kCoinReserve;
  return Clamp(spare > 200 ? media::RoundEven(spare / 200) : 1, 1, kMaxPurchase);
}
double BuyMax(double price) {
  const double spare = Coins() - kCoinReserve;
  return Clamp(spare > price && price > 0 ? media::RoundEven(spare / price) : 1, 1, kMaxPurchase);
}

// The quantity held to the maximum, counting what was already ordered in this hand.
std::string HoldQuantity(double n, double max) {
  if (g_start_buy_flg) {
    if (n + g_buy_smoke_num <= 0) return "1";
    if (max < n + g_buy_smoke_num) return max - g_buy_smoke_num < 1 ? "0" : NumText(max - g_buy_smoke_num);
    return NumText(n);
  }
  if (n <= 0) return "1";
  if (n > max) return NumText(max);
  return NumText(n);
}

void SetIfChanged(platform::TextBox& box, const std::string& text) {
  if (box.Text() != text) box.SetText(text);
}

}  // namespace

// The shop's one place, for the layout and for every opening: its design place, scaled on the
// small layout like the rest of the table, where the design place itself lies low and right.
void PlaceShopPanel() {
  const double sx = g_scale_x < 1 ? g_scale_x : 1, sy = g_scale_y < 1 ? g_scale_y : 1;
  R().Pic_buy.Move(360 * sx, 300 * sy);
}

uint8_t RoomChipKey(double roomValue) {
  const double k = media::RoundEven(roomValue / 65536);
  if (!std::isfinite(k) || k < 0 || k > 2147483647.0) return 0;
  return uint8_t(int64_t(k) % 256);
}

void GetRoomChipNum() {
  g_room_chip_max = 0;
  const uint8_t key = RoomChipKey(Detail[0].roomValue);
  const size_t rows = g_room_chips.size() - 1;
  if (key == 0 || rows == 0) g_room_chip_max = 99;
  for (size_t i = 1; i <= rows; ++i) {
    if (Val(g_room_chips[i].key) == key) {
      g_room_chip_max = g_room_chips[i].num;
      break;
    }
  }
  if (g_room_chip_max > 0) return;
  for (size_t i = 1; i <= rows; ++i) {
    if (g_room_chips[i].key == "other") {
      g_room_chip_max = g_room_chips[i].num;
      return;
    }
  }
}

int16_t GetUserChipSetting() {
  const std::string path = UserInfoToRead();
  if (path.empty()) return 1;
  classIniFile ini;
  ini.INIFileName(path);
  const int row = AccountRow(ini, AccountCount(ini));
  if (row == 0) return 1;
  // A stored stake out of range (an older client wrote up to 32767; a hand edit anything) is held
  // to the stakes that can be sent.
  const double v = media::RoundEven(Val(ini.GetIniKey("user", "chip" + std::to_string(row))));
  return int16_t(Clamp(std::isfinite(v) ? v : 1, 1, 32767));
}

int16_t SaveUserChipSetting(int16_t stake) {
  classIniFile ini = UserInfo();
  const int num = AccountCount(ini);
  const int row = AccountRow(ini, num);
  if (row != 0) {
    ini.WriteIniKey("user", "chip" + std::to_string(row), std::to_string(stake));
    return stake;
  }
  const std::string n = std::to_string(num + 1);
  ini.WriteIniKey("user", "num", n);
  ini.WriteIniKey("user", "username" + n, custom[0].name);
  ini.WriteIniKey("user", "chip" + n, std::to_string(stake));
  return 0;
}

// One pass gives what the classic handler reached by running again after each of its own writes:
// a whole number, at least 0 (at least 1 when it was negative), at most the room maximum and at
// most the cigarettes owned. Writing it raises the change event once more, which finds nothing
// to change.
void Txt_chip_Change() {
  platform::TextBox& box = R().Txt_chip;
  const double owned = OwnedCigarettes();
  std::string text = box.Text();
  if (!text.empty() && !media::IsNumeric(text)) text = NumText(Val(text));
  if (!text.empty()) text = NumText(Fix(Val(text)) + 0.0);  // -0.5 cuts to 0, not "-0"
  if (Val(text) < 0) text = "1";
  if (g_room_chip_max <= 1) GetRoomChipNum();
  if (Val(text) > RoomMax()) text = NumText(RoomMax());
  bool prepareShop = false;
  if (Val(text) >= owned) {
    text = NumText(owned);
    prepareShop = true;
  }
  SetIfChanged(box, text);
  if (prepareShop) PrepareShopQuietly();
}

double StakeInputValue() { return Val(R().Txt_chip.Text()); }

void Img_add_bt_Click() {
  const double v = StakeInputValue();
  if (v >= 21) return;
  if (g_room_chip_max < 1) GetRoomChipNum();
  if (v <= g_room_chip_max) R().Txt_chip.SetText(NumText(v + 1));
}

void Img_reduce_bt_Click() {
  const double v = StakeInputValue();
  if (v > 1) R().Txt_chip.SetText(NumText(v - 1));
}

void Img_chip_bt_Click() {
  if (g_room_chip_max < 1) GetRoomChipNum();
  const double owned = GetUserItemNum(kCigaretteId);
  const double v = StakeInputValue();
  if (!(v > 0 && v <= g_room_chip_max && v <= owned)) return;
  const int32_t stake = media::ClampInt32(v);
  SendCmd93(3, kCigaretteId, stake);
  RewardControls& r = R();
  r.Img_chip_bt.SetEnabled(false);
  media::LoadResPic(654, "GIF", r.Img_chip_bt);
  r.Img_chip_bt.Tag = "2";
  SaveUserChipSetting(int16_t(std::clamp(stake, 1, 32767)));
}

void RefreshChipInput(bool force) {
  const int16_t saved = GetUserChipSetting();
  const int32_t owned = GetUserItemNum(kCigaretteId);
  const double old = media::RoundEven(StakeInputValue());
  platform::TextBox& box = R().Txt_chip;
  if (owned > 0) box.SetText(saved > owned ? "1" : std::to_string(saved));
  else box.SetText("0");
  const double v = StakeInputValue();
  if (v > 0 && (v != old || force)) SendCmd93(3, kCigaretteId, media::ClampInt32(v));
}

void RestoreChipButton() {
  RewardControls& r = R();
  r.Img_chip_bt.SetEnabled(true);
  media::LoadResPic(652, "GIF", r.Img_chip_bt);
  r.Img_chip_bt.Tag = "0";
}

// 2-3 command 93; 16 operation (2 buy, 3 stake); 17-20 goods id, 21-24 count, both 32-bit
// little-endian.
void SendCmd93(uint8_t type, int32_t goodsId, int32_t count) {
  FrameWriter w;
  w.u16be(2, 93).u8(16, type).u32le(17, uint32_t(goodsId)).u32le(21, uint32_t(count));
  Frame f = w.frame();
  SendRawMsg(f);
}

void SendCigaretteOrder() {
  if (!g_can_buy_flg) return;
  SendCmd93(2, kCigaretteId, g_buy_smoke_num);
  g_can_buy_flg = kFalse;
  g_buy_smoke_num = 0;
}

void Img_buy_bt_Click() {
  RewardControls& r = R();
  if (r.Pic_buy.Visible()) {
    r.Pic_buy.SetVisible(false);
    return;
  }
  if (Price() == 0) return;
  PlaceShopPanel();
  r.Pic_buy.SetVisible(true);
  r.Pic_buy.ZOrder(0);
  r.Lb_buy_all.SetCaption("");
  r.Txt_buy_num.SetText("1");
  ShowTotals();
}

void Txt_buy_num_KeyPress(int& keyAscii) {
  if ((keyAscii >= '0' && keyAscii <= '9') || keyAscii == 8) return;
  keyAscii = 0;
}

void Txt_buy_num_Change() {
  platform::TextBox& box = R().Txt_buy_num;
  std::string text = box.Text();
  if (!media::IsNumeric(text)) text = NumText(Val(text));
  text = NumText(Fix(Val(text)));
  text = HoldQuantity(Val(text), TypingMax());
  SetIfChanged(box, text);
  ShowTotals();
}

void Img_buy_add_bt_Click() {
  platform::TextBox& box = R().Txt_buy_num;
  const double cur = media::Int(Fix(Val(box.Text()) + 100) / 100) * 100;
  SetIfChanged(box, HoldQuantity(cur, StepMax()));
  ShowTotals();
}

void Img_buy_reduce_bt_Click() {
  platform::TextBox& box = R().Txt_buy_num;
  const double v = Val(box.Text());
  if (v >= 100) SetIfChanged(box, v - 100 <= 0 ? "1" : NumText(v - 100));
  ShowTotals();
}

void Img_buy_buy_bt_Click() {
  RewardControls& r = R();
  const double price = Price();
  if (Coins() - kCoinReserve < price) {
    RewardSysLine("您的可用金额不足！");
    return;
  }
  const double max = BuyMax(price);
  auto n = [&] { return Fix(Val(r.Txt_buy_num.Text())); };
  if (!g_start_buy_flg) {
    if (n() <= 0) SetIfChanged(r.Txt_buy_num, "1");
    if (n() > max) SetIfChanged(r.Txt_buy_num, NumText(max));
    const double q = n();
    if (q > 0 && q <= max) {
      SendCmd93(2, kCigaretteId, int32_t(q));
      const double left = Coins() - kCoinReserve - price * q;
      if (left > 0) r.Lb_buy_my.SetCaption("可用金额：" + NumText(left) + "金");
    }
    return;
  }
  if (n() + g_buy_smoke_num <= 0) SetIfChanged(r.Txt_buy_num, "1");
  if (n() + g_buy_smoke_num >= max)
    SetIfChanged(r.Txt_buy_num, max - g_buy_smoke_num <= 0 ? "0" : NumText(max - g_buy_smoke_num));
  const double total = n() + g_buy_smoke_num;
  g_buy_smoke_num = media::ClampInt32(total);
  if (Val(r.Txt_buy_num.Text()) > 0 && g_buy_smoke_num > 0 && g_buy_smoke_num <= max &&
      g_buy_smoke_num <= kMaxPurchase) {
    g_can_buy_flg = kTrue;
    RewardSysLine("您提交购买" + std::to_string(g_buy_smoke_num) + "根香烟的订单，游戏结束时交易生效！");
  }
}
