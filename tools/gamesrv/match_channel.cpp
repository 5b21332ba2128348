/*
 * Runs the match channel's timeline on three timers. Start sends the opening burst and arms the
 * start timer; BeginStart arms the live-score and end timers; LiveScore re-arms itself; EndStart
 * moves start_ on and arms the start timer again, so starts repeat until Stop. Every list, place
 * and champion comes from one RankingNow ordering, and every frame passes through Send, which logs
 * it before handing it to the sink.
 */
#include "gamesrv/match_channel.h"

#include <algorithm>

#include "platform/clock.h"
#include "wire/frame_reader.h"

namespace gamesrv {

namespace {
constexpr int64_t kScoreEveryMs = 20000;
const char* const kRivals[] = {"东风不败", "小竹子", "九筒王", "清一色", "杠上花", "海底捞月", "碰碰胡",
                               "七小对",   "金钩钓", "将对",   "门清",   "幺九",   "龙七对",   "天胡"};
}  // namespace

MatchChannel::MatchChannel(const MatchOptions& o, Sink send, FrameLog* log)
    : opt_(o), send_(std::move(send)), log_(log) {}

MatchChannel::~MatchChannel() { Stop(); }

void MatchChannel::Send(const Frame& f) {
  if (log_) log_->Sent(f);
  send_(f);
}

// One-shot: the handler disables the timer before calling fn, so fn may re-arm the same timer, as
// LiveScore does. The interval is at least 1 ms.
void MatchChannel::Arm(platform::Timer& t, int64_t ms, std::function<void()> fn) {
  t.OnTimer = [&t, fn] {
    t.SetEnabled(false);
    fn();
  };
  t.SetInterval(int(std::max<int64_t>(ms, 1)));
  t.SetEnabled(true);
}

void MatchChannel::Stop() {
  startTimer_.SetEnabled(false);
  scoreTimer_.SetEnabled(false);
  endTimer_.SetEnabled(false);
}

void MatchChannel::Start(const std::string& nick) {
  // With an empty configUrl nothing is sent and no timer is armed.
  if (opt_.configUrl.empty()) return;
  nick_ = nick;
  const uint32_t now = uint32_t(platform::UnixTime());
  // start_ is in Unix seconds: with now 1000 and firstStartSecs 180, start_ is 1180.
  start_ = now + uint32_t(opt_.firstStartSecs);
  Send(match::Config(opt_.configMd5, opt_.configUrl));
  Send(match::Schedule({{opt_.matchId, start_, opt_.durationSecs, 2}}));
  Send(match::Count(opt_.matchId, start_, uint16_t(SignCount()), 2));
  Send(match::SignedList({}));
  Send(match::ServerTime(now));
  if (opt_.autoSignSecs > 0) Send(match::AutoSign(opt_.autoSignSecs));
  ScheduleStart();
}

void MatchChannel::ScheduleStart() {
  // Milliseconds until the start. A start already past gives a negative value, which is raised to
  // 1, so the timer fires at once.
  const int64_t in = (int64_t(start_) - platform::UnixTime()) * 1000;
  Arm(startTimer_, std::max<int64_t>(in, 1), [this] { BeginStart(); });
}

bool MatchChannel::OnClientFrame(const Frame& f) {
  const FrameReader r(f);
  switch (f[3]) {
    case 72: {
      const int32_t id = r.i32le(16);
      // A sign-up is refused for another id or while a start runs. A second sign-up is refused.
      // Otherwise signedUp_ is set first, so the count in the success answer includes the player.
      if (id != opt_.matchId || running_) {
        Send(match::SignUpAnswer(id, start_, 0, uint16_t(SignCount()), 2, "报名失败，比赛不存在或已开始。"));
      } else if (signedUp_) {
        Send(match::SignUpAnswer(id, start_, 0, uint16_t(SignCount()), 2, "您已经报过名了。"));
      } else {
        signedUp_ = true;
        Send(match::SignUpAnswer(id, start_, 1, uint16_t(SignCount()), 2, "报名成功，请准时参赛！"));
      }
      return true;
    }
    case 79:
      if (r.i32le(16) == opt_.matchId) SendRanking(RankingNow());
      return true;
    case 81: Send(match::ServerTime(uint32_t(platform::UnixTime()))); return true;
    default: return false;
  }
}

int MatchChannel::Rivals() const { return std::clamp(opt_.rivals, 0, int(std::size(kRivals))); }

std::vector<match::Ranked> MatchChannel::RankingNow() const {
  std::vector<match::Ranked> all;
  const int rivals = Rivals();
  // With 13 rivals at round 0, rival 0 scores 520 and rival 12 scores 40. Each round adds 7 to
  // rivals with i%3 of 1 and 14 to those with i%3 of 2. The player goes in last, so on equal
  // scores the stable sort keeps rivals ahead.
  for (int i = 0; i < rivals; ++i) all.push_back({kRivals[i], 40 * (rivals - i) + 7 * round_ * (i % 3)});
  if (signedUp_) all.push_back({nick_, ownScore_});
  std::stable_sort(all.begin(), all.end(), [](auto& a, auto& b) { return a.score > b.score; });
  return all;
}

int MatchChannel::PlaceOf(const std::vector<match::Ranked>& all) const {
  if (!signedUp_) return 0;
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i].nick == nick_) return int(i) + 1;
  return 0;
}

