/*
 * Keeps a list of named undo steps that run-time state adds. ResetPlatform runs those steps,
 * newest first, then unloads windows and puts handlers, services, the random seed and the clock
 * back to their start. A name already in the list is ignored, so the first step given for a name
 * is the one kept.
 */
#include "platform/program_reset.h"

#include <vector>

#include "platform/browser.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/http_get.h"
#include "platform/lobby_link.h"
#include "platform/services.h"
#include "platform/window_registry.h"

namespace platform {

namespace {
struct Step {
  std::string name;
  std::function<void()> run;
};
std::vector<Step>& Steps() {
  static std::vector<Step> steps;
  return steps;
}
}  // namespace

void AddResetStep(const std::string& name, std::function<void()> step) {
  for (const auto& s : Steps())
    if (s.name == name) return;
  Steps().push_back({name, std::move(step)});
}

void ResetPlatform(int unloadBelow) {
  // The steps stay in the list after they run, so each added step runs again at every later reset.
  for (auto it = Steps().rbegin(); it != Steps().rend(); ++it) it->run();
  UnloadWindows(unloadBelow);
  SetLobbyMessageHandler(nullptr);
  CloseLobbyLink();
  ResetServices();
  SetMsgBoxHandler(nullptr);
  SetMoveLoopHandler(nullptr);
  SetBrowserHandler(nullptr);
  HttpGet::SetStallTimeoutMs(0);
  SeedRandom(0x50000);
  if (vclock::IsVirtual()) vclock::Enable();
}

}  // namespace platform
