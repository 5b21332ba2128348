/*
 * Expands the header's results table with MJ_STATE_DEFINE at file scope and with MJ_STATE_RESET
 * inside ResetStateResults.
 */
#include "core/state_results.h"

MJ_STATE_RESULTS(MJ_STATE_DEFINE)

void ResetStateResults() { MJ_STATE_RESULTS(MJ_STATE_RESET) }
