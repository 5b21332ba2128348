/*
 * Defines each match global from its list, and the reset returns the tables to a single empty row.
 */
#include "core/state_match.h"

MJ_STATE_MATCH(MJ_STATE_DEFINE)

void ResetStateMatch() { MJ_STATE_MATCH(MJ_STATE_RESET) }
