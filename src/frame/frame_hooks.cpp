/*
 * Returns the one hook set that start-up fills, created on first call.
 */
#include "frame/frame_hooks.h"

FrameHookSet& FrameHooks() {
  static FrameHookSet hooks;
  return hooks;
}
