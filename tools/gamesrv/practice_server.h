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

namespace gamesrv {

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
  const std::vector<Frame>& Received() const;
  bool ClientConnected() const;
  // Every hand asked for has been played.
  bool Finished() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace gamesrv
