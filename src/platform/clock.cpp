#include "platform/clock.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>
#include <QTimeZone>
#include <QTimer>
#include <algorithm>
#include <set>
#include <thread>
#include <tuple>

#include "platform/timer.h"

namespace platform {

namespace {

struct ClockState {
  bool virtual_mode = false;
  int64_t virtual_ms = 0;
  std::function<void(int64_t)> sleep_observer;
  int64_t virtual_start_unix_ms = 0;
  std::function<bool(bool)> peer_busy;
  bool events_since_idle = true;  // events ran since peer_busy last answered false
  QElapsedTimer real;
  int64_t real_start_unix_ms = 0;
  uint32_t tick_base = 0;
  uint32_t rnd_state = 0x50000;
  ClockState() {
    real.start();
    real_start_unix_ms = QDateTime::currentMSecsSinceEpoch();
  }
};

ClockState& S() {
  static ClockState s;
  return s;
}

int64_t NowUnixMs() {
  auto& s = S();
  return s.virtual_mode ? s.virtual_start_unix_ms + s.virtual_ms : QDateTime::currentMSecsSinceEpoch();
}

// Step by which DoEvents moves virtual time when no timer falls due sooner.
constexpr int64_t kVirtualStepMs = 10;

}  // namespace

// ---- timers --------------------------------------------------------------------------------

struct TimerScheduler {
  std::set<Timer*> timers;
  uint64_t next_order = 1;
  QTimer* pump = nullptr;  // real mode: fires at the next due time

  // Never destroyed: timers that live in static objects (the connection controls, a window kept
  // until exit) unregister themselves during static destruction, in whatever order it runs.
  static TimerScheduler& Get() {
    static TimerScheduler* t = new TimerScheduler;
    return *t;
  }

  // The enabled, idle timer that falls due first (ties: the one enabled first).
  Timer* NextDue() {
    Timer* best = nullptr;
    for (Timer* t : timers) {
      if (!t->enabled_ || t->running_ || t->interval_ <= 0) continue;
      if (!best || t->due_ < best->due_ || (t->due_ == best->due_ && t->order_ < best->order_)) best = t;
    }
    return best;
  }

  void Fire(Timer* t) {
    t->due_ = MonotonicMs() + t->interval_;
    t->running_ = true;
    auto cb = t->OnTimer;  // the event may replace the handler or delete the timer
    if (cb) cb();
    if (timers.count(t)) t->running_ = false;
  }

  // Fires, one at a time in due order, every timer due at or before now.
  void FireDue() {
    for (;;) {
      Timer* t = NextDue();
      if (!t || t->due_ > MonotonicMs()) break;
      Fire(t);
      if (S().virtual_mode) vclock::RunUntilQuiet();
    }
    ArmPump();
  }

  void ArmPump();
};

}  // namespace platform

namespace platform {

void TimerScheduler::ArmPump() {
  if (S().virtual_mode || !QCoreApplication::instance()) return;
  if (!pump) {
    pump = new QTimer(QCoreApplication::instance());
    pump->setSingleShot(true);
    pump->setTimerType(Qt::PreciseTimer);
    QObject::connect(pump, &QTimer::timeout, [] { TimerScheduler::Get().FireDue(); });
  }
  Timer* t = NextDue();
  if (!t) {
    pump->stop();
    return;
  }
  pump->start(int(std::clamp<int64_t>(t->due_ - MonotonicMs(), 0, 1 << 30)));
}

std::vector<std::string> TimerStates() {
  std::vector<const Timer*> live(TimerScheduler::Get().timers.begin(), TimerScheduler::Get().timers.end());
  // A stopped timer's due time and order are left from its last run and mean nothing (enabling it
  // restarts the count): stopped timers stand by interval and tag, so the lines do not depend on
  // what ran before or where the timers live in memory.
  std::sort(live.begin(), live.end(), [](const Timer* a, const Timer* b) {
    if (a->enabled_ != b->enabled_) return b->enabled_;
    if (!a->enabled_) return std::tie(a->interval_, a->Tag) < std::tie(b->interval_, b->Tag);
    return std::tie(a->due_, a->order_) < std::tie(b->due_, b->order_);
  });
  std::vector<std::string> out;
  const int64_t now = MonotonicMs();
  for (const Timer* t : live)
    out.push_back("timer " + std::to_string(t->interval_) +
                  (t->enabled_ ? " on, due in " + std::to_string(t->due_ - now) : " off") +
                  (t->Tag.empty() ? "" : " tag " + t->Tag));
  return out;
}

Timer::Timer() { TimerScheduler::Get().timers.insert(this); }
Timer::~Timer() { TimerScheduler::Get().timers.erase(this); }

void Timer::Restart() {
  due_ = MonotonicMs() + interval_;
  order_ = TimerScheduler::Get().next_order++;
  TimerScheduler::Get().ArmPump();
}

void Timer::SetInterval(int ms) {
  interval_ = ms < 0 ? 0 : ms;
  if (enabled_) Restart();
}

void Timer::SetEnabled(bool on) {
  enabled_ = on;
  if (on) Restart();
  else TimerScheduler::Get().ArmPump();
}

// ---- clock ---------------------------------------------------------------------------------

int64_t MonotonicMs() {
  auto& s = S();
  return s.virtual_mode ? s.virtual_ms : s.real.elapsed();
}

uint32_t TickCount() {
  // Starts well above 0, as a machine's uptime would.
  return uint32_t(S().tick_base + uint64_t(MonotonicMs()));
}

double SecondsSinceMidnight() {
  QDateTime dt = QDateTime::fromMSecsSinceEpoch(NowUnixMs());
  return dt.time().msecsSinceStartOfDay() / 1000.0;
}

int64_t UnixTime() { return NowUnixMs() / 1000; }

LocalDateTime LocalNow() {
  QDateTime dt = QDateTime::fromMSecsSinceEpoch(NowUnixMs());
  QDate d = dt.date();
  QTime t = dt.time();
  return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec(), d.dayOfWeek() % 7 + 1};
}

