#include "gamesrv/practice_server.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <map>
#include <random>

#include "gamesrv/game_server.h"
#include "platform/clock.h"
#include "platform/timer.h"

#include "wire/commands.h"

namespace gamesrv {

struct PracticeServer::Impl {
  PracticeOptions opt;
  QTcpServer server;
  QTcpSocket* client = nullptr;
  std::vector<uint8_t> partial;
  std::vector<Frame> received;
  FrameLog log;
  std::unique_ptr<PracticeTable> table;
  std::unique_ptr<MatchChannel> match;
  std::unique_ptr<PrizeChannel> prizes;
  // With spectators allowed, a new connection waits here until its first frame says what it is.
  std::map<QTcpSocket*, std::vector<uint8_t>> pending;
  QTcpSocket* watcher = nullptr;
  std::vector<uint8_t> watcherPartial;

  uint16_t port = 0;
  int cutLeft = -1;    // frames of the restore under way still to write; -1 none to cut
  int pendingCut = 0;  // the next restore is cut after this many frames; 0 not at all
  DropPlan plan;
  int nextDropAt = 0;    // discards after which the next planned drop comes
  int lastDropHand = 0;  // the hand that had its drop, with a drop every Nth hand
  std::mt19937_64 rng;
  std::vector<DropRecord> drops;
  platform::Timer dropTimer, listenTimer;

  explicit Impl(const PracticeOptions& o) : opt(o) {
    QObject::connect(&server, &QTcpServer::newConnection, [this] { Accept(); });
  }

  bool Holding() const { return opt.holdSeat && table && !table->Finished() && !table->Stopped(); }

  // Lets the socket go: what the client already wrote is read first, what was written to it is
  // flushed before the close, so a drop loses nothing that either side has let go of.
  void Release(QTcpSocket* s) {
    QObject::disconnect(s, nullptr, nullptr, nullptr);
    s->flush();
    s->disconnectFromHost();
    if (s->state() == QAbstractSocket::UnconnectedState) s->deleteLater();
    else QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
  }

  void ClientLost(const std::string& why) {
    log.Note(why);
    partial.clear();
    cutLeft = -1;
    if (Holding()) {
      // The table and the match wait for the client's return; match frames meanwhile are lost,
      // as they would be for a player whose connection is down.
      table->ClientGone();
      return;
    }
    if (table) table->Stop();
    if (match) match->Stop();
  }

  void DropNow(DropKind kind, int param) {
    if (!client) return;
    if (client->waitForReadyRead(0)) {
    }
    Read();
    if (!client) return;
    QTcpSocket* s = client;
    client = nullptr;
    if (kind == DropKind::kHalfFrame) {
      const Frame half = MakeFrame(CMD_KEEP_ALIVE);
      s->write(reinterpret_cast<const char*>(half.data()), qint64(kFrameSize / 2));
    }
    Release(s);
    drops.push_back({platform::MonotonicMs(), kind, param, table ? table->HandsPlayed() + 1 : 0});
    static const char* const kNames[] = {"close", "half a frame", "restore cut", "refusing"};
    ClientLost(std::string("drop: ") + kNames[int(kind)] + " " + std::to_string(param));
    if (kind == DropKind::kCutRestore) pendingCut = param;
    if (kind == DropKind::kRefuse) {
      server.close();
      listenTimer.OnTimer = [this] {
        listenTimer.SetEnabled(false);
        if (!server.listen(QHostAddress::LocalHost, port)) log.Note("cannot listen again on " + std::to_string(port));
      };
      listenTimer.SetInterval(std::max(param, 1));
      listenTimer.SetEnabled(true);
    }
  }

  void NextPlannedDrop() { nextDropAt = std::uniform_int_distribution<int>(2, 14)(rng); }

  // The hand in play has a drop to come (the table counts the hand in play as played + 1).
  bool DropDueInHand() const {
    if (plan.everyHands <= 0) return plan.count > 0;
    const int hand = table->HandsPlayed() + 1;
    return hand % plan.everyHands == 0 && hand != lastDropHand;
  }

  // A step of the hand with the client there: a planned drop falls due. It is made at the next
  // turn of the event loop, outside the table's step and the socket's read.
  void OnTableStep(int discards) {
    if (!table || discards < nextDropAt || dropTimer.Enabled() || !DropDueInHand()) return;
    dropTimer.OnTimer = [this] {
      dropTimer.SetEnabled(false);
      if (!client || !table || table->Absent() || !DropDueInHand()) return;
      if (plan.everyHands > 0) lastDropHand = table->HandsPlayed() + 1;
      else --plan.count;
      DropKind kind = plan.kind;
      int param = plan.param;
      if (!plan.fixedKind) {
        kind = DropKind(std::uniform_int_distribution<int>(0, 3)(rng));
        param = 0;
        if (kind == DropKind::kCutRestore) param = std::uniform_int_distribution<int>(1, 5)(rng);
        if (kind == DropKind::kRefuse) param = std::uniform_int_distribution<int>(3000, 30000)(rng);
      }
      NextPlannedDrop();
      DropNow(kind, param);
    };
    dropTimer.SetInterval(1);
    dropTimer.SetEnabled(true);
  }

