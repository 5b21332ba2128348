// mjgamesrv [--port N] SCRIPT: runs a script against the first client that connects, on the
// real clock, logging every frame; stays up until the client has gone once the script is done.
//
// mjgamesrv --practice [--port N] [--seed S] [--hands N] [--log FILE] [--seat N] [--turn-secs N]
//           [--timeout-limit N] [--robot-ms N] [--watch SEAT [--join-at N]]: seats the client
// that logs in at a practice table with three robot players and plays N hands (0: no end); ends
// once they are played and the client has gone. The frame log goes to FILE. With --watch the
// table has four robots and the client watches the one at SEAT (0-3), from before the first
// hand, or, with --join-at, from the Nth discard of the first hand on (the table restores the
// hand for it). With --props-every N every Nth hand sends the props results of the hand before
// its hand end.
//           [--match-url URL --match-file FILE] [--match-start SECS] [--match-duration SECS]: with
// both, the match channel beside the table announces FILE (by its MD5) at URL, where something
// else serves it, and plays a scheduled match whose first start comes SECS after the login
// (default 180) and lasts SECS (default 300).
//           [--prizes]: the prize channel beside the table (the player's goods, with cigarettes
// for sale, paid from the player's coins; the prize pool and the prize records, both changing at
// every hand's end).
//           [--spectator]: a second login while the client is seated watches the client's seat
// from where the table stands (the lobby's --watch 10001 + the client's seat).
//           [--drop-every N]: the seat is held through a dropped connection, and every Nth hand
// the connection is dropped after a seeded number of discards, in a seeded way (a close, half a
// frame, a restore cut short, or connections refused for a while).
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "gamesrv/game_server.h"
#include "gamesrv/practice_server.h"

static void Print(const std::string& line) {
  std::printf("gamesrv: %s\n", line.c_str());
  std::fflush(stdout);
}

static int Usage() {
  std::fprintf(stderr,
               "usage: mjgamesrv [--port N] SCRIPT\n"
               "       mjgamesrv --practice [--port N] [--seed S] [--hands N] [--log FILE] [--seat N]\n"
               "                 [--turn-secs N] [--timeout-limit N] [--robot-ms N] [--watch SEAT [--join-at N]]\n"
               "                 [--props-every N] [--prizes] [--spectator] [--drop-every N]\n"
               "                 [--match-url URL --match-file FILE] [--match-start SECS] [--match-duration SECS]\n");
  return 2;
}

static int RunScript(QCoreApplication& app, uint16_t port, const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "mjgamesrv: cannot read %s\n", qPrintable(path));
    return 2;
  }
  gamesrv::GameServer srv;
  srv.SetLog(Print);
  try {
    srv.AddSteps(gamesrv::ParseScript(f.readAll().toStdString()));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mjgamesrv: %s\n", e.what());
    return 2;
  }
  uint16_t got = srv.Listen(port);
  if (!got) {
    std::fprintf(stderr, "mjgamesrv: cannot listen on port %u\n", unsigned(port));
    return 1;
  }
  Print("listening on 127.0.0.1:" + std::to_string(got));
  bool seen = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (srv.ClientConnected()) seen = true;
    if (!srv.Failure().empty()) {
      Print("script failed: " + srv.Failure());
      app.exit(1);
    } else if (seen && srv.Done() && !srv.ClientConnected()) {
      Print("script done, client gone");
      app.exit(0);
    }
  });
  poll.start(100);
  return app.exec();
}

constexpr int kAwayPolls = 900;  // 90 s of 100 ms polls

