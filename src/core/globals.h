// The client's shared state: public variables under their established names, in one module.
// Only the UI thread touches it; there are no locks. Each state_*.h file holds the globals of
// one subsystem; ResetGlobals puts every one of them back to its start value.
#pragma once

#include "core/state_connection.h"
#include "core/state_frame.h"
#include "core/state_media.h"
#include "core/state_media_pics.h"
#include "core/state_play.h"
#include "core/state_results.h"
#include "core/state_seating.h"
#include "core/state_shared.h"
#include "core/state_table.h"
#include "core/types.h"

// Puts every global back to its start value (program start and every test).
void ResetGlobals();
