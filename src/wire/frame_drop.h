// Dropping a frame whose fields failed the frame reader's checks: one log line, and the drop
// hook, which tests use to fail unless they expect the drop. Nothing else is touched.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "wire/frame_reader.h"

using FrameDropHook = std::function<void(uint8_t cmd, const std::string& why)>;
// An empty hook drops silently (apart from the log line); the program runs that way.
void SetFrameDropHook(FrameDropHook hook);

void DropFrame(uint8_t cmd, const std::string& why);

// Runs one decoding step of a received frame of command cmd. A FrameError from it drops the frame
// and gives false; any other exception passes through, since it is a fault of the client and not
// of the frame.
template <class F>
bool DecodeOrDrop(uint8_t cmd, F&& step) {
  try {
    step();
    return true;
  } catch (const FrameError& e) {
    DropFrame(cmd, e.what());
    return false;
  }
}
