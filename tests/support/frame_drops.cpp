#include "support/frame_drops.h"

#include <gtest/gtest.h>

namespace {
ExpectFrameDrops* g_expecting = nullptr;
}

ExpectFrameDrops::ExpectFrameDrops() { g_expecting = this; }
ExpectFrameDrops::~ExpectFrameDrops() {
  if (g_expecting == this) g_expecting = nullptr;
}

void ExpectFrameDrops::OnDrop(uint8_t cmd, const std::string& why) {
  if (g_expecting) g_expecting->drops_.push_back({cmd, why});
  else ADD_FAILURE() << "frame of command " << int(cmd) << " dropped, and the test did not expect it: " << why;
}
