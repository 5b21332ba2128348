/*
 * Expands the table list twice: once to define its globals, once as the body of ResetStateTable.
 */
#include "core/state_table.h"

MJ_STATE_TABLE(MJ_STATE_DEFINE)

void ResetStateTable() { MJ_STATE_TABLE(MJ_STATE_RESET) }
