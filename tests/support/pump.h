// Waiting in tests for what a real peer on loopback does: the event loop runs (socket data
// included) until the condition holds or about `ms` real milliseconds have passed.
#pragma once
#include <chrono>
#include <functional>
#include <thread>

#include "platform/clock.h"

inline bool PumpUntil(const std::function<bool()>& done, int ms = 5000) {
  for (int waited = 0; waited < ms; waited += 2) {
    platform::vclock::RunUntilQuiet();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return done();
}
