/*
 * Expands the spectator list twice: once to define its globals, once as the body of
 * ResetStateWatch.
 */
#include "core/state_watch.h"

MJ_STATE_WATCH(MJ_STATE_DEFINE)

void ResetStateWatch() { MJ_STATE_WATCH(MJ_STATE_RESET) }
