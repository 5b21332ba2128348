/*
 * Logs a dropped frame's command and reason, then calls the drop hook when one is set.
 */
#include "wire/frame_drop.h"

#include "platform/log.h"

namespace {
// A function-local static, built on first use, so setting the hook works before anything else
// runs.
FrameDropHook& Hook() {
  static FrameDropHook hook;
  return hook;
}
}  // namespace

void SetFrameDropHook(FrameDropHook hook) { Hook() = std::move(hook); }

void DropFrame(uint8_t cmd, const std::string& why) {
  platform::LogWarning("mj.wire", "frame of command " + std::to_string(cmd) + " dropped: " + why);
  if (Hook()) Hook()(cmd, why);
}
