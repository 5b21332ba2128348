// Putting the program back to how it started, for tests: every test starts from the program's
// start state, whatever an earlier test left (core/program_reset.h adds the globals).
#pragma once
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// State made at run time outside the globals (the connection's controls, the sound device) adds
// the step that undoes it when it is first made; a name is added once.
void AddResetStep(const std::string& name, std::function<void()> step);

// Runs the added steps (the latest first), unloads every loaded window, drops the lobby link and
// its handler, undoes the overrides of command line, program folder and screen size, releases the
// single-instance lock, restores the real program end, message box and browser, reseeds the random source
// and, on the virtual clock, puts time back to its start. Windows of rank `unloadBelow` and above
// stay loaded as they are: a test that keeps a laid-out window puts it back itself (WindowState).
void ResetPlatform(int unloadBelow = INT_MAX);

class Form;
// Everything a window and its controls hold (geometry, stacking, visibility, pictures, texts,
// list items, tags) and every live timer, as lines in a fixed order. A test that keeps a laid-out
// window between runs compares them with the lines taken right after the layout, so that no run
// starts from what an earlier one left.
std::vector<std::string> WindowState(const Form& form);

// What a window's controls hold, kept to put them back: every property, list item and text, and
// the stacking order. Controls made after the save (elements loaded into a control array) and
// timers are not put back; WindowState shows them.
struct SavedWindow;
std::shared_ptr<const SavedWindow> SaveWindow(const Form& form);
void RestoreWindow(const SavedWindow& saved);
// Whether the saved window is still the one loaded: false once it has been unloaded, even when a
// window of its kind has been loaded since (its controls are others then).
bool SavedWindowLoaded(const SavedWindow& saved);

}  // namespace platform
