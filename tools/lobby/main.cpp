// mjlobby: the stand-in lobby. Its window title is the lobby title the client is given; it owns
// that title's lobby endpoint, shows every message it hears and starts the client. Every setting
// of the client's command line can be given as an option; --start starts the client at once, and
// --quit-with-client binds the lobby's life to that client's.
#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>
#include <string>

#include "lobby_window.h"

namespace {

struct TextOption {
  const char* name;
  std::string LaunchSettings::*field;
  const char* help;
};
struct NumberOption {
  const char* name;
  int LaunchSettings::*field;
  const char* help;
};

const TextOption kTexts[] = {
    // Not "--title": Qt's X11 platform takes that one for itself before the program sees it.
    {"lobby-title", &LaunchSettings::title,
     "Lobby window title: names the lobby endpoint and the client's lobby title field."},
    {"account", &LaunchSettings::account, "Account name."},
    {"password", &LaunchSettings::password, "Password."},
    {"server", &LaunchSettings::serverHost, "Game server address (dotted IPv4)."},
    {"room", &LaunchSettings::roomName, "Room name."},
    {"proxy-host", &LaunchSettings::proxyHost, "SOCKS5 proxy address."},
    {"proxy-user", &LaunchSettings::proxyUser, "Proxy user name."},
    {"proxy-pass", &LaunchSettings::proxyPass, "Proxy password."},
    {"caption", &LaunchSettings::captionText, "Table window caption in caption mode."},
    {"watch", &LaunchSettings::watchedId,
     "Start the client as a spectator of the player with this id (at the practice table, seat N has 10001 + N)."},
    {"data-folder", &LaunchSettings::dataFolder,
     "Base folder of the goods catalogue (default: the sample of tools/gamesrv/lobbydata)."},
};
const NumberOption kNumbers[] = {
    {"port", &LaunchSettings::serverPort, "Game server port."},
    {"conn-type", &LaunchSettings::connType, "Connection type: 0 direct, 5 SOCKS5."},
    {"proxy-port", &LaunchSettings::proxyPort, "Proxy port."},
    {"caption-mode", &LaunchSettings::captionMode, "1 switches caption mode on."},
    {"props", &LaunchSettings::propsSwitch, "Props switch (1: the props plug-in may start)."},
    {"props-param", &LaunchSettings::propsParam, "Props start parameter."},
    {"site", &LaunchSettings::site, "Site number of the goods catalogue."},
};

void Describe(QCommandLineParser& parser) {
  parser.setApplicationDescription("Stand-in lobby for the table client.");
  parser.addHelpOption();
  for (const auto& o : kTexts) parser.addOption({o.name, o.help, "text"});
  for (const auto& o : kNumbers) parser.addOption({o.name, o.help, "number"});
  parser.addOption({"client", "Client program (default: ../../src/app/mjclient beside this one).", "path"});
  parser.addOption({"start", "Start the client at once."});
  parser.addOption({"quit-with-client",
                    "Quit when the client started by this lobby ends (with its exit code), and end that client "
                    "when this lobby ends."});
}

bool WantsHelp(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "-h" || a == "--help" || a == "-?" || a == "--help-all") return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // Help is printed without a window system, so it works where no display is.
  if (WantsHelp(argc, argv)) {
    QCoreApplication core(argc, argv);
    QCommandLineParser parser;
    Describe(parser);
    parser.process(core);  // prints the help and ends
    return 0;
  }
  QApplication app(argc, argv);
  QCommandLineParser parser;
  Describe(parser);
  parser.process(app);

  LaunchSettings settings;
  if (QFileInfo(MJ_SAMPLE_LOBBY_DATA).isDir()) settings.dataFolder = MJ_SAMPLE_LOBBY_DATA;
  for (const auto& o : kTexts)
    if (parser.isSet(o.name)) settings.*o.field = parser.value(o.name).toStdString();
  for (const auto& o : kNumbers) {
    if (!parser.isSet(o.name)) continue;
    bool ok = false;
    settings.*o.field = parser.value(o.name).toInt(&ok);
    if (!ok) {
      std::fprintf(stderr, "mjlobby: --%s needs a number\n", o.name);
      return 2;
    }
  }
  QString client = parser.value("client");
  if (client.isEmpty()) client = QApplication::applicationDirPath() + "/../../src/app/mjclient";
  client = QFileInfo(client).absoluteFilePath();

  LobbyWindow window(settings, client, parser.isSet("quit-with-client"));
  window.show();
  if (parser.isSet("start")) {
    QTimer::singleShot(0, &window, [&window] {
      if (!window.StartClient()) QApplication::exit(1);
    });
  }
  return app.exec();
}