static int RunPractice(QCoreApplication& app, uint16_t port, const gamesrv::PracticeOptions& o,
                       const std::string& logPath, int dropEvery) {
  gamesrv::PracticeServer srv(o);
  if (dropEvery > 0) {
    gamesrv::DropPlan plan;
    plan.seed = o.seed;
    plan.everyHands = dropEvery;
    srv.PlanDrops(plan);
  }
  if (!logPath.empty() && !srv.OpenLog(logPath)) {
    std::fprintf(stderr, "mjgamesrv: cannot write %s\n", logPath.c_str());
    return 2;
  }
  uint16_t got = srv.Listen(port);
  if (!got) {
    std::fprintf(stderr, "mjgamesrv: cannot listen on port %u\n", unsigned(port));
    return 1;
  }
  Print("practice table on 127.0.0.1:" + std::to_string(got) + ", seed " + std::to_string(o.seed) + ", " +
        (o.hands ? std::to_string(o.hands) : std::string("endless")) + " hands");
  // The table's notes (seating, timeouts, refused moves, hand summaries) also go to stdout.
  size_t shown = 0;
  bool seen = false;
  int awayPolls = 0;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    const auto& lines = srv.Log().Lines();
    for (; shown < lines.size(); ++shown)
      if (lines[shown].find(" -- ") != std::string::npos) Print(lines[shown]);
    if (srv.ClientConnected()) seen = true;
    // A held seat waits for the client's return (connections may be refused for 30 s meanwhile).
    const bool held = srv.Table() && srv.Table()->Absent();
    awayPolls = srv.ClientConnected() || !held ? 0 : awayPolls + 1;
    if (seen && !srv.ClientConnected() && (!held || awayPolls > kAwayPolls)) {
      Print(srv.Finished() ? "all hands played, client gone" : "client gone before the hands were played");
      app.exit(srv.Finished() ? 0 : 1);
    }
  });
  poll.start(100);
  return app.exec();
}

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  uint16_t port = 0;
  QString path;
  bool practice = false;
  gamesrv::PracticeOptions o;
  std::string logPath;
  QString matchFile;
  int dropEvery = 0;
  for (int i = 1; i < argc; ++i) {
    QString a = argv[i];
    bool more = i + 1 < argc;
    if (a == "--practice") practice = true;
    else if (a == "--port" && more) port = uint16_t(QString(argv[++i]).toUInt());
    else if (a == "--seed" && more) o.seed = QString(argv[++i]).toULongLong();
    else if (a == "--hands" && more) o.hands = QString(argv[++i]).toInt();
    else if (a == "--log" && more) logPath = argv[++i];
    else if (a == "--seat" && more) o.playerSeat = QString(argv[++i]).toInt() & 3;
    else if (a == "--turn-secs" && more) o.turnSecs = QString(argv[++i]).toInt();
    else if (a == "--timeout-limit" && more) o.timeoutLimit = QString(argv[++i]).toInt();
    else if (a == "--robot-ms" && more) o.robotDelayMs = QString(argv[++i]).toInt();
    else if (a == "--match-url" && more) o.match.configUrl = argv[++i];
    else if (a == "--match-file" && more) matchFile = argv[++i];
    else if (a == "--match-start" && more) o.match.firstStartSecs = QString(argv[++i]).toInt();
    else if (a == "--watch" && more) o.watchSeat = QString(argv[++i]).toInt() & 3;
    else if (a == "--join-at" && more) o.joinAtDiscard = QString(argv[++i]).toInt();
    else if (a == "--props-every" && more) o.propsEvery = QString(argv[++i]).toInt();
    else if (a == "--match-duration" && more) o.match.durationSecs = std::max(QString(argv[++i]).toInt(), 1);
    else if (a == "--prizes") o.prizes = true;
    else if (a == "--spectator") o.allowWatcher = true;
    else if (a == "--drop-every" && more) dropEvery = std::max(QString(argv[++i]).toInt(), 0);
    else if (a.startsWith("--")) return Usage();
    else path = a;
  }
  if (o.match.configUrl.empty() != matchFile.isEmpty()) return Usage();
  if (!matchFile.isEmpty()) {
    QFile f(matchFile);
    if (!f.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "mjgamesrv: cannot read %s\n", qPrintable(matchFile));
      return 2;
    }
    o.match.configMd5 = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5).toHex().toStdString();
  }
  o.holdSeat = dropEvery > 0;
  if (practice) return RunPractice(app, port, o, logPath, dropEvery);
  if (path.isEmpty()) return Usage();
  return RunScript(app, port, path);
}
