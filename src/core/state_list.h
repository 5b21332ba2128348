// How the globals are kept. Each state_<subsystem>.h lists the globals that its subsystem owns,
// once, in a macro MJ_STATE_<SUBSYSTEM>(X) of entries X(type, name, start): the header declares
// them from the list, its .cpp defines them, and ResetGlobals puts every one back to type{start}
// (start empty: value-initialised). A global added to a list is therefore declared, defined and
// reset; tests/core checks the reset over every list. A type with a comma gets an alias first.
// Only the UI thread touches the globals; there are no locks. Booleans are 16-bit, True = -1.
#pragma once

#define MJ_STATE_EXTERN(type, name, start) extern type name;
#define MJ_STATE_DEFINE(type, name, start) type name{start};
#define MJ_STATE_RESET(type, name, start) name = type{start};
