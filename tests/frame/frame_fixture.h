// A laid-out table window with the frame's events and a recorder in place of every hook into the
// layers above (props component, rewards panels, connection, lobby).
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "connection/table_windows.h"
#include "core/globals.h"
#include "frame/frame_events.h"
#include "frame/frame_hooks.h"
#include "support/laid_table.h"
#include "table/main_form.h"

namespace frametest {

// Fixture for frame tests: each hook into the layers above appends a readable string to calls, in
// call order, so a test states what the frame did by comparing calls with an expected vector.
class FrameTable : public ::testing::Test {
 protected:
  // Order matters: the table is laid out and the frame events installed first, then the hook set
  // is reset to empty so that no hook from an earlier test survives before the recorders go in.
  void SetUp() override {
    laidtable::LayOut(1.0);
    InstallFrameEvents();
    auto& h = FrameHooks();
    h = FrameHookSet{};
    // The key is recorded before the throw, so a failing call still shows, e.g. "SetKeyDown 112"
    // with propFails set.
    h.propSetKeyDown = [this](int& key) {
      calls.push_back("SetKeyDown " + std::to_string(key));
      if (propFails) throw std::runtime_error("the component is gone");
    };
    h.propSetBankState = [this](int16_t s) { calls.push_back("setbankstate " + std::to_string(s)); };
    h.propFixBuffPos = [this] { calls.push_back("FixBuffPos"); };
    h.minimizeLobbyWindow = [this] { calls.push_back("minimise lobby"); };
    h.restoreLobbyWindow = [this] { calls.push_back("restore lobby"); };
    h.findLobbyWindow = [this] { return lobbyThere; };
    h.refreshChipInput = [this](bool forced) { calls.push_back(forced ? "stake forced" : "stake"); };
    h.skipRewardShow = [this] { calls.push_back("skip rewards"); };
    h.loadScoreRecord = [this](int16_t n) { calls.push_back("score record " + std::to_string(n)); };
    h.resetTable = [this] { calls.push_back("reset table"); };
    // Buy and ChipInfo get their own boxes; any other panel gets prizeSort.
    h.rewardPanel = [this](RewardPanel p) -> platform::Control* {
      return p == RewardPanel::Buy ? buy.get() : p == RewardPanel::ChipInfo ? chipInfo.get() : prizeSort.get();
    };
    buy = std::make_unique<platform::PictureBox>(&MainForm().Pic1);
    chipInfo = std::make_unique<platform::PictureBox>(&MainForm().Pic1);
    prizeSort = std::make_unique<platform::PictureBox>(&MainForm().Pic1);
    // The panels start hidden, so each Esc case opens only the panels it names.
    for (auto* p : {buy.get(), chipInfo.get(), prizeSort.get()}) p->SetVisible(false);
    MainForm().form.Show();
    g_seated_flg = kTrue;
  }
  // Hooks are cleared first because each captures this, so none is left pointing at a finished
  // fixture; the panels go before the table windows that hold their parent Pic1.
  void TearDown() override {
    FrameHooks() = FrameHookSet{};
    buy.reset();
    chipInfo.reset();
    prizeSort.reset();
    UnloadTableWindows();
  }

  // Tests clear it between cases that share one fixture.
  std::vector<std::string> calls;
  // When true, propSetKeyDown throws after recording its call.
  bool propFails = false;
  // The answer findLobbyWindow gives; it records nothing.
  bool lobbyThere = true;
  // Stand-ins for the rewards subsystem's panels on the table surface.
  std::unique_ptr<platform::PictureBox> buy, chipInfo, prizeSort;
};

}  // namespace frametest
