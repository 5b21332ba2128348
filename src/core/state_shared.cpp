/*
 * Expands the shared-state list twice: once to define its globals, once as the body of
 * ResetStateShared.
 */
#include "core/state_shared.h"

MJ_STATE_SHARED(MJ_STATE_DEFINE)

void ResetStateShared() { MJ_STATE_SHARED(MJ_STATE_RESET) }
