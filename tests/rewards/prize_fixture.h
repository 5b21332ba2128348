// The table window with the prize area laid out, a catalogue holding the cigarettes (goods 3),
// the program folder in a temp folder, userinfo.ini in the case's own user's folder (the test main
// gives each case one) and the frames sent read back from the send ring.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/globals.h"
#include "media/temp_dir.h"
#include "platform/services.h"
#include "rewards/prize_panel.h"
#include "rewards/reward_lines.h"
#include "support/wire_frames.h"
#include "table/main_form.h"
#include "wire/rings.h"

namespace prizetest {

class Prize : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_app_ = platform::AppPath();
    platform::SetAppPath(dir.path());
    custom[0].name = "abc";
    g_goods.assign(3, GoodsItem{});
    g_goods[1].id = 3, g_goods[1].name = "香烟", g_goods[1].unit = "根", g_goods[1].price = 200;
    g_goods[2].id = 5, g_goods[2].name = "翡翠", g_goods[2].unit = "块";
    g_goods_num = 2;
    MainForm();
    initPrizeChipUI();
    InstallPrizePanelEvents();
    SetRewardLineSink([this](const std::string& t) { lines.push_back(t); });
    sent_from_ = g_send_write;
  }
  void TearDown() override {
    SetRewardLineSink(nullptr);
    platform::SetAppPath(saved_app_);
  }
  RewardControls& R() { return MainForm().rewards; }
  void Own(int32_t cigarettes) { g_my_goods = {OwnedGoods{}, OwnedGoods{3, cigarettes, 1}}; }
  static std::string UserInfoPath() { return platform::UserDataFile("userinfo.ini"); }
  static void WriteUserInfo(const std::string& text) { std::ofstream(UserInfoPath(), std::ios::binary) << text; }
  // The frames queued since the test began, in order.
  std::vector<Frame> Sent() {
    std::vector<Frame> out;
    const int n = ((g_send_write - sent_from_) % kRingSize + kRingSize) % kRingSize / int(kFrameSize);
    const int32_t keep = g_send_read;
    g_send_read = sent_from_;
    for (int i = 0; i < n; ++i) out.push_back(wiretest::QueuedFrame(i));
    g_send_read = keep;
    return out;
  }
  static uint32_t Le32(const Frame& f, size_t at) {
    return uint32_t(f[at]) | uint32_t(f[at + 1]) << 8 | uint32_t(f[at + 2]) << 16 | uint32_t(f[at + 3]) << 24;
  }
  static int Cmd(const Frame& f) { return f[2] << 8 | f[3]; }

  TempDir dir;
  std::vector<std::string> lines;

 private:
  std::string saved_app_;
  int32_t sent_from_ = 0;
};

}  // namespace prizetest