// Slices of six from place 1, in order: the client cuts its list at each slice's last place, so
// the list is whole again once the last slice is in.
void MatchChannel::SendRanking(const std::vector<match::Ranked>& all) {
  // Fourteen entries go as slices starting at places 1, 7 and 13, holding 6, 6 and 2 entries.
  for (size_t first = 0; first < all.size(); first += 6) {
    std::vector<match::Ranked> slice(all.begin() + long(first), all.begin() + long(std::min(all.size(), first + 6)));
    Send(match::Ranking(opt_.matchId, start_, uint16_t(first + 1), slice));
  }
}

void MatchChannel::SendStandings() {
  const auto all = RankingNow();
  SendRanking(all);
  Send(match::Score(opt_.matchId, start_, PlaceOf(all), ownScore_));
}

void MatchChannel::BeginStart() {
  running_ = true;
  round_ = 0;
  // The player's score starts at 100 and gains 35 every 20 s round.
  ownScore_ = 100;
  Send(match::State(opt_.matchId, start_, 1, "比赛开始，祝您好运！"));
  if (signedUp_) SendStandings();
  Arm(scoreTimer_, kScoreEveryMs, [this] { LiveScore(); });
  Arm(endTimer_, int64_t(opt_.durationSecs) * 1000, [this] { EndStart(); });
}

void MatchChannel::LiveScore() {
  ++round_;
  ownScore_ += 35;
  if (signedUp_) SendStandings();
  Arm(scoreTimer_, kScoreEveryMs, [this] { LiveScore(); });
}

// The final list goes out while the client still counts the start as its current one (the end
// and the next start follow), then the result and the champion from that same list.
void MatchChannel::EndStart() {
  scoreTimer_.SetEnabled(false);
  running_ = false;
  const auto all = RankingNow();
  if (signedUp_) {
    SendRanking(all);
    Send(match::Result(opt_.matchId, start_, PlaceOf(all), ownScore_));
  }
  Send(match::State(opt_.matchId, start_, 2, "比赛结束，感谢参与！"));
  // ended keeps the finished start's time for the champion frame, because start_ moves on by
  // intervalSecs. The sign-up is then cleared, so the next start needs a new one.
  const uint32_t ended = start_;
  start_ += uint32_t(opt_.intervalSecs);
  Send(match::NextStart(opt_.matchId, start_, opt_.durationSecs));
  if (!all.empty()) Send(match::Champion(opt_.matchId, ended, all[0].nick, "10000金币+20个翡翠"));
  signedUp_ = false;
  Send(match::Count(opt_.matchId, start_, uint16_t(SignCount()), 2));
  ScheduleStart();
}

}  // namespace gamesrv
