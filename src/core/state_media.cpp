/*
 * Expands the header's media table with MJ_STATE_DEFINE at file scope and with MJ_STATE_RESET
 * inside ResetStateMedia.
 */
#include "core/state_media.h"

MJ_STATE_MEDIA(MJ_STATE_DEFINE)

void ResetStateMedia() { MJ_STATE_MEDIA(MJ_STATE_RESET) }
