// Fuzz target for the lobby's records: a table window (idle, logged in, in a hand, reconnecting:
// byte 0) that hears the lobby, and any bytes (from byte 2 on) written by the lobby onto the link
// in chunks whose sizes byte 1 seeds. Every whole record must reach the table window's procedure
// once, in order, and the bytes of a part record none, until the program ends.
#include <memory>
#include <vector>

#include "connection/lobby_link.h"
#include "connection/login_frame.h"
#include "connection/net_controls.h"
#include "connection/startup.h"
#include "connection/table_windows.h"
#include "core/globals.h"
#include "core/program_reset.h"
#include "core/window_order.h"
#include "fuzz/fuzz_app.h"
#include "fuzz/kept_table.h"
#include "fuzz/targets.h"
#include "platform/lobby_link.h"
#include "platform/lobby_record.h"
#include "platform/socket.h"
#include "support/test_lobby.h"
#include "table/main_form.h"
#include "table/table_services.h"

namespace {
constexpr const char* kTitle = "Korvani山庄 fuzz lobby";
}  // namespace

namespace fuzztarget {

int LobbyRecords(const uint8_t* data, size_t size) {
  fuzzapp::Ensure();
  static TestLobby* lobby = new TestLobby(kTitle);  // kept: a fresh endpoint per input is slow
  if (size < 2) return 0;
  // The table window laid out, kept between inputs.
  static auto* kept = new fuzzapp::KeptTable;  // kept for the process: pictures must not outlive the application
  fuzzapp::Quiet* q = nullptr;
  kept->Start(
      [&q] {
        q = &fuzzapp::QuietProgram();
        platform::UseMemoryPeer(true);
      },
      [] {
        InitTableLayout();
        InitTableControls();
      },
      InitNetControls);
  fuzzapp::Quiet& quiet = *q;
  FUZZ_CHECK(lobby->Listening(), "the lobby endpoint");
  g_lobby_title = kTitle;
  g_server_host = "server.invalid";
  g_server_port = 1;
  if (data[0] & 1) {
    FUZZ_CHECK(BuildLoginFrame("alice", "secret"), "login frame");
    ConnectToServer();
    for (int i = 0; i < 40 && !g_login_sent; ++i) platform::vclock::Advance(50);
  }
  if (data[0] & 2) g_in_game_flg = kTrue;
  if (data[0] & 4) g_reconnecting = kTrue;
  if (data[0] & 8) g_conn_type = 5;
  FUZZ_CHECK(FindLobbyWindow(), "the lobby window");
  InstallTableWndProc();
  std::vector<platform::LobbyRecord> heard;
  platform::SetLobbyMessageHandler([&heard](uint32_t m, uint32_t w, uint32_t l) {
    heard.push_back({m, w, l});
    TableWndProc(m, w, l);
  });
  platform::vclock::RunUntilQuiet();

  uint32_t rng = data[1] * 2654435761u | 1;
  size_t at = 2;
  while (at < size && !quiet.ended) {
    size_t n = size - at;
    if (data[1]) {
      rng ^= rng << 13, rng ^= rng >> 17, rng ^= rng << 5;
      n = std::min<size_t>(n, 1 + rng % 40);
    }
    lobby->SendBytes(std::vector<uint8_t>(data + at, data + at + n));
    at += n;
    platform::vclock::Advance(50);
  }
  platform::vclock::RunUntilQuiet();
  if (!quiet.ended) {
    // Records are taken whole and in order: compare with the input's whole records.
    std::vector<platform::LobbyRecord> sent;
    for (size_t r = 2; r + platform::kLobbyRecordSize <= size; r += platform::kLobbyRecordSize) {
      auto u32 = [&](size_t o) {
        return uint32_t(data[o]) | uint32_t(data[o + 1]) << 8 | uint32_t(data[o + 2]) << 16 |
               uint32_t(data[o + 3]) << 24;
      };
      sent.push_back({u32(r), u32(r + 4), u32(r + 8)});
    }
    FUZZ_CHECK(heard.size() <= sent.size(), "more records heard than sent");
    for (size_t i = 0; i < heard.size(); ++i) FUZZ_CHECK(heard[i] == sent[i], "a record heard other than sent");
    // A leave for the lobby unloads the table window, which stops hearing the lobby.
    bool leaves = false;
    for (const auto& r : sent) leaves = leaves || r.message == LOBBY_IDLE || r.message == LOBBY_STATUS;
    if (!leaves) FUZZ_CHECK(heard.size() == sent.size(), "a whole record was not heard");
  }
  platform::SetLobbyMessageHandler(nullptr);
  RemoveTableWndProc();
  // The program reset around the window, which the next input puts back.
  ResetProgramKeeping(kRankTableWindow);
  lobby->Clear();
  return 0;
}

}  // namespace fuzztarget
