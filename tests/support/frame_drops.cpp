/*
 * Sends each dropped-frame report to the ExpectFrameDrops made most recently; with none
 * registered, the running test fails with the frame's command and reason.
 */
#include "support/frame_drops.h"

#include <gtest/gtest.h>

namespace {
ExpectFrameDrops* expecting = nullptr;
}

ExpectFrameDrops::ExpectFrameDrops() { expecting = this; }
ExpectFrameDrops::~ExpectFrameDrops() {
  // An older holder must not clear a newer one's registration.
  if (expecting == this) expecting = nullptr;
}

void ExpectFrameDrops::OnDrop(uint8_t cmd, const std::string& why) {
  if (expecting) expecting->drops_.push_back({cmd, why});
  else ADD_FAILURE() << "frame of command " << int(cmd) << " dropped, and the test did not expect it: " << why;
}
