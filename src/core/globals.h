// The client's shared state: public variables under their established names, in one module.
// Only the UI thread touches it; there are no locks. Each state_*.h file holds the globals of
// one subsystem; ResetGlobals puts every one of them back to its start value.
#pragma once

#include "core/state_shared.h"
#include "core/types.h"

// Puts every global back to its start value (program start and every test).
void ResetGlobals();
