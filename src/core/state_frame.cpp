/*
 * Defines each frame global from its list, and the reset gives each one its listed start value.
 */
#include "core/state_frame.h"

MJ_STATE_FRAME(MJ_STATE_DEFINE)

void ResetStateFrame() { MJ_STATE_FRAME(MJ_STATE_RESET) }
