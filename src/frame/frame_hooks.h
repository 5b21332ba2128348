// Calls of the table window's frame, bar, keys and quit dialog into the layers above them (the
// props component, the prize and shop panels, the reward display, the connection's leave and
// reset, the lobby link, the hand archive). Start-up installs them; a hook not installed does nothing (one that
// answers gives false or null), so the frame works alone in tests.
#pragma once
#include <cstdint>
#include <functional>

namespace platform {
class Control;
}

// Panels of the rewards subsystem on the table surface that the keys and the click-away close.
enum class RewardPanel { Buy, ChipInfo, PrizeSort };

struct FrameHookSet {
  // Props component; callers call these only while g_prop_state > 0. A call that fails throws
  // (as a call into the component can), and the callers say what a failure does.
  std::function<void(int& keyCode)> propSetKeyDown;
  std::function<void(int16_t state)> propSetBankState;
  std::function<void()> propFixBuffPos;
  std::function<void(bool flag)> propUpdataMyProp;
  std::function<void()> exitPropDll;  // ExitPropDll(0)
  // Rewards: the stake sent again (forced), the end-of-hand display ended, a panel by name.
  std::function<void(bool forced)> refreshChipInput;
  std::function<void()> skipRewardShow;
  std::function<platform::Control*(RewardPanel)> rewardPanel;
  std::function<void()> hideJadeExchange;
  // Hand results: the archived board of hand n into the score window.
  std::function<void(int16_t n)> loadScoreRecord;
  // Connection: leaving and resetting the table, the lobby window, the reconnect window.
  std::function<void()> leaveTable;
  std::function<void()> resetTable;
  std::function<void()> restoreLobbyWindow;
  std::function<void()> minimizeLobbyWindow;
  std::function<bool()> findLobbyWindow;
  std::function<void()> unloadReconnectWindow;
  std::function<bool()> socketConnected;
  std::function<void()> stopMasterTick;
  // Props component: the sound settings' effects switch, while the component runs.
  std::function<void(bool on)> tellPropsSound;
};
FrameHookSet& FrameHooks();

inline void FrameHook(const std::function<void()>& hook) {
  if (hook) hook();
}
