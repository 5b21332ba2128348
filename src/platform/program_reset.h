// Putting the program back to how it started, for tests: every test starts from the program's
// start state, whatever an earlier test left (core/program_reset.h adds the globals).
#pragma once
#include <functional>
#include <string>

namespace platform {

// State made at run time outside the globals (the connection's controls, the sound device) adds
// the step that undoes it when it is first made; a name is added once.
void AddResetStep(const std::string& name, std::function<void()> step);

// Runs the added steps (the latest first), unloads every loaded window, drops the lobby link and
// its handler, undoes the overrides of command line, program folder and screen size, releases the
// single-instance lock, restores the real program end, message box and browser, reseeds the random source
// and, on the virtual clock, puts time back to its start.
void ResetPlatform();

}  // namespace platform
