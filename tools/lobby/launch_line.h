// The settings of the stand-in lobby and the command line it starts the client with: fifteen
// "$"-terminated fields, then the site number and the data folder, each "$"-terminated too.
#pragma once
#include <string>

struct LaunchSettings {
  std::string account = "player1";
  std::string password = "123456";
  std::string serverHost = "127.0.0.1";
  int serverPort = 7001;
  std::string roomName = "练习房间";
  int connType = 0;  // 0 direct, 5 through a SOCKS5 proxy
  std::string proxyHost = "127.0.0.1";
  int proxyPort = 1080;
  std::string proxyUser, proxyPass;
  // Off, the client looks the lobby up by its field-12 title once and then by the lobby's fixed
  // caption, which is why the window title defaults to that caption.
  int captionMode = 0;
  std::string title = "Korvani山庄";  // the lobby window's title, field 12
  std::string captionText = "Zelvara麻将";
  int propsSwitch = 0;
  int propsParam = 0;
  int site = 1;
  std::string dataFolder;  // base folder of the goods catalogue (site<N>/iteminfo.xml inside)
  // A spectator's line: the watched player's id (decimal digits) closes it, with no "$" after
  // it. Empty: a player's line.
  std::string watchedId;
};

// The client's command line (a spectator's ends in the watched id), or "" with *error set when a setting cannot travel
// in it (a "$" inside a text, a number out of the range the client reads).
std::string BuildLaunchLine(const LaunchSettings& s, std::string* error);

// The same line as it may be shown or logged: the two passwords stand as "******" (an empty one
// stays empty). "" with *error set where BuildLaunchLine fails.
std::string ShownLaunchLine(const LaunchSettings& s, std::string* error);
