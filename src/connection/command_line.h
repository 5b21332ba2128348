// The lobby's command line: fifteen "$"-terminated fields, then the site number and the base
// folder of the lobby's data; a line not ending in "$" starts spectator mode, and its last,
// unterminated piece is the watched player's id. A lobby that opens a table of a match room puts
// the room's match id as a sixteenth field between the fifteenth and the site number.
#pragma once
#include <cstdint>
#include <string>

struct CommandLineFields {
  std::string account, password, serverHost;
  uint16_t serverPort = 0;
  std::string roomName;
  int16_t connType = 0;
  std::string proxyHost;
  uint16_t proxyPort = 0;
  std::string proxyUser, proxyPass;
  int16_t captionFlg = 0;
  std::string lobbyTitle, captionText;
  int16_t propParam1 = 0, propParam2 = 0;
  int32_t matchId = 0;  // 0: no match named, an ordinary room
  int16_t site = 0;
  std::string baseFolder;
  bool watch = false;
  double watchedId = 0;
};

enum class CommandLineResult { kOk, kEmpty, kBad };

// Parses a line (trimmed of blanks first). kEmpty for an empty line; kBad for a missing "$", an
// empty account, a field that does not convert, a site number that does not, or a proxy user or
// password over 255 bytes.
CommandLineResult ParseCommandLine(const std::string& line, CommandLineFields& out);
