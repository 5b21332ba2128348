// The program's one clock. Real in the program; virtual in tests, where time moves only when a
// test (or a wait inside a handler) moves it, so that minutes of table play run in moments.
#pragma once
#include <cstdint>
#include <functional>

namespace platform {

// Milliseconds on the monotonic clock since the program (or the virtual clock) started.
int64_t MonotonicMs();
// The system tick count in milliseconds; wraps at 2^32 like the platform's.
uint32_t TickCount();
// Seconds since local midnight, fractions included (the classic "Timer" value).
double SecondsSinceMidnight();
// Seconds since 1970-01-01 UTC.
int64_t UnixTime();

struct LocalDateTime {
  int year, month, day, hour, minute, second, millisecond;
  int weekday;  // 1 = Sunday ... 7 = Saturday
};
LocalDateTime LocalNow();

// Lets every pending window event run once (and, on the virtual clock, lets time move on a
// little and fires the timers that fall due).
void DoEvents();
// Blocks the thread for ms milliseconds; no window event runs meanwhile.
void SleepMs(int64_t ms);

// A seedable source of random numbers in [0, 1), the classic 24-bit generator.
void SeedRandom(uint32_t seed);
float Rnd();

// Control of the virtual clock (tests).
namespace vclock {
// Switches the program to virtual time, starting at the given Unix time in ms (local time zone).
void Enable(int64_t start_unix_ms = 1780308000000);  // 2026-06-01 10:00:00 UTC
bool IsVirtual();
// Moves virtual time forward by ms: runs pending events until quiet, then fires every timer that
// falls due in time order (with events run until quiet before each), and ends at now + ms.
void Advance(int64_t ms);
// Runs Qt's pending events (socket data included) until nothing more happens.
void RunUntilQuiet();
// For a peer in another process (a proxy the client talks through): once quiet, RunUntilQuiet
// goes on running events while busy(afterEvents) says the peer still has work in hand, so that
// virtual time stands still however long the peer takes (at most kPeerBusyCapMs of real time in
// a row). afterEvents: whether events have run since busy last answered false (only they, or the
// peer itself, can have given it work). Empty (the default, and after Enable): no such peer.
void SetPeerBusy(std::function<bool(bool afterEvents)> busy);
constexpr int64_t kPeerBusyCapMs = 30000;
// Called with the length of every plain sleep on virtual time, before the clock moves on, so that
// a test can look at what the table shows while a pause lasts; empty: nobody.
void SetSleepObserver(std::function<void(int64_t ms)> observer);
// Sets the tick count as it reads now (to test what happens where it wraps); time goes on from
// there.
void SetTickCount(uint32_t now);
}  // namespace vclock

}  // namespace platform
