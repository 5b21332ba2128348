/*
 * Expands the header's rewards table with MJ_STATE_DEFINE at file scope and with MJ_STATE_RESET
 * inside ResetStateRewards.
 */
#include "core/state_rewards.h"

MJ_STATE_REWARDS(MJ_STATE_DEFINE)

void ResetStateRewards() { MJ_STATE_REWARDS(MJ_STATE_RESET) }
