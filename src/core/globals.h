// The client's shared state: public variables under their established names, in one module.
// Only the UI thread touches it; there are no locks. Each state_<subsystem>.h holds the globals
// its subsystem owns (how they are listed: state_list.h); ResetGlobals puts every one of them
// back to its start value.
#pragma once

#include "core/state_connection.h"
#include "core/state_frame.h"
#include "core/state_match.h"
#include "core/state_media.h"
#include "core/state_play.h"
#include "core/state_results.h"
#include "core/state_rewards.h"
#include "core/state_shared.h"
#include "core/state_table.h"
#include "core/state_watch.h"
#include "core/types.h"

// Every list, for code that goes over all globals (the reset test).
#define MJ_STATE_ALL(X)  \
  MJ_STATE_SHARED(X)     \
  MJ_STATE_CONNECTION(X) \
  MJ_STATE_MEDIA(X)      \
  MJ_STATE_TABLE(X)      \
  MJ_STATE_PLAY(X)       \
  MJ_STATE_RESULTS(X)    \
  MJ_STATE_FRAME(X)      \
  MJ_STATE_REWARDS(X)    \
  MJ_STATE_MATCH(X)      \
  MJ_STATE_WATCH(X)

// Puts every global back to its start value (program start and every test).
void ResetGlobals();