  ~Impl() {
    match.reset();
    prizes.reset();
    table.reset();
    std::vector<QTcpSocket*> all{client, watcher};
    for (auto& [s, bytes] : pending) all.push_back(s);
    for (QTcpSocket* s : all) {
      if (!s) continue;
      QObject::disconnect(s, nullptr, nullptr, nullptr);
      s->abort();
      delete s;
    }
  }

  void Accept() {
    while (QTcpSocket* s = server.nextPendingConnection()) {
      s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
      if (opt.allowWatcher) Hold(s);
      else TakeAsClient(s, {});
    }
  }

  // One client at a time: a new one replaces the old one (and its table, unless the seat is held
  // for a reconnect). `first` holds what it sent before it was taken.
  void TakeAsClient(QTcpSocket* s, const std::vector<uint8_t>& first) {
    if (client) {
      QTcpSocket* old = client;
      client = nullptr;
      Release(old);
      ClientLost("client replaced");
    }
    client = s;
    log.Note("client connected");
    QObject::connect(s, &QTcpSocket::readyRead, [this] { Read(); });
    QObject::connect(s, &QTcpSocket::disconnected, [this, s] {
      if (client != s) return;
      client = nullptr;
      s->deleteLater();
      ClientLost("client disconnected");
    });
    partial = first;
    Read();
  }

  // A login while the client is seated at a table that plays on is a spectator's.
  bool SeatTaken() const { return table && !table->Watching() && !table->Stopped() && !table->Finished(); }

  void Hold(QTcpSocket* s) {
    pending[s];
    QObject::connect(s, &QTcpSocket::readyRead, [this, s] {
      auto it = pending.find(s);
      if (it == pending.end()) return;
      QByteArray data = s->readAll();
      it->second.insert(it->second.end(), data.begin(), data.end());
      if (it->second.size() < kFrameSize) return;
      std::vector<uint8_t> first = std::move(it->second);
      pending.erase(it);
      QObject::disconnect(s, nullptr, nullptr, nullptr);
      if (first[3] == CMD_LOGIN && SeatTaken()) TakeAsWatcher(s, first);
      else TakeAsClient(s, first);
    });
    QObject::connect(s, &QTcpSocket::disconnected, [this, s] {
      if (pending.erase(s)) s->deleteLater();
    });
  }

  void TakeAsWatcher(QTcpSocket* s, std::vector<uint8_t> bytes) {
    if (watcher) LoseWatcher("spectator replaced");
    watcher = s;
    log.Note("spectator connected");
    QObject::connect(s, &QTcpSocket::readyRead, [this] { ReadWatcher(); });
    QObject::connect(s, &QTcpSocket::disconnected, [this, s] {
      if (watcher == s) LoseWatcher("spectator disconnected");
    });
    table->AddWatcher([this](const Frame& f) {
      if (!watcher) return false;
      watcher->write(reinterpret_cast<const char*>(f.data()), qint64(f.size()));
      return true;
    });
    watcherPartial.assign(bytes.begin() + long(kFrameSize), bytes.end());  // after its login
    ReadWatcher();
  }

  void LoseWatcher(const std::string& why) {
    QTcpSocket* s = watcher;
    watcher = nullptr;
    watcherPartial.clear();
    if (table) table->RemoveWatcher();
    log.Note(why);
    Release(s);
  }

  void ReadWatcher() {
    if (!watcher) return;
    QByteArray data = watcher->readAll();
    watcherPartial.insert(watcherPartial.end(), data.begin(), data.end());
    size_t off = 0;
    for (; watcherPartial.size() - off >= kFrameSize && watcher && table; off += kFrameSize) {
      Frame f;
      std::copy_n(watcherPartial.begin() + long(off), kFrameSize, f.begin());
      table->OnWatcherFrame(f);
    }
    watcherPartial.erase(watcherPartial.begin(), watcherPartial.begin() + long(std::min(off, watcherPartial.size())));
  }

