// Timer control: Interval in ms, Enabled, Tag and the timer event. Enabling a timer or giving it
// a new interval restarts its count; an interval of 0 never fires; a timer is never re-entered
// while its own event runs; a timer disabled while its event was due loses that event.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

std::vector<std::string> TimerStates();

class Timer {
 public:
  Timer();
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  int Interval() const { return interval_; }
  void SetInterval(int ms);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);

  std::string Tag;
  std::function<void()> OnTimer;

  // Monotonic ms at which the timer next falls due (meaningful while enabled).
  int64_t DueMs() const { return due_; }

 private:
  friend struct TimerScheduler;
  friend std::vector<std::string> TimerStates();
  void Restart();
  int interval_ = 0;
  bool enabled_ = false;
  bool running_ = false;
  int64_t due_ = 0;
  uint64_t order_ = 0;
};

// For tests: every live timer's enabled flag, interval and time to its due: the running ones in
// the order they would fire, then the stopped ones by interval and tag.
std::vector<std::string> TimerStates();

}  // namespace platform
