// The practice table on a socket: listens on 127.0.0.1, seats the client that logs in (command
// 18) at a practice table and passes its frames on. Every frame both ways goes into the frame log.
// It runs on the program's clock, so a test runs it in the client's own process on virtual time.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gamesrv/frame_log.h"
#include "gamesrv/practice_table.h"
#include "gamesrv/prize_channel.h"

namespace gamesrv {

// How the server drops the client's connection. With the seat held, each is followed by the
// client's reconnection and the restore of the hand.
enum class DropKind {
  kClose,       // the connection is closed after the frames written so far
  kHalfFrame,   // half a frame goes out, then the connection closes
  kCutRestore,  // as kClose; the next restore is cut after `param` frames (1 the reply alone,
                // 2 the reply and banker-and-dice, 3-5 with 1-3 of the four snapshots)
  kRefuse,      // as kClose, and no connection is accepted for `param` ms
};

// A drop the server made: when, how, and the hand in play. The close that cuts a restore short
// is recorded with param -1.
struct DropRecord {
  int64_t atMs = 0;
  DropKind kind = DropKind::kClose;
  int param = 0;
  int hand = 0;
};

// Seeded drops at random points of the hands: one after 2 to 14 discards counted from the hand's
// start or the last restore, of a kind drawn at random; `count` of them, then none. With
// `everyHands` N the count is not used: every Nth hand (N, 2N, ...) gets one drop, without end.
struct DropPlan {
  int count = 0;
  uint64_t seed = 1;
  bool fixedKind = false;  // every drop of this kind and param, not drawn
  DropKind kind = DropKind::kClose;
  int param = 0;
  int everyHands = 0;
};

class PracticeServer {
 public:
  explicit PracticeServer(const PracticeOptions& o);
  ~PracticeServer();
  PracticeServer(const PracticeServer&) = delete;
  PracticeServer& operator=(const PracticeServer&) = delete;

  // Listens on 127.0.0.1 (port 0 picks a free one); returns the port, 0 on failure.
  uint16_t Listen(uint16_t port = 0);
  // Writes the frame log to this file as well; false when it cannot be created.
  bool OpenLog(const std::string& path);

  const FrameLog& Log() const;
  // The table of the client that logged in last; null before the first login.
  PracticeTable* Table() const;
  // The match channel of the client that logged in last; null before the first login.
  MatchChannel* Match() const;
  // The prize channel of the client that logged in last; null before it, or without prizes.
  PrizeChannel* Prizes() const;
  // A spectator is connected (see PracticeOptions::allowWatcher).
  bool WatcherConnected() const;
  const std::vector<Frame>& Received() const;
  bool ClientConnected() const;
  // Drops the client's connection now (with the seat held, the table waits for it).
  void Drop(DropKind kind, int param = 0);
  void PlanDrops(const DropPlan& plan);
  const std::vector<DropRecord>& Drops() const;
  // Every hand asked for has been played.
  bool Finished() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace gamesrv
