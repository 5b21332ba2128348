/*
 * Tests for the virtual clock and its timers. Each test moves time with vclock::Advance, which
 * runs every timer that falls due on the way. The handlers record what they see into local
 * variables they capture by reference, and MonotonicMs reads the virtual time when they fire. The
 * cases cover firing order, restarts, a wait inside an event, disabling or deleting a timer from
 * another timer's event, and socket data arriving during a wait. The last cases check sleeping,
 * the time of day and the seeded random sequence.
 */
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/timer.h"

using platform::MonotonicMs;
using platform::Timer;
namespace vclock = platform::vclock;

namespace {
// One timer event, recorded with the virtual time at which it fired.
struct Fired {
  std::string name;
  int64_t at;
};
}  // namespace

TEST(VirtualClock, TimersFireInTimeOrderAndRepeat) {
  std::vector<Fired> log;
  Timer a, b, c;
  a.SetInterval(50);
  b.SetInterval(30);
  c.SetInterval(70);
  a.OnTimer = [&] { log.push_back({"a", MonotonicMs()}); };
  b.OnTimer = [&] { log.push_back({"b", MonotonicMs()}); };
  c.OnTimer = [&] { log.push_back({"c", MonotonicMs()}); };
  const int64_t t0 = MonotonicMs();
  a.SetEnabled(true);
  b.SetEnabled(true);
  c.SetEnabled(true);
  // Multiples up to 150: b fires at 30, 60, 90, 120 and 150, a at 50, 100 and 150, and c at 70 and
  // 140. At 150 a and b tie, and the expected order puts a first, which is also the order they
  // were enabled in.
  vclock::Advance(150);
  std::vector<std::pair<std::string, int64_t>> got;
  for (auto& f : log) got.push_back({f.name, f.at - t0});
  std::vector<std::pair<std::string, int64_t>> want = {{"b", 30},  {"a", 50},  {"b", 60},  {"c", 70},  {"b", 90},
                                                       {"a", 100}, {"b", 120}, {"c", 140}, {"a", 150}, {"b", 150}};
  EXPECT_EQ(got, want);
  EXPECT_EQ(MonotonicMs() - t0, 150);
}

TEST(VirtualClock, EnablingOrANewIntervalRestartsTheCount) {
  int n = 0;
  Timer t;
  t.OnTimer = [&] { ++n; };
  t.SetInterval(100);
  t.SetEnabled(true);
  vclock::Advance(80);
  t.SetEnabled(true);  // restart: next event 100 ms from here
  vclock::Advance(80);
  EXPECT_EQ(n, 0);
  t.SetInterval(50);
  vclock::Advance(49);
  EXPECT_EQ(n, 0);
  vclock::Advance(1);
  EXPECT_EQ(n, 1);
  t.SetInterval(0);  // an interval of 0 never fires
  vclock::Advance(1000);
  EXPECT_EQ(n, 1);
}

TEST(VirtualClock, TimerIsNotReenteredAndOthersRunDuringItsWait) {
  Timer slow, fast;
  int slowRuns = 0, fastRuns = 0, depth = 0, maxDepth = 0;
  slow.SetInterval(10);
  fast.SetInterval(20);
  // The handler waits 100 virtual ms by pumping events. maxDepth shows that slow is never
  // re-entered during its own wait, while fast's events still run.
  slow.OnTimer = [&] {
    ++slowRuns;
    maxDepth = std::max(maxDepth, ++depth);
    const int64_t start = MonotonicMs();
    while (MonotonicMs() - start < 100) platform::DoEvents();  // a wait inside the event
    --depth;
  };
  fast.OnTimer = [&] { ++fastRuns; };
  slow.SetEnabled(true);
  fast.SetEnabled(true);
  vclock::Advance(105);
  EXPECT_EQ(maxDepth, 1);
  EXPECT_EQ(slowRuns, 2);  // its overdue event comes once, right after the wait
  EXPECT_GE(fastRuns, 4);  // fast kept firing while slow waited  // fast kept firing while slow waited
}

TEST(VirtualClock, TimerDisabledWhileDueLosesItsEvent) {
  Timer first, second;
  int secondRuns = 0;
  first.SetInterval(10);
  second.SetInterval(10);
  // Both timers fall due at 10 and first runs first. Disabling second there drops the event that
  // was already due, and second stays off from then on.
  first.OnTimer = [&] { second.SetEnabled(false); };
  second.OnTimer = [&] { ++secondRuns; };
  first.SetEnabled(true);
  second.SetEnabled(true);
  vclock::Advance(50);
  EXPECT_EQ(secondRuns, 0);
}

