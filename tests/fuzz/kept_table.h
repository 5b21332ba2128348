// The table window kept between the inputs of a target. Building it is most of a start-up's
// time, so it is built once: before each later input the program is reset around it, and its
// controls, its timers and the globals are put back as they were right after it was built; then
// the window must be exactly as a fresh build leaves it, or it is built afresh. So no input's run
// depends on the inputs before it, and a finding replays from its input alone.
// MJ_FUZZ_DRIFT=1 prints the first difference that forced a fresh build (what the putting back
// missed).
// A target that calls Finish at the end of each input has the putting back done there instead:
// the input then frees before it returns what it made (libFuzzer runs an input a second time
// whenever it made more allocations than it freed: with the putting back left to the next input,
// half the inputs of a replay of the kept and grown inputs ran twice), and a difference it left
// shows at its own end.
#pragma once
#include <QOpenGLContext>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/program_reset.h"
#include "core/window_order.h"
#include "platform/program_reset.h"
#include "platform/timer.h"
#include "table/main_form.h"

namespace fuzzapp {

// Every global, to put back or to compare.
struct Globals {
#define MJ_SNAP_FIELD(type, name, start) type name;
  MJ_STATE_ALL(MJ_SNAP_FIELD)
#undef MJ_SNAP_FIELD
};

inline void Take(Globals& s) {
#define MJ_SNAP_TAKE(type, name, start) s.name = ::name;
  MJ_STATE_ALL(MJ_SNAP_TAKE)
#undef MJ_SNAP_TAKE
}

inline void Put(const Globals& s) {
#define MJ_SNAP_PUT(type, name, start) ::name = s.name;
  MJ_STATE_ALL(MJ_SNAP_PUT)
#undef MJ_SNAP_PUT
}

class KeptTable {
 public:
  // The program at its start with the table window as `build` leaves it. `prepare` runs after
  // the reset and before the window is built or put back (what start-up sets before it builds
  // the window), `install` after (what it installs once the window is there).
  void Start(const std::function<void()>& prepare, const std::function<void()>& build,
             const std::function<void()>& install) {
    // The last input's Finish put everything back, and nothing ran since but the next input's
    // own bytes: no program reset (a test's, another target's), no other window built.
    const Ended ended = ended_;
    ended_ = Ended::Not;
    if (ended == Ended::PutBack && endedAt_ == Resets() && Loaded()) return;
    if (ended != Ended::Drifted && PutBack(prepare, install)) return;
    Build(prepare, build, install);
  }

  // At the end of an input: puts the program back as the next Start would, so that the next
  // Start has nothing left to do. A window that did not come back as it was is built afresh by
  // the next Start, whose input then frees what the build made beyond a window put back (the
  // putting back at its end frees as many) and is run only once.
  void Finish(const std::function<void()>& prepare, const std::function<void()>& install) {
    ended_ = PutBack(prepare, install) ? Ended::PutBack : Ended::Drifted;
    endedAt_ = Resets();
  }

 private:
  // Program resets so far (a reset step counts them).
  static int& Resets() {
    static int n = 0;
    static const bool counted = [] {
      platform::AddResetStep("fuzz kept table", [] { ++n; });
      return true;
    }();
    (void)counted;
    return n;
  }

  bool Loaded() const { return window_ && MainFormLoaded() && platform::SavedWindowLoaded(*window_); }

  // True when the window came back exactly as it was built.
  bool PutBack(const std::function<void()>& prepare, const std::function<void()>& install) {
    if (!Loaded()) return false;
    ResetProgramKeeping(kRankTableWindow);
    platform::RestoreWindow(*window_);
    Put(*globals_);
    for (const auto& t : timers_) {
      t.timer->SetEnabled(false);
      t.timer->SetInterval(t.interval);
      t.timer->Tag = t.tag;
      t.timer->SetEnabled(t.enabled);
    }
    prepare();
    install();
    const auto now = platform::WindowState(MainForm().form);
    if (now == fresh_) return true;
    if (std::getenv("MJ_FUZZ_DRIFT")) PrintDrift(now);
    return false;
  }

  void Build(const std::function<void()>& prepare, const std::function<void()>& build,
             const std::function<void()>& install) {
    Resets();  // counting from the first reset on
    ResetProgram();
    prepare();
    UnloadMainForm();
    build();
    // The window goes before Qt's own state at exit, not after it with the window's holder. Qt
    // makes the store of its drawing contexts when the first native window is destroyed, and a
    // window's destructor reads it: made now, before the handler is set, it is still there when
    // the handler runs, whichever input destroyed a window first.
    static const bool unloadAtExit = [] {
      (void)QOpenGLContext::currentContext();
      return std::atexit(UnloadMainForm) == 0;
    }();
    (void)unloadAtExit;
    window_ = platform::SaveWindow(MainForm().form);
    Take(*globals_);
    auto& w = MainForm();
    timers_.clear();
    for (platform::Timer* t : {&w.TimerChat, &w.Timer_ani, &w.TimerShuffle})
      timers_.push_back({t, t->Interval(), t->Enabled(), t->Tag});
    install();
    fresh_ = platform::WindowState(MainForm().form);
  }

  void PrintDrift(const std::vector<std::string>& now) const {
    for (size_t i = 0; i < std::max(now.size(), fresh_.size()); ++i)
      if (i >= now.size() || i >= fresh_.size() || now[i] != fresh_[i]) {
        std::fprintf(stderr, "drift at %zu of %zu/%zu:\n  %s\n  %s\n", i, fresh_.size(), now.size(),
                     i < fresh_.size() ? fresh_[i].c_str() : "-", i < now.size() ? now[i].c_str() : "-");
        return;
      }
  }

  struct TimerState {
    platform::Timer* timer;
    int interval;
    bool enabled;
    std::string tag;
  };
  std::vector<std::string> fresh_;                       // the window's state right after it was built
  std::shared_ptr<const platform::SavedWindow> window_;  // its controls then
  Globals* globals_ = new Globals;                       // the globals then (large: both rings)
  std::vector<TimerState> timers_;                       // its timers then
  // How the last input's Finish left the program (Not: no Finish since the last Start), and the
  // count of resets then.
  enum class Ended { Not, PutBack, Drifted } ended_ = Ended::Not;
  int endedAt_ = 0;
};

}  // namespace fuzzapp
