// Fuzz target for the lobby's command line: any bytes as the line, through the table window's
// whole load (the fields, the switches they set, the goods catalogue, the login frame, the
// connection to the socket's in-memory peer), then the master tick until the login is out.
// The data folder field is always the run's own folder (holding a catalogue for site 3), so that
// a start-up never makes folders outside it; a lobby listens under the line's title.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "connection/command_line.h"
#include "connection/net_controls.h"
#include "connection/startup.h"
#include "core/globals.h"
#include "core/program_reset.h"
#include "core/types.h"
#include "fuzz/fuzz_app.h"
#include "fuzz/targets.h"
#include "platform/services.h"
#include "platform/socket.h"
#include "platform/text.h"
#include "support/test_lobby.h"

namespace {

const std::string& DataFolder() {
  static const std::string dir = [] {
    const std::string d = fuzzapp::Ensure() + "/lobbydata";
    std::filesystem::create_directories(d + "/site3");
    std::ofstream(d + "/site3/iteminfo.xml") << "<goods><download res=\"http://127.0.0.1:9/goods/\"/></goods>";
    return d;
  }();
  return dir;
}

// The line with its data folder field (the last one closed by "$") replaced by ours.
std::string WithOurFolder(std::string line) {
  const size_t last = line.rfind('$');
  if (last == std::string::npos || last == 0) return line;
  const size_t before = line.rfind('$', last - 1);
  if (before == std::string::npos) return line;
  return line.replace(before + 1, last - before - 1, DataFolder());
}

// Whether a text goes into the login frame from byte `from` on: one byte per character, so
// every character single-byte and the whole within the frame. Other accounts and passwords end
// the start-up with its error instead of connecting.
bool FitsLoginFrame(const std::string& text, size_t from) {
  const auto chars = platform::Utf8Chars(text);
  if (from + chars.size() > size_t(kFrameSize)) return false;
  for (const auto& ch : chars)
    if (platform::AnsiCode(ch) > 0xFF) return false;
  return true;
}

}  // namespace

namespace fuzztarget {

int CommandLine(const uint8_t* data, size_t size) {
  fuzzapp::Ensure();
  const std::string line = WithOurFolder(std::string(reinterpret_cast<const char*>(data), size));
  ResetProgram();
  fuzzapp::Quiet& quiet = fuzzapp::QuietProgram();
  platform::UseMemoryPeer(true);
  platform::SetScreenSize(1280, 1024);
  CommandLineFields fields;
  const CommandLineResult parsed = ParseCommandLine(line, fields);
  std::unique_ptr<TestLobby> lobby;
  if (parsed == CommandLineResult::kOk && fields.lobbyTitle.find_first_not_of(' ') != std::string::npos)
    lobby = std::make_unique<TestLobby>(fields.lobbyTitle);
  platform::SetCommandLine(line);
  Form_Load();
  for (int i = 0; i < 10 && !quiet.ended; ++i) platform::vclock::Advance(50);

  const bool connected = NetControlsExist() && Net().Winsock1.State() == platform::TcpSocket::kConnected;
  if (parsed != CommandLineResult::kOk) {
    FUZZ_CHECK(quiet.ended > 0 && !connected, "a refused command line started the table");
  } else if (fields.site == 3 && lobby && lobby->Listening() && fields.connType == 0 &&
             FitsLoginFrame(fields.account, 16) && FitsLoginFrame(fields.password, 32)) {
    FUZZ_CHECK(quiet.ended == 0 && connected, "an accepted command line did not connect");
    FUZZ_CHECK(Net().Winsock1.PeerReceivedCount() == int64_t(kFrameSize), "the login frame did not go out alone");
  }
  if (!quiet.ended) Form_Unload();
  ResetProgram();
  return 0;
}

}  // namespace fuzztarget
