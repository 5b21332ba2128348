/*
 * Defines each connection global from its list, and the reset gives each one its listed start
 * value.
 */
#include "core/state_connection.h"

MJ_STATE_CONNECTION(MJ_STATE_DEFINE)

void ResetStateConnection() { MJ_STATE_CONNECTION(MJ_STATE_RESET) }