void DoEvents() {
  auto& s = S();
  if (!s.virtual_mode) {
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
    return;
  }
  vclock::RunUntilQuiet();
  auto& sch = TimerScheduler::Get();
  Timer* t = sch.NextDue();
  int64_t step = kVirtualStepMs;
  if (t) step = std::clamp<int64_t>(t->DueMs() - s.virtual_ms, 0, kVirtualStepMs);
  s.virtual_ms += step;
  sch.FireDue();
}

void SleepMs(int64_t ms) {
  if (ms <= 0) return;
  auto& s = S();
  if (s.virtual_mode) {
    if (s.sleep_observer) s.sleep_observer(ms);
    s.virtual_ms += ms;
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void SeedRandom(uint32_t seed) { S().rnd_state = seed & 0xFFFFFF; }

float Rnd() {
  auto& st = S().rnd_state;
  st = (st * 1140671485u + 12820163u) & 0xFFFFFF;
  return float(st) / 16777216.0f;
}

namespace vclock {

void Enable(int64_t start_unix_ms) {
  auto& s = S();
  s.virtual_mode = true;
  s.virtual_ms = 0;
  s.virtual_start_unix_ms = start_unix_ms;
  s.tick_base = 5000000;
  s.peer_busy = nullptr;
  if (TimerScheduler::Get().pump) TimerScheduler::Get().pump->stop();
}

bool IsVirtual() { return S().virtual_mode; }

void SetSleepObserver(std::function<void(int64_t ms)> observer) { S().sleep_observer = std::move(observer); }

void SetPeerBusy(std::function<bool(bool)> busy) {
  S().peer_busy = std::move(busy);
  S().events_since_idle = true;
}

void SetTickCount(uint32_t now) {
  auto& s = S();
  s.tick_base = now - uint32_t(uint64_t(MonotonicMs()));
}

void RunUntilQuiet() {
  if (!QCoreApplication::instance()) return;
  auto* disp = QThread::currentThread()->eventDispatcher();
  if (!disp) return;
  auto& s = S();
  // Two empty passes in a row: a loopback write made in the first is seen by the second.
  for (int guard = 0; guard < 100000; ++guard) {
    int idle = 0;
    while (idle < 2) {
      QCoreApplication::sendPostedEvents();
      if (disp->processEvents(QEventLoop::AllEvents)) {
        idle = 0;
        s.events_since_idle = true;
      } else {
        ++idle;
      }
    }
    if (!s.peer_busy) return;
    // The peer is asked before the events are run: whatever it sent before it fell idle is then
    // in the sockets, and this pass sees it.
    QElapsedTimer waited;
    waited.start();
    bool more = false;
    for (;;) {
      const bool busy = s.peer_busy(s.events_since_idle);
      if (!busy) s.events_since_idle = false;
      more = disp->processEvents(QEventLoop::AllEvents);
      if (more) s.events_since_idle = true;
      if (more || !busy || waited.elapsed() >= kPeerBusyCapMs) break;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (!more) return;
  }
}

void Advance(int64_t ms) {
  auto& s = S();
  const int64_t target = s.virtual_ms + std::max<int64_t>(ms, 0);
  auto& sch = TimerScheduler::Get();
  RunUntilQuiet();
  for (;;) {
    Timer* t = sch.NextDue();
    if (!t || t->DueMs() > target) break;
    if (t->DueMs() > s.virtual_ms) s.virtual_ms = t->DueMs();
    sch.Fire(t);
    RunUntilQuiet();
  }
  if (s.virtual_ms < target) s.virtual_ms = target;
  RunUntilQuiet();
}

}  // namespace vclock

}  // namespace platform