  bool Write(const Frame& f) {
    if (!client) return false;
    if (cutLeft == 0) {
      // The restore is cut here: this frame and the rest stay unwritten, and the drop follows.
      cutLeft = -1;
      dropTimer.OnTimer = [this] {
        dropTimer.SetEnabled(false);
        DropNow(DropKind::kClose, -1);
      };
      dropTimer.SetInterval(1);
      dropTimer.SetEnabled(true);
      client->setProperty("cut", true);
    }
    if (client->property("cut").toBool()) return false;
    client->write(reinterpret_cast<const char*>(f.data()), qint64(f.size()));
    if (cutLeft > 0) --cutLeft;
    return true;
  }

  void Read() {
    if (!client) return;
    QByteArray data = client->readAll();
    partial.insert(partial.end(), data.begin(), data.end());
    size_t off = 0;
    while (partial.size() - off >= kFrameSize) {
      Frame f;
      std::copy(partial.begin() + long(off), partial.begin() + long(off + kFrameSize), f.begin());
      off += kFrameSize;
      received.push_back(f);
      log.Received(f);
      QTcpSocket* from = client;
      OnFrame(f);
      if (client != from) return;  // the client was replaced or let go meanwhile
    }
    partial.erase(partial.begin(), partial.begin() + long(off));
  }

  void OnFrame(const Frame& f) {
    if (f[3] == CMD_RECONNECT) {
      if (!table || !opt.holdSeat) {
        log.Note("reconnect refused: no seat is held");
        Write(frames::ReconnectReply(false));
        return;
      }
      if (pendingCut > 0) cutLeft = pendingCut;
      pendingCut = 0;
      table->Rejoin(f);
      cutLeft = -1;
      return;
    }
    if (f[3] == CMD_LOGIN) {
      if (table) {
        table->Stop();
        log.Note("a new login starts the table over");
      }
      // The account goes back to the client byte for byte: it finds its own seat by comparing them.
      std::string account;
      for (size_t i = 16; i < 32 && f[i]; ++i) account += char(f[i]);
      if (watcher) LoseWatcher("the spectator's table is over");
      prizes.reset();
      // The prize frames go out through the table, which records and logs them with its own.
      if (opt.prizes)
        prizes = std::make_unique<PrizeChannel>(
            [this](const Frame& out) {
              if (table) table->SendAside(out);
            },
            &log, opt.base,
            [this](int64_t coins, const std::string& notice) { return table && table->Pay(coins, notice); },
            [this] { return table && table->OrdersWait(); });
      table = std::make_unique<PracticeTable>(
          opt, [this](const Frame& out) { return Write(out); }, &log);
      table->SetStepHook([this](int discards) { OnTableStep(discards); });
      table->SetHandOverHook([this](const HandSummary& h) {
        if (prizes) prizes->HandOver(h, table->Players());
      });
      table->SetHandTakenHook([this] {
        if (prizes) prizes->PayOrders();
      });
      table->Seat(account);
      match = std::make_unique<MatchChannel>(
          opt.match, [this](const Frame& out) { Write(out); }, &log);
      match->Start(table->Players()[size_t(table->PlayerSeat())].nickname);
      if (prizes) prizes->Start();
      return;
    }
    if (prizes && prizes->OnClientFrame(f)) return;
    if (match && match->OnClientFrame(f)) return;
    if (!table) {
      log.Note("not seated yet: " + CommandName(f[3]) + " dropped");
      return;
    }
    table->OnClientFrame(f);
  }
};

PracticeServer::PracticeServer(const PracticeOptions& o) : impl_(std::make_unique<Impl>(o)) {}
PracticeServer::~PracticeServer() = default;

uint16_t PracticeServer::Listen(uint16_t port) {
  if (!impl_->server.listen(QHostAddress::LocalHost, port)) return 0;
  impl_->port = impl_->server.serverPort();
  return impl_->port;
}

void PracticeServer::Drop(DropKind kind, int param) { impl_->DropNow(kind, param); }
void PracticeServer::PlanDrops(const DropPlan& plan) {
  impl_->plan = plan;
  impl_->rng.seed(plan.seed);
  impl_->NextPlannedDrop();
}
const std::vector<DropRecord>& PracticeServer::Drops() const { return impl_->drops; }

bool PracticeServer::OpenLog(const std::string& path) { return impl_->log.OpenFile(path); }
const FrameLog& PracticeServer::Log() const { return impl_->log; }
PracticeTable* PracticeServer::Table() const { return impl_->table.get(); }
MatchChannel* PracticeServer::Match() const { return impl_->match.get(); }
PrizeChannel* PracticeServer::Prizes() const { return impl_->prizes.get(); }
bool PracticeServer::WatcherConnected() const { return impl_->watcher != nullptr; }
const std::vector<Frame>& PracticeServer::Received() const { return impl_->received; }
bool PracticeServer::ClientConnected() const { return impl_->client != nullptr; }
bool PracticeServer::Finished() const { return impl_->table && impl_->table->Finished(); }

}  // namespace gamesrv
