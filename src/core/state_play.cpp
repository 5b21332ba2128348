/*
 * Expands the header's play table with MJ_STATE_DEFINE at file scope and with MJ_STATE_RESET
 * inside ResetStatePlay.
 */
#include "core/state_play.h"

MJ_STATE_PLAY(MJ_STATE_DEFINE)

void ResetStatePlay() { MJ_STATE_PLAY(MJ_STATE_RESET) }
