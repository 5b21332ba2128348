// The table window's events that reach props, goods and rewards.
#include "rewards/bag_window.h"
#include "rewards/exchange_window.h"
#include "rewards/prize_panel.h"
#include "rewards/props_bridge.h"
#include "rewards/reward_display.h"
#include "rewards/rewards_services.h"
#include "rewards/web_links.h"
#include "table/main_form.h"
#include "table/table_hooks.h"

// Connects each handler to its control's event. The lambdas drop the position and button
// arguments, which these handlers do not take.
void InstallRewardsEvents() {
  MainFormWindow& w = MainForm();
  w.Bank.OnClick = Bank_Click;
  w.Bank.OnMouseMove = [](int, int, double, double) { Bank_MouseMove(); };
  w.ImgJadeExch.OnMouseUp = [](int, int, double, double) { ImgJadeExch_MouseUp(); };
  w.ImgJadeExch.OnMouseMove = [](int, int, double, double) { ImgJadeExch_MouseMove(); };
  w.img_vip.OnClick = img_vip_Click;
  w.img_vipclose.OnClick = img_vipclose_Click;
  w.img_vipclose.OnMouseMove = [](int, int, double, double) { img_vipclose_MouseMove(); };
  w.img_buyvip.OnClick = img_buyvip_Click;
  w.img_buyvip.OnMouseMove = [](int, int, double, double) { img_buyvip_MouseMove(); };
  w.img_vipshow.OnMouseMove = [](int, int, double, double) { img_vipshow_MouseMove(); };
  w.rewards.img_chzhi.OnClick = img_chzhi_Click;
  // Of the five event arguments, only the first reaches the handler.
  w.rewards.img_chzhi.OnMouseMove = [](int i, int, int, double, double) { img_chzhi_MouseMove(i); };
  InstallPrizePanelEvents();
  w.rewards.ImgProp.OnClick = ImgProp_Click;
  w.rewards.TimerProp.OnTimer = TimerProp_Timer;
  // From here on, the table's resetJadeState hook calls ResetJadeState. Until this runs, the hook
  // does not reach the jade display.
  TableHooks().resetJadeState = ResetJadeState;
}
