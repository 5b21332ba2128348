// Runs a host's event handler for a custom control: a handler that throws is passed over with a
// log line, so that it cannot take the window's event loop down with it.
#pragma once
#include <exception>
#include <string>

#include "platform/log.h"

template <class F>
void PassOverHostErrors(const char* control, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    platform::LogWarning("mj.media", std::string(control) + " event: " + e.what());
  } catch (...) {
    platform::LogWarning("mj.media", std::string(control) + " event failed");
  }
}
