// A benchmark, not a timed test: a whole hand recorded at the practice table (three robots, the
// client's seat played by the table's timeouts) goes frame by frame through the receive ring, the
// frame intake, the dispatcher and the displays, offscreen and with the pacing off (no master
// tick; the client's own waits run on the virtual clock, so only the work is timed). It prints
// microseconds per frame for the intake (ring to header record) and for the whole handling, by
// command, and the five slowest frames (the first round's are the cold ones: the pictures and
// windows a frame is the first to need). The test itself only asks that every frame is taken
// and none is dropped. MJ_BENCH_ROUNDS (default 1) replays the hand that many times.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>

#include "connection/dispatcher.h"
#include "connection/frame_intake.h"
#include "core/program_reset.h"
#include "e2e/hand_fixture.h"
#include "gamesrv/practice_table.h"

namespace {

using Clock = std::chrono::steady_clock;

double Us(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// The frames of one whole hand at seed, as the table sent them to the client's seat.
std::vector<Frame> RecordHand(uint64_t seed) {
  gamesrv::PracticeOptions o;
  o.seed = seed;
  o.hands = 1;
  o.playerSeat = 2;
  o.turnSecs = 2;
  o.robotDelayMs = 100;
  std::vector<Frame> frames;
  gamesrv::PracticeTable table(
      o,
      [&](const Frame& f) {
        frames.push_back(f);
        return true;
      },
      nullptr);
  table.Seat("alice");
  for (int t = 0; t < 3600000 && !table.Finished(); t += 100) platform::vclock::Advance(100);
  EXPECT_TRUE(table.Finished()) << "the recorded hand did not end";
  return frames;
}

// The thread's own processor time: on a busy machine the wall time of a frame also holds the
// time others had the processor, and the gap between the two shows waiting (files, the kernel).
double ThreadCpuUs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

struct Slow {
  double us, cpuUs;
  int cmd, index, round;
};

struct Cost {
  int frames = 0;
  double intakeUs = 0, handleUs = 0, slowestUs = 0;
};

TEST(HandBench, AWholeHandThroughRingIntakeDispatcherAndDisplays) {
  const char* env = std::getenv("MJ_BENCH_ROUNDS");
  const int rounds = env ? std::max(1, std::atoi(env)) : 1;
  const std::vector<Frame> frames = RecordHand(1);
  ASSERT_GT(frames.size(), 100u);

  std::map<int, Cost> byCommand;
  Cost all;
  int slowestCmd = -1;
  std::vector<Slow> slow;
  for (int round = 0; round < rounds; ++round) {
    ResetProgram();
    handtable::LayOut();
    custom[0].name = "alice";
    for (size_t i = 0; i < frames.size(); ++i) {
      const Frame& f = frames[i];
      ASSERT_EQ(AppendReceived({f.begin(), f.end()}), int64_t(kFrameSize));
      const double c0 = ThreadCpuUs();
      const auto t0 = Clock::now();
      const bool ok = ReadServerMsg();
      const auto t1 = Clock::now();
      if (ok) MsgDecode(Rinfo);
      const auto t2 = Clock::now();
      ASSERT_FALSE(RecvFrameWaiting());
      slow.push_back({Us(t2 - t0), ThreadCpuUs() - c0, f[3], int(i), round});
      Cost& c = byCommand[f[3]];
      for (Cost* k : {&c, &all}) {
        ++k->frames;
        k->intakeUs += Us(t1 - t0);
        k->handleUs += Us(t2 - t0);
        if (Us(t2 - t0) > k->slowestUs) {
          k->slowestUs = Us(t2 - t0);
          if (k == &all) slowestCmd = f[3];
        }
      }
    }
    laidtable::TearDown();
  }
  std::printf("%zu frames a hand, %d round(s)\n", frames.size(), rounds);
  std::printf("command  frames  intake us/frame  handling us/frame  slowest us\n");
  for (const auto& [cmd, c] : byCommand)
    std::printf("%7d  %6d  %15.2f  %17.1f  %10.1f\n", cmd, c.frames, c.intakeUs / c.frames, c.handleUs / c.frames,
                c.slowestUs);
  std::printf("all      %6d  %15.2f  %17.1f  %10.1f (command %d)\n", all.frames, all.intakeUs / all.frames,
              all.handleUs / all.frames, all.slowestUs, slowestCmd);
  std::sort(slow.begin(), slow.end(), [](const Slow& a, const Slow& b) { return a.us > b.us; });
  std::printf("the five slowest frames: command, frame of the hand, round, us, processor us\n");
  for (size_t i = 0; i < std::min<size_t>(5, slow.size()); ++i)
    std::printf("  %7d  %5d  %5d  %10.1f  %10.1f\n", slow[i].cmd, slow[i].index, slow[i].round, slow[i].us,
                slow[i].cpuUs);
}

}  // namespace
