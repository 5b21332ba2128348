// mjgamesrv [--port N] SCRIPT: runs a script against the first client that connects, on the
// real clock, logging every frame; stays up until the client has gone once the script is done.
#include <QCoreApplication>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <stdexcept>

#include "gamesrv/game_server.h"

static void Print(const std::string& line) {
  std::printf("gamesrv: %s\n", line.c_str());
  std::fflush(stdout);
}

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  uint16_t port = 0;
  QString path;
  for (int i = 1; i < argc; ++i) {
    QString a = argv[i];
    if (a == "--port" && i + 1 < argc) port = uint16_t(QString(argv[++i]).toUInt());
    else path = a;
  }
  if (path.isEmpty()) {
    std::fprintf(stderr, "usage: mjgamesrv [--port N] SCRIPT\n");
    return 2;
  }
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
