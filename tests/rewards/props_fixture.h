// A seated table whose program folder holds a props plug-in (the scriptable fake unless a test
// lays another file there), the lobby allowing props, and profiles to hand the players over.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "connection/table_fixture.h"
#include "core/globals.h"
#include "fake_props_script.h"
#include "frame/dialog_windows.h"
#include "media/temp_dir.h"
#include "platform/services.h"
#include "rewards/props_bridge.h"
#include "rewards/rewards_services.h"
#include "table/main_form.h"

namespace propstest {

struct Prof {
  uint8_t seat = 15;
  std::string account = "ann";
  std::string nick = "安妮";
  int64_t coins = 5000;
  uint8_t badge = 0;
  uint8_t noProps = 0;  // byte 255
};

inline Frame ProfileFrame(const Prof& p) {
  FrameWriter w;
  w.u8(3, 20).seat(p.seat).u8(64, 1).i64le(96, p.coins);
  w.gbk(16, p.nick, 32);
  w.gbk(48, "m1", 16);
  w.gbk(168, p.account, 16);
  w.gbk(184, "川", 24);
  w.u8(209, p.badge).u8(255, p.noProps);
  return w.frame();
}

class PropsTable : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    ResetFakeProps();
    saved_app_ = platform::AppPath();
    platform::SetAppPath(dir.path());
    LayPlugin(MJ_FAKE_PROPS);
    InstallRewardsEvents();
    g_prop_param1 = 1;
    g_prop_param2 = 7;
    g_prop_user = "ann";
    g_seated_flg = kTrue;
    custom[0].seat = 1;
  }
  void TearDown() override {
    platform::SetAppPath(saved_app_);
    TableFixture::TearDown();
  }
  // The file at plugin/tools/PropDll.so: a link to `file`, or removed when file is null.
  void LayPlugin(const char* file) {
    namespace fs = std::filesystem;
    const fs::path tools = fs::path(dir.path()) / "plugin" / "tools";
    fs::create_directories(tools);
    fs::remove(tools / "PropDll.so");
    if (file) fs::create_symlink(file, tools / "PropDll.so");
  }
  std::string PluginFile() const { return dir.path() + "/plugin/tools/PropDll.so"; }
  // The component started by the own profile.
  void Start() {
    Deliver(ProfileFrame({}));
    ASSERT_GT(g_prop_state, 0);
  }
  // The history lines and the two ticker lines.
  std::vector<std::string> History() {
    std::vector<std::string> out;
    auto& l = Talk().Text1;
    for (int i = 0; i < l.ListCount(); ++i) out.push_back(l.List(i));
    return out;
  }
  std::string Ticker(int i) {
    auto& b = MainForm().Sysmsg[i];
    return b.ListCount() ? b.List(0) : "";
  }
  FakePropsScript& Fake() { return FakeProps(); }

  TempDir dir;

 private:
  std::string saved_app_;
};

}  // namespace propstest
