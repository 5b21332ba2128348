// The match channel of the practice table: after the login it announces the match
// configuration file, the schedule, the player's sign-ups and its clock, answers the client's
// sign-ups, ranking requests and time requests, and plays each scheduled start through its life
// (start, live scores, result, end, champion, the next start). It sends only match frames, on
// timers of its own, so the hands at the table go on as they would without it. A player signed up
// for the running start gets the ranking unasked whenever the scores move, so the list on the
// client never lags the place and champion it is told.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gamesrv/frame_log.h"
#include "gamesrv/match_frames.h"
#include "platform/timer.h"

namespace gamesrv {

struct MatchOptions {
  std::string configUrl;         // the configuration file's address; empty: no match channel
  std::string configMd5;         // its MD5, 32 hexadecimal digits
  int32_t matchId = 101;         // the scheduled match (the definition of the same id in the file)
  int32_t firstStartSecs = 180;  // the first start, counted from the login
  int32_t durationSecs = 300;
  int32_t intervalSecs = 600;  // from one start to the next
  int32_t autoSignSecs = 60;   // the automatic sign-up window sent to the client; 0 none
  int32_t rivals = 13;         // other players in the ranking
};

class MatchChannel {
 public:
  using Sink = std::function<void(const Frame&)>;
  MatchChannel(const MatchOptions& o, Sink send, FrameLog* log);
  ~MatchChannel();
  MatchChannel(const MatchChannel&) = delete;
  MatchChannel& operator=(const MatchChannel&) = delete;

  // The client logged in: the announcement, the schedule and the clock. `nick` is the nickname
  // the client's profile carries (its own entry of the ranking).
  void Start(const std::string& nick);
  // A frame of the match channel from the client (72, 79, 81); false for any other.
  bool OnClientFrame(const Frame& f);
  void Stop();

  uint32_t CurrentStart() const { return start_; }
  bool SignedUp() const { return signedUp_; }
  // The players signed up for the current start: the rivals and the player once signed up, as
  // many as its ranking lists.
  int SignCount() const { return Rivals() + (signedUp_ ? 1 : 0); }

 private:
  void Send(const Frame& f);
  void Arm(platform::Timer& t, int64_t ms, std::function<void()> fn);
  void ScheduleStart();
  void BeginStart();
  void LiveScore();
  void EndStart();
  // The rivals every start ranks.
  int Rivals() const;
  // The standings as the scores are now, best first (equal scores keep one fixed order). Every
  // list, own place and champion the channel sends is read from one such ordering.
  std::vector<match::Ranked> RankingNow() const;
  int PlaceOf(const std::vector<match::Ranked>& all) const;
  void SendRanking(const std::vector<match::Ranked>& all);
  // The scores moved: the whole list in slices, then the player's place in that same list.
  void SendStandings();

  MatchOptions opt_;
  Sink send_;
  FrameLog* log_;
  std::string nick_;
  uint32_t start_ = 0;  // Unix seconds of the current start
  bool running_ = false;
  bool signedUp_ = false;
  int32_t ownScore_ = 0;
  int round_ = 0;
  platform::Timer startTimer_, scoreTimer_, endTimer_;
};

}  // namespace gamesrv