TEST(VirtualClock, TimerMayDeleteAnotherOrItselfFromItsEvent) {
  auto* doomed = new Timer;
  Timer killer;
  int runs = 0;
  doomed->SetInterval(10);
  doomed->OnTimer = [&] { ++runs; };
  killer.SetInterval(5);
  // killer falls due at 5, before doomed at 10. It deletes doomed and then disables itself, so
  // neither timer fires again. Nulling the pointer lets the test check that this handler ran.
  killer.OnTimer = [&] {
    delete doomed;
    doomed = nullptr;
    killer.SetEnabled(false);
  };
  doomed->SetEnabled(true);
  killer.SetEnabled(true);
  vclock::Advance(100);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(doomed, nullptr);
}

TEST(VirtualClock, WaitInsideTimerEventLetsSocketDataArrive) {
  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
  QTcpSocket client;
  client.connectToHost(QHostAddress::LocalHost, server.serverPort());
  QTcpSocket* peer = nullptr;
  // Gives the local connection up to 200 steps of 10 virtual ms to be accepted.
  for (int i = 0; i < 200 && !peer; ++i) {
    vclock::Advance(10);
    if (server.hasPendingConnections()) peer = server.nextPendingConnection();
  }
  ASSERT_NE(peer, nullptr);
  QByteArray got;
  QObject::connect(&client, &QTcpSocket::readyRead, [&] { got += client.readAll(); });
  Timer t;
  t.SetInterval(50);
  int64_t waited = -1;
  t.OnTimer = [&] {
    // Disabling first makes the write happen only once. The loop then waits until all 272 bytes
    // arrive or 5000 virtual ms pass.
    t.SetEnabled(false);
    peer->write(QByteArray(272, 'x'));
    const int64_t start = MonotonicMs();
    while (got.size() < 272 && MonotonicMs() - start < 5000) platform::DoEvents();
    waited = MonotonicMs() - start;
  };
  t.SetEnabled(true);
  vclock::Advance(100);
  EXPECT_EQ(got.size(), 272);
  EXPECT_GE(waited, 0);
  EXPECT_LT(waited, 100);  // arrived within a few virtual steps, not at the 5 s limit
}

TEST(VirtualClock, SleepMovesTimeWithoutRunningTimers) {
  Timer t;
  int runs = 0;
  t.SetInterval(10);
  t.OnTimer = [&] { ++runs; };
  t.SetEnabled(true);
  const int64_t t0 = MonotonicMs();
  const uint32_t tick0 = platform::TickCount();
  // Sleeping moves MonotonicMs and TickCount by the same 500 ms without running any timer.
  platform::SleepMs(500);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(MonotonicMs() - t0, 500);
  EXPECT_EQ(platform::TickCount() - tick0, 500u);
  // A zero advance delivers the timer that became overdue during the sleep.
  vclock::Advance(0);
  EXPECT_EQ(runs, 1);  // the overdue event comes once, not fifty times
}

TEST(VirtualClock, TimeOfDayFollowsVirtualTime) {
  const double s0 = platform::SecondsSinceMidnight();
  const int64_t u0 = platform::UnixTime();
  vclock::Advance(2500);
  // Time of day keeps millisecond precision: 2500 ms reads as 2.5 s.
  EXPECT_NEAR(platform::SecondsSinceMidnight() - s0, 2.5, 1e-6);
  EXPECT_EQ(platform::UnixTime() - u0, 2);
  auto now = platform::LocalNow();
  EXPECT_GE(now.year, 2026);
  EXPECT_GE(now.weekday, 1);
  EXPECT_LE(now.weekday, 7);
}

TEST(Random, SeededSequenceRepeatsAndStaysInRange) {
  // Reseeding with the same value must reproduce the first 100 values, each in [0, 1).
  platform::SeedRandom(12345);
  std::vector<float> a;
  for (int i = 0; i < 100; ++i) a.push_back(platform::Rnd());
  platform::SeedRandom(12345);
  for (int i = 0; i < 100; ++i) {
    float r = platform::Rnd();
    EXPECT_EQ(r, a[i]);
    EXPECT_GE(r, 0.0f);
    EXPECT_LT(r, 1.0f);
  }
}
