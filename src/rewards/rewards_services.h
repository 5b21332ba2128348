// What the connection layer uses of the props, goods and rewards subsystem.
#pragma once
#include <cstdint>
#include <string>

#include "core/types.h"

#include "wire/frame_writer.h"

// Props component (runs while g_prop_state > 0).
void PropDll_Rec_MSG(Frame& frame);
void PropDll_rec_state(int16_t kind, bool flag, int16_t position = 0);
void ExitPropDll(int16_t& code);
// The seat at position 1-3 is empty.
void PropDll_ClearUser(int16_t position);
// The hand is over: the component shows its end of the hand and then delivers the score data.
void PropDll_InitShowEnd();
// The hand-end wait of the props poll: a hand handed to the component is settled once the
// component is gone or has answered; one that waits longer than kPropSettleBoundMs is settled
// without its data, so that held frames (a player's leave) do not stay held for good.
constexpr int64_t kPropSettleBoundMs = 10000;
void PropHandEndWait();
// The table runs without the component from now on: a running one hears InitExit(0).
void PropDll_SwitchedOff();
// Program end: the component object is released.
void ReleasePropDll();
// The component's per-hand reset, at the first deal message of a hand.
void ResetPropShow();
// A key the component hears (F1 when the timeouts switch autoplay on).
void PropDll_SetKeyDown(int keyCode);
// The bag state (Esc, the button bar), the window restored, the own props refreshed (quit).
void PropDll_setbankstate(int16_t state);
void PropDll_FixBuffPos();
void PropDll_UpdataMyProp(bool on);
// True while the component object exists (it may exist and yet not run).
bool PropDllExists();
// Starts the component when the player is seated and its file is present; leaves g_prop_state
// at 1 or 2 when it runs.
void InitPropDll();
// Hands a player to the component: nickname, account, seat bit, position, member flag, sex, tag
// text and figure code. False when the component refuses the player.
bool PropDll_SetUserinfo(const PlayerDetail& who, const std::string& account, uint8_t seatBit, int16_t position);
// Resets the component's per-table data from the named file.
void PropDll_Ainit(const std::string& name);

// Reward animations, one step per master-tick pass while their flag is set.
void RollBonusDigits();
void JadeTimerStep();
void ScoreFormWaitStep();
void FinishRewardShowStep();
void RollPrizeLabels();

// Start-up: prize panels, goods catalogue, jade panel.
void initPrizeChipUI();
void InitGoodsPicPath();
// True when the goods catalogue (g_goods_base \ "site" & g_goods_site \ "iteminfo.xml") was read.
bool GetAllGoods();
// Loads the bag window hidden; its picture download pump starts with it.
void LoadGoodsWindow();
void initJadeUI();
// Connects the table window's controls of props, goods and rewards to their handlers.
void InstallRewardsEvents();
