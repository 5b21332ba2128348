// What the connection layer uses of the props, goods and rewards subsystem.
#pragma once
#include <cstdint>

#include "wire/frame_writer.h"

// Props component (runs while g_prop_state > 0).
void PropDll_Rec_MSG(Frame& frame);
void PropDll_rec_state(int16_t kind, bool flag, int16_t position = 0);
void ExitPropDll(int16_t& code);
// The seat at position 1-3 is empty.
void PropDll_ClearUser(int16_t position);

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
void initJadeUI();
