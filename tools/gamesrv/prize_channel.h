// The prize area's channel of the practice table: after the login it sends the player's goods
// (the client asks for the broadcast values in return and gets the prize pool), answers the
// client's requests for the pool and the prize records, and at every hand's end moves the pool
// and files a new record, sending both at once so that the area changes from hand to hand. Like
// the match channel it sends only frames of its own; the hands go on as without it.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gamesrv/frame_log.h"
#include "gamesrv/match_frames.h"
#include "gamesrv/table_frames.h"

namespace gamesrv {

struct HandSummary;

class PrizeChannel {
 public:
  // The sink sends and logs a frame; the log (optional) gets the channel's notes.
  using Sink = std::function<void(const Frame&)>;
  PrizeChannel(Sink send, FrameLog* log, int32_t base);

  // The client logged in: its goods, and the records of earlier prizes (not sent until asked).
  void Start();
  // A frame of the channel from the client (93 the stake, 94 the records, 95 the broadcast
  // values); false for any other.
  bool OnClientFrame(const Frame& f);
  // A hand is over: the pool takes the hand's stakes, or pays a big prize out of it; the hand's
  // best winner gets a record.
  void HandOver(const HandSummary& h, const std::array<frames::Player, 4>& players);

  int64_t Pool() const { return pool_; }
  const std::vector<match::PrizeRecord>& Records() const { return records_; }

 private:
  void Send(const Frame& f);
  void SendPool();
  // The records newer than `after`, newest first, in as many frames as they need.
  void SendRecords(int32_t after, bool changed);

  Sink send_;
  FrameLog* log_;
  int32_t base_;
  int64_t pool_ = 1283650;
  std::vector<match::PrizeRecord> records_;  // newest last
};

}  // namespace gamesrv
